/*
 * Works the account window with keys, clicks and lookup choices, then checks the stored account,
 * its ZZZ row in tbl_TrnMan, the messages and the copies meant for other companies. The fixture
 * records which lists are opened and collects the copies in place of making them, so tests answer
 * a list themselves through Lookup::Deliver or Lookup::Skip. The lookup returns, the copy hook and
 * State() are shared by the whole program, so what one step leaves there can change the next. A
 * test usually opens a window, presses New or finds a record, queues its answers, presses a button
 * and reads the tables.
 */
#include "masters/frmAccountMaster.h"

#include "LookupRecorder.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "masters/AccountMaster.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// Keeps one window at a time in owned_, beside the lists opened and the copies asked for since the
// test began.
class AccountWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
        // The hook captures this fixture, so TearDown must take it away before the fixture is
        // gone.
        AccountMaster::SetCopyToSameYearCompanies(
            [this](AccountMaster::CopyKind kind, const AccountMaster::CopySource& source) {
                copies.push_back({ kind, source });
            });
    }
    void TearDown() override
    {
        AccountMaster::SetCopyToSameYearCompanies({});
        // The window goes while the lookups and the company are still there, in case closing it
        // uses them.
        owned_.reset();
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    // The old window is destroyed before the new one is built; a single reset(f) would let both
    // exist for a moment. Pointers from an earlier call are dead afterwards.
    frmAccountMaster* Open()
    {
        owned_.reset();
        auto* f = new frmAccountMaster();
        owned_.reset(f);
        f->show();
        // Focus checks need this: a widget reports hasFocus only in the active window.
        QApplication::setActiveWindow(f);
        return f;
    }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Writes the same pair of rows as a save, the account and its placeholder, but skips the
    // window's rules, so a test can create codes such as 100. The balance is in ten-thousandths,
    // with credit below 0: -2500000 is a credit of 250.
    void Account(int64_t code, const char* name, int64_t opBal = 0)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode, OpBal) "
                           "VALUES (?, ?, 'CASH', 1, ?)"),
            code, QString::fromLatin1(name), opBal);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', ?, 0, 0)"),
            code);
    }
    // A new account filled in the boxes a user must fill.
    void Fill(frmAccountMaster* f, const char* name)
    {
        f->txtName->setText(QString::fromLatin1(name));
        f->txtGrpCode->setText(QStringLiteral("CASH"));
        f->txtSalePurTaxCode->setText(QStringLiteral("1"));
    }
    // The column name is joined into the statement because a bound parameter can stand for a value
    // but not for a name. With no such account the result is null.
    Value Column(const char* column, int64_t code) const
    {
        return Db().Scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                + QStringLiteral(" FROM tbl_AccountMaster WHERE Code = ?"),
            code);
    }
    int Placeholders(int64_t code) const
    {
        return int(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'ZZZ' AND AccCode = ?"),
                    code)
                .ToInt());
    }

    // Kinds of the lists in the order they were opened.
    QStringList opened;
    // Holds copies of the sources, so later changes in the window do not alter what was recorded.
    std::vector<std::pair<AccountMaster::CopyKind, AccountMaster::CopySource>> copies;
    std::unique_ptr<QWidget> owned_;
};

