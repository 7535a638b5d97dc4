// What the program proposes in a box is replaced by what the clerk types there, however the box
// got the keys.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "payroll/frmAttenEntryNew.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class TypingOverProposalsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// Jobwork Send opens on a new challan with the next number proposed in the box that has the
// keys; the attendance sheet shows this month, where Enter in the year goes. Typed, each holds
// only what was typed; after New the number is proposed again and replaced again.
TEST_F(TypingOverProposalsTest, ANewChallanNumberAndAMonthAreTypedOver)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    Db().Execute(QStringLiteral("INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo) VALUES (1, '7')"));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuJobworkSendEntry")));
    auto& send = Forms::Get<frmJobworkSendEntry>();
    ASSERT_EQ(QApplication::focusWidget(), send.txtChallanNo);
    ASSERT_EQ(send.txtChallanNo->text(), QStringLiteral("8"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JS-2"));
    EXPECT_EQ(send.txtChallanNo->text(), QStringLiteral("JS-2"));
    // Refresh, the typed challan let go, shows the stored one; New proposes the number again.
    dialogs->Answer(MsgResult::Yes);
    for (const Qt::Key key : { Qt::Key_H, Qt::Key_N }) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    }
    ASSERT_EQ(QApplication::focusWidget(), send.txtChallanNo);
    ASSERT_EQ(send.txtChallanNo->text(), QStringLiteral("8"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JS-3"));
    EXPECT_EQ(send.txtChallanNo->text(), QStringLiteral("JS-3"));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAttendanceEntry")));
    auto& sheet = Forms::Get<frmAttenEntryNew>();
    // From the year, Enter goes (back) to the month.
    sheet.txtYear->setFocus();
    QTest::keyClick(sheet.txtYear, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), sheet.cboMonth);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("06"));
    EXPECT_EQ(sheet.cboMonth->currentText(), QStringLiteral("06"));
}

} // namespace
