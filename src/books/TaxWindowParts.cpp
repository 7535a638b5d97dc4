#include "books/TaxWindowParts.h"

#include "books/TaxReports.h"
#include "common/WindowParts.h"

#include <QGroupBox>
#include <QRadioButton>

TaxWindowParts TaxWindowParts::Make(QWidget* parent, bool purchaseSide, bool typeAccessKeys)
{
    TaxWindowParts p;
    p.FramePurchase = ChoiceFrame(parent, QStringLiteral("Purchase / General Purchase"), "FramePurchase",
        { { p.OnlyPurchase, QStringLiteral("&Only Purhcase"), "optOnlyPurchase" },
            { p.OnlyGenPurchase, QStringLiteral("&General Purchase"), "optOnlyGenPurchase" },
            { p.Both, QStringLiteral("&Both"), "optPurGenPurBoth" } });
    p.FrameReportType = ChoiceFrame(parent, QStringLiteral("Report Type"), "FrameReportType",
        { { p.Summary, typeAccessKeys ? QStringLiteral("&Summary") : QStringLiteral("Summary"),
              "optSummary" },
            { p.Detailed, typeAccessKeys ? QStringLiteral("&Detailed") : QStringLiteral("Detailed"),
                "optDetailed" } });
    p.Both->setChecked(true);
    p.Summary->setChecked(true);
    p.FramePurchase->setEnabled(purchaseSide);
    return p;
}

TaxReports::Books TaxWindowParts::ChosenBooks() const
{
    using TaxReports::Books;
    return OnlyPurchase->isChecked()   ? Books::Purchase
        : OnlyGenPurchase->isChecked() ? Books::GenPurchase
                                       : Books::Both;
}
