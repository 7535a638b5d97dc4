#include "TestFolders.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "report/ReportDocument.h"
#include "report/ReportLayoutCheck.h"
#include "report/ReportOutput.h"
#include "report/ReportPagePainter.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <random>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

namespace {

const QString DataFolder = TestDataFolder() + QStringLiteral("/reports/");

// Three parties' bills; amounts are money (ten-thousandths), one bill is a return.
Database SalesDatabase()
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_Party (Code INTEGER, Name TEXT COLLATE NOCASE);"
        "INSERT INTO tbl_Party VALUES (101, 'AMBICA MILLS'), (102, 'BHARAT TEX'), (103, 'CHANDAN & CO');"
        "CREATE TABLE tbl_Sales (Party TEXT COLLATE NOCASE, Date DATE, BillNo TEXT, Amount MONEY, Qty REAL);"
        "INSERT INTO tbl_Sales VALUES"
        " ('AMBICA MILLS', '2026-04-02', 'S-1', 12500000, 100.5),"
        " ('AMBICA MILLS', '2026-04-10', 'S-4', 2345678, 20.25),"
        " ('AMBICA MILLS', '2026-05-01', 'R-1', -1000000, -8),"
        " ('AMBICA MILLS', '2026-05-20', 'S-9', 0, 0),"
        " ('BHARAT TEX', '2026-04-05', 'S-2', 75000000, 400),"
        " ('BHARAT TEX', '2026-04-06', 'S-3', 50000, 1.125),"
        " ('BHARAT TEX', '2026-06-01', 'S-12', 99990000, 512.5),"
        " ('BHARAT TEX', '2026-06-02', 'S-13', 1, 0.001),"
        " ('BHARAT TEX', '2026-06-03', 'S-14', 40000000, 210),"
        " ('CHANDAN & CO', '2026-04-15', 'S-5', 3333333, 33.333),"
        " ('CHANDAN & CO', '2026-04-16', 'S-6', 3333333, 33.333),"
        " ('CHANDAN & CO', '2026-04-17', 'S-7', 3333334, 33.334),"
        " ('CHANDAN & CO', '2027-04-01', 'S-99', 10000, 1);"));
    return db;
}

QString Rendered(const QString& report, const QStringList& formulas, const QString& selection = {})
{
    ReportDocument doc = ReportDocument::Open(DataFolder + report);
    for (const QString& f : formulas)
        doc.SetFormulaText(f);
    doc.SetSelectionFormula(selection);
    return doc.Lay(SalesDatabase()).ToText();
}

