/*
 * Runs a whole year end on a small company and checks which unsettled bills and unfinished lots
 * turn up in the new one as opening documents. Each test writes its rows straight into the open
 * company, calls RunYearEnd, then reads the new company's tables back as text and compares them
 * with the lines expected. All source rows must be in place before that call, since the new
 * company is filled from what the old one holds at that moment.
 */
#include "yearend/OpeningBillsFromOutstanding.h"
#include "yearend/YearEnd.h"

#include "QueryRows.h"
#include "TestFixtures.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

namespace {

// Joins the expected rows with line breaks, the same shape Rows gives the actual ones, so a whole
// result set is compared as one string and a failure shows both sides in full.
std::string YearEndCarryLines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromLatin1(l);
    return out.join(u'\n').toStdString();
}

// What the year end carries of bills and lots, read from the new company.
class YearEndCarryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The bills, receipts and lots below refer to these codes: 101 and 102 are the parties,
        // 103 the agent, item 1 the goods of each lot.
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, "
                                       "'SHAH', 'CASH'), (102, 'PATEL', 'CASH'), "
                                       "(103, 'AGENT', 'CASH');"
                                       "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"));
    }
    void Bill(const char* table, const char* type, int64_t srNo, const char* number, int64_t party,
        int64_t rupees, int64_t agent = 0)
    {
        // A table name cannot be bound as a parameter, so it goes in through arg, while the values
        // are bound. MarkOutStandingCleared is left empty, so a bill counts as settled here only
        // through its receipts.
        Db().Execute(
            QStringLiteral("INSERT INTO %1 (SrNo, Date, BVNo, AccCode, AgentCode, InvoiceAmt, DueDays, Type, "
                           "MarkOutStandingCleared) VALUES (?, '2026-06-01', ?, ?, ?, ?, 30, ?, '')")
                .arg(QLatin1String(table)),
            srNo, QString::fromLatin1(number), party, agent, Money::Rupees(rupees),
            QString::fromLatin1(type));
    }
    // The serial number and type tie a receipt to its bill; several receipts may point to one
    // bill.
    void Paid(
        const char* type, int64_t srNo, const char* number, int64_t party, int64_t rupees, const QDate& date)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                           "RecPayDate, RecPayAmount) VALUES (?, ?, ?, ?, ?, ?)"),
            srNo, party, QString::fromLatin1(type), QString::fromLatin1(number), date, Money::Rupees(rupees));
    }
    // Opens the new company afresh by its folder name, so the checks read what the year end
    // stored. NEXT is a fixed name, so a test calls this once.
    Database RunYearEnd()
    {
        YearEnd::Run(Db(), State().CompanyListConnection, QStringLiteral("TEST"), QStringLiteral("NEXT"),
            State().Company.CompanyToDate);
        return CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("NEXT")));
    }
    // One line per row, so a query that can return several rows needs an ORDER BY to compare
    // reliably.
    static std::string Rows(const Database& db, const QString& sql)
    {
        return QueryRows(db, sql).join(u'\n').toStdString();
    }
};

TEST_F(YearEndCarryTest, OutstandingBillsBecomeOpeningBillsOfTheirBooks)
{
    Bill("tbl_SalMan", "SAL", 1, "45", 101, 10000, 103);
    // Two part payments on one bill, 3000 and 2000 against 10000, leave 5000 open and show how
    // each receipt is carried.
    Paid("SAL", 1, "45", 101, 3000, QDate(2026, 7, 1));
    Paid("SAL", 1, "45", 101, 2000, QDate(2026, 8, 1));
    Bill("tbl_SalMan", "SAL", 2, "46", 102, 500);
    Paid("SAL", 2, "46", 102, 500, QDate(2026, 7, 1)); // settled: not carried
    Bill("tbl_PurMan", "PUR", 1, "P9", 101, 700);
    // Purchases and general purchases share tbl_PurMan; the Type tells them apart.
    Bill("tbl_PurMan", "GPR", 2, "G1", 102, 300, 103);
    // A bill of last year with the number of one of this year's.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt) "
        "VALUES "
        "(1, 'OpSales', 101, 4000000, 0);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, BillAmt, "
        "RecPayAmt, "
        "MarkOutStandingCleared) VALUES (1, 1, 'OpSales', '45', '2026-03-01', 4000000, 0, '');"));
    const Database next = RunYearEnd();
    // Amounts are stored in ten-thousandths of a rupee, hence the division: 4000000 is 400. Party
    // 101 gets one sales document holding both bills numbered 45, 400 + 10000 = 10400, with 3000 +
    // 2000 = 5000 received. Party 102 has none, as bill 46 is settled.
    EXPECT_EQ(
        Rows(next,
            QStringLiteral("SELECT Type, SrNo, PartyCode, TotalPartyAmt / 10000, TotalRecPayAmt / 10000 "
                           "FROM tbl_OpSalPurBillWisePendingMan ORDER BY Type, SrNo")),
        YearEndCarryLines({ "OpPurchase|1|101|700|0", "OpSales|1|101|10400|5000" }));
    // The bill amount stands only on the first row of a bill; its second receipt takes a row of
    // its own with amount 0, so the rows still add up to the document's 10400 and 5000. Both bills
    // become "Op 45" and only RowNo keeps them apart.
    EXPECT_EQ(Rows(next,
                  QStringLiteral("SELECT Type, SrNo, RowNo, BillNo, coalesce(BillAmt / 10000, ''), "
                                 "coalesce(RecPayAmt / 10000, ''), coalesce(AgentCode, ''), "
                                 "MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn "
                                 "WHERE Type = 'OpSales' ORDER BY RowNo")),
        YearEndCarryLines({ "OpSales|1|1|Op 45|400|0||", "OpSales|1|2|Op 45|10000|3000|103|",
            "OpSales|1|3|Op 45|0|2000|103|" }));
    // The general purchase bill G1 stays behind: calling the openings from last year brings it.
    EXPECT_EQ(
        Rows(next,
            QStringLiteral("SELECT count(*) FROM tbl_OpSalPurBillWisePendingTrn WHERE Type = 'OpGenPur'")),
        "0");
}

