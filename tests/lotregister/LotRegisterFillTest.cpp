/*
 * Checks how a lot register report's working table is filled from inward, dispatch and return
 * rows, and the choice lists, sub-header and file names that go with the report. The helpers In,
 * Out and Return insert rows by SQL, Fill runs LotRegisterFill::Run in a transaction, and Rows or
 * Rounds reads the table back. A round is one palti of one lot; it gets a row per dispatch, or a
 * single row if it has none, and its balance stands on the first row only. The same fill serves
 * two registers, chosen by the query named in the options.
 */
#include "lotregister/LotRegisterFill.h"
#include "lotregister/LotRegisterReport.h"

#include "LotTestData.h"
#include "TestFixtures.h"

#include <cmath>

namespace {

using namespace LotTestData;
using C = LotRegisterFill::Choice;
using R = LotRegisterFill::Rounds;
using Lines = std::vector<std::string>;

// Fixture with two parties in different account groups and two items, one for the grey that comes
// in and one for the finished pieces that go out.
class LotRegisterFillTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Both groups must exist by name, since a choice of party group is made by the name and
        // not by the code.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES "
                           "('SD', 'SUNDRY DEBTORS', 1003, '6500'), ('SDO', 'OUTSTATION', 1003, '6500')"));
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        // The apostrophe is there on purpose: chosen as a party, this name would break a query
        // that pasted it between quotes.
        AddParty(Db(), 102, QStringLiteral("D'SOUZA TEXTILES"));
        // Only this party is moved to the second group, so that a choice of group separates the
        // two.
        Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET GrpCode = 'SDO' WHERE Code = 102"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("DYED POPLIN"));
    }

    // An in challan of one line per round: lot, palti, pieces, design number.
    struct InLine {
        // The lot number and palti together name the round, so the same lot may come in again
        // under another palti.
        QString LotNo;
        int Palti;
        // Goes into both Takas and Mtrs of the stored line.
        double Pics;
        QString Design = QStringLiteral("D-1");
    };
    // Rows are numbered from 1 in the order given. Item 1 and the rate of 12.5 are fixed, so 30
    // pieces amount to 375.
    void In(int64_t srNo, int64_t party, const QDate& date, const std::vector<InLine>& lines)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode) "
                           "VALUES (?, ?, ?, ?)"),
            srNo, QStringLiteral("C-%1").arg(srNo), date, party);
        int row = 0;
        for (const InLine& l : lines)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Takas, "
                               "Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) "
                               "VALUES (?, ?, 1, ?, ?, ?, ?, 12.5, ?, ?, 'FIRST')"),
                srNo, ++row, l.LotNo, l.Pics, l.Pics, l.Design, Money::FromDouble(l.Pics * 12.5), l.Palti);
    }
    // A dispatch of one line: grey pieces taken from the round, finish pieces sent.
    void Out(int64_t srNo, const QString& invoiceNo, const QDate& date, const QString& lotNo, int palti,
        double grey, double finish)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                           "PartyCode) VALUES (?, ?, ?, ?, 101)"),
            srNo, QStringLiteral("F/%1").arg(srNo), invoiceNo, date);
        // The grey quantity is stored as GreyMtrs and as Takas, the finished one as DespatchMtrs.
        // The balance follows the first and the shortage the second, so tests give them different
        // values to tell the two apart.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, JobRate, "
                           "DespatchMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) "
                           "VALUES (?, 1, ?, 2, 4.5, ?, ?, 30, ?, ?, ?, ?)"),
            srNo, lotNo, finish, grey, Money::FromDouble(grey * 30), Money::FromDouble(finish * 4.5), grey,
            palti);
    }
    // Inserts the header with a number, date and party of the test's choosing, then lets AddReturn
    // put the line under the same serial.
    void Return(int64_t srNo, const QString& challanNo, const QDate& date, int64_t party,
        const QString& lotNo, int palti, double pics)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInReturnMan (SrNo, ChallanNo, ChallanDate, "
                           "PartyCode) VALUES (?, ?, ?, ?)"),
            srNo, challanNo, date, party);
        AddReturn(Db(), srNo, lotNo, palti, pics);
    }

    // The widest options used here: one April to March year, no choice of party or lot, and both
    // pending and cleared rounds unless told otherwise.
    LotRegisterFill::Options All(R state = R::Both) const
    {
        LotRegisterFill::Options o;
        o.State = state;
        o.From = QDate(2026, 4, 1);
        o.To = QDate(2027, 3, 31);
        return o;
    }
    // Returns the count that Run reports, which is the number of rows put into the table and not
    // the number of rounds.
    int Fill(const LotRegisterFill::Options& o) const
    {
        Transaction tx(Db());
        const int n = LotRegisterFill::Run(Db(), o);
        tx.Commit();
        return n;
    }
    // The table's rows: each the named columns joined by "|", in TempTblRowNo order.
    std::vector<std::string> Rows(const QString& columns) const
    {
        std::vector<std::string> out;
        Statement st = Db().Query(QStringLiteral("SELECT ") + columns
            + QStringLiteral(" FROM tbl_TempDygIIFmt1LotRegister ORDER BY TempTblRowNo"));
        while (st.Step()) {
            QStringList cells;
            // A NULL becomes "-", so the tests can tell a cell left empty from one holding 0.
            for (int i = 0; i < st.ColumnCount(); ++i)
                cells << (st.Column(i).IsNull() ? QStringLiteral("-") : st.Column(i).ToText());
            out.push_back(cells.join(u'|').toStdString());
        }
        return out;
    }
    // The rounds listed: lot and palti of each round's first row.
    std::vector<std::string> Rounds(const LotRegisterFill::Options& o) const
    {
        // Fills first, so calling it again with other options replaces what an earlier fill left
        // in the table.
        Fill(o);
        std::vector<std::string> out;
        // The balance is NULL on all but a round's first row, so this condition gives each round
        // once however many dispatches it has.
        Statement st
            = Db().Query(QStringLiteral("SELECT LotNo, LotPaltiNo FROM tbl_TempDygIIFmt1LotRegister WHERE "
                                        "BalGreyMtrs IS NOT NULL ORDER BY TempTblRowNo"));
        while (st.Step())
            out.push_back(
                QString(st.GetText(QStringLiteral("LotNo")) + u'/' + st.GetText(QStringLiteral("LotPaltiNo")))
                    .toStdString());
        return out;
    }
};

