/*
 * Enters, deletes and searches firms through the window and reads tbl_FirmMaster to see what was
 * stored. The window opens on the first firm if there is one and on a blank entry otherwise, so a
 * test inserts its rows before Open(). From there the Protocol() buttons move between records, and
 * dialogs supplies the answers and keeps the messages.
 */
#include "masters/frmFirmMaster.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class FirmMasterTest : public ShownWindowTest<frmFirmMaster> {
protected:
    void SetUp() override { ShownWindowTest::SetUp(); }
    frmFirmMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    int Firms() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_FirmMaster")).ToInt());
    }
    // Null until Open() has run.
    frmFirmMaster* form_ = nullptr;
};

TEST_F(FirmMasterTest, CapitalsEverywhereButTheFirmCode)
{
    auto* f = Open();
    P& p = f->Protocol();
    f->txtName->setFocus();
    // The order of this list is the order in which Enter moves through the boxes, so a new box has
    // to be added at its place. txtAdd3 gets no text and shows that Enter also passes an empty
    // box.
    const std::vector<std::pair<QLineEdit*, const char*>> typed
        = { { f->txtName, "shree textiles" }, { f->txtAdd1, "12, ring road" }, { f->txtAdd2, "near gate" },
              { f->txtAdd3, "" }, { f->txtCity, "surat" }, { f->txtPhone, "ph 2345" } };
    for (const auto& [box, text] : typed) {
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    // The firm code is not on the path of Enter, so the keys are sent to its box directly. It
    // keeps its small letters, while the other boxes turn theirs into capitals.
    QTest::keyClicks(f->txtFirmcode, QStringLiteral("st/"));
    Click(p.cmd[P::Save]);
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_FirmMaster"));
    // Step() has to reach the row before its columns can be read.
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetInt(QStringLiteral("Code")), 1);
    EXPECT_EQ(st.GetText(QStringLiteral("Name")), QStringLiteral("SHREE TEXTILES"));
    EXPECT_EQ(st.GetText(QStringLiteral("Add1")), QStringLiteral("12, RING ROAD"));
    EXPECT_EQ(st.GetText(QStringLiteral("City")), QStringLiteral("SURAT"));
    EXPECT_EQ(st.GetText(QStringLiteral("Phone")), QStringLiteral("PH 2345"));
    EXPECT_EQ(st.GetText(QStringLiteral("Firmcode")), QStringLiteral("st/"));
}

TEST_F(FirmMasterTest, TwoFirmsMayShareAFirmCodeButNotAName)
{
    auto* f = Open();
    P& p = f->Protocol();
    // The third name differs from the first in case alone and must still count as taken.
    for (const char* name : { "A", "B", "a" }) {
        // A save leaves the window on the stored firm, so New is needed before the next name, but
        // not before the first.
        if (!p.IsAddState())
            Click(p.cmd[P::New]);
        f->txtName->setText(QString::fromLatin1(name));
        f->txtFirmcode->setText(QStringLiteral("X"));
        Click(p.cmd[P::Save]);
    }
    // Exactly one refusal for three saves: the repeated firm code X raised none.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Name Already Exists...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Firm Master"));
    EXPECT_EQ(Firms(), 2);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_FirmMaster WHERE Firmcode = 'X'")).ToInt(), 2);
}

TEST_F(FirmMasterTest, AFirmOfADispatchOrALotReceiptStays)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, Firmcode) VALUES (1, 1)"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_LotReceiveMan (SrNo, Firmcode) VALUES (1, 2)"));
    auto* f = Open();
    P& p = f->Protocol();
    // The holders stand in the order of the firm codes: firm 1 is named by an invoice, firm 2 by a
    // lot receipt. Next at the end of each pass leads on, and the loop ends on firm 3, which
    // nothing uses.
    for (const char* holder : { "Invoice Entry", "Lot Receive Entry" }) {
        dialogs->Answer(MsgResult::Yes);
        Click(p.cmd[P::Delete]);
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("Deletion Denied...\r\nExists In %1...\r\n").arg(QString::fromLatin1(holder)));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Firm Master"));
        Click(p.cmd[P::Next]);
    }
    EXPECT_EQ(Firms(), 3);
    dialogs->Clear();
    // With no answer queued, a question counts as answered No.
    Click(p.cmd[P::Delete]); // No
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("Nothing To Delete.."));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(Firms(), 2);
    // Deleting firm 3 shows the firm before it.
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
}

TEST_F(FirmMasterTest, TheUnsavedQuestionAnsweredNoKeepsTheWindow)
{
    auto* f = Open();
    QTest::keyClicks(f->txtName, QStringLiteral("NEW FIRM"));
    // close() returns false when the window refuses to close. No answer is queued, so the question
    // counts as No and the typed name survives.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtName->text(), QStringLiteral("NEW FIRM"));
}

TEST_F(FirmMasterTest, SearchReturnsToFindRecord)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'A', NULL), (2, 'B', 'b/')"));
    auto* f = Open();
    // A firm code that is NULL in the table loads as an empty box.
    EXPECT_EQ(f->txtFirmcode->text(), QString());
    // Set by hand to what a search would leave here. Delivering the choice must load firm 2 and
    // clear the kind again, so that no later step takes it for a pending lookup.
    State().Params.LookupKind = QStringLiteral("LoomsFirmMaster");
    Lookup::Deliver(QStringLiteral("LoomsFirmMaster"), Lookup::Choice { QStringLiteral("2"), {}, {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
    EXPECT_EQ(f->txtFirmcode->text(), QStringLiteral("b/"));
    EXPECT_EQ(State().Params.LookupKind, QString());
}

} // namespace
