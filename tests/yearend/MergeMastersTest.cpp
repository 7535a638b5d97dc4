/*
 * Merges one master record into another in the fixture's company database and checks what the
 * merge leaves in the tables. A test plants rows that name the existing code, calls
 * MergeMasters::Merge, then reads the tables back with plain SQL, so the result is judged apart
 * from the merge's own code. Validate is tested by itself from a table of choices and expected
 * messages. The failure test compares a hash of the tables before and after. The statement hook is
 * shared static state, so it has to be cleared before the next test runs.
 */
#include "yearend/MergeMasters.h"

#include "TestFixtures.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"

#include <QCryptographicHash>

namespace {

// Helpers that plant and count rows from nothing but a table and column name, so the reference
// test needs no knowledge of the individual tables, plus short ways to make accounts and journal
// postings.
class MergeMastersTest : public CompanyTest {
protected:
    void TearDown() override
    {
        // The hook outlives the test object, and AFailedMergeChangesNothing installs one that
        // captures a local variable by reference. Clearing it here covers a test that leaves
        // early, before its own reset, and it comes first so that the base teardown runs without
        // the hook.
        MergeMasters::SetStatementHook({});
        CompanyTest::TearDown();
    }
    // A row holding `code` in the column, every other NOT NULL column given a value of its own.
    void Hold(const MergeMasters::Reference& r, const Value& code)
    {
        // Columns, marks and values grow together: position i in one belongs to position i in the
        // others. The column under test takes the first place.
        QStringList columns { r.Column }, marks { QStringLiteral("?") };
        std::vector<Value> values { code };
        Statement info = Db().Query(
            QStringLiteral("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?)"), r.Table);
        // Reads the schema at run time, so a NOT NULL column added to a table later is filled
        // without a change here. Skipped are the column under test, which is already listed and
        // may be spelt in another case, columns that accept NULL, and columns with a default of
        // their own.
        while (info.Step()) {
            const QString c = info.Column(0).ToText();
            if (c.compare(r.Column, Qt::CaseInsensitive) == 0 || info.Column(1).ToInt() == 0
                || !info.Column(2).IsNull())
                continue;
            columns << c;
            marks << QStringLiteral("?");
            // A fresh number for each filled column, starting at 1001, keeps planted rows from
            // clashing in a unique column and stays clear of the codes the tests use, such as 5,
            // 6, 150 and 151. SQLite's type affinity lets the number go into a text column too.
            values.emplace_back(int64_t(++serial_));
        }
        // Lets go of the schema query before the table it describes is written to.
        info = Statement();
        Statement insert = Db().Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(r.Table, columns.join(u','), marks.join(u',')));
        // SQL parameters count from 1, the vector from 0.
        for (size_t i = 0; i < values.size(); ++i)
            insert.Bind(int(i) + 1, values[i]);
        insert.Exec();
    }
    int64_t Count(const MergeMasters::Reference& r, const Value& code) const
    {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // code is bound and keeps its type, integer or text.
        return Db()
            .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(r.Table, r.Column), code)
            .ToInt();
    }
    // A fingerprint of the tables' contents for comparing before and after. Tables go by name and
    // rows by rowid, because SQLite promises no order without ORDER BY and the same data could
    // otherwise hash differently.
    QByteArray Digest() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        Statement tables = Db().Query(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
        while (tables.Step()) {
            Statement rows = Db().Query(
                QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(tables.Column(0).ToText()));
            // The bar after each value marks where it ends: without it the neighbours 1 and 23
            // would hash the same as 12 and 3.
            while (rows.Step())
                for (int i = 0; i < rows.ColumnCount(); ++i)
                    hash.addData((rows.Column(i).ToText() + u'|').toUtf8());
        }
        return hash.result();
    }
    void Account(int64_t code, const char* name, Money opening = {})
    {
        Db().Execute(
            QStringLiteral(
                "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'CASH', ?)"),
            code, QString::fromLatin1(name), opening);
        // The ledger gets its placeholder row along with the master row, so a merge of two such
        // accounts meets two placeholders and has to end with one.
        LedgerRows::AddPlaceholder(Db(), code);
    }
    // Posts one journal document as two mirrored rows: the debit row has the amount in Damt, the
    // credit row in Camt, and each names the other's account in RefAccCode. An account's code thus
    // stands in both columns, and a merge has to rewrite both. Debits less credits over the
    // document come to zero.
    void Post(int64_t srNo, int64_t debit, int64_t credit, Money amount)
    {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = srNo;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = QDate(2026, 6, 1);
        d.AccCode = c.RefAccCode = debit;
        c.AccCode = d.RefAccCode = credit;
        d.Damt = c.Camt = amount;
        LedgerRows::PostDocument(Db(), { d, c });
    }
    // Last number handed out by Hold. Googletest builds a new fixture object for each test, so the
    // count starts again with each one.
    int64_t serial_ = 1000;
};

