/*
 * Checks bill-wise payments in two halves: the selection text built for a report, and the rows
 * behind it. The first half needs no database: it compares each formula as exact text, so a
 * changed space or bracket fails. The second half loads a small ledger, reads the detailed query,
 * then has Fill write the summary table, which must happen before that table is read. The halves
 * meet in the names: detailed formulas test fields of the qry_ queries, summary ones those of
 * tbl_TempBillWisePaymentReports.
 */
#include "books/BillWisePayments.h"

#include "common/ChosenNames.h"

#include "TestFixtures.h"

namespace {

// The eight forms of each bill type: all or chosen parties, with or without an agent, detailed or
// summary. The agent is compared exactly.
TEST(BillWisePaymentsSelection, TheEightFormsOfEachBillType)
{
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    // The period as the formula spells it, with month and day padded to two digits. Only the
    // detailed forms carry it; a summary formula has no dates, since Fill is given the period when
    // it writes the summary rows.
    const QString p
        = QStringLiteral("{qry_SaleBillWisePaymentReports.PaymentDate} in Date (2026,04,01) to Date "
                         "(2027,03,31)");
    struct Case {
        BillWisePayments::Bill B;
        // When true, the party formula is passed in; when false, an empty string is passed, which
        // stands for all parties.
        bool Chosen;
        // An empty text means no agent condition at all, not a search for a blank agent.
        const char* Agent;
        bool Summary;
        // Empty for the summary of all parties without an agent, where nothing is left to
        // restrict.
        QString Formula;
    };
    // The outer brackets keep the two types together: without them the "and" that follows would
    // bind to the second type alone, and opening bills of any date would pass.
    const QString saleTypes = QStringLiteral("(({qry_SaleBillWisePaymentReports.SalPurType} = 'OpSales') or "
                                             "({qry_SaleBillWisePaymentReports.SalPurType} = 'SAL'))");
    const QString purTypes = QStringLiteral("(({qry_PurBillWisePaymentReports.SalPurType} = 'OpPurchase') or "
                                            "({qry_PurBillWisePaymentReports.SalPurType} = 'PUR'))");
    const QString genTypes
        = QStringLiteral("(({qry_GenPurBillWisePaymentReports.SalPurType} = 'OpGenPur') or "
                         "({qry_GenPurBillWisePaymentReports.SalPurType} = 'GPR'))");
    // The period is copied first because replace changes the string it is called on, and the sale
    // cases still need the original.
    const QString purPeriod = QString(p).replace(QStringLiteral("qry_Sale"), QStringLiteral("qry_Pur"));
    const QString genPeriod = QString(p).replace(QStringLiteral("qry_Sale"), QStringLiteral("qry_GenPur"));
    // Sale runs through all eight forms, the purchase types through four each. A chosen party list
    // takes the place of the bill type condition in the detailed forms. The brackets and the
    // leading blank around the agent differ between sale and purchase, and are part of what is
    // compared. D'SA shows a quote inside a name being doubled, so that it does not end the
    // literal early.
    const Case cases[] = {
        { BillWisePayments::Bill::Sale, false, "", false, saleTypes + QStringLiteral(" and (") + p + u')' },
        { BillWisePayments::Bill::Sale, false, "RAMESH", false,
            QStringLiteral(" (({qry_SaleBillWisePaymentReports.AgentName} = 'RAMESH')) and ") + saleTypes
                + QStringLiteral(" and (") + p + u')' },
        { BillWisePayments::Bill::Sale, false, "", true, QString() },
        { BillWisePayments::Bill::Sale, false, "RAMESH", true,
            QStringLiteral("(({tbl_TempBillWisePaymentReports.AgentName} = 'RAMESH'))") },
        { BillWisePayments::Bill::Sale, true, "", false, QStringLiteral("(LIST) and (") + p + u')' },
        { BillWisePayments::Bill::Sale, true, "", true, QStringLiteral("LIST") },
        { BillWisePayments::Bill::Sale, true, "D'SA", false,
            QStringLiteral("(LIST) and ({qry_SaleBillWisePaymentReports.AgentName} = 'D''SA') and (") + p
                + u')' },
        { BillWisePayments::Bill::Sale, true, "RAMESH", true,
            QStringLiteral("(LIST) and ({tbl_TempBillWisePaymentReports.AgentName} = 'RAMESH')") },
        { BillWisePayments::Bill::Purchase, false, "", false,
            purTypes + QStringLiteral(" and (") + purPeriod + u')' },
        { BillWisePayments::Bill::Purchase, false, "RAMESH", false,
            QStringLiteral("({qry_PurBillWisePaymentReports.AgentName} = 'RAMESH') and ") + purTypes
                + QStringLiteral(" and (") + purPeriod + u')' },
        { BillWisePayments::Bill::Purchase, false, "RAMESH", true,
            QStringLiteral("({tbl_TempBillWisePaymentReports.AgentName} = 'RAMESH')") },
        { BillWisePayments::Bill::Purchase, true, "RAMESH", false,
            QStringLiteral("(LIST) and ({qry_PurBillWisePaymentReports.AgentName} = 'RAMESH') and (")
                + purPeriod + u')' },
        { BillWisePayments::Bill::GenPurchase, false, "", false,
            genTypes + QStringLiteral(" and (") + genPeriod + u')' },
        { BillWisePayments::Bill::GenPurchase, false, "RAMESH", false,
            QStringLiteral("({qry_GenPurBillWisePaymentReports.AgentName} = 'RAMESH') and ") + genTypes
                + QStringLiteral(" and (") + genPeriod + u')' },
        { BillWisePayments::Bill::GenPurchase, true, "", true, QStringLiteral("LIST") },
        { BillWisePayments::Bill::GenPurchase, true, "RAMESH", true,
            QStringLiteral("(LIST) and ({tbl_TempBillWisePaymentReports.AgentName} = 'RAMESH')") },
    };
    for (const Case& c : cases) {
        // LIST stands for a finished party formula, which shows that Selection places the given
        // text unchanged and adds brackets only when it joins further conditions.
        const QString got = BillWisePayments::Selection(c.B, c.Summary,
            c.Chosen ? QStringLiteral("LIST") : QString(), QString::fromLatin1(c.Agent), from, to);
        // The case's inputs are printed on a failure, as the formula alone may not tell which row
        // of the table it came from. The remaining cases still run.
        EXPECT_EQ(got, c.Formula) << int(c.B) << ' ' << c.Chosen << ' ' << c.Agent << ' ' << c.Summary;
    }
    // The party list over the field with its trailing blank.
    const ChosenNames two({ QStringLiteral("A"), QStringLiteral("B") }, QStringLiteral("NotSelected"));
    // The names are excluded here, so they are joined by "and": with "or", every name would differ
    // from at least one of the two and nothing would be left out. The two blanks before <> include
    // the field's own trailing one.
    EXPECT_EQ(two.Formula(BillWisePayments::PartyField(BillWisePayments::Bill::Sale, true)),
        QStringLiteral("{tbl_TempBillWisePaymentReports.AccName}  <> 'A' and "
                       "{tbl_TempBillWisePaymentReports.AccName}  <> 'B'"));
}

// A sale bill paid twice in the period and once after it, and an opening bill paid in the period
// and with a receipt carried from last year.
class BillWisePaymentsFill : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Amounts are stored in ten-thousandths, so 100000000 reads as 10000. Both bills have
        // serial 1, so their receipts are told apart by type and bill number. The opening bill
        // takes two rows: the first holds its dates and amount, the second only the receipt of
        // 1000 carried from before the period.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0),"
            " (201, 'RAMESH', 'AGENT', 0), (202, 'SURESH', 'AGENT', 0);"
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, DueDays, InvoiceAmt) VALUES"
            " (1, 'SAL', '7', '2026-05-02', 101, 201, 30, 100000000);"
            "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 101);"
            "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, AgentCode, BillNo, BillDate, "
            "DueDate, "
            "BillAmt, RecPayDate, RecPayAmt) VALUES"
            " (1, 1, 'OpSales', 202, 'O-1', '2026-01-10', '2026-02-10', 50000000, NULL, 0),"
            " (1, 2, 'OpSales', 202, 'O-1', NULL, NULL, 0, '2026-03-01', 10000000);"
            "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
            "RecPayAmount, "
            "RecPaySrNo, RecPayType) VALUES"
            " (1, 101, 'SAL', '7', '2026-05-10', 30000000, 1, 'CIR'),"
            " (1, 101, 'SAL', '7', '2026-06-10', 20000000, 2, 'CIR'),"
            " (1, 101, 'SAL', '7', '2027-04-10', 40000000, 3, 'CIR'),"
            " (1, 101, 'OpSales', 'O-1', '2026-05-10', 15000000, 1, 'CIR');"));
    }
};

