/*
 * Checks the selection formulas, sub-headers, sort fields, list contents and grid query that
 * LotEntryReports builds for the in and out sides of the lot register. The in side's formulas,
 * lists and query also run against rows: a test stores challans straight into the tables, then
 * compares the lots that come back with the expected ones. The out side is compared as text alone,
 * so those tests store nothing. Expected texts are spelled out to the space and bracket, since a
 * formula or heading is compared whole.
 */
#include "lotregister/LotEntryReports.h"

#include "LotTestData.h"
#include "TestFixtures.h"
#include "db/ProgramState.h"
#include "platform/Recordset.h"
#include "report/ReportControl.h"

namespace {

using namespace LotTestData;

const QDate April1(2026, 4, 1);
const QDate April30(2026, 4, 30);
// The period clause that April1 and April30 must produce, month and day padded to two digits. The
// expected formulas append it to the lot and party clauses, so a change of its spacing fails every
// case of the in selection.
const QString AprilPeriod = QStringLiteral(
    "({qry_DygIIFmt1LotRegInEntryReport.ChallanDate} in Date (2026,04,01) to Date (2026,04,30))");

// Two parties and one item stand ready for each test, which adds its own challans. Challan lines
// carry item code 1, so the item stored in SetUp must keep that code.
class LotEntryReportsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the rows below are written through Db().
        CompanyTest::SetUp();
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        // The apostrophe is deliberate: in a formula the name must come out as 'D''SOUZA MILLS',
        // and in the grid's query it must still find the party's rows.
        AddParty(Db(), 102, QStringLiteral("D'SOUZA MILLS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    }
    // An in challan of the party on that day, one line per lot.
    void Challan(int64_t srNo, int64_t party, const QDate& date, const QStringList& lots)
    {
        // The challan number is derived from the serial, so serial 1 becomes challan "501" and
        // distinct serials give distinct numbers.
        Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, "
                                    "PartyCode) VALUES (?, ?, ?, ?)"),
            srNo, QString::number(500 + srNo), date, party);
        // Row numbers start at 1 again for each challan and follow the order of `lots`: { "14",
        // "12" } stores lot 14 as row 1 and lot 12 as row 2. The grid test relies on this to tell
        // entry order from lot order.
        int row = 0;
        for (const QString& lot : lots)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Takas, "
                               "Mtrs, Rate, Amount, LotPaltiNo) VALUES (?, ?, 1, ?, 10, 10, 1, 100000, 1)"),
                srNo, ++row, lot);
    }
    // The lots report 122 lists for a selection formula, in the report's order.
    QStringList Listed(const QString& selection)
    {
        // Runs the formula through the report engine instead of only comparing its text, so a
        // formula that is spelled as expected but selects the wrong rows still fails.
        ReportControl c;
        c.Company = Db();
        c.ReportFileName = QStringLiteral("RPTFILES/122.rpt");
        c.SelectionFormula = selection;
        c.SetSortField(0, QStringLiteral("+{qry_DygIIFmt1LotRegInEntryReport.LotNo}"));
        QStringList lots;
        // The layout is read as text, one line per printed row. "detail: " is 8 characters long,
        // so mid(8) leaves the fields, and value(4) takes the fifth, the lot number. A row with
        // fewer fields would yield an empty string, which then shows up as a mismatch.
        for (const QString& line : c.LayOut().ToText().split(u'\n'))
            if (line.startsWith(QStringLiteral("detail: ")))
                lots << line.mid(8).split(QStringLiteral(" | ")).value(4);
        return lots;
    }
};