// Every column of each kind's list: after the merge none holds the existing code and each holds
// the replace code; the list takes in every column the master's delete guards read.
TEST_F(MergeMastersTest, EveryReferenceIsRewritten)
{
    // Both sides of each merge exist beforehand, so the master check at the end can tell the
    // removed record from the one that stays.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (150, 'OLD PARTY', 'CASH'), (151, 'NEW "
        "PARTY', 'CASH');"
        "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'OLD ITEM'), (6, 'NEW ITEM');"
        "INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (5, 'OLD IG'), (6, 'NEW IG');"
        "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('G1', 'OLD G', 1003), ('G2', 'NEW G', "
        "1003);"
        "INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (5, 'OLD TAX'), (6, 'NEW TAX');"));
    // Choice carries the code as text, while Old and New have the type the columns are compared
    // with: integers for most kinds, text for groups and beam numbers. A beam number has no code,
    // so it travels in the second field with the first left empty, and its null Master skips the
    // master check.
    const struct {
        MergeMasters::Kind K;
        MergeMasters::Choice Existing, Replace;
        Value Old, New;
        const char* Master;
    } cases[] = {
        { MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" }, int64_t(150),
            int64_t(151), "tbl_AccountMaster" },
        { MergeMasters::Kind::Items, { "5", "OLD ITEM" }, { "6", "NEW ITEM" }, int64_t(5), int64_t(6),
            "tbl_ItemMaster" },
        { MergeMasters::Kind::ItemsGroups, { "5", "OLD IG" }, { "6", "NEW IG" }, int64_t(5), int64_t(6),
            "tbl_ItemGroupMaster" },
        { MergeMasters::Kind::Groups, { "G1", "OLD G" }, { "G2", "NEW G" }, QStringLiteral("G1"),
            QStringLiteral("G2"), "tbl_GroupMaster" },
        { MergeMasters::Kind::SalePurchaseTax, { "5", "OLD TAX" }, { "6", "NEW TAX" }, int64_t(5), int64_t(6),
            "tbl_SalePurchaseTaxMaster" },
        { MergeMasters::Kind::LoomsBeamNo, { "", "B-1" }, { "", "B-2" }, QStringLiteral("B-1"),
            QStringLiteral("B-2"), nullptr },
    };
    // The kinds run one after another in the same database, and the trace names the kind in a
    // failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(MergeMasters::Caption(c.K).toStdString());
        const std::vector<MergeMasters::Reference> refs = MergeMasters::References(c.K);
        ASSERT_FALSE(refs.empty());
        // The old code is planted in all listed columns before the merge, so a column the merge
        // passes over still counts one old row and fails by name.
        for (const MergeMasters::Reference& r : refs)
            Hold(r, c.Old);
        MergeMasters::Merge(Db(), c.K, c.Existing, c.Replace);
        for (const MergeMasters::Reference& r : refs) {
            EXPECT_EQ(Count(r, c.Old), 0) << r.Table.toStdString() << "." << r.Column.toStdString();
            // Finding no old code would also be true if the rows had been deleted, so the new code
            // must be there as well. The number is left open because a merge can join rows, as it
            // does with placeholders.
            EXPECT_GE(Count(r, c.New), 1) << r.Table.toStdString() << "." << r.Column.toStdString();
        }
        // The existing master row is gone and the replace row stands exactly once, neither lost
        // nor doubled.
        if (c.Master) {
            EXPECT_EQ(
                Db().Scalar(
                        QStringLiteral("SELECT count(*) FROM %1 WHERE Code = ?").arg(QLatin1String(c.Master)),
                        c.Old)
                    .ToInt(),
                0);
            EXPECT_EQ(
                Db().Scalar(
                        QStringLiteral("SELECT count(*) FROM %1 WHERE Code = ?").arg(QLatin1String(c.Master)),
                        c.New)
                    .ToInt(),
                1);
        }
    }
}

