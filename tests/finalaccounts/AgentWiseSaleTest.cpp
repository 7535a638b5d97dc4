/*
 * Checks how sales are picked for the agent-wise report, by item line or by bill. The first test
 * compares the formula, file and heading texts for given choices. The second runs such formulas
 * over a few stored bills and counts the rows that come back, which shows that the text also
 * selects the right sales.
 */
#include "finalaccounts/AgentWiseSale.h"

#include "TestFixtures.h"
#include "report/ReportData.h"
#include "report/SelectionFormula.h"

#include <gtest/gtest.h>

namespace {

// Both tests use this one period. It covers all the bills stored below, so differences in the row
// counts come from agent, book and type, not from the date.
const QDate From(2026, 4, 1);
const QDate To(2027, 3, 31);

TEST(AgentWiseSale, SelectionFormulasAndFiles)
{
    // A formula is built in a fixed order: agent, book, date, and for bills the type at the end.
    // An empty agent or book adds no condition. The item-wise formula has no type condition, so
    // its query has to keep returns out by itself.
    const QString itemDate = "({qry_AgentWiseSaleReport.SaleDate} in Date (2026,04,01) to Date (2027,03,31))";
    const QString billDate = "({qry_SaleSummaryReport.Date} in Date (2026,04,01) to Date (2027,03,31))";
    const QString sal = " and ({qry_SaleSummaryReport.Type} = 'SAL')";
    struct Case {
        const char* Name;
        AgentWiseSale::Wise Which;
        const char *Agent, *Book;
        QString Formula;
    } cases[] = {
        { "item-wise, every agent and book", AgentWiseSale::Wise::Item, "", "", itemDate },
        { "bill-wise, every agent and book", AgentWiseSale::Wise::Bill, "", "", billDate + sal },
        { "item-wise, an agent", AgentWiseSale::Wise::Item, "D'SOUZA", "",
            "({qry_AgentWiseSaleReport.AgentName} = 'D''SOUZA') and " + itemDate },
        { "bill-wise, an agent and a book", AgentWiseSale::Wise::Bill, "RAJ", "SALES A/C",
            "({qry_SaleSummaryReport.AgentName} = 'RAJ') and ({qry_SaleSummaryReport.BookName} = 'SALES "
            "A/C') and "
                + billDate + sal },
        { "a star in a name stays a star", AgentWiseSale::Wise::Item, "", "A*1",
            "({qry_AgentWiseSaleReport.BookName} = 'A*1') and " + itemDate },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AgentWiseSale::SelectionFormula(c.Which, c.Agent, c.Book, From, To), c.Formula);
    }
    EXPECT_EQ(AgentWiseSale::ReportFile(AgentWiseSale::Wise::Item), "\\RPTFILES\\11.rpt");
    EXPECT_EQ(AgentWiseSale::ReportFile(AgentWiseSale::Wise::Bill), "\\RPTFILES\\12.rpt");
    // An empty book leaves its place blank in the heading, which is why several spaces stand
    // before the bracket.
    EXPECT_EQ(AgentWiseSale::SubHeader("RAJ", "", From, To),
        "Agent : RAJ  Book :    (From 01/04/2026 to 31/03/2027)");
}

// Which sales each report selects: an empty agent box takes the bills without an agent too; a
// return is no sale; an agent whose name begins another's takes his own bills only.
class AgentWiseSaleRows : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Serial 1 is used by both a sale and a return, so lines belong to a bill by serial and
        // type together. Bill 1 has two lines, which makes the item and bill counts differ, and
        // bill 3 has agent code 0, meaning no agent.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'SHAH FABRICS', 'SDR'), "
            "(30, 'RAJ BROKER', 'SDR'), (31, 'RAJ BROKER X', 'SDR'), (40, 'JOBWORK A/C', 'SALE');"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN');"
            "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, InvoiceAmt) "
            "VALUES "
            "(1, 'SAL', '2026-04-03', '1', 20, 2, 30, 10000), (2, 'SAL', '2026-04-04', '2', 20, 40, 31, "
            "10000), "
            "(3, 'SAL', '2026-04-05', '3', 20, 2, 0, 10000), (1, 'RSL', '2026-04-06', 'R1', 20, 2, 30, "
            "10000);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES "
            "(1, 'SAL', 5, 1, 1, 10000, 1), (1, 'SAL', 5, 2, 1, 20000, 2), (2, 'SAL', 5, 1, 1, 10000, 1), "
            "(3, 'SAL', 5, 1, 1, 10000, 1), (1, 'RSL', 5, 1, 1, 10000, 1);"));
    }
    int Count(AgentWiseSale::Wise wise, const char* agent, const char* book) const
    {
        const QString source
            = wise == AgentWiseSale::Wise::Item ? AgentWiseSale::ItemQuery : AgentWiseSale::BillQuery;
        // The query is described first because the formula is compiled against its fields; the
        // compiled condition then decides which rows Fetch brings in.
        ReportData data = ReportData::Describe(Db(), source);
        data.Fetch(Db(),
            ::SelectionFormula::Compile(AgentWiseSale::SelectionFormula(wise, agent, book, From, To), data,
                [](const QString&) -> ReportValue { return {}; }),
            {});
        return int(data.Rows.size());
    }
};

TEST_F(AgentWiseSaleRows, ListsAndSelections)
{
    // Bill 3 has no agent and adds no entry to the list. The customer SHAH FABRICS is not offered
    // either.
    EXPECT_EQ(AgentWiseSale::Agents(Db()), (QStringList { "RAJ BROKER", "RAJ BROKER X" }));
    EXPECT_EQ(AgentWiseSale::Books(Db()), (QStringList { "JOBWORK A/C", "SALES A/C" }));
    struct Case {
        AgentWiseSale::Wise Which;
        const char *Agent, *Book;
        int Rows;
    } cases[] = {
        { AgentWiseSale::Wise::Item, "", "", 4 },
        { AgentWiseSale::Wise::Bill, "", "", 3 },
        { AgentWiseSale::Wise::Item, "RAJ BROKER", "", 2 },
        { AgentWiseSale::Wise::Bill, "raj broker", "", 1 },
        { AgentWiseSale::Wise::Bill, "RAJ BROKER X", "", 1 },
        { AgentWiseSale::Wise::Bill, "", "SALES A/C", 2 },
        { AgentWiseSale::Wise::Item, "RAJ BROKER X", "SALES A/C", 0 },
        { AgentWiseSale::Wise::Item, "RAJ BROKER X", "JOBWORK A/C", 1 },
    };
    // With no filter the item report gives 4 rows, two from bill 1 and one each from bills 2 and
    // 3, while the bill report gives 3. "raj broker" finds bill 1 although its case differs. RAJ
    // BROKER X with SALES A/C gives 0, as his one bill is in the JOBWORK A/C book.
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.Which, c.Agent, c.Book), c.Rows) << int(c.Which) << c.Agent << c.Book;
}

} // namespace