// Compares with the reference rendering; TAKABOOKS_UPDATE_REFERENCES=1 writes it instead.
void ExpectReference(const QString& actual, const QString& reference)
{
    const QString path = DataFolder + reference;
    if (qEnvironmentVariableIsSet("TAKABOOKS_UPDATE_REFERENCES")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << path.toStdString();
}

class ReportLayout : public ProgramFolderTest { };

// Groups with their sums and counts, a running balance with its Dr/Cr text, page sums, page
// numbers, group headers repeated on the page a group goes on to, and the page breaks they make.
TEST_F(ReportLayout, GroupedReportWithSumsAndPageBreaks)
{
    const QString text = Rendered(QStringLiteral("grouped/sums.rpt"),
        { QStringLiteral("Title='SHAH TEXTILES'"),
            QStringLiteral("SubHeader='From 01/04/2026 to 31/03/2027'") },
        QStringLiteral("{tbl_Sales.Date} in Date (2026,04,01) to Date (2027,03,31)"));
    ExpectReference(text, QStringLiteral("grouped/sums.txt"));
    // The bill of the next year is left out; money sums exactly (1384.5678 + 21504.0001 + 1000).
    EXPECT_TRUE(text.contains(QStringLiteral("report footer: Grand total of 12 bills | 23888.57\n")));
}

TEST_F(ReportLayout, EachGroupOnANewPage)
{
    const QString text
        = Rendered(QStringLiteral("grouped/newpage.rpt"), { QStringLiteral("Title='SHAH TEXTILES'") });
    ExpectReference(text, QStringLiteral("grouped/newpage.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("=== Page 3 of 3 ===")));
}

TEST_F(ReportLayout, SubreportRowsFollowTheirMainRecord)
{
    ReportDocument doc = ReportDocument::Open(DataFolder + QStringLiteral("grouped/subreport.rpt"));
    doc.SetFormulaText(QStringLiteral("Title='Parties'"));
    ASSERT_EQ(doc.SubreportCount(), 1);
    doc.SetSubreportFormulaText(0, QStringLiteral("Note='Bills of the year:'"));
    doc.SetSubreportSelectionFormula(
        0, QStringLiteral("{tbl_Sales.Date} in Date (2026,04,01) to Date (2027,03,31)"));
    ExpectReference(doc.Lay(SalesDatabase()).ToText(), QStringLiteral("grouped/subreport.txt"));
}

// Page 1 of a report laid out alone is the whole report's page 1 (page sums, groups going on,
// each group on a page of its own), but for the page count, not known yet: nothing stands for it.
// A report that ends on page 1 is whole at once; one that reads more than its rows while laid
// out (a subreport, a section handler) is not laid out so.
TEST_F(ReportLayout, TheFirstPageAloneIsTheWholeReportsFirstPage)
{
    auto pageOne = [](const ReportPages& pages) {
        const QString text = pages.ToText();
        return text.mid(text.indexOf(u'\n') + 1).section(QStringLiteral("=== Page 2 "), 0, 0);
    };
    struct Case {
        const char* File;
        const char* Selection;
        bool Whole;
    };
    for (const Case& c : { Case { "grouped/sums.rpt", "", false }, Case { "grouped/newpage.rpt", "", false },
             Case { "grouped/sums.rpt", "{tbl_Sales.Party} = 'CHANDAN & CO'", true } }) {
        SCOPED_TRACE(std::string(c.File) + " " + c.Selection);
        ReportDocument doc = ReportDocument::Open(DataFolder + QString::fromLatin1(c.File));
        doc.SetFormulaText(QStringLiteral("Title='SHAH TEXTILES'"));
        doc.SetSelectionFormula(QString::fromLatin1(c.Selection));
        const LayoutInput in = doc.Input(SalesDatabase());
        const ReportPages whole = ::ReportLayout::LayOut(in);
        const std::optional<::ReportLayout::FirstPage> first = ::ReportLayout::LayOutFirstPage(in);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Whole, c.Whole);
        ASSERT_EQ(first->Pages.PageCount(), 1);
        if (c.Whole) {
            EXPECT_EQ(first->Pages.ToText(), whole.ToText());
            continue;
        }
        QString expected = pageOne(whole);
        ASSERT_TRUE(expected.contains(QStringLiteral("| Page 1 of ")));
        expected.replace(
            QRegularExpression(QStringLiteral("\\| Page 1 of \\d+\n")), QStringLiteral("| Page 1 of \n"));
        EXPECT_EQ(pageOne(first->Pages), expected);
    }
    ReportDocument sub = ReportDocument::Open(DataFolder + QStringLiteral("grouped/subreport.rpt"));
    EXPECT_FALSE(::ReportLayout::LayOutFirstPage(sub.Input(SalesDatabase())));
    ReportDocument handled = ReportDocument::Open(DataFolder + QStringLiteral("grouped/sums.rpt"));
    handled.OnSectionFormat(QStringLiteral("detail"), [](SectionFormatEvent&) {});
    EXPECT_FALSE(::ReportLayout::LayOutFirstPage(handled.Input(SalesDatabase())));
}

// A report laid out on a thread of its own prints dates as the settings said when its run began:
// the thread reads no setting while it works.
TEST_F(ReportLayout, ALayoutOnAThreadPrintsDatesAsTheRunBegan)
{
    const QByteArray json
        = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Sales", "sort": ["+{Date}"]},
        "sections": {"detail": {"height": 5, "elements": [
          {"type": "field", "field": "Date", "format": "shortdate", "x": 0, "y": 0, "w": 30, "h": 5}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const LayoutInput in = doc.Input(SalesDatabase());
    ASSERT_TRUE(IniFile::WriteIniValue(
        Settings::Section, QStringLiteral("SHORT_DATE"), QStringLiteral("MM-dd-yyyy"), Paths::ConfigFile()));
    Settings::Reload();
    ASSERT_EQ(Settings::ShortDateFormat(), QStringLiteral("MM-dd-yyyy"));
    QString text;
    std::thread([&] { text = ::ReportLayout::LayOut(in).ToText(); }).join();
    Settings::Reload();
    EXPECT_TRUE(text.contains(QStringLiteral("detail: 02/04/2026\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("04-02-2026")));
}

// The layout of a preview that closed stops.
TEST_F(ReportLayout, ALayoutStopsWhenAsked)
{
    ReportDocument doc = ReportDocument::Open(DataFolder + QStringLiteral("grouped/sums.rpt"));
    const LayoutInput in = doc.Input(SalesDatabase());
    const std::atomic<bool> stop { true };
    EXPECT_THROW(::ReportLayout::LayOut(in, &stop), ::ReportLayout::Stopped);
}

// Months as columns: a sum per month in the group footer.
TEST_F(ReportLayout, MonthColumnsOfACrosstab)
{
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Sales"},
        "groups": [{"name": "Party", "field": "Party", "footer": {"height": 5, "elements": [
          {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 40, "h": 5},
          {"type": "field", "expr": "Sum(IIf(Month({Date}) = 4, {Amount}, 0))", "format": "#0.00", "x": 40, "y": 0, "w": 20, "h": 5},
          {"type": "field", "expr": "Sum(IIf(Month({Date}) = 5, {Amount}, 0))", "format": "#0.00", "x": 60, "y": 0, "w": 20, "h": 5},
          {"type": "field", "expr": "Sum(IIf(Month({Date}) = 6, {Amount}, 0))", "format": "#0.00", "x": 80, "y": 0, "w": 20, "h": 5}]}}]})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    EXPECT_EQ(doc.Lay(SalesDatabase()).ToText(),
        QStringLiteral("=== Page 1 of 1 ===\n"
                       "group footer Party: AMBICA MILLS | 1484.57 | -100.00 | 0.00\n"
                       "group footer Party: BHARAT TEX | 7505.00 | 0.00 | 13999.00\n"
                       "group footer Party: CHANDAN & CO | 1001.00 | 0.00 | 0.00\n"));
}

// A total that stands on each of a lot's rows counts once per lot: the first record of each key
// whose figure is not NULL, within the band's scope or the one named.
TEST_F(ReportLayout, SumDistinctCountsEachKeyOnce)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE tbl_Lots (Party TEXT, Lot TEXT, Sent REAL);"
                       "INSERT INTO tbl_Lots VALUES ('A', 'L1', 10), ('A', 'L1', 10), ('A', 'L2', 5),"
                       " ('B', 'L1', 7), ('B', 'L3', NULL), ('B', 'L3', 4);"));
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Lots"},
        "groups": [{"name": "Party", "field": "Party", "footer": {"height": 5, "elements": [
          {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 20, "h": 5},
          {"type": "field", "expr": "SumDistinct({Sent}, {Lot})", "format": "#0.00", "x": 20, "y": 0, "w": 20, "h": 5},
          {"type": "field", "expr": "SumDistinct({Sent}, {Party} & {Lot}, 'report')", "format": "#0.00", "x": 40, "y": 0, "w": 20, "h": 5}]}}],
        "sections": {"reportFooter": {"height": 5, "elements": [
          {"type": "field", "expr": "SumDistinct({Sent}, {Lot})", "format": "#0.00", "x": 20, "y": 0, "w": 20, "h": 5}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    EXPECT_EQ(doc.Lay(db).ToText(),
        QStringLiteral("=== Page 1 of 1 ===\n"
                       "group footer Party: A | 15.00 | 26.00\n"
                       "group footer Party: B | 11.00 | 26.00\n"
                       "report footer: 19.00\n"));
}

// Group, running and chart sums whose total leaves the range are refused, never wrapped.
TEST_F(ReportLayout, SumsBeyondTheRangeAreRefused)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral("CREATE TABLE tbl_Big (Party TEXT, Amount MONEY, Pcs INTEGER);"
                                 "INSERT INTO tbl_Big VALUES ('A', 500000000000000000, 4611686018427387904),"
                                 " ('A', 500000000000000000, 4611686018427387904);"));
    const char* elements[] = {
        R"j({"type": "field", "expr": "Sum({Amount})", "x": 0, "y": 0, "w": 40, "h": 5})j",
        R"j({"type": "field", "expr": "Sum({Pcs})", "x": 0, "y": 0, "w": 40, "h": 5})j",
        R"j({"type": "field", "expr": "RunningSum({Pcs})", "x": 0, "y": 0, "w": 40, "h": 5})j",
        R"j({"type": "chart", "kind": "bar", "category": "{Party}", "value": "{Amount}", "x": 0, "y": 0, "w": 40, "h": 40})j",
    };
    for (const char* element : elements) {
        const QByteArray json = QByteArray(R"({"format": "takabooks-report/1", "data": {"source": "tbl_Big"},
            "groups": [{"name": "Party", "field": "Party", "footer": {"height": 40, "elements": [)")
            + element + "]}}]}";
        ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
        EXPECT_THROW(doc.Lay(db), ReportError) << element;
    }
}

TEST_F(ReportLayout, FormulaTextsTakeTheirValueAsWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Title='SHAH TEXTILES'", "SHAH TEXTILES" },
        { "Title='D'Souza & Sons'", "D'Souza & Sons" }, // a quote written unchanged stays
        { "Title='O''Brien'", "O'Brien" }, // a doubled quote reads back as one
        { "Title=''", "" },
        { "NetProfit=1250.5", "1250.5" },
        { "{@Title}='X'", "X" },
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ReportDocument::ParseFormulaText(QString::fromUtf8(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->second.ToText(), QString::fromUtf8(value)) << text;
    }
    EXPECT_FALSE(ReportDocument::ParseFormulaText(QStringLiteral("no name")).has_value());
    // A formula the report does not have is passed over.
    ReportDocument doc = ReportDocument::Open(DataFolder + QStringLiteral("grouped/sums.rpt"));
    doc.SetFormulaText(QStringLiteral("CompanyPhone='123'"));
    EXPECT_FALSE(doc.HasFormula(QStringLiteral("CompanyPhone")));
    EXPECT_THROW(doc.FormulaValue(QStringLiteral("CompanyPhone")), ReportError);
}

// What a window hands a report comes back as it was, whatever quotes a name holds: written
// unquoted, a firm named D''SOUZA read back as D'SOUZA and 'A' as A.
TEST_F(ReportLayout, FormulaTextsOfWindowsKeepEveryQuote)
{
    for (const char* name : { "D'SOUZA", "D''SOUZA", "SHAH'S 'BEST'", "'A'", "X'", "'", "" }) {
        const QString text = Expression::FormulaText(QStringLiteral("Title"), QString::fromUtf8(name));
        const auto parsed = ReportDocument::ParseFormulaText(text);
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(parsed->first, QStringLiteral("Title"));
        EXPECT_EQ(parsed->second.ToText(), QString::fromUtf8(name)) << text.toStdString();
    }
    EXPECT_EQ(Expression::FormulaText(QStringLiteral("Title"), QStringLiteral("D'SOUZA")),
        QStringLiteral("Title='D''SOUZA'"));
}

TEST_F(ReportLayout, SectionEventsReadFieldsAndPlacePictures)
{
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = TempPath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(picture));
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "sections": {"detail": {"name": "Section5", "height": 20, "elements": [
          {"type": "field", "name": "fldName", "field": "Name", "x": 0, "y": 0, "w": 50, "h": 5, "visible": false},
          {"type": "picture", "name": "picCake", "x": 60, "y": 0, "w": 20, "h": 20, "blank": ""}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    QStringList seen;
    doc.OnSectionFormat(QStringLiteral("section5"), [&](SectionFormatEvent& e) {
        seen << e.FieldValue(QStringLiteral("fldName")).ToText();
        if (e.FieldValue(QStringLiteral("fldName")).ToText().startsWith(u'B')) {
            EXPECT_TRUE(e.SetPictureFile(QStringLiteral("picCake"), picture));
        }
        EXPECT_FALSE(e.SetPictureFile(QStringLiteral("picCake"), TempPath(QStringLiteral("missing.png"))));
    });
    const ReportPages pages = doc.Lay(SalesDatabase());
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("AMBICA MILLS"), QStringLiteral("BHARAT TEX"),
            QStringLiteral("CHANDAN & CO") }));
    EXPECT_EQ(pages.ToText(),
        QStringLiteral("=== Page 1 of 1 ===\ndetail: [picture none]\ndetail: [picture red.png]\ndetail: "
                       "[picture none]\n"));
}

// A picture is read at the size it prints at (a large photo in a small frame never stands whole
// in memory), its proportions kept; a small one stays as it is. The same holds for a picture a
// window puts into its band.
TEST_F(ReportLayout, PicturesAreReadAtTheSizeTheyPrintAt)
{
    QDir().mkpath(ProgramFolder() + QStringLiteral("/Images"));
    for (const auto& [name, size] :
        { std::pair { "wide.png", QSize(2400, 1200) }, { "small.png", QSize(20, 10) } }) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(ProgramFolder() + QStringLiteral("/Images/") + QLatin1String(name)));
    }
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "sections": {"detail": {"name": "Section5", "height": 12, "elements": [
          {"type": "picture", "expr": "IIf({Code} = 103, 'small.png', 'wide.png')", "folder": "Images",
           "x": 0, "y": 0, "w": 10, "h": 10, "blank": ""},
          {"type": "picture", "name": "picOwn", "x": 20, "y": 0, "w": 10, "h": 5, "blank": ""}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    doc.OnSectionFormat(QStringLiteral("section5"), [&](SectionFormatEvent& e) {
        EXPECT_TRUE(
            e.SetPictureFile(QStringLiteral("picOwn"), ProgramFolder() + QStringLiteral("/Images/wide.png")));
    });
    const ReportPages pages = doc.Lay(SalesDatabase());
    const ReportPage page = pages.Page(0);
    ASSERT_EQ(page.Bands.size(), 3u);
    // 10 mm at 300 dots an inch: 119 dots.
    const QSize frame(119, 119);
    const struct {
        int Band, Item;
        QSize Read;
    } cases[] = { { 0, 0, QSize(119, 59) }, { 2, 0, QSize(20, 10) }, { 0, 1, QSize(119, 59) } };
    for (const auto& c : cases) {
        const PageItem& item = page.Bands[size_t(c.Band)].Items[size_t(c.Item)];
        ASSERT_EQ(item.Type, PageItem::Kind::Picture);
        EXPECT_EQ(item.Image.size(), c.Read) << c.Band << " " << c.Item;
        EXPECT_LE(item.Image.width(), frame.width());
    }
}

// The layout runs on a thread of its own: it finds pictures in the folders, and words amounts
// as, the input was taken with, whatever the program folder or the wording is by then.
TEST_F(ReportLayout, TheLayoutReadsTheFoldersAndWordingItsInputWasTakenWith)
{
    QDir().mkpath(ProgramFolder() + QStringLiteral("/Images"));
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::darkGreen);
    ASSERT_TRUE(own.save(ProgramFolder() + QStringLiteral("/Images/own.png")));
    ASSERT_TRUE(own.save(ProgramFolder() + QStringLiteral("/Images/Blank.png")));
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "sections": {"detail": {"height": 12, "elements": [
          {"type": "picture", "expr": "IIf({Code} = 102, 'own.png', '')", "folder": "Images",
           "x": 0, "y": 0, "w": 10, "h": 10, "blank": "Images/Blank.png"},
          {"type": "field", "expr": "InWords({Code})", "x": 20, "y": 0, "w": 60, "h": 5}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    SetAmountInWords([](Money m) -> QString { return QStringLiteral("Rupees ") + m.Format(0); });
    const Database db = SalesDatabase();
    const LayoutInput in = doc.Input(db);
    const QString elsewhere = TempPath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QByteArray home = qgetenv("TAKABOOKS_HOME");
    qputenv("TAKABOOKS_HOME", elsewhere.toUtf8());
    SetAmountInWords([](Money) { return QStringLiteral("changed"); });
    ReportPages pages;
    std::thread([&] { pages = ::ReportLayout::LayOut(in); }).join();
    qputenv("TAKABOOKS_HOME", home);
    SetAmountInWords(nullptr);
    EXPECT_EQ(pages.ToText().toStdString(),
        QStringLiteral("=== Page 1 of 1 ===\n"
                       "detail: [picture Blank.png] | Rupees 101\n"
                       "detail: [picture own.png] | Rupees 102\n"
                       "detail: [picture Blank.png] | Rupees 103\n")
            .toStdString());
}

TEST_F(ReportLayout, TextThatCanGrowMakesItsBandTaller)
{
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "sections": {"detail": {"height": 5, "elements": [
          {"type": "field", "expr": "IIf({Code} = 102, 'a long remark that does not fit on one line of a narrow field at all', {Name})",
           "x": 0, "y": 0, "w": 30, "h": 5, "canGrow": true}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const ReportPages pages = doc.Lay(SalesDatabase());
    const ReportPage first = pages.Page(0);
    const auto& bands = first.Bands;
    ASSERT_EQ(bands.size(), 3u);
    const double second = bands[1].Items[0].Rect.top();
    const double third = bands[2].Items[0].Rect.top();
    EXPECT_GT(bands[1].Items[0].Rect.height(), 10.0);
    EXPECT_NEAR(third - second, bands[1].Items[0].Rect.height(), 0.01);
    // A text that fits on its line prints as one line, level with the fields beside it.
    EXPECT_FALSE(bands[0].Items[0].Wrap);
    EXPECT_TRUE(bands[1].Items[0].Wrap);
}

// A formula read by a band's condition and by its field is worked out once for the record, and
// again for another record, another band or another page: a record whose band goes on to the
// next page shows that page, and every record shows its own bill.
TEST_F(ReportLayout, AFormulaReadTwiceForARecordKeepsItsRecordBandAndPage)
{
    const QByteArray json = R"json({"format": "takabooks-report/1",
        "data": {"source": "tbl_Sales", "sort": ["+{BillNo}"]},
        "computed": {"Tag": "{BillNo} & '/' & ToText(PageNumber, '#0')"},
        "groups": [{"name": "P", "field": "Party",
          "header": {"height": 5, "elements": [
            {"type": "field", "expr": "'head ' & {@Tag}", "x": 0, "y": 0, "w": 60, "h": 5}]}}],
        "sections": {"detail": [
          {"height": 70, "visibleIf": "{@Tag} <> 'S-4/1'",
           "elements": [{"type": "field", "formula": "Tag", "x": 0, "y": 0, "w": 60, "h": 5}]},
          {"height": 5, "elements": [{"type": "field", "expr": "'again ' & {@Tag}", "x": 0, "y": 0, "w": 60, "h": 5}]}]}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const ReportPages pages = doc.Lay(SalesDatabase());
    ASSERT_GT(pages.PageCount(), 3);
    QStringList shown;
    for (int p = 0; p < pages.PageCount(); ++p)
        for (const PageBand& band : pages.Page(p).Bands)
            for (const PageItem& item : band.Items) {
                const QString page = QString::number(p + 1);
                EXPECT_TRUE(item.Text.endsWith(u'/' + page))
                    << item.Text.toStdString() << " on page " << p + 1;
                if (band.Label.startsWith(QStringLiteral("detail")) && !item.Text.startsWith(u'a'))
                    shown << item.Text.section(u'/', 0, 0);
            }
    EXPECT_FALSE(shown.contains(QStringLiteral("S-4")));
    EXPECT_EQ(shown.size(), 12);
    EXPECT_EQ(shown.removeDuplicates(), 0);
}

// A report file's layout faults: fields over each other, past the printable width, a fixed
// text wider than its box. Lines may cross fields; two fields shown in turn may share a place.
TEST_F(ReportLayout, LayoutFaultsOfAReportFile)
{
    const auto faults = [](const char* elements) {
        const QByteArray json = QByteArray(R"json({"format": "takabooks-report/1",
            "page": {"size": "A4", "orientation": "portrait", "margins": 10},
            "sections": {"detail": {"height": 5, "elements": [)json")
            + elements + "]}}}";
        return ReportLayoutCheck::Faults(*ReportDefinition::Parse(json, QStringLiteral("test"))).join(u'|');
    };
    const std::pair<const char*, const char*> cases[] = {
        { R"({"type": "field", "field": "A", "x": 0, "y": 0, "w": 30, "h": 5},
             {"type": "field", "field": "B", "x": 30, "y": 0, "w": 30, "h": 5},
             {"type": "line", "x": 0, "y": 2, "w": 190, "h": 0},
             {"type": "field", "field": "C", "x": 60, "y": 0, "w": 10, "h": 5, "visibleIf": "{A} = 1"},
             {"type": "field", "field": "D", "x": 60, "y": 0, "w": 10, "h": 5, "visibleIf": "{A} <> 1"},
             {"type": "text", "text": "Party Name", "x": 80, "y": 0, "w": 20, "h": 5})",
            "" },
        { R"({"type": "field", "field": "A", "x": 0, "y": 0, "w": 30, "h": 5},
             {"type": "field", "field": "B", "x": 26, "y": 0, "w": 30, "h": 5})",
            "detail: {A} and {B} overlap by 4.0 mm" },
        { R"({"type": "field", "field": "A", "x": 0, "y": 0, "w": 30, "h": 2.5},
             {"type": "field", "field": "B", "x": 0, "y": 2.5, "w": 30, "h": 2.5})",
            "" },
        { R"({"type": "field", "field": "A", "x": 170, "y": 0, "w": 30, "h": 5})",
            "detail: {A} runs past the page (170.0 to 200.0 of 190.0 mm)" },
        { R"({"type": "line", "x": 0, "y": 0, "w": 277, "h": 0})",
            "detail: line runs past the page (0.0 to 277.0 of 190.0 mm)" },
        { R"({"type": "text", "text": "Bill Details Of The Party", "x": 0, "y": 0, "w": 10, "h": 5})",
            "detail: \"Bill Details Of The Party\" needs" },
    };
    for (const auto& [elements, fault] : cases) {
        const QString found = faults(elements);
        if (!*fault)
            EXPECT_EQ(found, QString()) << elements;
        else
            EXPECT_TRUE(found.startsWith(QString::fromUtf8(fault))) << found.toStdString();
    }
}

// Fields at their widest values: a name as long as a master allows must be able to grow; the
// largest amount and a date must print whole, set smaller if need be; a window's formula is its
// own business.
TEST_F(ReportLayout, FieldsAtTheirWidestValues)
{
    const Database db = SalesDatabase();
    const ReportLayoutCheck::ColumnKinds kinds = ReportLayoutCheck::KindsIn(db);
    const auto faults = [&](const char* band, const char* element) {
        const QByteArray json = QByteArray(R"json({"format": "takabooks-report/1",
            "data": {"source": "tbl_Sales"}, "formulas": {"Title": "", "SubHeader": ""},
            "page": {"size": "A4", "orientation": "portrait", "margins": 10}, "font": {"size": 8},
            "sections": {")json")
            + band + R"json(": {"height": 5, "elements": [)json" + element + "]}}}";
        return ReportLayoutCheck::WidestFaults(*ReportDefinition::Parse(json, QStringLiteral("test")), kinds)
            .join(u'|');
    };
    const struct {
        const char* Band;
        const char* Element;
        const char* Fault;
    } cases[] = {
        { "detail", R"({"type": "field", "field": "Party", "x": 0, "y": 0, "w": 60, "h": 5})",
            "detail: {Party} holds names longer than its box and cannot grow" },
        { "detail",
            R"({"type": "field", "field": "Party", "x": 0, "y": 0, "w": 60, "h": 5, "canGrow": true})", "" },
        { "pageHeader", R"({"type": "field", "field": "Party", "x": 0, "y": 0, "w": 60, "h": 5})", "" },
        { "detail",
            R"({"type": "field", "field": "Amount", "format": "#0.00", "x": 0, "y": 0, "w": 12, "h": 5})",
            "detail: {Amount} is cut at its widest (\"-999999999.49\" needs" },
        { "reportFooter", R"j({"type": "field", "expr": "Sum({Amount})", "x": 0, "y": 0, "w": 12, "h": 5})j",
            "report footer: Sum({Amount}) is cut at its widest" },
        { "detail",
            R"({"type": "field", "field": "Amount", "format": "#0.00", "x": 0, "y": 0, "w": 20, "h": 5})",
            "" },
        { "detail",
            R"({"type": "field", "field": "Date", "format": "shortdate", "x": 0, "y": 0, "w": 8, "h": 5})",
            "detail: {Date} is cut at its widest (\"30/09/2026\"" },
        { "detail",
            R"({"type": "field", "field": "Date", "format": "dd-MMM-yyyy", "x": 0, "y": 0, "w": 18, "h": 5})",
            "" },
        { "detail",
            R"({"type": "field", "field": "Qty", "format": "#0.000", "x": 0, "y": 0, "w": 5, "h": 5})", "" },
        { "detail", R"({"type": "field", "formula": "SubHeader", "x": 0, "y": 0, "w": 5, "h": 5})", "" },
        // The company's name, as long as the list holds one, prints whole in a title.
        { "reportHeader", R"({"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 40, "h": 5})",
            "report header: {@Title} is cut at its widest" },
        { "reportHeader",
            R"({"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 60, "h": 5, "canGrow": true})",
            "" },
        { "pageHeader", R"({"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 190, "h": 5})", "" },
    };
    for (const auto& c : cases) {
        const QString found = faults(c.Band, c.Element);
        if (!*c.Fault)
            EXPECT_EQ(found, QString()) << c.Element;
        else
            EXPECT_TRUE(found.startsWith(QString::fromUtf8(c.Fault))) << found.toStdString();
    }
}

// A laid-out text wider than its box (even set smaller) is told with its page and band; a text
// that wraps is not.
TEST_F(ReportLayout, TextsWiderThanTheirBoxesAreTold)
{
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "sections": {"detail": {"height": 5, "elements": [
          {"type": "field", "field": "Name", "x": 0, "y": 0, "w": 40, "h": 5},
          {"type": "field", "expr": "{Name} & ' AND SONS TEXTILE MILLS'", "x": 40, "y": 0, "w": 30, "h": 5},
          {"type": "field", "field": "Name", "x": 80, "y": 0, "w": 8, "h": 5, "canGrow": true}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const QStringList overflows = ReportLayoutCheck::Overflows(doc.Lay(SalesDatabase()));
    ASSERT_EQ(overflows.size(), 3) << overflows.join(u'|').toStdString();
    EXPECT_TRUE(overflows[0].startsWith(
        QStringLiteral("page 1, detail: \"AMBICA MILLS AND SONS TEXTILE MILLS\" needs ")))
        << overflows[0].toStdString();
    EXPECT_TRUE(overflows[0].endsWith(QStringLiteral(" mm, has 27.5"))) << overflows[0].toStdString();
}

// A text that does not fit its box and cannot grow is set smaller and prints whole; two texts of
// boxes side by side keep apart on paper ("10000.00" against "25/03/2025").
TEST_F(ReportLayout, TextsPrintWholeAndApart)
{
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"},
        "page": {"size": "A4", "orientation": "portrait", "margins": 10}, "font": {"size": 8},
        "sections": {"detail": {"height": 5, "elements": [
          {"type": "field", "expr": "'9999999.00'", "x": 0, "y": 0, "w": 14, "h": 5, "align": "right"},
          {"type": "field", "expr": "'25/03/2025'", "x": 14, "y": 0, "w": 20, "h": 5},
          {"type": "field", "expr": "'10000.00'", "x": 40, "y": 0, "w": 26, "h": 5, "align": "right"},
          {"type": "field", "expr": "'25/03/2025'", "x": 66, "y": 0, "w": 20, "h": 5}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const ReportPages pages = doc.Lay(SalesDatabase());
    EXPECT_EQ(ReportLayoutCheck::Overflows(pages), QStringList());
    const ReportPage first = pages.Page(0);
    const auto& items = first.Bands.at(0).Items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_LT(pages.Fonts[size_t(items[0].Font)].Size, 8);
    EXPECT_EQ(pages.Fonts[size_t(items[2].Font)].Size, 8);

    // Painted at 10 pixels to the millimetre: no ink within 2 mm either side of where the boxes meet.
    const double px = 10;
    QImage page(int(pages.Width * px), int(pages.Height * px), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    ReportOutput::PaintPage(painter, pages, 0, px);
    painter.end();
    for (const size_t right : { size_t(1), size_t(3) }) {
        const QRectF box = items[right].Rect;
        int ink = 0;
        for (int x = int((box.left() - 1) * px); x <= int((box.left() + 1) * px); ++x)
            for (int y = int(box.top() * px); y < int(box.bottom() * px); ++y)
                ink += qGray(page.pixel(x, y)) < 128;
        EXPECT_EQ(ink, 0) << right;
    }
}

// Screen fonts come in whole pixels: a date set to fit its box on paper may take a pixel or two
// more in the preview. At whatever zoom the preview shows it, it shows whole.
TEST_F(ReportLayout, TextsThatFitOnPaperShowWholeInThePreviewAtEveryZoom)
{
    const QByteArray json = R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Sales"},
        "page": {"size": "A4", "orientation": "landscape", "margins": 10}, "font": {"size": 7},
        "sections": {"detail": {"height": 4.5, "elements": [
          {"type": "field", "field": "BillNo", "x": 22.5, "y": 0, "w": 13, "h": 4.5},
          {"type": "field", "field": "Date", "format": "shortdate", "x": 37.5, "y": 0, "w": 15, "h": 4.5},
          {"type": "field", "field": "Amount", "format": "#0.00", "x": 54.5, "y": 0, "w": 14.5, "h": 4.5, "align": "right"},
          {"type": "field", "expr": "'20/12/2025'", "x": 122.5, "y": 0, "w": 15, "h": 4.5, "font": {"bold": true}}]}}})json";
    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    const ReportPages pages = doc.Lay(SalesDatabase());
    ASSERT_EQ(ReportLayoutCheck::Overflows(pages), QStringList());
    QStringList cuts;
    for (int percent = 50; percent <= 250; ++percent)
        cuts << ReportOutput::PreviewCuts(pages, percent / 100.0);
    EXPECT_EQ(cuts, QStringList()) << cuts.size();
}

TEST_F(ReportLayout, ReportFilesAreCheckedWhenRead)
{
    const std::pair<const char*, const char*> bad[] = {
        { R"json({"format": "takabooks-report/1", "sectons": {}})json", "unknown key \"sectons\"" },
        { R"json({"format": "other"})json", "\"format\"" },
        { R"json({"format": "takabooks-report/1", "sections": {"detail": {"height": 5, "elements": [{"type": "field", "x": 0, "y": 0, "w": 5, "h": 5}]}}})json",
            "needs one of" },
        { R"json({"format": "takabooks-report/1", "sections": {"detail": {"height": 5, "elements": [{"type": "field", "expr": "1 +", "x": 0, "y": 0, "w": 5, "h": 5}]}}})json",
            "position" },
        { R"json({"format": "takabooks-report/1", "sections": {"detail": {"height": 5, "elements": [{"type": "field", "field": "X", "format": "money", "x": 0, "y": 0, "w": 5, "h": 5}]}}})json",
            "Unknown format" },
        { "not json", "not a report file" },
    };
    for (const auto& [json, message] : bad) {
        try {
            ReportDefinition::Parse(QByteArray(json), QStringLiteral("bad.rpt"));
            ADD_FAILURE() << json;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(message))) << e.Message().toStdString();
        }
    }
    // Fields the data does not have are told when the report is checked against a database.
    ReportDocument doc(ReportDefinition::Parse(
        R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Party"}, "sections": {"detail": {"height": 5,
            "elements": [{"type": "field", "field": "Nope", "x": 0, "y": 0, "w": 5, "h": 5}]}}})json",
        QStringLiteral("test")));
    EXPECT_THROW(doc.Check(SalesDatabase()), ReportError);
}

} // namespace

namespace {

TEST(ChartAxis, WholeEvenStepsAndNoNumberTwice)
{
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        { 0, 0, { 0, 1 } }, // an empty chart
        { 0, 0.4, { 0, 1 } }, { 0, 3, { 0, 1, 2, 3 } }, { 0, 7, { 0, 2, 4, 6, 8 } },
        { 0, 12.5, { 0, 5, 10, 15 } }, { 0, 110, { 0, 25, 50, 75, 100, 125 } },
        { -30, 40, { -40, -20, 0, 20, 40 } },
        { 5, 9, { 0, 2, 4, 6, 8, 10 } }, // the axis always starts from 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPagePainter::AxisTicks(c.low, c.high), c.ticks) << c.low << ".." << c.high;
}

// The fonts reports use, plain at `plain` points and bold at `bold`.
std::vector<ReportFont> FontsOfReports(double plain, double bold)
{
    std::vector<ReportFont> fonts;
    for (const QString& family :
        { QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif") })
        for (const bool isBold : { false, true }) {
            ReportFont font;
            font.Family = family;
            font.Bold = isBold;
            font.Size = isBold ? bold : plain;
            fonts.push_back(font);
        }
    return fonts;
}

} // namespace

// The quick answer that a text fits, from its characters' widths, is never yes where measuring
// the whole text says no: not for kerned pairs, ligatures, figures, in any of the fonts reports
// use, at any width around the text's own.
TEST(ReportTextMeasure, SurelyFitsOnlyWhatFits)
{
    const QString texts[]
        = { QStringLiteral("AVAVAVAV"), QStringLiteral("To Ty Yo We"), QStringLiteral("O-2277"),
              QStringLiteral("ffi fl ff"), QStringLiteral("31/12/2026"), QStringLiteral("1,23,45,678.90"),
              QStringLiteral("-999999999.49"), QStringLiteral("Ledger Bal : 2532.82 Dr"),
              QStringLiteral("PARTY 101 (W.L.L.)"), QStringLiteral("jjj,,,;;;"), QString() };
    for (const ReportFont& font : FontsOfReports(8.5, 8.5)) {
        const QString& family = font.Family;
        const ReportLayoutCheck::TextMeasure measure(font);
        for (const QString& text : texts) {
            const double width = measure.Width(text);
            EXPECT_DOUBLE_EQ(width, ReportLayoutCheck::TextWidth(font, text));
            for (double w = width * 0.9; w < width * 1.2 + 0.1; w += 0.01) {
                if (measure.SurelyFits(text, w)) {
                    EXPECT_LE(width, w) << family.toStdString() << ' ' << text.toStdString();
                }
            }
            EXPECT_TRUE(measure.SurelyFits(text, width * 1.2 + 0.1)) << text.toStdString();
        }
        EXPECT_FALSE(measure.SurelyFits(QStringLiteral("Näme"), 1000)); // measured whole
    }
}

// Texts that differ only in their figures are measured once: in each font reports use, they
// take exactly the width of their figures written as zeros, whatever letters and signs stand
// beside them.
TEST(ReportTextMeasure, FiguresTakeTheWidthOfZeros)
{
    std::mt19937 random(7);
    const QString around = QStringLiteral("ACEIOPRSTVWY acefijlrtvy-.,/:() ");
    for (const ReportFont& font : FontsOfReports(7.5, 10)) {
        const QString& family = font.Family;
        const ReportLayoutCheck::TextMeasure measure(font);
        EXPECT_EQ(
            measure.FiguresAsZero(QStringLiteral("CEP 44,342.19 Dr")), QStringLiteral("CEP 00,000.00 Dr"));
        for (int i = 0; i < 300; ++i) {
            QString text;
            const int length = 1 + int(random() % 14);
            for (int k = 0; k < length; ++k)
                text += random() % 2 ? QChar(u'0' + int(random() % 10))
                                     : around[int(random() % around.size())];
            EXPECT_EQ(measure.Width(text), measure.Width(measure.FiguresAsZero(text)))
                << family.toStdString() << " \"" << text.toStdString() << '"';
        }
    }
}

namespace {

// 3,000 lines of three parties, numbered in order.
Database LinesDatabase()
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_Lines (Party TEXT COLLATE NOCASE, RowNo INTEGER, Amount MONEY);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
        " INSERT INTO tbl_Lines SELECT CASE WHEN i <= 700 THEN 'AMBICA' WHEN i <= 2900 THEN 'BHARAT' "
        "ELSE 'CHANDAN' END, i, (i * 7919) % 100000 FROM n;"));
    return db;
}

// The lines handed one at a time, in the order of the report's group and sort field, counting
// the rows handed; one party's alone when `party` is given, the party then the same on every line.
ReportRowStream CountedLines(const Database& db, std::shared_ptr<int> pulled, const QString& party = {})
{
    class Cursor : public ReportRowCursor {
    public:
        Cursor(const Database& db, std::shared_ptr<int> pulled, const QString& party)
            : st_(db.Prepare(QStringLiteral("SELECT * FROM tbl_Lines WHERE ?1 = '' OR Party = ?1 "
                                            "ORDER BY Party, RowNo")))
            , pulled_(std::move(pulled))
        {
            st_.Bind(1, party);
        }
        bool Next(std::vector<Value>& values) override
        {
            if (!st_.Step())
                return false;
            values.clear();
            for (int i = 0; i < st_.ColumnCount(); ++i)
                values.push_back(st_.Column(i));
            ++*pulled_;
            return true;
        }

    private:
        Statement st_;
        std::shared_ptr<int> pulled_;
    };
    ReportRowStream stream;
    stream.Open = [db, pulled, party]() -> std::unique_ptr<ReportRowCursor> {
        return std::make_unique<Cursor>(db, pulled, party);
    };
    stream.Ascending = QStringList { QStringLiteral("Party"), QStringLiteral("RowNo") };
    if (!party.isEmpty())
        stream.SameInEveryRow = QStringList { QStringLiteral("Party") };
    return stream;
}

// A party's lines with their sums where the party ends and at the report's end, the party of
// the page's first line in its header and the page count in its footer; `groupHeader` adds
// what a group's header can only print once its rows are all read.
QByteArray LinesReport(const char* groupHeader = "")
{
    return QByteArray(
               R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Lines", "sort": ["+{RowNo}"]},
        "groups": [{"name": "Party", "field": "Party",
          "header": {"height": 6, "elements": [
            {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 40, "h": 5})json")
        + groupHeader + R"json(]},
          "footer": {"height": 6, "elements": [
            {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 0, "y": 0, "w": 40, "h": 5},
            {"type": "field", "expr": "Count()", "x": 40, "y": 0, "w": 20, "h": 5},
            {"type": "field", "expr": "Max({Amount})", "format": "#0.00", "x": 60, "y": 0, "w": 40, "h": 5}]}}],
        "sections": {
          "pageHeader": {"height": 6, "elements": [
            {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 40, "h": 5}]},
          "detail": {"height": 5, "elements": [
            {"type": "field", "field": "RowNo", "x": 0, "y": 0, "w": 20, "h": 5},
            {"type": "field", "field": "Amount", "format": "#0.00", "x": 20, "y": 0, "w": 40, "h": 5},
            {"type": "field", "expr": "RecordNumber", "x": 60, "y": 0, "w": 20, "h": 5}]},
          "reportFooter": {"height": 6, "elements": [
            {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 0, "y": 0, "w": 40, "h": 5}]},
          "pageFooter": {"height": 6, "elements": [
            {"type": "field", "expr": "'Page ' & PageNumber & ' of ' & TotalPages", "x": 0, "y": 0, "w": 40, "h": 5}]}}})json";
}

// Rows handed one at a time are laid out as the rows read from the source are, page for page:
// sums kept as the rows go by, the rows the page headers read, a selection formula applied as
// they come; a report that reads its rows out of order (a group's sum in its header) has them
// all read first and prints the same.
TEST_F(ReportLayout, RowsHandedAsTheyAreLaidOutPrintAsTheSourceRead)
{
    const Database db = LinesDatabase();
    struct Case {
        const char* Name;
        QByteArray Json;
        const char* Selection;
    };
    const Case cases[] = {
        { "sums kept as the rows go by", LinesReport(), "" },
        { "a selection that reads the rows", LinesReport(), "{Amount} > 5 and {RowNo} < 2950" },
        { "a selection that reads none", LinesReport(), "'A' = 'A'" },
        { "a sum in the group's header",
            LinesReport(
                R"json(, {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 40, "y": 0, "w": 40, "h": 5})json"),
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReportDocument read(ReportDefinition::Parse(c.Json, QStringLiteral("test")));
        read.SetSelectionFormula(QString::fromLatin1(c.Selection));
        const QString expected = ::ReportLayout::LayOut(read.Input(db)).ToText();
        ASSERT_GT(expected.count(QStringLiteral("=== Page")), 20);

        ReportDocument handed(ReportDefinition::Parse(c.Json, QStringLiteral("test")));
        handed.SetSelectionFormula(QString::fromLatin1(c.Selection));
        auto pulled = std::make_shared<int>(0);
        handed.SetRowStream(CountedLines(db, pulled));
        const LayoutInput in = handed.Input(db);
        EXPECT_EQ(*pulled, 0) << "rows were read before the layout";
        EXPECT_EQ(::ReportLayout::LayOut(in).ToText().toStdString(), expected.toStdString());
        EXPECT_EQ(*pulled, 3000);
    }
}

// Page 1 of rows handed one at a time is laid out from the rows it shows, not the whole source:
// of every party's lines, and of one party's, whose name, the same on every line, leads the order.
TEST_F(ReportLayout, PageOneOfRowsHandedReadsOnlyItsOwnRows)
{
    const Database db = LinesDatabase();
    for (const QString& party : { QString(), QStringLiteral("AMBICA") }) {
        SCOPED_TRACE(party.toStdString());
        ReportDocument doc(ReportDefinition::Parse(LinesReport(), QStringLiteral("test")));
        auto pulled = std::make_shared<int>(0);
        doc.SetRowStream(CountedLines(db, pulled, party));
        const std::optional<::ReportLayout::FirstPage> first = ::ReportLayout::LayOutFirstPage(doc.Input(db));
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->Whole);
        EXPECT_TRUE(first->Pages.ToText().contains(QStringLiteral("page footer: Page 1 of \n")))
            << first->Pages.ToText().toStdString();
        EXPECT_GT(*pulled, 10);
        EXPECT_LT(*pulled, 100);
    }
}

// The first pages of rows handed one at a time, laid out alone (a page further on in the preview
// before the whole is there), are the whole report's first pages but for the page count, and read
// only the rows up to them.
TEST_F(ReportLayout, TheFirstPagesAloneAreTheWholeReportsFirstPages)
{
    const Database db = LinesDatabase();
    ReportDocument read(ReportDefinition::Parse(LinesReport(), QStringLiteral("test")));
    const QString whole = ::ReportLayout::LayOut(read.Input(db)).ToText();
    const int total = int(whole.count(QStringLiteral("=== Page")));
    auto firstPages = [](QString text, int count) {
        text = text.mid(text.indexOf(u'\n') + 1).section(QStringLiteral("=== Page %1 ").arg(count + 1), 0, 0);
        // The page count, not known yet, is in no page of its own.
        return text.replace(QRegularExpression(QStringLiteral(" of \\d+")), QStringLiteral(" of "));
    };
    for (const int count : { 2, 7 }) {
        SCOPED_TRACE(count);
        ReportDocument doc(ReportDefinition::Parse(LinesReport(), QStringLiteral("test")));
        auto pulled = std::make_shared<int>(0);
        doc.SetRowStream(CountedLines(db, pulled));
        std::atomic<bool> stop { false };
        std::atomic<int> started { 0 };
        const std::optional<::ReportLayout::FirstPage> first
            = ::ReportLayout::LayOutFirstPages(doc.Input(db), count, &stop, &started);
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->Whole);
        ASSERT_EQ(first->Pages.PageCount(), count);
        EXPECT_EQ(started, count);
        const QString expected = firstPages(whole, count);
        EXPECT_TRUE(first->Pages.ToText().contains(QStringLiteral("page footer: Page %1 of \n").arg(count)));
        EXPECT_EQ(firstPages(first->Pages.ToText(), count).toStdString(), expected.toStdString());
        EXPECT_LT(*pulled, 3000 * (count + 1) / total + 20);
    }
}

} // namespace

namespace {

// Every figure of the pages: each page's bands with their labels and tops, each item's kind,
// place, font, alignment, wrap, border and text, and the fonts the items are set in.
std::string EveryFigure(const ReportPages& pages)
{
    QString out;
    for (const ReportFont& f : pages.Fonts)
        out += QStringLiteral("font %1 %2 %3%4%5\n")
                   .arg(f.Family)
                   .arg(f.Size)
                   .arg(int(f.Bold))
                   .arg(int(f.Italic))
                   .arg(int(f.Underline));
    for (int p = 0; p < pages.PageCount(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const PageBand& band : pages.Page(p).Bands) {
            out += QStringLiteral(" %1 @%2\n").arg(band.Label).arg(band.Top);
            for (const PageItem& i : band.Items)
                out += QStringLiteral("  %1 %2,%3 %4x%5 f%6 a%7 w%8 %9 [%10]\n")
                           .arg(int(i.Type))
                           .arg(i.Rect.x())
                           .arg(i.Rect.y())
                           .arg(i.Rect.width())
                           .arg(i.Rect.height())
                           .arg(i.Font)
                           .arg(i.Align)
                           .arg(int(i.Wrap))
                           .arg(i.Border, i.Text);
        }
    }
    return out.toStdString();
}

// A ledger-like listing of the parties' lines: a name that wraps on some lines, an amount too
// wide for its box on others (set smaller), a second detail band shown on some lines only, sums
// where a party ends and the page count in the footer.
QByteArray ListingReport()
{
    return R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Lines", "sort": ["+{RowNo}"]},
        "computed": {"Name": "IIf(Right(ToText({RowNo}, '#0'), 1) = '7', {Party} & ' AND SONS TEXTILE PROCESSORS OF SURAT', {Party})",
                     "Wide": "IIf(Right(ToText({RowNo}, '#0'), 1) = '5', {Amount} * 1000000000, {Amount})"},
        "groups": [{"name": "Party", "field": "Party",
          "header": {"height": 6, "elements": [
            {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 40, "h": 5, "font": {"bold": true}}]},
          "footer": {"height": 6, "elements": [
            {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 0, "y": 0, "w": 40, "h": 5},
            {"type": "field", "expr": "Count()", "x": 40, "y": 0, "w": 20, "h": 5}]}}],
        "sections": {
          "pageHeader": {"height": 6, "elements": [
            {"type": "text", "text": "Particulars", "x": 0, "y": 0, "w": 40, "h": 5}]},
          "detail": [{"height": 5, "elements": [
            {"type": "field", "field": "RowNo", "x": 0, "y": 0, "w": 15, "h": 5},
            {"type": "field", "formula": "Name", "x": 15, "y": 0, "w": 40, "h": 5, "canGrow": true},
            {"type": "field", "formula": "Wide", "format": "#0.00", "x": 55, "y": 0, "w": 22, "h": 5, "align": "right"}]},
            {"height": 4, "visibleIf": "Right(ToText({RowNo}, '#0'), 1) = '3'", "elements": [
            {"type": "field", "expr": "'Note of line ' & ToText({RowNo}, '#0')", "x": 15, "y": 0, "w": 60, "h": 4,
             "font": {"size": 7, "italic": true}}]}],
          "reportFooter": {"height": 6, "elements": [
            {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 0, "y": 0, "w": 40, "h": 5}]},
          "pageFooter": {"height": 6, "elements": [
            {"type": "field", "expr": "'Page ' & PageNumber & ' of ' & TotalPages", "x": 0, "y": 0, "w": 40, "h": 5}]}}})json";
}

// A whole layout of rows handed as they are read lays out the same pages, figure for figure, on
// the layout's thread alone and with the rows read and their lines built on threads beside it:
// with and without a selection, and where the selection keeps whole parts of the rows out.
TEST_F(ReportLayout, ALayoutOnSeveralThreadsLaysOutThePagesOfOne)
{
    const Database db = LinesDatabase();
    for (const char* selection : { "", "{Amount} > 2", "{RowNo} < 100 or {RowNo} > 2500" }) {
        SCOPED_TRACE(selection);
        auto layOut = [&](int threads) {
            ReportDocument doc(ReportDefinition::Parse(ListingReport(), QStringLiteral("test")));
            doc.SetSelectionFormula(QString::fromLatin1(selection));
            auto pulled = std::make_shared<int>(0);
            doc.SetRowStream(CountedLines(db, pulled));
            LayoutInput in = doc.Input(db);
            in.Threads = threads;
            return EveryFigure(::ReportLayout::LayOut(in));
        };
        const std::string one = layOut(1);
        ASSERT_GT(QString::fromStdString(one).count(QStringLiteral("\npage ")), 10);
        // Texts set smaller and lines that wrap are among them.
        ASSERT_GT(QString::fromStdString(one).count(QStringLiteral("font DejaVu Sans")), 3);
        ASSERT_TRUE(QString::fromStdString(one).contains(QStringLiteral(" w1 ")));
        for (const int threads : { 2, 3, 8 }) {
            SCOPED_TRACE(threads);
            EXPECT_EQ(layOut(threads), one);
        }
    }
}

// A line that fails as it is built fails the layout on several threads as on one, with its words.
TEST_F(ReportLayout, ALineThatFailsFailsTheLayoutOnSeveralThreadsToo)
{
    const Database db = LinesDatabase();
    QByteArray json = ListingReport();
    json.replace("{Amount} * 1000000000", "IIf({RowNo} = 2225, {Amount} * 100000000000000000, {Amount})");
    for (const int threads : { 1, 4 }) {
        SCOPED_TRACE(threads);
        ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
        auto pulled = std::make_shared<int>(0);
        doc.SetRowStream(CountedLines(db, pulled));
        LayoutInput in = doc.Input(db);
        in.Threads = threads;
        try {
            ::ReportLayout::LayOut(in);
            ADD_FAILURE() << "laid out";
        } catch (const ReportError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

} // namespace

namespace {

// Each layout binds the parsed report for itself: another layout of the same report, here over
// rows whose columns stand in another order, bound while the first goes on (as a page laid out
// ahead is beside the rest), changes nothing of what the first prints, down to its sums.
TEST_F(ReportLayout, EachLayoutBindsTheReportForItself)
{
    const Database db = LinesDatabase();
    Database reordered = Database::OpenMemory();
    reordered.ExecScript(
        QStringLiteral("CREATE TABLE tbl_Lines (Amount MONEY, RowNo INTEGER, Party TEXT COLLATE NOCASE);"
                       "INSERT INTO tbl_Lines VALUES (5, 1, 'ZETA'), (7, 2, 'ZETA');"));
    const QByteArray json = LinesReport();
    ReportDocument read(ReportDefinition::Parse(json, QStringLiteral("test")));
    const QString expected = ::ReportLayout::LayOut(read.Input(db)).ToText();

    ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
    auto pulled = std::make_shared<int>(0);
    ReportRowStream stream = CountedLines(db, pulled);
    LayoutInput other;
    const auto open = stream.Open;
    // Half way through the rows, the other layout of the same parsed report binds it and runs.
    stream.Open = [&, open]() -> std::unique_ptr<ReportRowCursor> {
        class Interleaved : public ReportRowCursor {
        public:
            Interleaved(std::unique_ptr<ReportRowCursor> rows, std::function<void()> between)
                : rows_(std::move(rows))
                , between_(std::move(between))
            {
            }
            bool Next(std::vector<Value>& values) override
            {
                if (++read_ == 1500)
                    between_();
                return rows_->Next(values);
            }

        private:
            std::unique_ptr<ReportRowCursor> rows_;
            std::function<void()> between_;
            int read_ = 0;
        };
        return std::make_unique<Interleaved>(open(), [&] {
            const std::optional<::ReportLayout::FirstPage> page = ::ReportLayout::LayOutFirstPage(other);
            ASSERT_TRUE(page);
            EXPECT_TRUE(page->Pages.ToText().contains(QStringLiteral("ZETA")));
        });
    };
    doc.SetRowStream(stream);
    const LayoutInput in = doc.Input(db);
    other = in;
    other.Data = ReportDocument(in.Definition).Input(reordered).Data;
    EXPECT_EQ(::ReportLayout::LayOut(in).ToText().toStdString(), expected.toStdString());
    EXPECT_EQ(*pulled, 3000);
}

} // namespace

namespace {

// Lines whose names, dates and rates repeat in runs and then change in ways a comparison without
// regard to case or to trailing blanks would miss: "Mehta", "MEHTA", "Mehta ".
Database AlikeDatabase()
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_Alike (RowNo INTEGER, Party TEXT COLLATE NOCASE, Rate REAL, Day DATE);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO tbl_Alike SELECT i,"
        " CASE i % 6 WHEN 0 THEN 'Mehta' WHEN 1 THEN 'Mehta' WHEN 4 THEN 'Mehta ' ELSE 'MEHTA' END,"
        " CASE WHEN i % 5 = 0 THEN 0.125 ELSE 0.5 END,"
        " date('2026-04-01', '+' || (i / 7) || ' days') FROM n;"));
    return db;
}

ReportRowStream AlikeLines(const Database& db)
{
    class Cursor : public ReportRowCursor {
    public:
        explicit Cursor(const Database& db)
            : st_(db.Prepare(QStringLiteral("SELECT * FROM tbl_Alike ORDER BY RowNo")))
        {
        }
        bool Next(std::vector<Value>& values) override
        {
            if (!st_.Step())
                return false;
            values.clear();
            for (int i = 0; i < st_.ColumnCount(); ++i)
                values.push_back(st_.Column(i));
            return true;
        }

    private:
        Statement st_;
    };
    ReportRowStream stream;
    stream.Open = [db]() -> std::unique_ptr<ReportRowCursor> { return std::make_unique<Cursor>(db); };
    stream.Ascending = QStringList { QStringLiteral("RowNo") };
    return stream;
}

// The detail lines' texts, page by page: for each line its page and its items' texts left to right.
std::vector<std::pair<int, QStringList>> DetailLines(const ReportPages& pages)
{
    std::vector<std::pair<int, QStringList>> lines;
    for (int p = 0; p < pages.PageCount(); ++p)
        for (const PageBand& band : pages.Page(p).Bands) {
            if (band.Label != QStringLiteral("detail"))
                continue;
            std::vector<PageItem> items = band.Items;
            std::sort(items.begin(), items.end(),
                [](const PageItem& a, const PageItem& b) { return a.Rect.left() < b.Rect.left(); });
            QStringList texts;
            for (const PageItem& i : items)
                texts << i.Text;
            lines.emplace_back(p, texts);
        }
    return lines;
}

// A field that reads only its record's columns is worked out again whenever a value it reads
// changes, however slightly (a name's letter case, a trailing blank, a rate's third place, the
// date a formula reads beside the name): each line shows its own record's text, on the layout's
// thread alone and with the lines built on threads beside it. Each field stands beside its twin,
// which reads the record's number too and so is worked out on every line; a field that reads the
// page shows the page it stands on.
TEST_F(ReportLayout, AFieldOfTheRecordShowsEachRecordsOwnText)
{
    const Database db = AlikeDatabase();
    const QByteArray fields = R"json(
            {"type": "field", "field": "Party", "x": 0, "y": 0, "w": 30, "h": 5},
            {"type": "field", "formula": "Label", "x": 30, "y": 0, "w": 60, "h": 5},
            {"type": "field", "field": "Rate", "format": "#0.00", "x": 90, "y": 0, "w": 20, "h": 5})json";
    const QByteArray twins = R"json(,
            {"type": "field", "expr": "{Party} & Left(ToText(RecordNumber, '#0'), 0)", "x": 110, "y": 0, "w": 30, "h": 5},
            {"type": "field", "expr": "{@Label} & Left(ToText(RecordNumber, '#0'), 0)", "x": 140, "y": 0, "w": 30, "h": 5, "canGrow": true},
            {"type": "field", "expr": "ToText({Rate} + 0 * RecordNumber, '#0.00')", "x": 170, "y": 0, "w": 10, "h": 5},
            {"type": "field", "expr": "'p' & ToText(PageNumber, '#0')", "x": 180, "y": 0, "w": 10, "h": 5})json";
    auto report = [&](const QByteArray& elements) -> QByteArray {
        return QByteArray(R"json({"format": "takabooks-report/1", "data": {"source": "tbl_Alike", "sort": ["+{RowNo}"]},
        "computed": {"Label": "'[' & {Party} & '] ' & ToText({Day}, 'shortdate')"},
        "sections": {"detail": [{"height": 5, "elements": [)json")
            + elements + "]}]}}";
    };
    auto layOut = [&](const QByteArray& json, int threads) {
        ReportDocument doc(ReportDefinition::Parse(json, QStringLiteral("test")));
        doc.SetRowStream(AlikeLines(db));
        LayoutInput in = doc.Input(db);
        in.Threads = threads;
        return DetailLines(::ReportLayout::LayOut(in));
    };
    const std::vector<std::pair<int, QStringList>> checked = layOut(report(fields + twins), 1);
    ASSERT_EQ(checked.size(), 400u);
    ASSERT_GT(checked.back().first, 1) << "the lines fill several pages";
    for (const auto& [page, texts] : checked) {
        ASSERT_EQ(texts.size(), 7);
        EXPECT_EQ(texts.mid(0, 3), texts.mid(3, 3));
        EXPECT_EQ(texts[6], QStringLiteral("p%1").arg(page + 1));
    }
    // The three spellings and both rates are among the lines.
    QSet<QString> parties, rates;
    for (const auto& line : checked) {
        parties << line.second[0];
        rates << line.second[2];
    }
    EXPECT_EQ(parties,
        (QSet<QString> { QStringLiteral("Mehta"), QStringLiteral("MEHTA"), QStringLiteral("Mehta ") }));
    EXPECT_EQ(rates, (QSet<QString> { QStringLiteral("0.13"), QStringLiteral("0.50") }));
    // The fields alone are built ahead of the layout on threads of their own where there are some.
    for (const int threads : { 1, 4 }) {
        SCOPED_TRACE(threads);
        const std::vector<std::pair<int, QStringList>> alone = layOut(report(fields), threads);
        ASSERT_EQ(alone.size(), checked.size());
        for (size_t i = 0; i < alone.size(); ++i)
            EXPECT_EQ(alone[i].second, checked[i].second.mid(0, 3)) << "line " << i + 1;
    }
}

} // namespace

namespace {

// A program held to some of the machine's cores (taskset, a container's share) lays its reports
// out on those: the threads a whole layout may take are counted from the cores the thread that
// starts it may run on, not from the machine's.
TEST(ReportLayoutCores, ALayoutCountsTheCoresItMayRunOn)
{
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(::ReportLayout::CoresToRunOn(), CPU_COUNT(&allowed));
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    int counted = 0;
    // On a thread of its own, so that the test's own thread keeps every core.
    std::thread held([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof(one), &one) == 0)
            counted = ::ReportLayout::CoresToRunOn();
    });
    held.join();
    EXPECT_EQ(counted, 1);
#else
    EXPECT_GE(::ReportLayout::CoresToRunOn(), 1);
#endif
}

} // namespace