TEST_F(LotRegisterFillTest, ARoundsFirstRowCarriesTheRoundAndEveryRowItsDispatch)
{
    In(1, 101, QDate(2026, 4, 5), { { QStringLiteral("L1"), 1, 30 } });
    // Invoices 9 and 10 of one day in number order; 11 later.
    Out(1, QStringLiteral("10"), QDate(2026, 4, 20), QStringLiteral("L1"), 1, 10, 9.5);
    // Entered after invoice 10 but due before it, since 9 sorts ahead of 10 as a number though not
    // as text. The lower-case lot must still find L1, and the table shows the inward spelling.
    Out(2, QStringLiteral("9"), QDate(2026, 4, 20), QStringLiteral("l1"), 1, 10, 10);
    Out(3, QStringLiteral("11"), QDate(2026, 5, 2), QStringLiteral("L1"), 1, 5, 4);
    // The return of 2 is shown but not taken from the balance: 30 - (10 + 10 + 5) leaves 5. The
    // shortage counts finished pieces, 30 - (10 + 9.5 + 4) = 6.5.
    Return(1, QStringLiteral("R-1"), QDate(2026, 5, 1), 101, QStringLiteral("L1"), 1, 2);
    // One row for each of the three dispatches; the return adds none. Amounts appear in
    // ten-thousandths, so 30 x 12.5 = 375 reads 3750000.
    EXPECT_EQ(Fill(All()), 3);

    // Inward, dispatch header, job, grey, return, balance and shortage: the first row only.
    EXPECT_EQ(
        Rows(QStringLiteral("InTakas, InMtrs, InDesignNo, InRate, InAmount, InRemarks, InRowNo, OutSrNo, "
                            "OutChallanNo, OutItemCode, OutItemName, JobCharges, JobChargeAmount, "
                            "OutGreyMtrs, OutGreyRate, OutGreyAmount, OutRowNo, RetrunLotNo, "
                            "RetrunChallanNo, RetrunChallanDate, RetrunPartyName, RetrunTakas, RetrunMtrs, "
                            "BalGreyMtrs, ShortMtrs")),
        Lines({ "30|30|D-1|12.5|3750000|FIRST|1|2|F/2|2|DYED "
                "POPLIN|4.5|450000|10|30|3000000|1|L1|R-1|2026-05-01|"
                "SHAH FABRICS|2|2|5|6.5",
            "-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-",
            "-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-" }));
    // Invoice, pieces, lot, palti, party, inward challan and item: every row.
    EXPECT_EQ(
        Rows(QStringLiteral("OutInvoiceNo, OutInvoiceDate, OutTakas, OutMtrs, InSrNo, LotPaltiNo, LotNo, "
                            "InChallanNo, InChallanDate, PartyCode, PartyName, InItemCode, InItemName, "
                            "TempTblRowNo, OutWidth")),
        Lines({ "9|2026-04-20|10|10|1|1|L1|C-1|2026-04-05|101|SHAH FABRICS|1|GREY POPLIN|1|-",
            "10|2026-04-20|10|9.5|1|1|L1|C-1|2026-04-05|101|SHAH FABRICS|1|GREY POPLIN|2|-",
            "11|2026-05-02|5|4|1|1|L1|C-1|2026-04-05|101|SHAH FABRICS|1|GREY POPLIN|3|-" }));
    // Unrounded: 6.5 of 30 short.
    EXPECT_DOUBLE_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT ShortPercentage FROM tbl_TempDygIIFmt1LotRegister WHERE TempTblRowNo = 1"))
            .ToDouble(),
        6.5 / 30 * 100);
}

