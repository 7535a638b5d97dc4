#pragma once

namespace TaxReports {
enum class Books;
}
class QGroupBox;
class QRadioButton;
class QWidget;

// The choices both tax windows offer: the purchase books ("Purchase / General Purchase", Both
// chosen, enabled on the purchase side only) and the report type (Summary chosen).
struct TaxWindowParts {
    QGroupBox* FramePurchase;
    QRadioButton *OnlyPurchase, *OnlyGenPurchase, *Both;
    QGroupBox* FrameReportType;
    QRadioButton *Summary, *Detailed;

    // The report type's captions carry access keys in the monthly window only.
    static TaxWindowParts Make(QWidget* parent, bool purchaseSide, bool typeAccessKeys);
    TaxReports::Books ChosenBooks() const;
};
