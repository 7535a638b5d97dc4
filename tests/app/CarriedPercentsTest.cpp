// A percent a new document carries from an earlier one (the latest bill's TDS, octroi and sales
// tax, the VAT a purchase keeps shown) is a proposal: no amount follows from it until the user
// confirms it on this document, by typing into its box or passing through it. The bill windows
// and their percents are found by walking every window the program registers, under every menu
// item that opens one, so a percent nobody listed here is walked too.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "bills/BillEntryWindow.h"
#include "common/AmountRelation.h"
#include "common/NumberText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class CarriedPercentsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
    }
};

bool Zero(const QLineEdit* amount)
{
    return LeadingNumber(amount->text()).IsZero();
}

// The base of the percent's amount put there as the lines put it: the sub-total (its first base
// box), the other amounts of its base nil.
void PutBase(AmountRelation* relation, const QLineEdit* percent, const QString& subTotal)
{
    bool first = true;
    for (QLineEdit* factor : relation->Factors())
        if (factor != percent) {
            factor->setText(first ? subTotal : QStringLiteral("0"));
            first = false;
        }
}

// The keys leave the box for another control of its window.
void Leave(QLineEdit* box)
{
    QLineEdit elsewhere(box->parentWidget());
    elsewhere.show();
    elsewhere.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Every percent of every bill window, on a new document: carried (put there by the program), its
// amount stays 0 while its base changes; passed through, the amount follows at once and with
// every later change of its base; typed on the next new document, it follows as typed.
TEST_F(CarriedPercentsTest, NoAmountFollowsAPercentUntilItIsConfirmedOnTheDocument)
{
    QStringList faults, walked;
    ForEveryWindow(
        [&](const QString& name, QWidget* form, bool) {
            auto* bill = qobject_cast<BillEntryWindow*>(form);
            if (!bill)
                return;
            for (const auto& [percent, amount] : bill->Percents()) {
                auto* relation = amount->findChild<AmountRelation*>();
                ShowPagesOf(percent);
                if (!relation || !percent->isVisible() || !percent->isEnabled())
                    continue;
                const QString where = name + u'/' + percent->objectName();
                walked << where;
                bill->AddRecord();
                percent->setText(QStringLiteral("10"));
                PutBase(relation, percent, QStringLiteral("1000"));
                if (bill->PercentConfirmed(percent) || !Zero(amount))
                    faults << where + QStringLiteral(": carried, its amount became ") + amount->text();
                // Passed through: the percent is this document's.
                percent->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                Leave(percent);
                if (!bill->PercentConfirmed(percent) || Zero(amount))
                    faults << where + QStringLiteral(": passed, its amount stayed ") + amount->text();
                PutBase(relation, percent, QStringLiteral("2000"));
                const QString followed = amount->text();
                relation->Follow();
                if (amount->text() != followed)
                    faults << where + QStringLiteral(": its base changed, the amount stood at ") + followed;

                // Typed on a new document: it follows as typed, without leaving the box.
                bill->AddRecord();
                PutBase(relation, percent, QStringLiteral("1000"));
                if (!Zero(amount))
                    faults << where + QStringLiteral(": a new document began with ") + amount->text();
                percent->setFocus(Qt::TabFocusReason);
                percent->selectAll();
                QTest::keyClicks(percent, QStringLiteral("5"));
                if (!bill->PercentConfirmed(percent) || Zero(amount))
                    faults << where + QStringLiteral(": typed, its amount stayed ") + amount->text();
                Leave(percent);
            }
            bill->AddRecord();
        },
        WindowWalk::EveryMenuItem);
    // The sale bill's TDS, sales tax, octroi and discount, the purchase bill's TDS and VATs, and
    // the challan's VATs, under each of their menu items.
    EXPECT_GE(walked.size(), 9) << walked.join(u' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