TEST_F(LotRegisterFillTest, BalanceAndShortageOfRoundsNeverDispatchedOrOfNothing)
{
    // L1 is never dispatched, L2 came in with nothing and L3 is partly dispatched.
    In(1, 101, QDate(2026, 4, 5),
        { { QStringLiteral("L1"), 1, 20 }, { QStringLiteral("L2"), 1, 0 }, { QStringLiteral("L3"), 1, 3 } });
    Out(1, QStringLiteral("1"), QDate(2026, 4, 20), QStringLiteral("L3"), 1, 1, 1);
    Fill(All());
    // Rounds without a dispatch still get a row, with no invoice. All of what came in then counts
    // as balance and as shortage.
    EXPECT_EQ(Rows(QStringLiteral("LotNo, BalGreyMtrs, ShortMtrs, OutInvoiceNo")),
        Lines({ "L1|20|20|-", "L2|0|0|-", "L3|2|2|1" }));
    // L1 is wholly short at 100 per cent. L2 gives 0, where dividing by its inward quantity would
    // be a division by zero. L3 is 2 of 3 short.
    const std::vector<double> expected { 100, 0, 2.0 / 3 * 100 };
    Statement st = Db().Query(
        QStringLiteral("SELECT ShortPercentage FROM tbl_TempDygIIFmt1LotRegister ORDER BY TempTblRowNo"));
    for (double e : expected) {
        ASSERT_TRUE(st.Step());
        EXPECT_DOUBLE_EQ(st.GetDouble(QStringLiteral("ShortPercentage")), e);
    }
}

TEST_F(LotRegisterFillTest, RoundsByStateUntouchedPartlyExactlyAndOverDispatched)
{
    // One round for each state: L1 untouched, L2 partly dispatched, L3 exactly used up and L4
    // dispatched beyond what came in.
    In(1, 101, QDate(2026, 4, 5),
        { { QStringLiteral("L1"), 1, 10 }, { QStringLiteral("L2"), 1, 10 }, { QStringLiteral("L3"), 1, 0.3 },
            { QStringLiteral("L4"), 1, 10 } });
    Out(1, QStringLiteral("1"), QDate(2026, 4, 20), QStringLiteral("L2"), 1, 4, 4);
    // Three tenths make exactly what came in.
    for (int i = 0; i < 3; ++i)
        Out(2 + i, QString::number(2 + i), QDate(2026, 4, 21), QStringLiteral("L3"), 1, 0.1, 0.1);
    Out(5, QStringLiteral("5"), QDate(2026, 4, 22), QStringLiteral("L4"), 1, 12, 12);
    struct Case {
        R State;
        Lines Listed;
    };
    // Pending and Cleared must split the rounds without overlap or gap, so their two lists
    // together are the list for Both.
    for (const Case& c : { Case { R::Pending, { "L1/1", "L2/1" } }, Case { R::Cleared, { "L3/1", "L4/1" } },
             Case { R::Both, { "L1/1", "L2/1", "L3/1", "L4/1" } } }) {
        SCOPED_TRACE(int(c.State));
        EXPECT_EQ(Rounds(All(c.State)), c.Listed);
    }
    // The round dispatched beyond what came in shows a negative balance.
    Fill(All(R::Cleared));
    // L4 sorts last, so its only row is at the end: 10 in less 12 out is -2, not cut off at 0.
    EXPECT_EQ(Rows(QStringLiteral("LotNo, BalGreyMtrs")).back(), "L4|-2");
}

