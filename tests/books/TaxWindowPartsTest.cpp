/*
 * Opens the monthly tax window and the plain tax window in turn and checks that they start and
 * move alike. Both hand their common controls to CheckKeyboard as TaxWindowParts, and the monthly
 * window adds its own two options. Focus must still be on the From date when CheckKeyboard starts,
 * because its key presses follow on from there.
 */
#include "books/frmSalePurchaseTaxMonthlyReport.h"
#include "books/frmSalePurchaseTaxReport.h"

#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TaxWindowPartsTest : public ReportWindowTest {
protected:
    // Enter goes from the dates to Reports; Tab goes through every option, the window's own
    // after the report type, to Reports and Exit; Online Editing is never reached.
    void CheckKeyboard(QWidget& form, TaxWindowParts& parts, std::vector<QWidget*> own)
    {
        EXPECT_FALSE(parts.cmdOnline->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), parts.dtFrom->Editor());
        QTest::keyClick(parts.dtFrom->Editor(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), parts.dtTo->Editor());
        QTest::keyClick(parts.dtTo->Editor(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), parts.cmdReport);

        std::vector<QWidget*> tabs { parts.optOnlyPurchase, parts.optOnlyGenPurchase, parts.optPurGenPurBoth,
            parts.optSummary, parts.optDetailed };
        tabs.insert(tabs.end(), own.begin(), own.end());
        tabs.push_back(parts.cmdReport);
        tabs.push_back(parts.cmdExit);
        // Their places in the focus chain, which the dates' own inner controls share.
        std::vector<QWidget*> chain;
        // Qt's focus chain is a ring, so the walk starts after the To date and stops on coming
        // back to it.
        for (QWidget* w = parts.dtTo->Editor()->nextInFocusChain(); w != parts.dtTo->Editor();
             w = w->nextInFocusChain())
            chain.push_back(w);
        auto place = [&](QWidget* w) { return std::find(chain.begin(), chain.end(), w) - chain.begin(); };
        // Only the order of neighbours is compared, so other controls may stand between them.
        for (size_t i = 1; i < tabs.size(); ++i)
            EXPECT_LT(place(tabs[i - 1]), place(tabs[i]))
                << tabs[i]->objectName().toStdString() << " in " << form.objectName().toStdString();
    }
};

TEST_F(TaxWindowPartsTest, BothTaxWindowsOpenAndMoveAlike)
{
    auto& monthly = Open<frmSalePurchaseTaxMonthlyReport>(QStringLiteral("PurchaseTaxMonthlyReport"));
    EXPECT_TRUE(monthly.FramePurchase->isEnabled());
    EXPECT_TRUE(monthly.optPurGenPurBoth->isChecked() && monthly.optSummary->isChecked());
    EXPECT_EQ(monthly.optSummary->text(), QStringLiteral("&Summary"));
    CheckKeyboard(monthly, monthly, { monthly.optAmount, monthly.optQuantity });
    // The first window is closed and its events are handled before the second opens.
    monthly.cmdExit->click();
    QApplication::processEvents();

    auto& tax = Open<frmSalePurchaseTaxReport>(QStringLiteral("SaleTaxReport"));
    // A sale report has no use for the choice of purchase books, so the frame is disabled, though
    // its default option stays checked.
    EXPECT_FALSE(tax.FramePurchase->isEnabled());
    EXPECT_TRUE(tax.optPurGenPurBoth->isChecked() && tax.optSummary->isChecked());
    EXPECT_EQ(tax.optSummary->text(), QStringLiteral("&Summary"));
    CheckKeyboard(tax, tax, {});
}

} // namespace
