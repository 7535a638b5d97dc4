/*
 * Checks the texts and queries from which the jobwork registers and the lot issue report are made.
 * A register definition holds sortings, each with its order and two report files, and particulars,
 * the columns a user can filter by. From one of each, with a value and a period, come the
 * sub-header, the sort fields, the selection formula and the query of the on-line grid. The first
 * tests compare the texts exactly, and later ones run the queries against loaded rows. Tests find
 * entries by caption, ampersands included, so a changed caption breaks them.
 */
#include "jobwork/JobworkEntryReports.h"

#include "ReportCaseRows.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "common/OnLineModes.h"
#include "db/ProgramState.h"
#include "report/ReportControl.h"

namespace {

// Fixed dates, kept apart from the company's own year. They appear in the expected texts as
// 01/04/2024 and 2024,04,01.
const QDate YearFrom(2024, 4, 1);
const QDate YearTo(2025, 3, 31);

class JobworkEntryReportsTest : public CompanyTest {
protected:
    // Runs a script of report rows into the company database. A test may call it more than once,
    // and the rows then add up.
    void Load(const char* file)
    {
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/") + QString::fromLatin1(file)));
    }
    // Returns a reference into the definition, which must therefore outlive it. An unknown caption
    // throws, so a mistyped one fails the test by name and does not quietly check something else.
    static const JobworkEntryReports::RegisterParticular& Particular(
        const JobworkEntryReports::RegisterDef& def, const char* caption)
    {
        for (const JobworkEntryReports::RegisterParticular& p : def.Particulars)
            if (p.Caption == QLatin1String(caption))
                return p;
        throw std::logic_error(caption);
    }
    // The serials and job-work lots the on-line grid lists.
    QStringList Lines(const OnLineQuery& q)
    {
        QStringList out;
        Statement st = Db().Prepare(q.Sql);
        // Parameters are bound from 1, while the vector counts from 0.
        for (size_t i = 0; i < q.Params.size(); ++i)
            st.Bind(int(i) + 1, q.Params[i]);
        while (st.Step())
            out << st.Column(0).ToText() + u'/' + st.Column(QStringLiteral("JobworkLotNo")).ToText();
        return out;
    }
};

TEST_F(JobworkEntryReportsTest, EveryOrderHasItsSubHeaderSortFieldsAndFiles)
{
    // Each case names a sorting by its caption and lists the columns in order of weight: the
    // leading one gives the order its name, and the rest settle ties down to RowNo. Two of the
    // receive sortings, by item and by lot, use the same file for detail and summary.
    struct Case {
        const JobworkEntryReports::RegisterDef& Def;
        const char* Caption;
        const char* SubHeader;
        QStringList Columns;
        const char* Detailed;
        const char* Summary;
    } cases[] = {
        { JobworkEntryReports::SendRegister(), "C&hallan Date", "ABC (From 01/04/2024 to 31/03/2025)   ",
            { "ChallanDate", "ChallanNo", "JobworkName", "ItemName", "JobworkLotNo", "RowNo" }, "143",
            "144" },
        { JobworkEntryReports::SendRegister(), "&Jobwork Name",
            "ABC (From 01/04/2024 to 31/03/2025)  (Jobwork - Wise)",
            { "JobworkName", "ChallanDate", "ChallanNo", "ItemName", "JobworkLotNo", "RowNo" }, "149",
            "150" },
        { JobworkEntryReports::SendRegister(), "I&tem Name",
            "ABC (From 01/04/2024 to 31/03/2025)  (Item - Wise)",
            { "ItemName", "ChallanDate", "ChallanNo", "JobworkName", "JobworkLotNo", "RowNo" }, "145",
            "146" },
        { JobworkEntryReports::SendRegister(), "Jobwork L&otNo.",
            "ABC (From 01/04/2024 to 31/03/2025)  (Jobwork Lot No. - Wise)",
            { "JobworkLotNo", "ChallanDate", "ChallanNo", "JobworkName", "ItemName", "RowNo" }, "147",
            "148" },
        { JobworkEntryReports::ReceiveRegister(), "D&ate",
            "ABC (From 01/04/2024 to 31/03/2025)  (Invoice Date - Wise)",
            { "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo", "RowNo" }, "155",
            "156" },
        { JobworkEntryReports::ReceiveRegister(), "&Jobworker",
            "ABC (From 01/04/2024 to 31/03/2025)  (Mill - Wise)",
            { "JobworkName", "InvoiceDate", "InvoiceNo", "FnshItemName", "JobworkLotNo", "RowNo" }, "159",
            "160" },
        { JobworkEntryReports::ReceiveRegister(), "B&ook Wise",
            "ABC (From 01/04/2024 to 31/03/2025)  (Book - Wise)",
            { "BookName", "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo",
                "RowNo" },
            "151", "152" },
        { JobworkEntryReports::ReceiveRegister(), "Item &Wise",
            "ABC (From 01/04/2024 to 31/03/2025)  (Item - Wise)",
            { "FnshItemName", "InvoiceDate", "InvoiceNo", "JobworkName", "JobworkLotNo", "RowNo" }, "157",
            "157" },
        { JobworkEntryReports::ReceiveRegister(), "Jobwork Lot&No",
            "ABC (From 01/04/2024 to 31/03/2025)  (Mill Lot No. - Wise)",
            { "JobworkLotNo", "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "RowNo" }, "158",
            "158" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Stays null when no sorting has the caption, and the assertion below then stops before it
        // is dereferenced.
        const JobworkEntryReports::RegisterSorting* s = nullptr;
        for (const JobworkEntryReports::RegisterSorting& x : c.Def.Sortings)
            if (x.Caption == QLatin1String(c.Caption))
                s = &x;
        ASSERT_NE(s, nullptr);
        // The value comes first, then the period, then the name of the order. The order by challan
        // date has no name, so its text ends in three spaces.
        EXPECT_EQ(JobworkEntryReports::RegisterSubHeader(QStringLiteral("ABC"), YearFrom, YearTo, *s),
            QString::fromLatin1(c.SubHeader));
        QStringList fields;
        // Each sort field is a plus sign, for ascending, and then the query and the column in
        // braces.
        for (const QString& col : c.Columns)
            fields << QStringLiteral("+{") + c.Def.Query + u'.' + col + u'}';
        EXPECT_EQ(JobworkEntryReports::RegisterSortFields(c.Def, *s), fields);
        EXPECT_EQ(s->Detailed, QStringLiteral("\\RPTFiles\\%1.rpt").arg(QLatin1String(c.Detailed)));
        EXPECT_EQ(s->Summary, QStringLiteral("\\RPTFiles\\%1.rpt").arg(QLatin1String(c.Summary)));
    }
    // Without a value the sub-header begins with the period.
    EXPECT_EQ(JobworkEntryReports::RegisterSubHeader(
                  QString(), YearFrom, YearTo, JobworkEntryReports::SendRegister().Sortings[1]),
        QStringLiteral(" (From 01/04/2024 to 31/03/2025)  (Jobwork - Wise)"));
}

TEST_F(JobworkEntryReportsTest, SelectionComparesTheParticularsColumnBeforeThePeriod)
{
    // The name clause comes first and the period second, joined by "and". Months and days are
    // padded to two digits.
    EXPECT_EQ(JobworkEntryReports::RegisterSelection(JobworkEntryReports::SendRegister(),
                  Particular(JobworkEntryReports::SendRegister(), "Jo&bwork"), QStringLiteral("ABC"),
                  YearFrom, YearTo),
        QStringLiteral(
            "({qry_SentToJobworkEntryReport.JobworkName} = 'ABC') and "
            "({qry_SentToJobworkEntryReport.ChallanDate} in Date (2024,04,01) to Date (2025,03,31))"));
    // An empty value drops the whole clause of the particular and leaves the period alone.
    EXPECT_EQ(JobworkEntryReports::RegisterSelection(JobworkEntryReports::SendRegister(),
                  Particular(JobworkEntryReports::SendRegister(), "&Item"), QString(), YearFrom, YearTo),
        QStringLiteral(
            "({qry_SentToJobworkEntryReport.ChallanDate} in Date (2024,04,01) to Date (2025,03,31))"));
    // The invoice number is compared as text, so even a 7 stands in quotes.
    EXPECT_EQ(JobworkEntryReports::RegisterSelection(JobworkEntryReports::ReceiveRegister(),
                  Particular(JobworkEntryReports::ReceiveRegister(), "&Invoice No."), QStringLiteral("7"),
                  YearFrom, YearTo),
        QStringLiteral(
            "({qry_FnshFromJobworkEntryReport.InvoiceNo} = '7') and "
            "({qry_FnshFromJobworkEntryReport.InvoiceDate} in Date (2024,04,01) to Date (2025,03,31))"));

    // A value with a quote selects its rows.
    Load("147/d-quote-lot.sql");
    const JobworkEntryReports::RegisterParticular& lot
        = Particular(JobworkEntryReports::SendRegister(), "&LotNo");
    // The quote inside D'1 has to be doubled, or it would end the text in the formula too early.
    const QString formula = JobworkEntryReports::RegisterSelection(
        JobworkEntryReports::SendRegister(), lot, QStringLiteral("D'1"), YearFrom, YearTo);
    EXPECT_TRUE(formula.contains(QStringLiteral("= 'D''1')")));
    // Lays out a real report with the formula, to show that the doubled quote is read back as one
    // and still matches the stored lot.
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = ReportControl::ResolveFile(QStringLiteral("\\RPTFiles\\147.rpt"));
    c.SelectionFormula = formula;
    const QString text = c.LayOut().ToText();
    EXPECT_TRUE(text.contains(QStringLiteral("| D'1 |"))) << text.toStdString();
    // Without this check a formula that selected every row would pass as well.
    EXPECT_FALSE(text.contains(QStringLiteral("| A1 |")));
}

TEST_F(JobworkEntryReportsTest, ParticularListsHoldEveryDatesValuesInTheirOrder)
{
    Load("149/abc-year.sql");
    Load("157/every-item.sql");
    // Numbers sort by value, so 9 comes before 10 and 7 before 15, where plain text order would
    // put them last. Names sort as text, and each value appears once.
    struct Case {
        const JobworkEntryReports::RegisterDef& Def;
        const char* Caption;
        QStringList Values;
    } cases[] = {
        { JobworkEntryReports::SendRegister(), "&Chl No.", { "9", "10", "11", "12", "13" } },
        { JobworkEntryReports::SendRegister(), "Jo&bwork", { "ABC", "D'SOUZA WORKS", "XYZ" } },
        { JobworkEntryReports::SendRegister(), "JobT&ype", { "EMBROIDERY", "PRINTING" } },
        { JobworkEntryReports::SendRegister(), "&Item", { "GREY CAMBRIC", "GREY POPLIN" } },
        { JobworkEntryReports::SendRegister(), "O&ur LotNo", { "A1", "A2", "A3", "A4", "D'1", "X1" } },
        { JobworkEntryReports::SendRegister(), "&LotNo", { "A1", "A2", "A3", "A4", "D'1", "X1" } },
        { JobworkEntryReports::ReceiveRegister(), "&Invoice No.", { "7", "15", "16", "17" } },
        { JobworkEntryReports::ReceiveRegister(), "Jobwor&k", { "ABC", "XYZ" } },
        { JobworkEntryReports::ReceiveRegister(), "&Book", { "EMBROIDERY CHARGES", "PRINTING CHARGES" } },
        { JobworkEntryReports::ReceiveRegister(), "I&tem", { "FINISH CAMBRIC", "FINISH POPLIN" } },
        { JobworkEntryReports::ReceiveRegister(), "&LotNo", { "A1", "A2", "A4", "X1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The list takes no dates, so it is not narrowed to a period.
        EXPECT_EQ(JobworkEntryReports::ParticularList(Db(), Particular(c.Def, c.Caption)), c.Values);
    }
}

TEST_F(JobworkEntryReportsTest, OnLineLinesFollowTheParticularPeriodAndOrder)
{
    Load("149/abc-year.sql");
    Load("157/every-item.sql");
    const JobworkEntryReports::RegisterDef& send = JobworkEntryReports::SendRegister();
    const JobworkEntryReports::RegisterDef& receive = JobworkEntryReports::ReceiveRegister();
    // Sorting is an index into the definition's sortings, counted from 0, so reordering that list
    // changes what these cases mean. An empty value lists every row of the period. In the first
    // case 1/A2 comes before 1/A1: both share a challan, so the item name decides, and GREY
    // POPLIN, the item of A1, sorts last.
    struct Case {
        const JobworkEntryReports::RegisterDef& Def;
        int Sorting;
        const char* Particular;
        const char* Value;
        QStringList Lines;
    } cases[] = {
        { send, 0, "Jo&bwork", "", { "1/A2", "1/A1", "2/X1", "3/A3", "4/D'1" } },
        { send, 0, "Jo&bwork", "ABC", { "1/A2", "1/A1", "3/A3" } },
        // The job type is compared with its own column.
        { send, 0, "JobT&ype", "PRINTING", { "1/A2", "3/A3" } },
        { send, 1, "&Item", "GREY POPLIN", { "1/A1", "3/A3", "2/X1" } },
        { send, 3, "&LotNo", "D'1", { "4/D'1" } },
        { receive, 0, "Jobwor&k", "", { "1/A2", "1/A1", "2/X1", "3/A1" } },
        { receive, 2, "&Book", "PRINTING CHARGES", { "2/X1", "3/A1" } },
        { receive, 4, "I&tem", "", { "1/A1", "3/A1", "1/A2", "2/X1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Particular) + " " + c.Value);
        // The sorting and the particular are independent. Sorting 1 orders by jobworker while the
        // filter is on the item, which puts serials 1 and 3, both of ABC, before serial 2.
        const OnLineQuery q = JobworkEntryReports::RegisterLines(c.Def, c.Def.Sortings[size_t(c.Sorting)],
            Particular(c.Def, c.Particular), QString::fromUtf8(c.Value), YearFrom, YearTo);
        EXPECT_EQ(Lines(q), c.Lines);
    }
}

TEST_F(JobworkEntryReportsTest, LotIssueSelectsThePartyExactly)
{
    // The name is compared for equality, so choosing SHAH does not bring in SHAH BROS as well. The
    // quote in D'SOUZA is doubled as in the registers.
    EXPECT_EQ(JobworkEntryReports::IssueSelection(
                  QStringLiteral("D'SOUZA WORKS"), QDate(2026, 4, 1), QDate(2026, 6, 15)),
        QStringLiteral("({qry_LotIssueEntryReport.PartyName} = 'D''SOUZA WORKS') and "
                       "({qry_LotIssueEntryReport.ChallanDate} in Date (2026,04,01) to Date (2026,06,15))"));
    // An empty party leaves only the period, which covers every party.
    EXPECT_EQ(JobworkEntryReports::IssueSelection(QString(), QDate(2026, 4, 1), QDate(2026, 6, 15)),
        QStringLiteral("({qry_LotIssueEntryReport.ChallanDate} in Date (2026,04,01) to Date (2026,06,15))"));
    Load("181/one-party-not-its-namesakes.sql");
    // The two similar names stay separate entries, sorted by name, with the quote in its plain
    // single form.
    EXPECT_EQ(JobworkEntryReports::IssueParties(Db()), QStringList({ "D'SOUZA WORKS", "SHAH", "SHAH BROS" }));
}

} // namespace
