#pragma once

#include "books/TaxWindowParts.h"

#include <QStringList>
#include <QWidget>

class QGroupBox;
class QRadioButton;

// Every sale or purchase bill of the period with its amount or quantity in the column of its tax
// name, at most eight, by the report kind set when the window opens ("SaleTaxMonthlyReport",
// "PurchaseTaxMonthlyReport").
class frmSalePurchaseTaxMonthlyReport : public QWidget, public TaxWindowParts {
    Q_OBJECT
public:
    frmSalePurchaseTaxMonthlyReport();

    QGroupBox* FrameAmountQty;
    QRadioButton *optAmount, *optQuantity;
    // The tax names of the period in their slots (FillTaxNames).
    const QStringList& TaxNames() const { return names_; }
    void FillTaxNames();
    bool VerifyTempTableInUse();
    // The Reports button.
    void Report();

private:
    void Check(ReportRunner& r);

    QStringList names_;
};