// Validate hands back its messages and whether the form should drop the existing choice. The rows
// cover single refusals, choices that break two rules at once, and pairs that must pass.
TEST_F(MergeMastersTest, GuardsInTheirOrder)
{
    // Makes B-9 a number already in use, so it is refused as a replacement while B-2 passes.
    Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsBeamEntry (BeamNo) VALUES ('B-9')"));
    // Being protected counts only for the existing side: group 2500 is refused there but accepted
    // as the replacement. Account 45 merged into itself breaks two rules and expects just the
    // "same" message, yet still ClearExisting, so the flag and the text are decided separately.
    // Codes and beam numbers are matched without regard to case, as pnl and the pair B-1 and b-1
    // show.
    const struct {
        MergeMasters::Kind K;
        MergeMasters::Choice Existing, Replace;
        const char* Messages;
        bool Clear;
    } cases[] = {
        { MergeMasters::Kind::Accounts, { "45", "ROUND OFF" }, { "150", "X" },
            "Cannot select this Account...  ROUND OFF", true },
        { MergeMasters::Kind::Accounts, { "150", "X" }, { "1", "CASH" }, "", false },
        { MergeMasters::Kind::Accounts, { "150", "X" }, { "150", "X" },
            "Existing Account cannot be same as the Replace Account...", false },
        { MergeMasters::Kind::Accounts, { "45", "R" }, { "45", "R" },
            "Existing Account cannot be same as the Replace Account...", true },
        { MergeMasters::Kind::Groups, { "SALE", "SALES ACCOUNTS" }, { "G2", "X" },
            "Cannot select this Group...  SALES ACCOUNTS", true },
        // The bank book lists the banks by their group's code.
        { MergeMasters::Kind::Groups, { "2500", "BANK ACCOUNTS" }, { "CASH", "CASH-IN-HAND" },
            "Cannot select this Group...  BANK ACCOUNTS", true },
        // The profit and loss account stays in its own group.
        { MergeMasters::Kind::Groups, { "pnl", "PROFIT & LOSS A/C" }, { "G2", "X" },
            "Cannot select this Group...  PROFIT & LOSS A/C", true },
        { MergeMasters::Kind::Groups, { "G1", "X" }, { "2500", "BANK ACCOUNTS" }, "", false },
        { MergeMasters::Kind::Groups, { "G1", "X" }, { "G1", "X" },
            "Existing Group cannot be same as the Replace Group...", false },
        { MergeMasters::Kind::ItemsGroups, { "5", "X" }, { "5", "X" },
            "Existing Item Group cannot be same as the Replace Item Group...", false },
        { MergeMasters::Kind::Items, { "5", "X" }, { "5", "X" },
            "Existing Item cannot be same as the Replace Item...", false },
        { MergeMasters::Kind::SalePurchaseTax, { "5", "X" }, { "5", "X" },
            "Existing Tax Type cannot be same as the Replace Tax Type...", false },
        { MergeMasters::Kind::LoomsBeamNo, { "", "" }, { "", "B-2" },
            "Existing / Replace Name cannot be Blank...", false },
        { MergeMasters::Kind::LoomsBeamNo, { "", "B-1" }, { "", "B-9" },
            "This Beam No. Already Exists In Beam Entry...", false },
        { MergeMasters::Kind::LoomsBeamNo, { "", "B-1" }, { "", "b-1" },
            "Existing Item cannot be same as the Replace Item...", false },
        { MergeMasters::Kind::LoomsBeamNo, { "", "B-1" }, { "", "B-2" }, "", false },
    };
    for (const auto& c : cases) {
        const MergeMasters::Check got = MergeMasters::Validate(Db(), c.K, c.Existing, c.Replace);
        // Joining the list compares texts, order and number of messages in one go; an empty string
        // means the choice is accepted.
        EXPECT_EQ(got.Messages.join(u'|'), QString::fromLatin1(c.Messages)) << c.Messages;
        EXPECT_EQ(got.ClearExisting, c.Clear) << c.Messages;
    }
}