// A new account from the keyboard: name, the group list, the tax list left with Enter on an
// empty filter, the address and numbers, and Save.
TEST_F(AccountWindowTest, ANewAccountFromTheKeyboard)
{
    auto* f = Open();
    P& p = f->Protocol();
    EXPECT_FALSE(p.IsAddState()); // the system accounts are there
    EXPECT_EQ(f->txtName->text(), QStringLiteral("CASH"));
    EXPECT_TRUE(f->cmdAddToAll->isEnabled());
    Enter(p.cmd[P::New]);
    EXPECT_TRUE(f->txtName->hasFocus());
    EXPECT_FALSE(f->cmdAddToAll->isEnabled());
    EXPECT_FALSE(f->cmdUpdateToAll->isEnabled());
    // Tax and supplier type proposed from the highest code (6, the profit and loss account).
    EXPECT_EQ(f->txtSalePurTaxCode->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtSalePurTaxName->text(), QStringLiteral("LOCAL"));
    EXPECT_EQ(f->txtInvSupplierTypeName->text(), QStringLiteral("MANUFACTURER"));

    QTest::keyClicks(f->txtName, QStringLiteral("shah & sons"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("SHAH & SONS"));
    Enter(f->txtName);
    ASSERT_TRUE(f->cmdGroup->hasFocus());
    Enter(f->cmdGroup);
    EXPECT_EQ(opened, QStringList { QStringLiteral("AccountMasterGroup") });
    // Plays the part of the user choosing a row: code and name go into the two boxes and the focus
    // moves on.
    Lookup::Deliver(
        QStringLiteral("AccountMasterGroup"), { QStringLiteral("CASH"), QStringLiteral("CASH-IN-HAND"), {} });
    EXPECT_EQ(f->txtGrpCode->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtGrpName->text(), QStringLiteral("CASH-IN-HAND"));
    // The kind must be empty again after a choice. One left behind makes the next Save close the
    // window, as the edge cases show.
    EXPECT_EQ(State().Params.LookupKind, QString());
    ASSERT_TRUE(f->cmdRefBy->hasFocus());
    Enter(f->cmdRefBy);
    EXPECT_EQ(opened.last(), QStringLiteral("AccountMasterRefBy"));
    // Leaves the list without a choice. The proposed tax code 1 stays and the focus passes to the
    // address.
    EXPECT_TRUE(Lookup::Skip(QStringLiteral("AccountMasterRefBy")));
    ASSERT_TRUE(f->txtAdd1->hasFocus());
    for (const char* text : { "12 ring road", "udhna", "surat", "394210", "2345678" }) {
        QWidget* box = QApplication::focusWidget();
        QTest::keyClicks(box, QString::fromLatin1(text));
        Enter(box);
    }
    ASSERT_TRUE(f->txtEmail->hasFocus());
    QTest::keyClicks(f->txtEmail, QStringLiteral("shah@example.com"));
    Enter(f->txtEmail);
    QTest::keyClicks(f->txtContactPerson, QStringLiteral("ramesh"));
    Enter(f->txtContactPerson);
    ASSERT_TRUE(f->txtPANNo->hasFocus());
    Enter(f->txtPANNo); // empty: "0"
    EXPECT_EQ(f->txtPANNo->text(), QStringLiteral("0"));
    ASSERT_TRUE(f->txtTDSNo->hasFocus());
    QTest::keyClicks(f->txtTDSNo, QStringLiteral("TDS9"));
    Enter(f->txtTDSNo);
    ASSERT_TRUE(f->txtLSTNo->hasFocus());
    QTest::keyClicks(f->txtLSTNo, QStringLiteral("24123"));
    Enter(f->txtLSTNo); // a number: its date is ticked and takes the focus
    EXPECT_TRUE(f->dtLSTDate->Checked());
    EXPECT_EQ(f->dtLSTDate->Value(), Clock::Today());
    // The picker hands the focus to its inner editor, so that is the widget to ask and to send
    // keys to.
    ASSERT_TRUE(f->dtLSTDate->Editor()->hasFocus());
    Enter(f->dtLSTDate->Editor());
    ASSERT_TRUE(f->txtCSTNo->hasFocus());
    Enter(f->txtCSTNo); // no number: on past its date
    EXPECT_FALSE(f->dtCSTDate->Checked());
    ASSERT_TRUE(f->txtOpAmt->hasFocus());
    f->optCredit->setChecked(true);
    QTest::keyClicks(f->txtOpAmt, QStringLiteral("-250"));
    // The side is Credit's to say: a figure below 0 is refused once the box is left, never
    // dropped unseen; it stays for correcting.
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("-250"));
    Enter(f->txtOpAmt);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Opening Balance Cannot Be Negative...") });
    ASSERT_TRUE(f->txtOpAmt->hasFocus());
    dialogs->Clear();
    f->txtOpAmt->setText(QStringLiteral("250"));
    Enter(f->txtOpAmt);
    QTest::keyClicks(f->txtInterestRate, QStringLiteral("18"));
    Enter(f->txtInterestRate);
    QTest::keyClicks(f->txtRemarks, QStringLiteral("old party"));
    Enter(f->txtRemarks);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    Enter(p.cmd[P::Save]);

    // The messages were cleared after the refused balance, so this covers everything from the
    // correction through the save.
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // The highest code was 6, yet the new account gets 101: codes for added accounts start above
    // 100.
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("101"));
    EXPECT_EQ(f->txtOriginalName->text(), QStringLiteral("SHAH & SONS"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_TRUE(f->cmdAddToAll->isEnabled());
    Statement row = Db().Query(QStringLiteral("SELECT * FROM tbl_AccountMaster WHERE Code = 101"));
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.GetText(QStringLiteral("Name")), QStringLiteral("SHAH & SONS"));
    EXPECT_EQ(row.GetText(QStringLiteral("GrpCode")), QStringLiteral("CASH"));
    EXPECT_EQ(row.GetInt(QStringLiteral("SalePurchaseTaxCode")), 1);
    // Typed as surat: the address is stored in capitals, while the email and the remarks keep
    // their letters.
    EXPECT_EQ(row.GetText(QStringLiteral("Add3")), QStringLiteral("SURAT"));
    EXPECT_EQ(row.GetText(QStringLiteral("Pin")), QStringLiteral("394210"));
    EXPECT_EQ(row.GetText(QStringLiteral("Email")), QStringLiteral("shah@example.com"));
    EXPECT_EQ(row.GetText(QStringLiteral("ContactPerson")), QStringLiteral("RAMESH"));
    EXPECT_EQ(row.GetText(QStringLiteral("PANNo")), QStringLiteral("0"));
    EXPECT_EQ(row.GetText(QStringLiteral("TDSNo")), QStringLiteral("TDS9"));
    EXPECT_EQ(row.GetDate(QStringLiteral("LSTDate")), Clock::Today());
    EXPECT_TRUE(row.IsNull(QStringLiteral("CSTDate")));
    EXPECT_EQ(row.GetInt(QStringLiteral("QbyPartyCode")), -1);
    // The box showed 250 without a sign; the Credit option makes the stored amount negative.
    EXPECT_EQ(row.GetMoney(QStringLiteral("OpBal")), Money::Rupees(-250));
    EXPECT_DOUBLE_EQ(row.GetDouble(QStringLiteral("InterestRate")), 18.0);
    EXPECT_EQ(row.GetText(QStringLiteral("Remarks")), QStringLiteral("old party"));
    EXPECT_EQ(Placeholders(101), 1);
    // The copy into the other companies of the year follows the save.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].first, AccountMaster::CopyKind::AddToAll);
    // A new account has no earlier name, so the name just saved is the one sent along.
    EXPECT_EQ(copies[0].second.OriginalName, QStringLiteral("SHAH & SONS"));
    EXPECT_EQ(copies[0].second.GroupName, QStringLiteral("CASH-IN-HAND"));
    EXPECT_EQ(copies[0].second.Account.value(QStringLiteral("Code")).ToInt(), 101);
}

