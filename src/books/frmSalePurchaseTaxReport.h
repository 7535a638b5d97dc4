#pragma once

#include "books/TaxWindowParts.h"

#include <QWidget>

// The period's sale or purchase bills summed by sales-tax type, or listed, by the report kind set
// when the window opens ("SaleTaxReport", "PurchaseTaxReport").
class frmSalePurchaseTaxReport : public QWidget, public TaxWindowParts {
    Q_OBJECT
public:
    frmSalePurchaseTaxReport();

    bool VerifyTempTableInUse();
    // The Reports button.
    void Report();
};