// By opening and postings, account 150 stands at 100 + 700 - 200 - 30 = 570 and account 151 at 50
// + 30 = 80, so the merged account must show 650. The third document runs between the two parties:
// afterwards both its sides are on 151 and cancel out, which leaves the sum as it was.
TEST_F(MergeMastersTest, AMergedAccountKeepsItsLedgerOpeningAndBills)
{
    Account(150, "OLD PARTY", Money::Rupees(100));
    Account(151, "NEW PARTY", Money::Rupees(50));
    Post(1, 150, 1, Money::Rupees(700));
    Post(2, 1, 150, Money::Rupees(200));
    Post(3, 151, 150, Money::Rupees(30));
    // Amounts are written here in their stored form, 10000 to the rupee: 1000000 reads back as 100
    // and 70000 as 7. Both parties have an OpSales document, but only 150 has an OpPurchase one,
    // so the merge meets a document to join and a document to move.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt) "
        "VALUES "
        "(1, 'OpSales', 150, 1000000, 0), (2, 'OpSales', 151, 2000000, 500000), (1, 'OpPurchase', 150, "
        "70000, 0);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillAmt, RecPayAmt, "
        "AgentCode) VALUES "
        "(1, 1, 'OpSales', 'A1', 1000000, 0, 150), (2, 1, 'OpSales', 'B1', 2000000, 500000, NULL), "
        "(1, 1, 'OpPurchase', 'P1', 70000, 0, NULL);"));
    const Money before150 = LedgerRows::CurrentBalance(Db(), 150).Amount;
    const Money before151 = LedgerRows::CurrentBalance(Db(), 151).Amount;
    // Openings plus debits less credits over the whole company. A merge only shifts amounts
    // between accounts, so a change here means an opening was dropped with the deleted master or a
    // ledger row was lost or doubled.
    const auto total = [&] {
        return Db()
            .Scalar(QStringLiteral("SELECT (SELECT sum(OpBal) FROM tbl_AccountMaster) + "
                                   "(SELECT sum(Damt) - sum(Camt) FROM tbl_TrnMan)"))
            .ToMoney();
    };
    const Money totalBefore = total();
    MergeMasters::Merge(Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" });
    EXPECT_EQ(total(), totalBefore);
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 151).Amount, before150 + before151);
    // Each account brought a ZZZ placeholder; rewriting the code alone would leave 151 with two.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE AccCode = 151 AND Type = 'ZZZ'"))
            .ToInt(),
        1);
    // Three rows named 150 as the other account, one in each document, and the credit row of the
    // third already named 151, which makes four.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE RefAccCode = 151")).ToInt(), 4);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code = 150")).ToInt(), 0);
    // One sale document of the replace party with both lines and summed totals; the purchase
    // document moves over whole.
    Statement man
        = Db().Query(QStringLiteral("SELECT SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt FROM "
                                    "tbl_OpSalPurBillWisePendingMan ORDER BY Type, SrNo"));
    QStringList docs;
    while (man.Step())
        docs << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(man.Column(0).ToInt())
                    .arg(man.Column(1).ToText())
                    .arg(man.Column(2).ToInt())
                    .arg(man.Column(3).ToMoney().ToDouble())
                    .arg(man.Column(4).ToMoney().ToDouble());
    // The joined sale document keeps the replace party's serial 2, with totals 100 + 200 = 300 and
    // 0 + 50 = 50. The purchase document keeps serial 1 and changes only its party.
    EXPECT_EQ(docs, (QStringList { "1 OpPurchase 151 7 0", "2 OpSales 151 300 50" }));
    Statement trn = Db().Query(
        QStringLiteral("SELECT RowNo, BillNo, coalesce(AgentCode, 0) FROM tbl_OpSalPurBillWisePendingTrn "
                       "WHERE SrNo = 2 AND Type = 'OpSales' ORDER BY RowNo"));
    QStringList lines;
    while (trn.Step())
        lines << QStringLiteral("%1 %2 %3")
                     .arg(trn.Column(0).ToInt())
                     .arg(trn.Column(1).ToText())
                     .arg(trn.Column(2).ToInt());
    // Both bills were row 1 of their own document, so A1 is renumbered to 2 behind B1. Its agent
    // was the merged account and becomes 151; the missing agent of B1 stays NULL, shown as 0.
    EXPECT_EQ(lines, (QStringList { "1 B1 0", "2 A1 151" }));
}