TEST_F(AccountWindowTest, ValidationGathersEveryRuleUnderItsTitle)
{
    auto* f = Open();
    Click(f->Protocol().cmd[P::New]);
    // New has proposed a tax code, and the third line of the message appears only once it is
    // removed.
    f->txtSalePurTaxCode->clear();
    Click(f->Protocol().cmd[P::Save]);
    // All the failures arrive in one message, in the order of the boxes, each ended by the same
    // sequence.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Name Not Entered...\r\n\nGroup Not Entered...\r\n\nRef Name Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Account Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    Fill(f, "cash"); // the system account's name in other letters
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Account Name Already Exists...\r\n\n"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // Its own name does not count against an account being changed.
    dialogs->Answer(MsgResult::Yes); // leave the new entry unsaved
    Click(f->Protocol().cmd[P::Refresh]);
    ASSERT_EQ(f->txtName->text(), QStringLiteral("CASH"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // The question is the sole message: CASH being stored under its own name raised no duplicate
    // refusal.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
}

// The opening amount and the interest rate are stored as typed, within what their columns hold,
// and shown so again; what a column cannot hold is refused, nothing stored.
TEST_F(AccountWindowTest, AmountAndRateAreStoredAsTyped)
{
    struct Case {
        const char* Amount;
        const char* Rate;
        const char* Shown; // the two boxes after leaving them and after the account is shown again
        // Ten-thousandths of a rupee: 250 becomes 2500000 and 1234.5678 becomes 12345678.
        int64_t OpBalUnits;
        double InterestRate;
        // Empty when the row is to be stored; the loop chooses its branch by the first character.
        const char* Refusal;
    };
    // The last three rows each pass one limit. 10.12345 has a fifth decimal. Eighteen nines times
    // 10000 is far beyond a 64-bit integer, which ends near 9.2 times 10 to the 18th. The last
    // rate has 18 digits, more than a double can be relied on to keep.
    const Case cases[] = {
        { "250", "18", "250.00|18.00", 2500000, 18, "" },
        { "1234.5678", "13.125", "1234.5678|13.125", 12345678, 13.125, "" },
        { "10.12345", "12", "10.12345|12.00", 0, 0, "Opening Amount Takes At Most 4 Decimals...\r\n\n" },
        { "999999999999999999", "12", "999999999999999999.00|12.00", 0, 0,
            "The amount is beyond the largest amount the books can hold.\r\n\n" },
        { "5", "12.3456789012345678", "5.00|12.3456789012345678", 0, 0,
            "Interest Rate Takes At Most 15 Digits...\r\n\n" },
    };
    // The highest code stored so far. It grows after a successful save only, so it also gives the
    // expected row count: after two saves it is 102 and two accounts lie above 100.
    int64_t code = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Amount + std::string(" ") + c.Rate);
        auto* f = Open();
        Click(f->Protocol().cmd[P::New]);
        // The number keeps stored names distinct. Refused rows may share PARTY 102, because none
        // of them reaches the table.
        Fill(f, QStringLiteral("PARTY %1").arg(code).toLatin1().constData());
        for (auto [box, typed] :
            { std::pair { f->txtOpAmt, c.Amount }, std::pair { f->txtInterestRate, c.Rate } }) {
            box->setFocus();
            QTest::keyClicks(box, QString::fromLatin1(typed));
            // Moving the focus away makes the box rewrite its text, so that 18 becomes 18.00.
            f->txtRemarks->setFocus();
        }
        const QString shown = f->txtOpAmt->text() + u'|' + f->txtInterestRate->text();
        // Short figures are filled to two decimals and longer ones keep their digits. Even a
        // figure about to be refused is not rounded, so the user sees what was typed.
        EXPECT_EQ(shown, QString::fromLatin1(c.Shown));
        dialogs->Clear();
        Click(f->Protocol().cmd[P::Save]);
        if (*c.Refusal) {
            EXPECT_EQ(dialogs->LastMessage().Text, QString::fromLatin1(c.Refusal));
            EXPECT_TRUE(f->Protocol().IsAddState());
            EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code > 100"))
                          .ToInt(),
                code - 100);
            continue;
        }
        ASSERT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        ++code;
        // The code was raised just above and now names the account this row stored.
        EXPECT_EQ(Column("OpBal", code).ToInt(), c.OpBalUnits);
        EXPECT_DOUBLE_EQ(Column("InterestRate", code).ToDouble(), c.InterestRate);
        // Reading the account back from the table proves that the stored figure gives the same
        // text as the typed one.
        f->FindRecord(QString::number(code));
        EXPECT_EQ(f->txtOpAmt->text() + u'|' + f->txtInterestRate->text(), QString::fromLatin1(c.Shown));
    }
}