TEST_F(LotRegisterFillTest, ChoicesAndTheirLists)
{
    In(1, 101, QDate(2026, 4, 5),
        { { QStringLiteral("L1"), 1, 10, QStringLiteral("D-1") },
            { QStringLiteral("L2"), 1, 10, QStringLiteral("D-2") } });
    In(2, 102, QDate(2026, 5, 5), { { QStringLiteral("L3"), 1, 10, QStringLiteral("D-1") } });
    // Lot L3 comes in again as palti 2, under another challan and a month later, which lets the
    // cases tell lot, palti and date apart.
    In(3, 102, QDate(2026, 6, 5), { { QStringLiteral("L3"), 2, 10, QStringLiteral("D-1") } });
    const LotRegisterReport& lr = LotRegisterReport::Register();
    EXPECT_EQ(lr.ChoiceList(Db(), C::Party), QStringList({ "D'SOUZA TEXTILES", "SHAH FABRICS" }));
    EXPECT_EQ(lr.ChoiceList(Db(), C::PartyGroup), QStringList({ "OUTSTATION", "SUNDRY DEBTORS" }));
    // L3 is listed once although it has two rounds; the lists are sorted and without repeats.
    EXPECT_EQ(lr.ChoiceList(Db(), C::LotNo), QStringList({ "L1", "L2", "L3" }));
    EXPECT_EQ(lr.ChoiceList(Db(), C::DesignNo), QStringList({ "D-1", "D-2" }));
    // The lot is found whatever its case, and an empty lot number gives no paltis rather than
    // those of all lots.
    EXPECT_EQ(LotRegisterReport::PaltiList(Db(), QStringLiteral("l3")), QStringList({ "1", "2" }));
    EXPECT_TRUE(LotRegisterReport::PaltiList(Db(), QString()).isEmpty());

    struct Case {
        C Choice;
        QString Text;
        QString Palti;
        Lines Listed;
    };
    // An empty choice text means no restriction, while a name that matches nobody lists nothing.
    // Where lot or design is chosen, the palti narrows it further.
    const std::vector<Case> cases {
        { C::Party, {}, {}, { "L1/1", "L2/1", "L3/1", "L3/2" } },
        { C::Party, QStringLiteral("D'SOUZA TEXTILES"), {}, { "L3/1", "L3/2" } },
        // The palti box of a party choice is disabled: what it holds is not read.
        { C::Party, QStringLiteral("SHAH FABRICS"), QStringLiteral("2"), { "L1/1", "L2/1" } },
        { C::PartyGroup, QStringLiteral("SUNDRY DEBTORS"), {}, { "L1/1", "L2/1" } },
        { C::LotNo, QStringLiteral("L3"), {}, { "L3/1", "L3/2" } },
        { C::LotNo, QStringLiteral("L3"), QStringLiteral("2"), { "L3/2" } },
        { C::DesignNo, QStringLiteral("D-1"), {}, { "L1/1", "L3/1", "L3/2" } },
        { C::DesignNo, QStringLiteral("D-1"), QStringLiteral("1"), { "L1/1", "L3/1" } },
        // A palti without a choice chooses nothing.
        { C::LotNo, {}, QStringLiteral("2"), { "L1/1", "L2/1", "L3/1", "L3/2" } },
        { C::Party, QStringLiteral("NOBODY"), {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.Text + u'/' + c.Palti).toStdString());
        LotRegisterFill::Options o = All();
        o.ChoiceKind = c.Choice;
        o.ChoiceText = c.Text;
        // An empty palti text is accepted and leaves the option unset, so both paltis of L3 are
        // listed in those cases.
        ASSERT_TRUE(LotRegisterFill::ReadPalti(c.Palti, o.Palti));
        EXPECT_EQ(Rounds(o), c.Listed);
    }

    // The inward dates bound both ends.
    LotRegisterFill::Options o = All();
    // Both ends are set to the one day of the second challan: it is listed, so the bounds are
    // inclusive, and the challans of April and June drop out.
    o.From = QDate(2026, 5, 5);
    o.To = QDate(2026, 5, 5);
    EXPECT_EQ(Rounds(o), Lines({ "L3/1" }));

    std::optional<int> palti;
    EXPECT_TRUE(LotRegisterFill::ReadPalti(QStringLiteral(" 3 "), palti));
    EXPECT_EQ(palti, 3);
    // Unlike the number cells of a challan, the palti box does not take the number a text starts
    // with: "2x" is refused whole.
    for (const char* bad : { "x", "1.5", "2x" })
        EXPECT_FALSE(LotRegisterFill::ReadPalti(QString::fromLatin1(bad), palti)) << bad;
}

