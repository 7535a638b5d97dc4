#pragma once

#include "common/ReportRunner.h"

#include <initializer_list>

namespace TaxReports {
struct Kind;
enum class Books;
} // namespace TaxReports
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// What both tax windows are made of: the report kind set when the window opens, its title, the
// period, the purchase books ("Purchase / General Purchase", Both chosen, enabled on the
// purchase side only), the report type (Summary chosen) and the buttons, "&Online Editing"
// never enabled. Enter goes through the dates to Reports.
class TaxWindowParts {
public:
    QLabel* lblTitle = nullptr;
    QGroupBox* FrameDate = nullptr;
    DatePicker *dtFrom = nullptr, *dtTo = nullptr;
    QGroupBox* FramePurchase = nullptr;
    QRadioButton *optOnlyPurchase = nullptr, *optOnlyGenPurchase = nullptr, *optPurGenPurBoth = nullptr;
    QGroupBox* FrameReportType = nullptr;
    QRadioButton *optSummary = nullptr, *optDetailed = nullptr;
    QPushButton *cmdOnline = nullptr, *cmdReport = nullptr, *cmdExit = nullptr;

    ReportRunner Runner;

    const TaxReports::Kind* Kind() const { return kind_; }
    TaxReports::Books ChosenBooks() const;

protected:
    // The kind set for the window names it; the title, the period and the two frames.
    void MakeChoices(QWidget* form);
    // The buttons, the page and the keyboard; `besideType` stands beside the report type, its
    // options next in the Tab order. Opens on the year, in From.
    void LayOut(
        QWidget* form, QGroupBox* besideType = nullptr, std::initializer_list<QWidget*> besideOptions = {});

    const TaxReports::Kind* kind_ = nullptr;
};