TEST_F(BillWisePaymentsFill, OneRowPerBillWithThePeriodsSumAndBalance)
{
    // The detailed query: every amount adjusted, the opening bill's carried receipt among them.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM qry_SaleBillWisePaymentReports")).ToInt(), 5);
    // The due date is worked out from the bill's date and DueDays: 2 May plus 30 days is 1 June.
    // Bill 7 has a row for each of its three receipts, hence the limit of one.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT DueDate FROM qry_SaleBillWisePaymentReports WHERE InvoiceNo = '7' "
                                   "LIMIT 1"))
            .ToText(),
        QStringLiteral("2026-06-01"));
    // The return value matches the number of summary rows written, one for each bill, however many
    // receipts it has.
    EXPECT_EQ(
        BillWisePayments::Fill(Db(), BillWisePayments::Bill::Sale, QDate(2026, 4, 1), QDate(2027, 3, 31)), 2);
    QStringList rows;
    // Ordering by rowid reads the rows back in the order they were inserted, which the list
    // comparison below depends on.
    Statement st = Db().Query(
        QStringLiteral("SELECT AccName, InvoiceNo, InvoiceDate, AgentName, InvoiceAmt, "
                       "AdjustedAmt, BalanceAmt FROM tbl_TempBillWisePaymentReports ORDER BY rowid"));
    while (st.Step())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText(),
                        st.Column(3).ToText(), st.Column(4).ToMoney().ToText(),
                        st.Column(5).ToMoney().ToText(), st.Column(6).ToMoney().ToText());
    // Bill 7 adjusts 3000 + 2000 = 5000 of 10000; the 4000 received on 10 April 2027 falls after
    // the period and leaves the balance at 5000. Bill O-1 adjusts 1500 of 5000, leaving 3500: the
    // carried 1000 counts in neither figure, though the detailed query lists it.
    EXPECT_EQ(rows,
        QStringList({ QStringLiteral("AMBICA MILLS|7|2026-05-02|RAMESH|10000|5000|5000"),
            QStringLiteral("AMBICA MILLS|O-1|2026-01-10|SURESH|5000|1500|3500") }));
    EXPECT_EQ(BillWisePayments::Agents(Db(), BillWisePayments::Bill::Sale),
        QStringList({ QStringLiteral("RAMESH"), QStringLiteral("SURESH") }));
    // The ledger holds no purchase bills, so the list is empty even though the summary table is
    // still filled with sale rows and their agents.
    EXPECT_TRUE(BillWisePayments::Agents(Db(), BillWisePayments::Bill::Purchase).isEmpty());
}

} // namespace