// The merge rewrites what the delete guards read and the rest of what names the code: a voucher's
// settled-bill line keeps its party, and a job work challan its item, after their merge; neither
// is left naming a code the next new record takes.
TEST_F(MergeMastersTest, SettledBillLinesAndJobworkChallansFollowTheMerge)
{
    Account(150, "OLD PARTY");
    Account(151, "NEW PARTY");
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'OLD ITEM'), (6, 'NEW ITEM');"
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, SalPurType, InvoiceNo, AccCode, RowNo) "
        "VALUES (1, 'CIR', 1, 'SAL', 'S-1', 150, 1);"
        "INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, JobworkCode, ItemCode) VALUES (1, 'J-1', 151, "
        "5);"));
    // The challan already names 151 as its JobworkCode, so the account merge has only the
    // settled-bill line to move here, and the item merge then changes the challan's ItemCode.
    MergeMasters::Merge(Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" });
    MergeMasters::Merge(Db(), MergeMasters::Kind::Items, { "5", "OLD ITEM" }, { "6", "NEW ITEM" });
    // These queries have no WHERE clause and rely on the one row inserted above in each table.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT AccCode FROM tbl_CashBankEntryTrn")).ToInt(), 151);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ItemCode FROM tbl_SentToJobworkMan")).ToInt(), 6);
}

// The existing party's opening bills join the replace party's document, and what the vouchers
// received against them follows: the serial their document let go is the next document's.
TEST_F(MergeMastersTest, ReceiptsAgainstJoinedOpeningBillsFollowThem)
{
    // Here the replace party holds serial 1 and the existing party serial 2, so the join gives up
    // the highest serial in use.
    Account(150, "OLD PARTY");
    Account(151, "NEW PARTY");
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 151), "
        "(2, 'OpSales', 150);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillAmt) VALUES "
        "(1, 1, 'OpSales', 'B1', 100000), (2, 1, 'OpSales', 'A1', 100000);"
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayAmount, "
        "RecPaySrNo, RecPayType) VALUES (2, 150, 'OpSales', 'A1', 50000, 1, 'CIR');"
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, SalPurType, InvoiceNo, AccCode, RowNo) "
        "VALUES (1, 'CIR', 2, 'OpSales', 'A1', 150, 1);"));
    MergeMasters::Merge(Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" });
    // Serial and party are checked in one string: 1 followed by 151 gives 1151. A row with only
    // its party rewritten would read 2151.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT SalPurSrNo || PartyCode FROM tbl_OutStandingRecPay")).ToText(),
        QStringLiteral("1151"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT SalPurSrNo || AccCode FROM tbl_CashBankEntryTrn")).ToText(),
        QStringLiteral("1151"));
    // New documents take the highest serial plus one, so 2 is free again. A receipt still pointing
    // at 2 would attach itself to the next party's opening bill.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_OpSalPurBillWisePendingMan "
                                   "WHERE Type = 'OpSales'"))
            .ToInt(),
        2);
}

