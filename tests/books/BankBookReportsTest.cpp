/*
 * Checks bank books from the user's choices to the finished tables. BankBookReports turns the
 * choices into ledger options, LedgerBuild::Run writes lines with a running balance to
 * tbl_TempLedger, and Filltbl_TempTFormatLedger sets those lines out as debits beside credits, so
 * it has to come after the ledger is filled. Other tests cover the account lists, the voucher
 * views and the selection text for the report files. BankBookTest supplies banks, parties and
 * vouchers; TwoSidedBookTest mostly writes its own ledger lines, which tests the pairing apart
 * from the ledger build.
 */
#include "books/BankBookReports.h"

#include "books/LedgerBuild.h"

#include "TestFixtures.h"

namespace {

using BankBook = BankBookReports::Book;

// Four banks and two parties. BANK OF BARODA has five cheques and a slip; CANARA BANK a cheque and
// a returned cheque, both in the cheque book; DENA BANK, with an opening balance, two slips only;
// EXIM BANK an opening balance and nothing else. Each voucher writes its bank line (TrnSrno 2) and
// its party line (TrnSrno 1).
class BankBookTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Amounts are in ten-thousandths of a rupee: 10000000 opens BANK OF BARODA at 1000.00. The
        // 'ZZZ' rows, one per account, have no serial, date or amount and must not be counted as
        // vouchers.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', '9001', 0), (102, 'BHARAT TEX', '9001', 0),"
            " (201, 'BANK OF BARODA', '2500', 10000000), (202, 'CANARA BANK', '2500', 0),"
            " (203, 'DENA BANK', '2500', 5000000), (204, 'EXIM BANK', '2500', -2500000);"
            "INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 101, 0, 0), ('ZZZ', 102, 0, "
            "0),"
            " ('ZZZ', 201, 0, 0), ('ZZZ', 202, 0, 0), ('ZZZ', 203, 0, 0), ('ZZZ', 204, 0, 0);"));
        // Type, serial, date, bank, party, the bank's debit and credit.
        const std::tuple<const char*, int, const char*, int, int, int, int> vouchers[] = {
            { "BCB", 1, "2026-04-02", 201, 101, 0, 100000 },
            { "BCB", 2, "2026-04-03", 201, 102, 0, 200000 },
            { "BCB", 3, "2026-04-04", 201, 101, 0, 300000 },
            { "BCB", 4, "2026-04-05", 201, 102, 0, 400000 },
            { "BCB", 5, "2026-04-06", 201, 101, 0, 500000 },
            { "BSB", 1, "2026-04-10", 201, 101, 900000, 0 },
            { "BCB", 6, "2026-05-01", 202, 101, 0, 700000 },
            { "BCB", 7, "2026-05-02", 202, 101, 700000, 0 },
            { "BSB", 2, "2026-06-01", 203, 102, 1100000, 0 },
            { "BSB", 3, "2026-06-02", 203, 101, 1200000, 0 },
        };
        for (const auto& [type, srNo, date, bank, party, dr, cr] : vouchers) {
            // One statement writes both lines of a voucher. The second line swaps the account with
            // its counter account and the debit with the credit: cheque 1 credits bank 201 with
            // 10.00 and debits party 101 with the same.
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_TrnMan (Type, SrNo, TrnSrno, Date, AccCode, RefAccCode, "
                               "Damt, Camt, ChqDdNo, Discr) VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, 'NARRATION'), "
                               "(?, ?, 1, ?, ?, ?, ?, ?, ?, 'NARRATION')"),
                QString::fromLatin1(type), srNo, QString::fromLatin1(date), bank, party, dr, cr,
                QStringLiteral("CHQ%1").arg(srNo), QString::fromLatin1(type), srNo, QString::fromLatin1(date),
                party, bank, cr, dr, QStringLiteral("CHQ%1").arg(srNo));
        }
    }

    // Each line as "bank|date|counter|debit|credit|balance".
    QStringList Lines() const
    {
        QStringList out;
        // Row order matters because Balance is a running figure that builds on the line before. A
        // line without a date leaves its date field empty, as for EXIM BANK.
        Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY TempTableRowNo"));
        while (st.Step())
            out << QStringList { st.GetText(QStringLiteral("MainCode")),
                st.Column(QStringLiteral("Date")).ToDate().toString(Qt::ISODate),
                st.GetText(QStringLiteral("RefName")), st.GetMoney(QStringLiteral("Damt")).Format(),
                st.GetMoney(QStringLiteral("Camt")).Format(),
                st.GetMoney(QStringLiteral("Balance")).Format() }
                       .join(u'|');
        return out;
    }

    // Options for one April to March year, limited to the given names, so an empty list means no
    // bank at all, as the "nothing ticked" case shows. The last two flags are PrintDays and
    // BookDetails, both off.
    static LedgerBuild::Options Year(BankBook book, QStringList banks)
    {
        return BankBookReports::LedgerOptions(book, false,
            ChosenNames(std::move(banks), QStringLiteral("Selected")), QDate(2026, 4, 1), QDate(2027, 3, 31),
            false, false);
    }
};

