#pragma once

#include "books/TaxWindowParts.h"
#include "common/ReportRunner.h"

#include <QStringList>
#include <QWidget>

namespace TaxReports {
struct Kind;
enum class Books;
} // namespace TaxReports
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Every sale or purchase bill of the period with its amount or quantity in the column of its tax
// name, at most eight, by the report kind set when the window opens ("SaleTaxMonthlyReport",
// "PurchaseTaxMonthlyReport").
class frmSalePurchaseTaxMonthlyReport : public QWidget {
    Q_OBJECT
public:
    frmSalePurchaseTaxMonthlyReport();

    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePurchase;
    QRadioButton *optOnlyPurchase, *optOnlyGenPurchase, *optPurGenPurBoth;
    QGroupBox* FrameReportType;
    QRadioButton *optSummary, *optDetailed;
    QGroupBox* FrameAmountQty;
    QRadioButton *optAmount, *optQuantity;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    const TaxReports::Kind* Kind() const { return kind_; }
    TaxReports::Books ChosenBooks() const;
    // The tax names of the period in their slots (FillTaxNames).
    const QStringList& TaxNames() const { return names_; }
    void FillTaxNames();
    bool VerifyTempTableInUse();
    // The Reports button.
    void Report();

private:
    void Check(ReportRunner& r);

    const TaxReports::Kind* kind_ = nullptr;
    TaxWindowParts parts_ {};
    QStringList names_;
};
