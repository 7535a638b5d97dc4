#pragma once

#include "books/TaxWindowParts.h"
#include "common/ReportRunner.h"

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

// The period's sale or purchase bills summed by sales-tax type, or listed, by the report kind set
// when the window opens ("SaleTaxReport", "PurchaseTaxReport").
class frmSalePurchaseTaxReport : public QWidget {
    Q_OBJECT
public:
    frmSalePurchaseTaxReport();

    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePurchase;
    QRadioButton *optOnlyPurchase, *optOnlyGenPurchase, *optPurGenPurBoth;
    QGroupBox* FrameReportType;
    QRadioButton *optSummary, *optDetailed;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    const TaxReports::Kind* Kind() const { return kind_; }
    TaxReports::Books ChosenBooks() const;
    bool VerifyTempTableInUse();
    // The Reports button.
    void Report();

private:
    const TaxReports::Kind* kind_ = nullptr;
    TaxWindowParts parts_ {};
};