TEST_F(BankBookTest, EachBookKeepsItsVouchersAndItsOwnPlaceholderLines)
{
    // Lines serves twice: as the expected text and, through its size, as the count Run must
    // return. Balances start from the opening balance and take in only the vouchers of the chosen
    // book. After its first cheque BANK OF BARODA stands at 1000.00 - 10.00 = 990.00, while the
    // slip book ignores the cheques and shows 1000.00 + 90.00 = 1090.00.
    struct Case {
        const char* Name;
        LedgerBuild::Options Options;
        QStringList Lines;
    };
    const QStringList all { "BANK OF BARODA", "CANARA BANK", "DENA BANK", "EXIM BANK" };
    const Case cases[] = {
        // Nothing is removed from a book of credits only.
        { "five cheques", Year(BankBook::Cheque, { "BANK OF BARODA" }),
            { "201|2026-04-02|AMBICA MILLS|0.00|10.00|990.00", "201|2026-04-03|BHARAT TEX|0.00|20.00|970.00",
                "201|2026-04-04|AMBICA MILLS|0.00|30.00|940.00",
                "201|2026-04-05|BHARAT TEX|0.00|40.00|900.00",
                "201|2026-04-06|AMBICA MILLS|0.00|50.00|850.00" } },
        // Both sides of one book: the first voucher stays too.
        { "a cheque and a returned cheque", Year(BankBook::Cheque, { "CANARA BANK" }),
            { "202|2026-05-01|AMBICA MILLS|0.00|70.00|-70.00",
                "202|2026-05-02|AMBICA MILLS|70.00|0.00|0.00" } },
        // Banks without vouchers of the book are absent, whatever their opening balance.
        { "the cheque book of every bank", Year(BankBook::Cheque, all),
            { "201|2026-04-02|AMBICA MILLS|0.00|10.00|990.00", "201|2026-04-03|BHARAT TEX|0.00|20.00|970.00",
                "201|2026-04-04|AMBICA MILLS|0.00|30.00|940.00",
                "201|2026-04-05|BHARAT TEX|0.00|40.00|900.00",
                "201|2026-04-06|AMBICA MILLS|0.00|50.00|850.00",
                "202|2026-05-01|AMBICA MILLS|0.00|70.00|-70.00",
                "202|2026-05-02|AMBICA MILLS|70.00|0.00|0.00" } },
        { "the slip book of every bank", Year(BankBook::Slip, all),
            { "201|2026-04-10|AMBICA MILLS|90.00|0.00|1090.00",
                "203|2026-06-01|BHARAT TEX|110.00|0.00|610.00",
                "203|2026-06-02|AMBICA MILLS|120.00|0.00|730.00" } },
        // Movements on both sides drop the placeholder line; on one side only it stays on the From
        // date with zero amounts; no movements with an opening balance give the undated line.
        { "both books", Year(BankBook::Both, all),
            { "201|2026-04-02|AMBICA MILLS|0.00|10.00|990.00", "201|2026-04-03|BHARAT TEX|0.00|20.00|970.00",
                "201|2026-04-04|AMBICA MILLS|0.00|30.00|940.00",
                "201|2026-04-05|BHARAT TEX|0.00|40.00|900.00",
                "201|2026-04-06|AMBICA MILLS|0.00|50.00|850.00",
                "201|2026-04-10|AMBICA MILLS|90.00|0.00|940.00",
                "202|2026-05-01|AMBICA MILLS|0.00|70.00|-70.00",
                "202|2026-05-02|AMBICA MILLS|70.00|0.00|0.00",
                "203|2026-04-01|...JOURNAL ENTRY...|0.00|0.00|500.00",
                "203|2026-06-01|BHARAT TEX|110.00|0.00|610.00",
                "203|2026-06-02|AMBICA MILLS|120.00|0.00|730.00",
                "204||...NO TRANSACTIONS...|0.00|0.00|-250.00" } },
        { "nothing ticked", Year(BankBook::Both, {}), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The transaction lasts for one turn of the loop and is not committed here. Each case
        // expects its own lines alone, so lines left over from the case before would make it fail.
        Transaction tx(Db());
        EXPECT_EQ(LedgerBuild::Run(Db(), c.Options), c.Lines.size());
        EXPECT_EQ(Lines(), c.Lines);
    }
}

TEST_F(BankBookTest, LedgerOptionsFollowTheChoices)
{
    const ChosenNames banks({ QStringLiteral("DENA BANK") }, QStringLiteral("NotSelected"));
    const LedgerBuild::Options o = BankBookReports::LedgerOptions(
        BankBook::Slip, false, banks, QDate(2026, 5, 1), QDate(2026, 6, 30), true, false);
    // With false as the second argument the choice of banks is kept. "NotSelected" turns the list
    // round: OnlyThese is false and the names are the ones to leave out.
    EXPECT_EQ(o.Which, LedgerBuild::Accounts::Chosen);
    EXPECT_EQ(o.Names.Names(), banks.Names());
    EXPECT_FALSE(o.Names.OnlyThese());
    EXPECT_EQ(o.Types, QStringList({ "BSB" }));
    EXPECT_EQ(o.Kind, LedgerBuild::Variant::Bank);
    EXPECT_TRUE(o.PrintDays);
    EXPECT_FALSE(o.BookDetails);
    EXPECT_EQ(BankBookReports::Types(BankBook::Cheque), QStringList({ "BCB" }));
    // An empty type list stands for no restriction, not for no vouchers: the ledger cases for both
    // books contain BCB and BSB alike.
    EXPECT_TRUE(BankBookReports::Types(BankBook::Both).isEmpty());
    // With true as the second argument all accounts are taken and the names are dropped, although
    // banks holds one.
    const LedgerBuild::Options every
        = BankBookReports::LedgerOptions(BankBook::Both, true, banks, QDate(), QDate(), true, true);
    EXPECT_EQ(every.Which, LedgerBuild::Accounts::All);
    EXPECT_TRUE(every.Names.IsEmpty());
}

TEST_F(BankBookTest, ListsBankAccountsOrEveryAccount)
{
    EXPECT_EQ(BankBookReports::Accounts(Db(), BankBookReports::BankEntry, QString()),
        QStringList({ "BANK OF BARODA", "CANARA BANK", "DENA BANK", "EXIM BANK" }));
    // The text is matched at the start of the name, whatever the case: "d" finds DENA BANK but not
    // BANK OF BARODA, which has a D further in.
    EXPECT_EQ(BankBookReports::Accounts(Db(), BankBookReports::BankEntry, QStringLiteral("d")),
        QStringList({ "DENA BANK" }));
    // A wildcard typed is a character like any other.
    EXPECT_TRUE(BankBookReports::Accounts(Db(), BankBookReports::BankEntry, QStringLiteral("%")).isEmpty());
    // LedgerReport is not limited to banks, so BHARAT TEX appears. CANARA BANK and AMBICA MILLS
    // contain a B but do not begin with one.
    const QStringList every
        = BankBookReports::Accounts(Db(), BankBookReports::LedgerReport, QStringLiteral("b"));
    EXPECT_EQ(every, QStringList({ "BANK OF BARODA", "BHARAT TEX" }));
    EXPECT_EQ(BankBookReports::Caption(BankBookReports::BankEntry), QStringLiteral("Bank Book Reports"));
    EXPECT_EQ(BankBookReports::Caption(BankBookReports::LedgerReport), QStringLiteral("Bank Reports"));
}

TEST_F(BankBookTest, VoucherListsReadOneRowPerVoucherFromItsBankLine)
{
    // Folds the rows of bank 202 into one string, so an extra row from a voucher's party line
    // would show at once. The amount is 700000 for voucher 6, which credits the bank, and 0 for
    // voucher 7, which debits it.
    Statement st
        = Db().Query(QStringLiteral("SELECT group_concat(SrNo || ':' || BankName || ':' || PartyName || "
                                    "':' || Amount || ':' || ChqDdNo, ',') FROM (SELECT * FROM "
                                    "qry_BankChqBookReport WHERE BankCode = 202 ORDER BY SrNo)"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).ToText(),
        QStringLiteral("6:CANARA BANK:AMBICA MILLS:700000:CHQ6,7:CANARA BANK:AMBICA MILLS:0:CHQ7"));
    // Three of the ten vouchers are slips. The ten write twenty lines, and six 'ZZZ' rows stand
    // beside them, so a count of 10 means one row per voucher.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM qry_BankSlipBookReport")).ToInt(), 3);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM qry_BankBothBookReport")).ToInt(), 10);
}

TEST(BankBookReportsTest, PartyNamesAndVoucherSelections)
{
    // Each name is trimmed and gets "--" in front, the first one included; no names give an empty
    // text.
    EXPECT_EQ(BankBookReports::PartyNames({ QStringLiteral(" A "), QStringLiteral("B") }),
        QStringLiteral("--A--B"));
    EXPECT_EQ(BankBookReports::PartyNames({}), QString());

    const QDate from(2026, 4, 1);
    const QDate to(2026, 6, 30);
    const ChosenNames two(
        { QStringLiteral("BANK OF BARODA"), QStringLiteral("D'SOUZA BANK") }, QStringLiteral("Selected"));
    struct Case {
        BankBook Kind;
        ChosenNames Banks;
        bool BySerial;
        const char* File;
        QString Selection;
    };
    // The date range is always there; the bank and serial parts appear only when asked for. Ticked
    // banks are compared with "=" and joined by "or", and the brackets keep that "or" from
    // bypassing the date and serial limits. Names to leave out use "<>", and an empty choice
    // writes no bank part. A quote inside a name is doubled so that it does not end the string.
    const Case cases[] = {
        { BankBook::Slip, two, true, "\\RPTFILES\\170.rpt",
            QStringLiteral("{qry_BankSlipBookReport.Date} in Date (2026,04,01) to Date (2026,06,30) and "
                           "({qry_BankSlipBookReport.BankName}  = 'BANK OF BARODA' or "
                           "{qry_BankSlipBookReport.BankName}  = 'D''SOUZA BANK') and "
                           "{qry_BankSlipBookReport.SrNo} >=5 and {qry_BankSlipBookReport.SrNo} <= 9") },
        { BankBook::Cheque, ChosenNames({ QStringLiteral("X") }, QStringLiteral("NotSelected")), false,
            "\\RPTFILES\\171.rpt",
            QStringLiteral("{qry_BankChqBookReport.Date} in Date (2026,04,01) to Date (2026,06,30) and "
                           "({qry_BankChqBookReport.BankName}  <> 'X')") },
        { BankBook::Both, ChosenNames(), true, "\\RPTFILES\\172.rpt",
            QStringLiteral("{qry_BankBothBookReport.Date} in Date (2026,04,01) to Date (2026,06,30) and "
                           "{qry_BankBothBookReport.SrNo} >=5 and {qry_BankBothBookReport.SrNo} <= 9") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(BankBookReports::VoucherReport(c.Kind), QString::fromLatin1(c.File));
        // Serials 5 and 9 are passed in each case, so the second one, with BySerial false, also
        // shows that they are then ignored.
        EXPECT_EQ(BankBookReports::VoucherSelection(
                      c.Kind, from, to, c.Banks, c.BySerial, QStringLiteral("5"), QStringLiteral("9")),
            c.Selection);
    }
}

// The two-sided book from ledger lines written straight into the table: "row|left|right", each side
// as "account counter amount".
class TwoSidedBookTest : public CompanyTest {
protected:
    QStringList Rows() const
    {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempTFormatLedger ORDER BY RowNo"));
        auto side = [&st](const char* prefix) -> QString {
            const QString p = QString::fromLatin1(prefix);
            // A null MainName marks a side without a line and comes out as nothing between the
            // bars, unlike a line whose amount is zero. The lambda holds st by reference, so it
            // reads whichever row Step has reached.
            if (st.IsNull(p + QStringLiteral("MainName")))
                return QString();
            return st.GetText(p + QStringLiteral("MainName")) + u' '
                + st.GetText(p + QStringLiteral("RefName")) + u' '
                + st.GetMoney(p + QStringLiteral("Amount")).Format();
        };
        while (st.Step())
            out << st.GetText(QStringLiteral("RowNo")) + u'|' + side("Damt") + u'|' + side("Camt");
        return out;
    }
};

// Debits are numbered among themselves, credits likewise, and equal numbers share a row. In the
// first case P1, P2 and P4 take the left of rows 1 to 3, and P3 takes the right of row 1 although
// it is the third ledger line. The table gets as many rows as the ledger has lines, so row 4 stays
// empty on both sides.
TEST_F(TwoSidedBookTest, DebitsAndCreditsArePairedByPosition)
{
    struct Case {
        const char* Name;
        // row number, account, counter, debit, credit (rupees)
        std::vector<std::tuple<int, const char*, const char*, int, int>> Ledger;
        QStringList Rows;
    };
    const Case cases[] = {
        { "three debits and one credit",
            { { 1, "BARODA", "P1", 10, 0 }, { 2, "BARODA", "P2", 20, 0 }, { 3, "BARODA", "P3", 0, 5 },
                { 4, "BARODA", "P4", 30, 0 } },
            { "1|BARODA P1 10.00|BARODA P3 5.00", "2|BARODA P2 20.00|", "3|BARODA P4 30.00|", "4||" } },
        // Two banks: one left column in ledger order, whatever the accounts beside each other.
        { "two banks",
            { { 1, "BARODA", "P1", 10, 0 }, { 2, "BARODA", "P2", 0, 7 }, { 3, "CANARA", "P3", 0, 8 },
                { 4, "CANARA", "P4", 40, 0 }, { 5, "CANARA", "P5", 0, 9 } },
            { "1|BARODA P1 10.00|BARODA P2 7.00", "2|CANARA P4 40.00|CANARA P3 8.00", "3||CANARA P5 9.00",
                "4||", "5||" } },
        // Lines without amounts stand on neither side; the row numbers run on without the gaps of
        // the clean-up.
        { "lines without amounts",
            { { 2, "DENA", "...NO TRANSACTIONS...", 0, 0 }, { 5, "EXIM", "...JOURNAL ENTRY...", 0, 0 },
                { 7, "EXIM", "P1", 0, 3 } },
            { "1||EXIM P1 3.00", "2||", "3||" } },
        { "an empty ledger", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transaction tx(Db());
        // The ledger lines are inserted directly, with no Run before them, so the table has to be
        // cleared here; older lines would be paired as well.
        Db().Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
        for (const auto& [row, main, ref, dr, cr] : c.Ledger)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_TempLedger (TempTableRowNo, MainName, RefName, Damt, Camt) "
                               "VALUES (?, ?, ?, ?, ?)"),
                row, QString::fromLatin1(main), QString::fromLatin1(ref), Money::Rupees(dr),
                Money::Rupees(cr));
        // The count includes the blank rows at the end: the two-bank case returns 5 although only
        // three rows are filled.
        EXPECT_EQ(LedgerBuild::Filltbl_TempTFormatLedger(Db()), c.Rows.size());
        EXPECT_EQ(Rows(), c.Rows);
    }
}

// CANARA BANK has one debit and one credit, so both land in row 1 although they are separate
// vouchers: number 7 of 2 May on the left, number 6 of 1 May on the right. Their different
// serials, days and balances would reveal a column filled from the wrong side.
TEST_F(BankBookTest, TwoSidedBookCopiesEveryColumnOfItsLines)
{
    LedgerBuild::Options o = Year(BankBook::Both, { "CANARA BANK" });
    // Year leaves both switches off, and they have to be set before Run, which writes the ledger
    // lines that are then copied.
    o.PrintDays = true;
    o.BookDetails = true;
    ASSERT_EQ(LedgerBuild::Run(Db(), o), 2);
    ASSERT_EQ(LedgerBuild::Filltbl_TempTFormatLedger(Db()), 2);
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempTFormatLedger WHERE RowNo = 1"));
    ASSERT_TRUE(st.Step());
    const std::pair<const char*, QString> expected[] = {
        { "DamtSrno", "7" },
        { "DamtType", "BCB" },
        { "DamtDay", ", Saturday" },
        { "DamtMainCode", "202" },
        { "DamtMainName", "CANARA BANK" },
        { "DamtRefCode", "101" },
        { "DamtRefName", "AMBICA MILLS" },
        { "DamtDiscr", "NARRATION" },
        { "DamtChqDdNo", "CHQ7" },
        { "CamtSrno", "6" },
        { "CamtType", "BCB" },
        { "CamtDay", ", Friday" },
        { "CamtChqDdNo", "CHQ6" },
        { "CamtBalCarry", LedgerBuild::BroughtForward + QStringLiteral("0.00") },
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(st.GetText(QString::fromLatin1(column)), value) << column;
    EXPECT_EQ(st.Column(QStringLiteral("DamtDate")).ToDate(), QDate(2026, 5, 2));
    EXPECT_EQ(st.GetMoney(QStringLiteral("DamtAmount")), Money::Rupees(70));
    // Balances keep the ledger order, not the order across the row. The credit came first and took
    // the bank from 0.00 to -70.00, and the debit brought it back to 0.00, so the left side shows
    // the later balance.
    EXPECT_EQ(st.GetMoney(QStringLiteral("DamtBalance")), Money());
    EXPECT_EQ(st.GetMoney(QStringLiteral("CamtAmount")), Money::Rupees(70));
    EXPECT_EQ(st.GetMoney(QStringLiteral("CamtBalance")), Money::Rupees(-70));
    EXPECT_TRUE(st.IsNull(QStringLiteral("DamtDateWiseBalance")));
}

} // namespace