TEST_F(LotRegisterFillTest, ARoundWithTwoReturnsShowsThemAsOne)
{
    AddParty(Db(), 103, QStringLiteral("MEHTA MILLS"));
    In(1, 101, QDate(2026, 4, 5), { { QStringLiteral("L1"), 1, 30 } });
    Out(1, QStringLiteral("1"), QDate(2026, 4, 20), QStringLiteral("L1"), 1, 10, 10);
    Out(2, QStringLiteral("2"), QDate(2026, 4, 21), QStringLiteral("L1"), 1, 10, 10);
    // The earlier serial is the later date.
    Return(1, QStringLiteral("R-7"), QDate(2026, 5, 15), 101, QStringLiteral("L1"), 1, 2);
    Return(2, QStringLiteral("R-8"), QDate(2026, 5, 5), 103, QStringLiteral("L1"), 1, 1.5);
    // Two dispatches and two returns must give two rows. Joining the returns line by line would
    // double them to four.
    EXPECT_EQ(Fill(All()), 2);
    // The numbers are joined in serial order and the quantities added, 2 + 1.5 = 3.5. The date and
    // party shown are those of R-7. The balance is 30 - 20 = 10, again without the returns.
    EXPECT_EQ(
        Rows(QStringLiteral("RetrunLotNo, RetrunChallanNo, RetrunChallanDate, RetrunPartyName, RetrunTakas, "
                            "RetrunMtrs, BalGreyMtrs")),
        Lines({ "L1|R-7, R-8|2026-05-15|SHAH FABRICS|3.5|3.5|10", "-|-|-|-|-|-|-" }));
}