// The edge cases of the window, one row each.
TEST_F(AccountWindowTest, EdgeCases)
{
    {
        // The blocks share one company database, so rows left by one are there for the next. The
        // new code follows the highest in use, not the first gap: 102 is free, but after 250 comes
        // 251.
        SCOPED_TRACE("first account 101, then 251 after 250");
        auto* f = Open();
        Click(f->Protocol().cmd[P::New]);
        Fill(f, "FIRST");
        Click(f->Protocol().cmd[P::Save]);
        EXPECT_EQ(f->txtCode->text(), QStringLiteral("101"));
        Account(250, "HIGH");
        Click(f->Protocol().cmd[P::New]);
        Fill(f, "NEXT");
        Click(f->Protocol().cmd[P::Save]);
        EXPECT_EQ(f->txtCode->text(), QStringLiteral("251"));
    }
    {
        SCOPED_TRACE("one account opens in the add state");
        // Leaves account 1 alone. With a single account the window starts on a new entry; with a
        // second one it starts on a stored account.
        Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code > 1"));
        auto* f = Open();
        EXPECT_TRUE(f->Protocol().IsAddState());
        EXPECT_FALSE(f->cmdAddToAll->isEnabled());
        Account(101, "SECOND");
        f = Open();
        EXPECT_FALSE(f->Protocol().IsAddState());
    }
    {
        SCOPED_TRACE("code 100 refused before the guards");
        Account(100, "RESERVED");
        // This sale names account 100 as agent, which would give the usage guards something to
        // report. The plain refusal below shows that the reserved code is checked before them.
        Db().Execute(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, AgentCode) VALUES (1, 'SAL', 100)"));
        auto* f = Open();
        f->FindRecord(QStringLiteral("100"));
        ASSERT_EQ(f->txtName->text(), QStringLiteral("RESERVED"));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Delete]);
        EXPECT_EQ(dialogs->Texts(),
            (QStringList {
                QStringLiteral("Are You Sure..?"), QStringLiteral("Sorry, Cannot Delete This Record...") }));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Account Master"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(Column("Name", 100).ToText(), QStringLiteral("RESERVED"));
    }
    {
        SCOPED_TRACE("used only by its placeholder: deleted with it; a used one denied");
        Account(300, "UNUSED");
        Account(301, "USED");
        // Account 301 appears here just as the second account of the entry, and that is enough to
        // count as used. Its ZZZ row does not count, or account 300 could not be deleted either.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) "
                           "VALUES (1, 'JOU', '2026-05-01', 1, 301, 0, 0)"));
        auto* f = Open();
        f->FindRecord(QStringLiteral("301"));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Delete]);
        EXPECT_EQ(dialogs->Texts(),
            (QStringList { QStringLiteral("Are You Sure..?"),
                QStringLiteral("Deletion Denied...\r\nExists In Ledger...\r\n") }));
        // A denied deletion must leave the placeholder in place along with the account.
        EXPECT_EQ(Placeholders(301), 1);
        f->FindRecord(QStringLiteral("300"));
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Delete]);
        EXPECT_TRUE(Column("Name", 300).IsNull());
        EXPECT_EQ(Placeholders(300), 0);
    }
    {
        SCOPED_TRACE("credit 250 stored -250, shown 250 Credit; 0 shows Debit");
        Account(400, "ZERO");
        Account(401, "CREDITOR", -2500000);
        auto* f = Open();
        f->FindRecord(QStringLiteral("401"));
        EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("250.00"));
        EXPECT_TRUE(f->optCredit->isChecked());
        f->FindRecord(QStringLiteral("400"));
        EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("0.00"));
        // A zero balance has no sign to read a side from, so it falls to Debit.
        EXPECT_TRUE(f->optDebit->isChecked());
    }
    {
        SCOPED_TRACE("Save while the group list was left without a choice closes the window");
        auto* f = Open();
        Click(f->Protocol().cmd[P::New]);
        Fill(f, "CLOSES");
        // Opens the list and gives no choice, so its kind stays in the shared state until Save
        // looks at it.
        Click(f->cmdGroup);
        ASSERT_EQ(State().Params.LookupKind, QStringLiteral("AccountMasterGroup"));
        // Earlier blocks have saved accounts too; without clearing, the count below would include
        // their copies.
        copies.clear();
        Click(f->Protocol().cmd[P::Save]);
        EXPECT_FALSE(f->isVisible());
        // The closed window is hidden but still held by owned_, so its code box can be read.
        EXPECT_EQ(Column("Name", f->txtCode->text().toLongLong()).ToText(), QStringLiteral("CLOSES"));
        EXPECT_EQ(copies.size(), 1u);
        // No choice was delivered to empty the kind, so it is removed by hand before anything else
        // can act on it.
        State().Params.LookupKind.clear();
    }
}