TEST_F(LotEntryReportsTest, InSelectionAsTheWindowBuildsIt)
{
    Challan(1, 101, QDate(2026, 4, 5), { "12", "13", "14" });
    Challan(2, 102, QDate(2026, 4, 9), { "12'A", "20" });
    // Outside April, so lot 15 must be missing from the rows of all the cases, including the one
    // that excludes lots.
    Challan(3, 101, QDate(2026, 5, 2), { "15" });
    const QString f = QStringLiteral("{qry_DygIIFmt1LotRegInEntryReport.LotNo} ");
    const QString shah = QStringLiteral("({qry_DygIIFmt1LotRegInEntryReport.PartyName} = 'SHAH FABRICS')");
    // Lots and Mode make the lot clause, Party the party clause. Chosen lots are joined by "or",
    // excluded ones by "and": with "or", a lot such as 12 would pass because it differs from 14.
    // With neither lots nor party, a single space precedes the period. Lots 12 and 20 with SHAH
    // FABRICS leave just 12, as 20 came in from the other party.
    struct Case {
        QStringList Lots;
        QString Mode;
        QString Party;
        QString Formula;
        QStringList Rows;
    } cases[] = {
        { {}, "Selected", "", u' ' + AprilPeriod, { "12", "12'A", "13", "14", "20" } },
        { {}, "Selected", "SHAH FABRICS", shah + " and " + AprilPeriod, { "12", "13", "14" } },
        { { "12", "14" }, "Selected", "", "(" + f + " = '12' or " + f + " = '14') and " + AprilPeriod,
            { "12", "14" } },
        { { "12", "14" }, "NotSelected", "", "(" + f + " <> '12' and " + f + " <> '14') and " + AprilPeriod,
            { "12'A", "13", "20" } },
        { { "12", "20" }, "Selected", "SHAH FABRICS",
            "(" + f + " = '12' or " + f + " = '20') and " + shah + " and " + AprilPeriod, { "12" } },
        { { "12'A" }, "Selected", "", "(" + f + " = '12''A') and " + AprilPeriod, { "12'A" } },
        { {}, "Selected", "D'SOUZA MILLS",
            "({qry_DygIIFmt1LotRegInEntryReport.PartyName} = 'D''SOUZA MILLS') and " + AprilPeriod,
            { "12'A", "20" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula.toStdString());
        const QString formula = LotEntryReports::InSelection(
            LotEntryReports::LotClause(c.Lots, c.Mode), c.Party, April1, April30);
        // Text and rows are both checked, and neither stops the loop, so one failing case doesn't
        // hide the others.
        EXPECT_EQ(formula, c.Formula);
        EXPECT_EQ(Listed(formula), c.Rows);
    }
}

TEST_F(LotEntryReportsTest, TheLotListNarrowsByTheTypedBeginningAndTakesWildcardsAsThemselves)
{
    // "1%9" and "1_9" hold the SQL LIKE wildcards as plain characters, and "A12" has 12 somewhere
    // other than at its beginning.
    Challan(1, 101, QDate(2026, 4, 5), { "12", "120", "12A", "2", "1%9", "1_9", "A12" });
    Challan(2, 102, QDate(2026, 6, 5), { "121" });
    // With nothing typed all lots are listed, whatever their date: 121 is from June. The order is
    // that of text, not of numbers, so "120" precedes "2", and "1_9" follows "12A".
    EXPECT_EQ(LotEntryReports::InLots(Db(), QString()),
        QStringList({ "1%9", "12", "120", "121", "12A", "1_9", "2", "A12" }));
    EXPECT_EQ(
        LotEntryReports::InLots(Db(), QStringLiteral("12")), QStringList({ "12", "120", "121", "12A" }));
    // Case is ignored: a typed "12a" finds "12A".
    EXPECT_EQ(LotEntryReports::InLots(Db(), QStringLiteral("12a")), QStringList({ "12A" }));
    // Taken as a wildcard, "1%" would list all the lots beginning with 1.
    EXPECT_EQ(LotEntryReports::InLots(Db(), QStringLiteral("1%")), QStringList({ "1%9" }));
    // Taken as a wildcard, "1_" would let any character stand second and list 12 and 120 too.
    EXPECT_EQ(LotEntryReports::InLots(Db(), QStringLiteral("1_")), QStringList({ "1_9" }));
    // Two lots end in 9 but none begins with it, so the list is empty.
    EXPECT_EQ(LotEntryReports::InLots(Db(), QStringLiteral("9")), QStringList());
    // Parties come by name, not by code: 102 is listed before 101.
    EXPECT_EQ(LotEntryReports::InParties(Db()), QStringList({ "D'SOUZA MILLS", "SHAH FABRICS" }));
}

TEST_F(LotEntryReportsTest, InSubHeadersAndSortFieldsByOption)
{
    const QString q = QStringLiteral("+{qry_DygIIFmt1LotRegInEntryReport.%1}");
    // Turns bare column names into sort fields, "LotNo" becoming
    // "+{qry_DygIIFmt1LotRegInEntryReport.LotNo}", so the cases below show just the order of the
    // columns.
    auto fields = [&](std::initializer_list<const char*> columns) {
        QStringList out;
        for (const char* c : columns)
            out << q.arg(QString::fromLatin1(c));
        return out;
    };
    // An option moves its own column to the front, lot number and palti moving together, while
    // RowNo stays last to settle lines equal in all the rest.
    struct Case {
        LotEntryReports::InSort Sort;
        const char* SubHeader;
        QStringList Fields;
    } cases[] = {
        { LotEntryReports::InSort::PartyWise, "SHAH FABRICS (Party-Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "ItemName", "RowNo" }) },
        { LotEntryReports::InSort::DateWise, "SHAH FABRICS (Date - Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "ChallanDate", "PartyName", "LotNo", "LotPaltiNo", "ItemName", "RowNo" }) },
        { LotEntryReports::InSort::LotNoWise, "SHAH FABRICS (Lot No.-Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "LotNo", "LotPaltiNo", "PartyName", "ChallanDate", "ItemName", "RowNo" }) },
        { LotEntryReports::InSort::ItemWise, "SHAH FABRICS (Item - Wise (From 01/04/2026 to 30/04/2026)",
            fields({ "ItemName", "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "RowNo" }) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LotEntryReports::InSubHeader(QStringLiteral("SHAH FABRICS"), c.Sort, April1, April30),
            QString::fromLatin1(c.SubHeader));
        EXPECT_EQ(LotEntryReports::InSortFields(c.Sort), c.Fields);
    }
    // Without a party the heading keeps the space that would have followed the name.
    EXPECT_EQ(LotEntryReports::InSubHeader(QString(), LotEntryReports::InSort::PartyWise, April1, April30),
        QStringLiteral(" (Party-Wise) (From 01/04/2026 to 30/04/2026)"));
}

TEST_F(LotEntryReportsTest, TheOnLineGridListsThePartysLinesOfThePeriodInTheChosenOrder)
{
    // Lot 14 is entered before 12 so that entry order and lot order give different results.
    Challan(1, 101, QDate(2026, 4, 5), { "14", "12" });
    Challan(2, 102, QDate(2026, 4, 9), { "13" });
    Challan(3, 101, QDate(2026, 5, 2), { "11" });
    // Party-wise puts D'SOUZA MILLS first, hence 13 before 14 and 12. Lines of one challan stay as
    // entered, 14 before 12, unless the order is by lot number. Lot 11, from May, appears in no
    // case.
    struct Case {
        const char* Party;
        LotEntryReports::InSort Sort;
        QStringList Lots;
    } cases[] = {
        { "", LotEntryReports::InSort::PartyWise, { "13", "14", "12" } },
        { "", LotEntryReports::InSort::DateWise, { "14", "12", "13" } },
        { "", LotEntryReports::InSort::LotNoWise, { "12", "13", "14" } },
        { "", LotEntryReports::InSort::ItemWise, { "14", "12", "13" } },
        { "SHAH FABRICS", LotEntryReports::InSort::LotNoWise, { "12", "14" } },
        { "D'SOUZA MILLS", LotEntryReports::InSort::PartyWise, { "13" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Sort));
        const OnLineQuery q = LotEntryReports::InLines(QString::fromLatin1(c.Party), c.Sort, April1, April30);
        QStringList lots;
        // The query is run with its own parameters, so the order compared is the one the database
        // returns.
        for (Recordset rs = Recordset::Open(Db(), q.Sql, q.Params); !rs.IsEOF(); rs.MoveNext())
            lots << rs.GetText(QStringLiteral("LotNo"));
        EXPECT_EQ(lots, c.Lots);
        // The date column is named whichever order is chosen.
        EXPECT_EQ(q.DateColumns, QStringList { QStringLiteral("ChallanDate") });
    }
}

TEST_F(LotEntryReportsTest, OutSelectionAsTheWindowBuildsIt)
{
    const QString q = QStringLiteral("{qry_DygIIFmt1InvoiceEntryReport.");
    const QString period = "(" + q + "InvoiceDate} in Date (2026,04,01) to Date (2026,04,30))";
    // The payment clause is bare when it stands first and gets brackets once a firm or party
    // clause precedes it. Payment::Both adds no clause, so with no firm or party the period alone
    // remains, without the leading space of the in selection.
    struct Case {
        const char* Firm;
        const char* Party;
        LotEntryReports::Payment Paid;
        QString Formula;
    } cases[] = {
        { "SHAH PROCESSORS", "AMBICA MILLS", LotEntryReports::Payment::Cleared,
            "(" + q + "FirmName} = 'SHAH PROCESSORS') and (" + q + "PartyName} = 'AMBICA MILLS') and (" + q
                + "PmtRecd} = 'YES') and " + period },
        { "", "", LotEntryReports::Payment::Both, period },
        { "", "", LotEntryReports::Payment::Pending, q + "PmtRecd} = 'NO' and " + period },
        { "", "", LotEntryReports::Payment::Cleared, q + "PmtRecd} = 'YES' and " + period },
        { "", "D'SOUZA MILLS", LotEntryReports::Payment::Pending,
            "(" + q + "PartyName} = 'D''SOUZA MILLS') and (" + q + "PmtRecd} = 'NO') and " + period },
        { "SHAH PROCESSORS", "", LotEntryReports::Payment::Both,
            "(" + q + "FirmName} = 'SHAH PROCESSORS') and " + period },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotEntryReports::OutSelection(
                      QString::fromLatin1(c.Firm), QString::fromUtf8(c.Party), c.Paid, April1, April30),
            c.Formula);
}

TEST_F(LotEntryReportsTest, OutSubHeadersSortFieldsAndFiles)
{
    const QString q = QStringLiteral("+{qry_DygIIFmt1InvoiceEntryReport.%1}");
    auto fields = [&](std::initializer_list<const char*> columns) {
        QStringList out;
        for (const char* c : columns)
            out << q.arg(QString::fromLatin1(c));
        return out;
    };
    // All the cases below are asked for with Payment::Cleared, but just the party-wise heading is
    // expected to end in "(Cleared Pmts)".
    struct Case {
        LotEntryReports::OutSort Sort;
        const char* SubHeader;
        QStringList Fields;
    } cases[] = {
        { LotEntryReports::OutSort::PartyWise,
            "AMBICA MILLS (Party-Wise) (From 01/04/2026 to 30/04/2026) (Cleared Pmts)",
            fields({ "PartyName", "InvoiceDate", "InvoiceNo", "LotNo", "LotPaltiNo", "ItemName", "RowNo" }) },
        { LotEntryReports::OutSort::DateWise, "AMBICA MILLS (Date - Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "InvoiceDate", "InvoiceNo", "PartyName", "LotNo", "LotPaltiNo", "ItemName", "RowNo" }) },
        { LotEntryReports::OutSort::ChallanWise,
            "AMBICA MILLS (Invoice-Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "InvoiceNo", "InvoiceDate", "LotNo", "LotPaltiNo", "PartyName", "ItemName", "RowNo" }) },
        { LotEntryReports::OutSort::LotNoWise, "AMBICA MILLS (Lot No.-Wise) (From 01/04/2026 to 30/04/2026)",
            fields({ "LotNo", "LotPaltiNo", "PartyName", "InvoiceDate", "InvoiceNo", "ItemName", "RowNo" }) },
        { LotEntryReports::OutSort::ItemWise, "AMBICA MILLS (Item - Wise (From 01/04/2026 to 30/04/2026)",
            fields({ "ItemName", "PartyName", "InvoiceDate", "InvoiceNo", "LotNo", "LotPaltiNo", "RowNo" }) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LotEntryReports::OutSubHeader(QStringLiteral("AMBICA MILLS"), c.Sort,
                      LotEntryReports::Payment::Cleared, April1, April30),
            QString::fromLatin1(c.SubHeader));
        EXPECT_EQ(LotEntryReports::OutSortFields(c.Sort), c.Fields);
    }
    EXPECT_EQ(LotEntryReports::OutSubHeader(QString(), LotEntryReports::OutSort::PartyWise,
                  LotEntryReports::Payment::Pending, April1, April30),
        QStringLiteral(" (Party-Wise) (From 01/04/2026 to 30/04/2026) (Pending Pmts)"));
    // Both is spelled out in the heading, although it adds nothing to the selection formula.
    EXPECT_EQ(LotEntryReports::OutSubHeader(QString(), LotEntryReports::OutSort::PartyWise,
                  LotEntryReports::Payment::Both, April1, April30),
        QStringLiteral(" (Party-Wise) (From 01/04/2026 to 30/04/2026) (Both Pending and Cleared Pmts)"));
    // The flag alone picks the report file, 124 when false and 206 when true; the path begins with
    // a backslash.
    EXPECT_EQ(LotEntryReports::OutReportFile(false), QStringLiteral("\\RPTFiles\\124.rpt"));
    EXPECT_EQ(LotEntryReports::OutReportFile(true), QStringLiteral("\\RPTFiles\\206.rpt"));
}

} // namespace
