// What every registered window's boxes refuse, found by walking the windows: a figure below 0 in
// an amount box that takes none is refused in words naming the box when the box is left.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "common/FieldBinding.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <set>

namespace {

class BoxRefusalsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
    }
};

// A box the user types into: shown (or on a page of its window), enabled and not read-only.
bool Typable(const QLineEdit* box)
{
    return box->isVisible() && box->isEnabled() && !box->isReadOnly();
}

QString Where(const QString& window, const QWidget* box)
{
    return window + u'/' + box->objectName();
}

// Every amount box refuses "-300" when Tab leaves it, in words naming the box, keeping the keys
// and the text; only the boxes whose figure's sign means something take it without a word: a
// journal's sides and a cash or bank voucher's add/less amounts.
TEST_F(BoxRefusalsTest, AnAmountBoxRefusesAFigureBelowZeroNamingItself)
{
    QStringList faults;
    std::set<QString> takingSign;
    int boxes = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!IsAmountBox(box) || !Typable(box))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->hasFocus())
                continue; // a box only its window's own keys reach
            ++boxes;
            dialogs->Clear();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("-300"));
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            const QStringList told = dialogs->Texts();
            if (told.isEmpty())
                takingSign.insert(Where(form->objectName(), box));
            else if (!KeepsSign(box) && !told.contains(NegativeBoxRefusal(box)))
                faults << Where(name, box) + QStringLiteral(": ") + told.join(u'|');
            else if (told.contains(QStringLiteral("Negative Value Not Allowed...")))
                faults << Where(name, box) + QStringLiteral(": the refusal names no box");
            else if (!box->hasFocus() || !box->text().startsWith(QStringLiteral("-300")))
                faults << Where(name, box) + QStringLiteral(": the keys or the text went");
            box->clear();
        }
    });
    EXPECT_GT(boxes, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const std::set<QString> meaningSign { QStringLiteral("frmCashBankEntry/txtExtraAmount1"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount2"), QStringLiteral("frmCashBankEntry/txtExtraAmount3"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount4"), QStringLiteral("frmCashBankEntry/txtExtraAmount5"),
        QStringLiteral("frmJournalEntry/txtCreditMainAmt"), QStringLiteral("frmJournalEntry/txtDebitMainAmt") };
    EXPECT_EQ(QStringList(takingSign.begin(), takingSign.end()).join(u' ').toStdString(),
        QStringList(meaningSign.begin(), meaningSign.end()).join(u' ').toStdString());
}

} // namespace