// Update writes the account again with its placeholder (one remains); the supplier type picked
// is stored, shown again, and left alone when none is picked.
TEST_F(AccountWindowTest, UpdateAndTheSupplierTypeRoundTrip)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_InvoiceSupplierTypeMaster (Code, Name) VALUES (2, 'TRADER')"));
    auto* f = Open();
    Click(f->Protocol().cmd[P::New]);
    Fill(f, "SUPPLIER");
    Click(f->cmdInvSupplierType);
    EXPECT_EQ(opened.last(), QStringLiteral("AccountMasterInvSupplierType"));
    // The choice differs from the proposed MANUFACTURER, so finding 2 in the table shows that the
    // choice was stored and not the proposal.
    Lookup::Deliver(QStringLiteral("AccountMasterInvSupplierType"),
        { QStringLiteral("2"), QStringLiteral("TRADER"), {} });
    Click(f->Protocol().cmd[P::Save]);
    const int64_t code = f->txtCode->text().toLongLong();
    EXPECT_EQ(Column("InvSupplierTypeCode", code).ToInt(), 2);

    // A fresh window has nothing left in its boxes, so the type shown below must come from the
    // table.
    f = Open();
    f->FindRecord(QString::number(code));
    EXPECT_EQ(f->txtInvSupplierTypeCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtInvSupplierTypeName->text(), QStringLiteral("TRADER"));
    // The return can be delivered without pressing the button first: it puts type 1 into the boxes
    // for the update.
    Lookup::Deliver(QStringLiteral("AccountMasterInvSupplierType"),
        { QStringLiteral("1"), QStringLiteral("MANUFACTURER"), {} });
    f->txtName->setText(QStringLiteral("SUPPLIER RENAMED"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(Column("InvSupplierTypeCode", code).ToInt(), 1);
    EXPECT_EQ(Column("Name", code).ToText(), QStringLiteral("SUPPLIER RENAMED"));
    // Writing the account again must replace the old placeholder, not add a second one beside it.
    EXPECT_EQ(Placeholders(code), 1);
    // The remembered name stays the loaded one, so that the update to all finds it.
    EXPECT_EQ(f->txtOriginalName->text(), QStringLiteral("SUPPLIER"));
    Click(f->cmdUpdateToAll);
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies.back().first, AccountMaster::CopyKind::UpdateToAll);
    // The source carries both names: the old one finds the account in the other companies, and the
    // new one is among the values to write.
    EXPECT_EQ(copies.back().second.OriginalName, QStringLiteral("SUPPLIER"));
    EXPECT_EQ(copies.back().second.Account.value(QStringLiteral("Name")).ToText(),
        QStringLiteral("SUPPLIER RENAMED"));

    // No type proposed (the highest account's type row is gone): the column keeps its default.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET InvSupplierTypeCode = 9 WHERE Code = ?"), code);
    Click(f->Protocol().cmd[P::New]);
    // The proposal comes from the highest account, whose type 9 has no row in the type table, so
    // the box stays empty.
    EXPECT_EQ(f->txtInvSupplierTypeCode->text(), QString());
    Fill(f, "NO TYPE");
    Click(f->Protocol().cmd[P::Save]);
    // The empty box is left out of what is stored, and the column falls back to its default of 1.
    EXPECT_EQ(Column("InvSupplierTypeCode", f->txtCode->text().toLongLong()).ToInt(), 1);
}