// With nothing to carry, the year end still completes and writes no empty document headers.
TEST_F(YearEndCarryTest, NoOutstandingBillsNoDocuments)
{
    const Database next = RunYearEnd();
    EXPECT_EQ(next.Scalar(QStringLiteral("SELECT count(*) FROM tbl_OpSalPurBillWisePendingMan")).ToInt(), 0);
    EXPECT_EQ(next.Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInMan")).ToInt(), 0);
}

TEST_F(YearEndCarryTest, PendingLotRoundsBecomeOpeningLots)
{
    // Challan 7: L15 round 2 with 120 metres pending (150 in, 30 out), L16 never dispatched,
    // L17 cleared, L18 dispatched beyond what came in; an opening lot of last year carried again.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, "
        "TotalMtrs, TotalAmt) "
        "VALUES (1, '7', '2026-05-01', 101, 0, 0, 0), (2, 'Op3', '2025-09-01', 102, 0, 0, 0);"
        "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, "
        "Rate, Amount, "
        "LotPaltiNo, Remarks, Width) VALUES "
        "(1, 1, 1, 'L15', 0, 150, 150, 'D', 1, 0, 2, 'rush', NULL), (1, 2, 1, 'L16', 0, 80, 80, 'D', 1, 0, "
        "1, '', NULL), "
        "(1, 3, 1, 'L17', 0, 50, 50, 'D', 1, 0, 1, '', NULL), (1, 4, 1, 'L18', 0, 40, 40, 'D', 1, 0, 1, '', "
        "NULL), "
        "(2, 1, 1, 'OpL9', 0, 25, 25, '', 0, 0, 1, 'old', 44.5);"
        "INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, "
        "PmtRecd, "
        "Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt, Firmcode) VALUES "
        "(1, 'F/1', '1', '2026-06-01', 101, 1, 'NO', '', 0, 0, 0, 0, 1);"
        "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, "
        "DespatchMtrs, "
        "WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo, "
        "TakaDetailsForPrint, Remarks) VALUES "
        "(1, 1, 'L15', 1, 1, 1, 'N', 30, 0, 0, '', 30, 0, 0, 0, 1, 2, '', ''), "
        "(1, 2, 'L17', 1, 1, 1, 'Y', 50, 0, 0, '', 50, 0, 0, 0, 1, 1, '', ''), "
        "(1, 3, 'L18', 1, 1, 1, 'Y', 45, 0, 0, '', 45, 0, 0, 0, 1, 1, '', '');"));
    const Database next = RunYearEnd();
    // Each pending lot becomes a document of its own, so challan 7 yields two headers numbered
    // Op7, each totalling just its lot. L15 keeps 150 - 30 = 120 in both takas and metres, along
    // with its round 2 and remark, while its rate of 1 drops to 0. The prefix is added again to a
    // lot already carried, giving OpOpL9, and its width of 44.5 survives.
    EXPECT_EQ(
        Rows(next,
            QStringLiteral("SELECT t.SrNo, t.RowNo, t.LotNo, t.LotPaltiNo, t.Takas, t.Mtrs, "
                           "coalesce(t.Width, ''), t.Rate, t.Amount, t.Remarks, m.ChallanNo, m.ChallanDate, "
                           "m.PartyCode, m.TotalMtrs, m.TotalAmt FROM tbl_DygIIFmt1LotRegInTrn AS t "
                           "JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo ORDER BY t.SrNo")),
        YearEndCarryLines({ "1|1|OpL15|2|120|120||0|0|rush|Op7|2026-05-01|101|120|0",
            "2|2|OpL16|1|80|80||0|0||Op7|2026-05-01|101|80|0",
            "3|3|OpOpL9|1|25|25|44.5|0|0|old|OpOp3|2025-09-01|102|25|0" }));
}

} // namespace
