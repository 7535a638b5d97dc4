/*
 * Builds and arranges the controls that the tax windows share, and reads back which purchase books
 * are chosen. MakeChoices has to run before LayOut, which places the widgets made there and uses
 * them without a null test. The kind found at the start decides the title and whether the purchase
 * books can be chosen.
 */
#include "books/TaxWindowParts.h"

#include "books/TaxReports.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

void TaxWindowParts::MakeChoices(QWidget* form)
{
    // An unknown key leaves kind_ null: the window is then titled "Report" and its purchase frame
    // is disabled. The kind belongs to TaxReports and is not deleted here.
    kind_ = TaxReports::FindKind(State().Params.ReportKind);
    form->setWindowTitle(kind_ ? kind_->Caption : QStringLiteral("Report"));
    lblTitle = TitleLabel(form, form->windowTitle());
    const PeriodFrame period = MakePeriodFrame(form, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    FramePurchase = ChoiceFrame(form, QStringLiteral("Purchase / General Purchase"), "FramePurchase",
        { { optOnlyPurchase, QStringLiteral("Only &Purhcase"), "optOnlyPurchase" },
            { optOnlyGenPurchase, QStringLiteral("&General Purchase"), "optOnlyGenPurchase" },
            { optPurGenPurBoth, QStringLiteral("&Both"), "optPurGenPurBoth" } });
    FrameReportType = ChoiceFrame(form, QStringLiteral("Report Type"), "FrameReportType",
        { { optSummary, QStringLiteral("&Summary"), "optSummary" },
            { optDetailed, QStringLiteral("&Detailed"), "optDetailed" } });
    optPurGenPurBoth->setChecked(true);
    optSummary->setChecked(true);
    // Disabling the frame does not uncheck its buttons, so on the sale side ChosenBooks goes on
    // answering Both.
    FramePurchase->setEnabled(kind_ && kind_->BillSide == TaxReports::Side::Purchase);
}

void TaxWindowParts::LayOut(
    QWidget* form, QGroupBox* besideType, std::initializer_list<QWidget*> besideOptions)
{
    QHBoxLayout* buttons
        = ReportButtons(form, QStringLiteral("&Online Editing"), cmdOnline, cmdReport, cmdExit);
    cmdOnline->setEnabled(false);
    auto* page = new QVBoxLayout(form);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addWidget(FramePurchase);
    if (besideType) {
        auto* choices = new QHBoxLayout;
        choices->addWidget(FrameReportType);
        choices->addWidget(besideType);
        page->addLayout(choices);
    } else {
        page->addWidget(FrameReportType);
    }
    page->addStretch(1);
    page->addLayout(buttons);

    std::vector<QWidget*> order { dtFrom->Editor(), dtTo->Editor(), optOnlyPurchase, optOnlyGenPurchase,
        optPurGenPurBoth, optSummary, optDetailed };
    order.insert(order.end(), besideOptions.begin(), besideOptions.end());
    order.push_back(cmdOnline);
    order.push_back(cmdReport);
    order.push_back(cmdExit);
    // Tab order is set pair by pair from the front, each widget linked to the one before it. With
    // two `besideOptions` there are 12 widgets and 11 links.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(form);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    // The lambda holds `this`, so this object has to live as long as `keys`, which belongs to the
    // form.
    keys->SetAfterLast([this] { cmdReport->setFocus(); });

    Runner.LoadDefaults(dtFrom, dtTo);
    Connect(cmdExit, &QPushButton::clicked, form, [form] { FrameOf(form)->close(); });
    form->adjustSize();
    dtFrom->Editor()->setFocus();
}

TaxReports::Books TaxWindowParts::ChosenBooks() const
{
    using TaxReports::Books;
    // Both is what remains when neither of the other buttons is checked, so no choice at all also
    // means Both.
    return optOnlyPurchase->isChecked()   ? TaxReports::Books::Purchase
        : optOnlyGenPurchase->isChecked() ? TaxReports::Books::GenPurchase
                                          : TaxReports::Books::Both;
}