TEST_F(LotRegisterFillTest, TheIssueAndReceiveRegisterGivesTheSameColumns)
{
    // Both lots are in the lot register, but only L1 is issued below, so L2 shows what happens to
    // a lot the second register does not know.
    In(1, 101, QDate(2026, 4, 5), { { QStringLiteral("L1"), 1, 30 }, { QStringLiteral("L2"), 1, 10 } });
    Db().Execute(QStringLiteral("INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode) "
                                "VALUES (1, 'ISS-1', '2026-04-08', 102)"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, DesignNo, "
                       "LotPaltiNo) VALUES (1, 1, 1, 'L1', 30, 30, 'D-1', 1)"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode) "
                       "VALUES (1, 'KP/1', '301', '2026-04-25', 102)"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, DespatchMtrs, GreyMtrs, "
                       "Takas, LotPaltiNo) VALUES (1, 1, 'L1', 2, 11.5, 12, 12, 1)"));
    auto columns = [this](const QString& query) {
        // LIMIT 0 reads no rows and still gives the column names, so the two queries can be
        // compared whatever they hold.
        Statement st = Db().Query(QStringLiteral("SELECT * FROM ") + query + QStringLiteral(" LIMIT 0"));
        QStringList names;
        for (int i = 0; i < st.ColumnCount(); ++i)
            names << st.ColumnName(i);
        return names;
    };
    // Names and order must agree because one fill reads either query into the same table.
    EXPECT_EQ(columns(LotRegisterFill::IssueReceiveQuery), columns(LotRegisterFill::RegisterQuery));

    LotRegisterFill::Options o = All();
    o.Query = LotRegisterFill::IssueReceiveQuery;
    EXPECT_EQ(Fill(o), 1);
    // Party and inward challan are those of the issue. Of 30 issued, 12 grey came back, leaving
    // 18, and 11.5 finished pieces leave 18.5 short. There is no return to show.
    EXPECT_EQ(
        Rows(QStringLiteral("LotNo, PartyName, InChallanNo, OutInvoiceNo, OutMtrs, BalGreyMtrs, ShortMtrs, "
                            "RetrunChallanNo")),
        Lines({ "L1|D'SOUZA TEXTILES|ISS-1|301|11.5|18|18.5|-" }));
    // Lot numbers are chosen from the lot register in: one never issued gives nothing.
    const LotRegisterReport& ir = LotRegisterReport::IssueReceive();
    EXPECT_EQ(ir.ChoiceList(Db(), C::LotNo), QStringList({ "L1", "L2" }));
    // Parties, unlike lot numbers, come from the issues, so SHAH FABRICS is not offered although
    // the lots came in from it.
    EXPECT_EQ(ir.ChoiceList(Db(), C::Party), QStringList({ "D'SOUZA TEXTILES" }));
    o.ChoiceKind = C::LotNo;
    o.ChoiceText = QStringLiteral("L2");
    EXPECT_EQ(Fill(o), 0);
    // The earlier fill left one row, so a fill that finds nothing still has to clear the table.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempDygIIFmt1LotRegister")).ToInt(), 0);

    // Only the two registers' queries are read.
    o.Query = QStringLiteral("tbl_AccountMaster");
    // The table exists, so it is the name itself that is refused, not a failed read.
    EXPECT_THROW(Fill(o), DbError);
}

TEST_F(LotRegisterFillTest, SubHeaderAndReportFiles)
{
    const QDate from(2026, 4, 1), to(2026, 9, 30);
    // The text is the choice, the dates as day/month/year and the state. With an empty choice the
    // space before the bracket remains, as the next check expects.
    EXPECT_EQ(LotRegisterReport::SubHeader(QStringLiteral("L1"), from, to, R::Pending),
        QStringLiteral("L1 (From 01/04/2026 to 30/09/2026)  (Pending Lots)"));
    EXPECT_EQ(LotRegisterReport::SubHeader(QString(), from, to, R::Cleared),
        QStringLiteral(" (From 01/04/2026 to 30/09/2026)  (Cleared Lots)"));
    EXPECT_EQ(LotRegisterReport::SubHeader(QStringLiteral("D'SOUZA"), from, to, R::Both),
        QStringLiteral("D'SOUZA (From 01/04/2026 to 30/09/2026)  (Both Pending and Cleared Lots)"));
    using S = LotRegisterReport::Sorting;
    const LotRegisterReport& lr = LotRegisterReport::Register();
    const LotRegisterReport& ir = LotRegisterReport::IssueReceive();
    // Each entry holds a sorting, the detail flag, the file of the lot register and the file of
    // the issue and receive register. The same sorting and flag must lead to a different file in
    // each register.
    const std::vector<std::tuple<S, bool, const char*, const char*>> files { { S::PartyWise, true, "118",
                                                                                 "186" },
        { S::PartyWise, false, "119", "187" }, { S::LotWise, true, "120", "188" },
        { S::ItemWise, false, "121", "189" }, { S::DateWise, true, "123", "190" } };
    for (const auto& [sorting, detail, mine, theirs] : files) {
        EXPECT_EQ(lr.ReportFile(sorting, detail), QString::fromLatin1(mine) + QStringLiteral(".rpt"));
        EXPECT_EQ(ir.ReportFile(sorting, detail), QString::fromLatin1(theirs) + QStringLiteral(".rpt"));
    }
}

} // namespace