TEST_F(AccountWindowTest, ReadAccessRefusesEveryWrite)
{
    Account(101, "PARTY");
    // Set after the account is in place and before the window opens, so everything the window does
    // runs under read access.
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Open();
    f->FindRecord(QStringLiteral("101"));
    for (int i : { P::Update, P::Delete })
        Click(f->Protocol().cmd[size_t(i)]);
    Click(f->cmdAddToAll);
    Click(f->cmdUpdateToAll);
    Click(f->Protocol().cmd[P::New]);
    Fill(f, "NEW");
    Click(f->Protocol().cmd[P::Save]);
    // Five refusals for Update, Delete, the two buttons for all companies, and Save. New gives
    // none, since it writes nothing. No confirmation is among the texts, so the access right is
    // checked before any question.
    EXPECT_EQ(dialogs->Texts(), QStringList(5, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_TRUE(copies.empty());
    // The one account is PARTY, inserted straight into the table; neither Delete nor Save has
    // changed that.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code > 100")).ToInt(), 1);
}

TEST_F(AccountWindowTest, TheEnvelopePreviewsTheShownAccount)
{
    Account(101, "AMBICA MILLS");
    // The envelope's formulas take the company name and city from here, so both are set before the
    // button is pressed.
    State().CompanyName = QStringLiteral("SHAH TEXTILES");
    State().Company.CurrentCompanyCity = QStringLiteral("Surat");
    auto* f = Open();
    f->FindRecord(QStringLiteral("101"));
    Click(f->cmdEnvelope);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    ReportControl& c = f->CrystalReport1.Control;
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/204.rpt")));
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='SHAH TEXTILES'"));
    EXPECT_EQ(c.Formula(4), QStringLiteral("CompanyCity='Surat'"));
    // The report is narrowed by the account's code, so two accounts with similar names cannot be
    // mixed up.
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{tbl_AccountMaster.Code} = 101"));
    ReportViewer* preview = f->CrystalReport1.LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(),
        QStringLiteral("Account Master ( ") + QFileInfo(c.ReportFileName).fileName() + QStringLiteral(" )"));
    const QString text = c.LayOut().ToText();
    EXPECT_TRUE(text.contains(QStringLiteral("AMBICA MILLS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SHAH TEXTILES")));
    // The CASH account is in the same table; its absence from the text shows that the selection
    // was applied.
    EXPECT_FALSE(text.contains(QStringLiteral("CASH")));
    delete preview;
}

// What the employee master does with this window: presses New, fills the name, address and
// phone, puts the focus on the group button and places the window at the top left.
TEST_F(AccountWindowTest, TheEmployeeMasterFillsANewAccount)
{
    // Takes the program's shared window through Forms, as another window would, so Open and owned_
    // play no part here.
    auto& f = Forms::Get<frmAccountMaster>();
    f.show();
    QApplication::setActiveWindow(&f);
    f.Protocol().cmd[P::New]->click();
    f.txtName->setText(QStringLiteral("RAMU"));
    f.txtAdd1->setText(QStringLiteral("ROOM 4"));
    f.txtAdd2->setText(QStringLiteral("LIMBAYAT"));
    f.txtAdd3->setText(QStringLiteral("SURAT"));
    f.txtPhone->setText(QStringLiteral("98250"));
    f.cmdGroup->setFocus();
    EXPECT_TRUE(f.cmdGroup->hasFocus());
    // Placing the window must not disturb the entry: the checks below find it still in the add
    // state with its name.
    f.PlaceAt(0, 0);
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_TRUE(f.Protocol().IsAddState());
    EXPECT_EQ(f.txtName->text(), QStringLiteral("RAMU"));
}

TEST_F(AccountWindowTest, ItsListsComeBackHere)
{
    auto* f = Open();
    // These returns are registered by opening the window. Without them a choice made in one of
    // these lists would have nowhere to go.
    for (const char* kind :
        { "AccountMaster", "AccountMasterGroup", "AccountMasterRefBy", "AccountMasterInvSupplierType" })
        EXPECT_TRUE(Lookup::HasReturn(QString::fromLatin1(kind))) << kind;
    Account(101, "PARTY");
    Click(f->Protocol().cmd[P::Search]);
    EXPECT_EQ(opened.last(), QStringLiteral("AccountMaster"));
    Lookup::Deliver(QStringLiteral("AccountMaster"), { QStringLiteral("101"), QStringLiteral("PARTY"), {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("PARTY"));
    EXPECT_EQ(State().Params.LookupKind, QString());
    // The skip step of the tax list acts only while that list is the one open.
    f->txtName->setFocus();
    // A kind other than the tax list's is set by hand, so the call must leave the focus on the
    // name.
    State().Params.LookupKind = QStringLiteral("AccountMasterGroup");
    f->JumpToNextField();
    EXPECT_TRUE(f->txtName->hasFocus());
}

} // namespace

namespace {

// The printed master lists, as a later window registers them.
int reportWindowsMade = 0;
// Reads the report kind once, while it is being built. A window kept from an earlier press would
// still show its old kind, which is why the count of constructions matters.
struct frmMasterReportsStub : QWidget {
    QString Kind = State().Params.ReportKind;
    frmMasterReportsStub()
    {
        setObjectName(QStringLiteral("frmMasterReports"));
        ++reportWindowsMade;
    }
};

TEST_F(AccountWindowTest, ReportsOpensTheMasterListsAfreshUnderItsKind)
{
    // The counter is global and keeps its value between tests in the same run, so it starts again
    // here.
    reportWindowsMade = 0;
    // The account window asks for the lists by name, and this registration makes that name lead to
    // the stub.
    Forms::RegisterFactory(QStringLiteral("frmMasterReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmMasterReportsStub>()); });
    auto* f = Open();
    Click(f->Protocol().cmd[P::Reports]);
    ASSERT_TRUE(Forms::IsLoaded<frmMasterReportsStub>());
    EXPECT_EQ(Forms::Get<frmMasterReportsStub>().Kind, QStringLiteral("AccountMaster"));
    Click(f->Protocol().cmd[P::Reports]);
    EXPECT_EQ(reportWindowsMade, 2); // the open list window is closed and made again
    // Factories are shared by the whole program; a stub left registered would answer for the name
    // in later tests.
    Forms::ClearFactories();
}

TEST_F(AccountWindowTest, ClosingWithAnUnsavedAccountAsksFirst)
{
    auto* f = Open();
    Click(f->Protocol().cmd[P::New]);
    QTest::keyClicks(f->txtName, QStringLiteral("TYPED"));
    // No answer is queued, so the question counts as declined. The close is refused, close()
    // returns false and the entry stays.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("TYPED"));
}

} // namespace

namespace {

// After a refusal the keys go to the first box the message names; a code filled by a lookup
// hands them to its lookup's button, the name its typed text selected.
TEST_F(AccountWindowTest, ARefusalPutsTheKeysOnTheFirstBoxItNames)
{
    auto* f = Open();
    Click(f->Protocol().cmd[P::New]);
    // Declared after the window is open because its rows point at that window's widgets. An empty
    // Group or Ref stands for a lookup without a choice, and small-letter cash for a name already
    // taken.
    struct Case {
        const char* Name;
        const char* Group;
        const char* Ref;
        QWidget* Focus;
    } cases[] = {
        { "", "CASH", "1", f->txtName },
        { "SHAH", "", "", f->cmdGroup },
        { "SHAH", "CASH", "", f->cmdRefBy },
        { "cash", "CASH", "1", f->txtName },
    };
    // One window serves all the rows, since a refused Save leaves it in the add state. The three
    // boxes are set again for each row, so nothing carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "/" + c.Group + "/" + c.Ref);
        f->txtName->setText(QString::fromLatin1(c.Name));
        f->txtGrpCode->setText(QString::fromLatin1(c.Group));
        f->txtSalePurTaxCode->setText(QString::fromLatin1(c.Ref));
        // Moving the focus to Save first means that the focus found below was put there by the
        // refusal and not left over from before.
        f->Protocol().cmd[P::Save]->setFocus();
        QTest::keyClick(f->Protocol().cmd[P::Save], Qt::Key_Return);
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Account Master"));
        EXPECT_EQ(QApplication::focusWidget(), c.Focus);
        // Selecting the text lets the next key replace it. For the empty name the two sides are
        // both empty, so the duplicate name in the last row is the real test.
        if (c.Focus == f->txtName) {
            EXPECT_EQ(f->txtName->selectedText(), f->txtName->text());
        }
    }
}

} // namespace