// Quantities add up, but rates do not: opening figures of the two items are summed, while a style
// priced for both keeps the replace item's rate.
TEST_F(MergeMastersTest, AMergedItemKeepsItsStockAndTheReplaceRates)
{
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity, OpPics, OpItmWt) "
                                   "VALUES (5, 'OLD', 10, 2, 1.5), (6, 'NEW', 4, 1, 0.5);"
                                   "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, "
                                   "'ZZZ', 5, 0), (NULL, 'ZZZ', 6, 0), (1, 'PUR', 5, 50);"
                                   "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, "
                                   "'ZZZ', 5, 0), (NULL, 'ZZZ', 6, 0), (1, 'SAL', 6, 20);"
                                   "INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                   "SaleRate) VALUES (1, 5, 1, 4.0), (2, 6, 1, 6.0), (3, 5, 2, 9.0);"));
    MergeMasters::Merge(Db(), MergeMasters::Kind::Items, { "5", "OLD" }, { "6", "NEW" });
    auto scalar = [&](const char* sql) { return Db().Scalar(QString::fromLatin1(sql)); };
    // Each item had a placeholder in both the purchase and the sale table; one of each pair
    // remains, and the real purchase line moves to item 6.
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_PurTrn WHERE Type = 'ZZZ'").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_SalTrn WHERE Type = 'ZZZ'").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT ItemCode FROM tbl_PurTrn WHERE Type = 'PUR'").ToInt(), 6);
    // Openings are summed field by field: 10 + 4 = 14 in quantity, 2 + 1 = 3 in pieces, 1.5 + 0.5
    // = 2.0 in weight.
    EXPECT_DOUBLE_EQ(scalar("SELECT OpQuantity FROM tbl_ItemMaster WHERE Code = 6").ToDouble(), 14.0);
    EXPECT_EQ(scalar("SELECT OpPics FROM tbl_ItemMaster WHERE Code = 6").ToInt(), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT OpItmWt FROM tbl_ItemMaster WHERE Code = 6").ToDouble(), 2.0);
    // Stock: 10 + 4 + 50 - 20.
    EXPECT_DOUBLE_EQ(scalar("SELECT OpQuantity + coalesce(TotPurchaseQty, 0) - coalesce(TotSaleQty, 0) FROM "
                            "qry_CurrentStockFinal WHERE Code = 6")
                         .ToDouble(),
        44.0);
    // Style 1 exists for both items, so the rate 6.0 of item 6 wins over 4.0. Style 2 exists only
    // for item 5 and moves over with its 9.0. The inner query sorts the rows so that the joined
    // text has a fixed order.
    EXPECT_EQ(scalar("SELECT group_concat(StyleCode || ':' || SaleRate, ' ') FROM (SELECT * FROM "
                     "tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = 6 ORDER BY StyleCode)")
                  .ToText(),
        QStringLiteral("1:6.0 2:9.0"));
}

// A statement failing half-way, a refused guard or "Read" access: the company as it was.
TEST_F(MergeMastersTest, AFailedMergeChangesNothing)
{
    Account(150, "OLD PARTY", Money::Rupees(100));
    Account(151, "NEW PARTY");
    Post(1, 150, 151, Money::Rupees(10));
    // Taken once the test data is in place; the three failed attempts below are all held against
    // this same state.
    const QByteArray before = Digest();
    int statements = 0;
    // The error has to come after some changes were made, or the rollback would have nothing to
    // undo. A merge of fewer than 20 statements would run through and fail the EXPECT_THROW below,
    // so the number must stay within the length of an account merge.
    MergeMasters::SetStatementHook([&](const QString&) {
        if (++statements == 20)
            throw DbError(1, QStringLiteral("disk I/O error"));
    });
    EXPECT_THROW(MergeMasters::Merge(
                     Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" }),
        DbError);
    EXPECT_EQ(Digest(), before);
    // With the hook gone, the next error can only come from the merge itself.
    MergeMasters::SetStatementHook({});
    // Merge refuses an account merged into itself on its own, without the caller having asked
    // Validate first.
    EXPECT_THROW(MergeMasters::Merge(
                     Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "150", "OLD PARTY" }),
        DbError);
    EXPECT_EQ(Digest(), before);
    // Set only after the test data is written, since this level is meant to refuse writes.
    State().Company.AccessRight = CompanyRights::Level::Read;
    // A plain try block instead of EXPECT_THROW, because the error itself is examined: it must be
    // the refusal of a write and not some other database error. The ADD_FAILURE catches a merge
    // that goes through.
    try {
        MergeMasters::Merge(
            Db(), MergeMasters::Kind::Accounts, { "150", "OLD PARTY" }, { "151", "NEW PARTY" });
        ADD_FAILURE() << "merged with read access";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsWriteRefused());
    }
    EXPECT_EQ(Digest(), before);
}

} // namespace
