/*
 * Exercises the fixed-column text printout of sale and purchase books at three levels: the field
 * and column helpers, the page layout built from rows in memory, and the full print that reads
 * tbl_TempSalePurBook, asks the user about losses, writes a file into the company folder and
 * starts the viewer. The fixture points TAKABOOKS_INSTALL at a temporary folder and replaces the
 * launcher with one that records each start, so no real viewer runs. A test that prints in full
 * adds its rows, puts the viewer file in place and queues the dialog answer before it calls
 * GetDosPrint.
 */
#include "common/PlainTextPrintout.h"
#include "TestFolders.h"

#include "TestFixtures.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads the same as an empty one, so a test that compares contents
// must first know that the expected side is not empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString DataFile(const QString& name)
{
    return TestDataFolder() + QStringLiteral("/common/") + name;
}

// The page (from 1) on which a text first appears: one more than the form feeds before it.
int PageOf(const QByteArray& text, const QByteArray& what)
{
    // Counts whole page breaks, form feed and line end together, so the first page is 1. A text
    // that does not appear gives 0, which no real page has. With two breaks before the match the
    // result is 3.
    const qsizetype at = text.indexOf(what);
    return at < 0 ? 0 : int(text.left(at).count("\x0c\r\n")) + 1;
}

// Runs on the company that CompanyTest opens and adds a private install folder and a recording
// launcher. Both replace state of the whole process, so TearDown has to put them back for the
// tests that follow.
class PlainTextPrintoutTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The old value and the flag are read before the ASSERT below: TearDown runs even when
        // SetUp stops there, and it restores from these two.
        oldInstall_ = qgetenv("TAKABOOKS_INSTALL");
        // qgetenv gives an empty array both for an unset variable and for an empty one; the flag
        // keeps the two apart, so that TearDown restores exactly what was there.
        hadInstall_ = qEnvironmentVariableIsSet("TAKABOOKS_INSTALL");
        ASSERT_TRUE(install_.isValid());
        qputenv("TAKABOOKS_INSTALL", install_.path().toLocal8Bit());
        PlainTextPrintout::SetLauncher(
            [this](const QString& program, const QStringList& args, const QString& folder) {
                // Records the start and reports success, so the code under test goes on as if the
                // viewer had opened.
                started.push_back({ program, args, folder });
                return true;
            });
    }
    void TearDown() override
    {
        // The launcher holds this fixture's pointer, so it must be gone before the fixture is
        // destroyed.
        PlainTextPrintout::SetLauncher(nullptr);
        if (hadInstall_)
            qputenv("TAKABOOKS_INSTALL", oldInstall_);
        else
            qunsetenv("TAKABOOKS_INSTALL");
        CompanyTest::TearDown();
    }

    // An empty file is enough, since it is never run: the launcher only records. A test that
    // leaves this call out gets the missing viewer message instead.
    void PutViewer()
    {
        QFile f(install_.filePath(QStringLiteral("Browse")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // A line of the book; the bill amounts only on a bill's first line, as the fill writes them.
    void AddLine(const QString& book, const QString& bill, const QDate& date, const QString& party,
        const QString& item, int pieces, double qty, double rate,
        std::optional<std::pair<Money, Money>> amounts = std::nullopt)
    {
        // Without amounts the two columns are left out of the INSERT altogether, so the database
        // gives them their default value rather than a zero written here.
        if (amounts)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_TempSalePurBook (BVNo, Date, BookName, AccName, "
                               "Item, Pieces, Qty, Rate, SaleAmt, PartyAmt) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                bill, date, book, party, item, pieces, qty, rate, amounts->first, amounts->second);
        else
            Db().Execute(QStringLiteral("INSERT INTO tbl_TempSalePurBook (BVNo, Date, BookName, AccName, "
                                        "Item, Pieces, Qty, Rate) VALUES (?,?,?,?,?,?,?,?)"),
                bill, date, book, party, item, pieces, qty, rate);
    }

    struct Start {
        QString Program;
        QStringList Arguments;
        QString Folder;
    };
    // One entry for each launch, in order. Empty means that the viewer was not opened.
    std::vector<Start> started;

private:
    // Removes its folder when the fixture is destroyed, along with a Browse file put there.
    QTemporaryDir install_;
    QByteArray oldInstall_;
    bool hadInstall_ = false;
};

// The parsed result is dereferenced without a check, so the text must be a valid amount.
Money Rs(const char* text)
{
    return *Money::FromText(QString::fromLatin1(text));
}

TEST_F(PlainTextPrintoutTest, BookMatchesTheHandMadeFileAndOpensInTheViewer)
{
    const QString job = QStringLiteral("JOB WORK SALES"), printing = QStringLiteral("PRINTING JOB SALES");
    AddLine(job, QStringLiteral("101"), QDate(2026, 4, 5), QStringLiteral("ALPHA TEXTILES"),
        QStringLiteral("Cotton Dyeing"), 10, 250.5, 12.25, std::pair { Rs("3000"), Rs("3150") });
    // This line and the next belong to the bill above and carry no amounts. They bring in an item
    // name longer than the others and a quantity and rate with three decimal places.
    AddLine(job, QStringLiteral("101"), QDate(2026, 4, 5), QStringLiteral("ALPHA TEXTILES"),
        QStringLiteral("Polyester Printing With A Very Long Description"), 5, 120, 8.5);
    AddLine(job, QStringLiteral("101"), QDate(2026, 4, 5), QStringLiteral("ALPHA TEXTILES"),
        QStringLiteral("Finishing"), 0, 0.125, 2.675);
    // A long bill number, and a party amount of 15 characters for a field of 12. The sale amount,
    // 1234567.50, still fits.
    AddLine(job, QStringLiteral("BILL-0000000102-A"), QDate(2026, 5, 20), QStringLiteral("BETA FABRICS"),
        QStringLiteral("Bleaching"), 2, 1234567.5, 1, std::pair { Rs("1234567.5"), Rs("123456789012.34") });
    // One bill of 29 lines at 10 x 5 = 50 each, so the 1450 on its first line is the sum of them
    // all. With the other book before it, the text is long enough to need a page break.
    for (int i = 1; i <= 29; ++i)
        AddLine(printing, QStringLiteral("103"), QDate(2026, 6, 1), QStringLiteral("GAMMA MILLS"),
            QStringLiteral("Design %1").arg(i, 2, 10, QChar(u'0')), 1, 10, 5,
            i == 1 ? std::optional { std::pair { Rs("1450"), Rs("1522.5") } } : std::nullopt);
    AddLine(printing, QStringLiteral("104"), QDate(2026, 6, 2), QStringLiteral("DELTA PROCESSORS"),
        QStringLiteral("Washing"), 3, 30, 4, std::pair { Rs("120"), Rs("126") });
    PutViewer();

    // The party amount of 123456789012.34 and its totals are too wide for their places: the user
    // is asked first, and they print as marks, not as 123456789012.
    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(PlainTextPrintout::GetDosPrint(State().CompanyConnection, State().Company.CompanyFolderName,
        State().CompanyName, QStringLiteral("Sale Book Reports"), QDate(2026, 4, 1), QDate(2027, 3, 31)));

    const QString folder = Paths::CompanyFolder(QString::fromLatin1(Folder));
    const QByteArray expected = ReadFile(DataFile(QStringLiteral("SalePurBook.txt")));
    // ReadFile gives nothing for a missing data file; without this check a missing expectation
    // would equal a missing printout and the test would pass.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadFile(folder + u'/' + PlainTextPrintout::FileName()), expected);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, PlainTextPrintout::ViewerPath());
    EXPECT_EQ(started[0].Arguments, QStringList { PlainTextPrintout::FileName() });
    // Canonical paths resolve symbolic links and relative parts, so two spellings of the same
    // folder compare equal.
    EXPECT_EQ(QFileInfo(started[0].Folder).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
    ASSERT_EQ(dialogs->Texts().size(), 1);
    // Three figures are too wide: the party amount itself, the sub total of its book and the grand
    // total. The other book's party total, 1522.50 + 126.00 = 1648.50, fits.
    EXPECT_EQ(dialogs->Texts()[0].count(QStringLiteral("comes out as \"#\" marks")), 3);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
}

TEST_F(PlainTextPrintoutTest, NewBillsAndTotalsMoveToAFreshPageWhenTooFewLinesAreLeft)
{
    // Page header 8 lines, book heading 3, first bill 5: the first bill's k lines end at 15 + k.
    struct Case {
        int firstBillLines;
        int secondBill; // 0: one bill only
        // The page expected for each text, counted from 1 as PageOf does. partyPage is 0 where
        // there is no second bill and is not checked then.
        int lastLinePage, partyPage, subTotalsPage, grandTotalsPage;
    } cases[] = {
        { 39, 1, 1, 1, 2, 2 }, // the second bill begins at 54: its five lines fill page 1
        { 40, 1, 1, 2, 2, 2 }, // at 55 it starts page 2
        { 41, 0, 1, 0, 1, 2 }, // totals after 56 lines fit; the grand totals then need a new page
        { 42, 0, 1, 0, 2, 2 }, // after 57 they go to page 2
        { 44, 0, 1, 0, 2, 2 }, // the 44th line is the 59th counted one
        { 45, 0, 2, 0, 2, 2 }, // the 45th, the 60th, opens page 2
    };
    for (const Case& c : cases) {
        std::vector<SalePurBookLine> rows;
        // Only the first line carries an amount, as in AddLine, so the totals stay at 10 however
        // many lines the bill has.
        for (int i = 0; i < c.firstBillLines; ++i)
            rows.push_back({ QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("BOOK"),
                QStringLiteral("FIRST PARTY"), QStringLiteral("Line %1").arg(i + 1), 1, 1, 1,
                i == 0 ? Rs("10") : Money(), {} });
        for (int i = 0; i < c.secondBill; ++i)
            rows.push_back({ QStringLiteral("2"), QDate(2026, 4, 2), QStringLiteral("BOOK"),
                QStringLiteral("SECOND PARTY"), QStringLiteral("Other"), 1, 1, 1, Rs("5"), {} });
        const QByteArray text = PlainTextPrintout::SalePurBookText(
            rows, { QStringLiteral("TEST COMPANY"), QStringLiteral("Sale Book Reports"), {}, {}, {} });
        const auto k = c.firstBillLines;
        // The space after the number makes it match as a whole and not as the start of a longer
        // one.
        EXPECT_EQ(PageOf(text, "Line " + QByteArray::number(k) + ' '), c.lastLinePage) << k;
        if (c.secondBill) {
            EXPECT_EQ(PageOf(text, "SECOND PARTY"), c.partyPage) << k;
        }
        EXPECT_EQ(PageOf(text, "Sub Totals : "), c.subTotalsPage) << k;
        EXPECT_EQ(PageOf(text, "Grand Totals : "), c.grandTotalsPage) << k;

        // Every page opens with the header and every page but the last closes with the rule;
        // no page holds more than 59 lines before it.
        const QList<QByteArray> pages = text.split('\x0c');
        // Splitting at the form feed leaves the rest of its line, a bare line end, at the start of
        // each later page. It is cut off below, so that it does not count as a line of the page.
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QByteArray page = pages[p];
            if (p > 0) {
                ASSERT_TRUE(page.startsWith("\r\n\x12\r\n")) << k;
                page = page.mid(2);
            }
            EXPECT_TRUE(
                page.contains(QByteArray("Page No. : " + QByteArray::number(p + 1).rightJustified(5, '0'))))
                << k;
            const QList<QByteArray> lines = page.split('\n');
            if (p + 1 < pages.size()) {
                // The rule's own line end leaves an empty last element after the split, so the
                // rule is at size - 2, and that index is also the number of lines before it. A
                // page of 59 lines and the rule splits into 61 elements, and 61 - 2 = 59.
                EXPECT_EQ(lines[lines.size() - 2], QByteArray(135, '-') + '\r') << k;
                EXPECT_LE(lines.size() - 2, 59) << k;
            }
        }
    }
}

// Bills are told apart by more than their number: a new party under the same number must open a
// new bill with its own heading. Compared by number alone, the second party and its date would be
// missing from the book.
TEST_F(PlainTextPrintoutTest, TwoPartiesBillsOfOneNumberAreTwoBills)
{
    const std::vector<SalePurBookLine> rows = {
        { QStringLiteral("101"), QDate(2026, 4, 1), QStringLiteral("PURCHASE"), QStringLiteral("ALPHA MILLS"),
            QStringLiteral("GREY"), 1, 10, 5, Rs("50"), Rs("50") },
        { QStringLiteral("101"), QDate(2026, 4, 2), QStringLiteral("PURCHASE"), QStringLiteral("BETA MILLS"),
            QStringLiteral("WHITE"), 1, 20, 5, Rs("100"), Rs("100") },
    };
    const QByteArray text = PlainTextPrintout::SalePurBookText(
        rows, { QStringLiteral("TEST COMPANY"), QStringLiteral("Purchase Book Reports"), {}, {}, {} });
    EXPECT_TRUE(text.contains("BETA MILLS"));
    EXPECT_TRUE(text.contains("02-04-26"));
    // Once for each bill. No amount, date or page number in this text contains 101, so a plain
    // count is enough.
    EXPECT_EQ(text.count("101"), 2);
}

TEST_F(PlainTextPrintoutTest, ColumnsCentringNumberFieldsAndPageNumbers)
{
    // The column is (width - length) / 2, and a half goes to the even neighbour: (79 - 19) / 2 =
    // 30 exactly, 29.5 goes up to 30, but 28.5 goes down to 28 and 60.5 to 60. Plain rounding up
    // would move the last two by one column.
    EXPECT_EQ(PlainTextPrintout::CentredColumn(79, 19), 30);
    EXPECT_EQ(PlainTextPrintout::CentredColumn(79, 20), 30); // 29.5
    EXPECT_EQ(PlainTextPrintout::CentredColumn(79, 22), 28); // 28.5
    EXPECT_EQ(PlainTextPrintout::CentredColumn(135, 14), 60); // 60.5

    EXPECT_EQ(PlainTextPrintout::NumberField(1234.5), QStringLiteral("     1234.50"));
    // A rate prints the third place it keeps.
    EXPECT_EQ(PlainTextPrintout::RateField(0.875), QStringLiteral("       0.875"));
    // The third place is printed only when it says something; otherwise a rate keeps two places
    // like an amount.
    EXPECT_EQ(PlainTextPrintout::RateField(12.5), QStringLiteral("       12.50"));
    EXPECT_EQ(PlainTextPrintout::NumberField(1234567.5), QStringLiteral("  1234567.50"));
    EXPECT_EQ(PlainTextPrintout::NumberField(Rs("123456789012.34")),
        QString(12, QChar(PlainTextPrintout::WideFigureMark)));
    // -0.125 is exact in binary, so this is a true tie: it rounds away from zero to -0.13, where
    // rounding to even, as CentredColumn does, would give -0.12.
    EXPECT_EQ(PlainTextPrintout::NumberField(-0.125), QStringLiteral("       -0.13"));

    QString line = QStringLiteral("abcdef");
    // Columns count from 1 and from the last line end in the string. A column already passed is
    // reached on a new line, so nothing written earlier is overwritten.
    PlainTextPrintout::AtColumn(line, 3, QStringLiteral("x")); // already past column 3
    EXPECT_EQ(line, QStringLiteral("abcdef\r\n  x"));
    // The current line is "  x", three characters long, so column 4 is the next free place and
    // needs neither padding nor a new line.
    PlainTextPrintout::AtColumn(line, 4, QStringLiteral("y")); // reached exactly
    EXPECT_EQ(line, QStringLiteral("abcdef\r\n  xy"));
    QString start;
    // Column 0 on an empty line acts as its start: no line break and no padding.
    PlainTextPrintout::AtColumn(start, 0, QStringLiteral("z"));
    EXPECT_EQ(start, QStringLiteral("z"));

    // A 20-character name sits at column 30 behind the double-width byte; page 12 reads 00012.
    PlainTextPrintout p({ QStringLiteral("ABCDEFGHIJ KLMNOPQRS"), {}, QDate(2026, 4, 1), QDate(2026, 4, 30),
        QStringLiteral("titles") });
    p.GetDosPrintPageHeader();
    EXPECT_EQ(p.LineCount(), 7); // no title line
    // Starts on page 1, so eleven breaks lead to page 12.
    for (int i = 0; i < 11; ++i)
        p.ForcePageBreak();
    EXPECT_EQ(p.PageNo(), 12);
    EXPECT_EQ(p.LineCount(), 8); // the header and the unwritten line of the break
    const QList<QByteArray> lines = p.Bytes().split('\n');
    // The control byte takes column 1 and the 28 spaces columns 2 to 29, which puts the name at
    // column 30, the value CentredColumn gives for 20 characters.
    EXPECT_EQ(lines[1], "\x0e" + QByteArray(28, ' ') + "ABCDEFGHIJ KLMNOPQRS\r");
    // The period takes 29 characters, the gap 34 and the page number 16, together 79: the page
    // number ends at the right edge of the width the name is centred in.
    EXPECT_EQ(lines[3], "From 01/04/2026 to 30/04/2026" + QByteArray(34, ' ') + "Page No. : 00001\r");
    const QByteArray rule(135, '-');
    EXPECT_TRUE(
        p.Bytes().endsWith(QByteArray("Page No. : 00012\r\n\x0f" + rule + "\r\ntitles\r\n" + rule + "\r\n")));
}

TEST_F(PlainTextPrintoutTest, BarePagesEndWithTheFormFeedAlone)
{
    PlainTextPrintout p(
        { QStringLiteral("NAME"), QStringLiteral("Title"), {}, {}, {} }, PlainTextPrintout::PageForm::Bare);
    // The 59 lines of a page hold 1 to 59, and the 60th opens page 2 as its only counted line. A
    // bare page has no header, so nothing but the form feed line stands between them.
    for (int i = 1; i <= 60; ++i)
        p.PrintLine(QString::number(i));
    EXPECT_EQ(p.PageNo(), 2);
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_TRUE(p.Bytes().endsWith("58\r\n59\r\n\x0c\r\n60\r\n"));
    EXPECT_FALSE(p.Bytes().contains("NAME"));
    // "1234.50" is seven characters, one too many for this field, so the trailing zero goes. The
    // value stays the same.
    EXPECT_EQ(PlainTextPrintout::NumberField(1234.5, 6), QStringLiteral("1234.5"));
    EXPECT_EQ(PlainTextPrintout::NumberField(4.0, 6), QStringLiteral("  4.00"));
}

// A figure too wide for its field is never cut into another figure: 1234567890123.45 printed as
// 123456789012 and a quantity total of 1234567991.25 as 1234567991.2. It keeps its value in a
// shorter form where one fits, and is marked otherwise.
TEST_F(PlainTextPrintoutTest, AFigureTooWideIsMarkedNeverCut)
{
    // A figure that does not fit may lose only trailing zeros, and the point with them. If the
    // shorter form is still too wide, the whole field is filled with marks, as wide as the field,
    // so the columns after it keep their place.
    const QString marks12(12, QChar(PlainTextPrintout::WideFigureMark));
    const struct {
        const char* figure;
        int width;
        QString field;
    } cases[] = {
        { "1234567890123.45", 12, marks12 },
        { "1234567991.25", 12, marks12 },
        { "123456789012.00", 12, QStringLiteral("123456789012") }, // the same figure, shorter
        { "12345678901.50", 12, marks12 }, // 12345678901.5 is still wider
        { "1234.50", 6, QStringLiteral("1234.5") },
        { "123456.00", 6, QStringLiteral("123456") },
        { "1234.56", 6, QString(6, QChar(PlainTextPrintout::WideFigureMark)) },
        { "-0.13", 12, QStringLiteral("       -0.13") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainTextPrintout::FigureField(QString::fromLatin1(c.figure), c.width), c.field)
            << c.figure;

    PlainTextPrintout p({}, PlainTextPrintout::PageForm::Bare);
    QString l = QStringLiteral("Totals :");
    PlainTextPrintout::AtColumn(l, 20, PlainTextPrintout::NumberField(Rs("1234567890123.45")));
    PlainTextPrintout::AtColumn(l, 33, PlainTextPrintout::NumberField(Rs("5.00")));
    p.PrintLine(l);
    // "Totals :" is 8 characters and 11 spaces bring it to 19, so the marks fill columns 20 to 31.
    // Column 32 is the gap, and the next field starts at 33 with the 8 spaces that pad 5.00 to 12.
    EXPECT_EQ(
        p.Bytes(), QByteArray("Totals :" + QByteArray(11, ' ') + QByteArray(12, '#') + "         5.00\r\n"));
    // PrintLine notes the loss while the page is being built, which is how it can be told to the
    // user before anything is written.
    ASSERT_EQ(p.Shortfalls().size(), 1u);
    EXPECT_EQ(p.Shortfalls()[0].Why, PlainTextPrintout::Shortfall::Kind::WideFigure);
    // The noted text has its runs of spaces drawn together, so that it reads as a sentence in the
    // question and not as a print line.
    EXPECT_EQ(p.Shortfalls()[0].Text, QStringLiteral("Totals : ############ 5.00"));
}

// A name in a script the printer's single bytes cannot hold prints "?" in the file and in the
// viewer, as before, but never without a word: the user is asked first, told the lines, and No
// writes nothing and opens nothing.
TEST_F(PlainTextPrintoutTest, TextThePrinterCannotCarryIsToldBeforePrinting)
{
    const QString gujarati = QStringLiteral("\u0AB0\u0ABE\u0AAE \u0AAD\u0ABE\u0A88");
    AddLine(QStringLiteral("BOOK"), QStringLiteral("1"), QDate(2026, 4, 1), gujarati, QStringLiteral("Item"),
        1, 1, 1, std::pair { Rs("1"), Rs("1") });
    // One name that Latin-1 can carry and one item with a character outside it. That character
    // takes two UTF-16 units in a QString, yet must print as a single mark.
    AddLine(QStringLiteral("BOOK"), QStringLiteral("2"), QDate(2026, 4, 2), QStringLiteral("CAF\u00C9 MILLS"),
        QStringLiteral("Item \U0001F600"), 1, 1, 1, std::pair { Rs("2"), Rs("2") });
    PutViewer();
    const QString folder = Paths::CompanyFolder(QString::fromLatin1(Folder));
    const QString file = folder + u'/' + PlainTextPrintout::FileName();
    // Run twice on the same rows, so that only the answer differs between the refused and the
    // accepted print.
    auto print = [&] {
        return PlainTextPrintout::GetDosPrint(State().CompanyConnection, State().Company.CompanyFolderName,
            State().CompanyName, QStringLiteral("Sale Book Reports"), QDate(2026, 4, 1), QDate(2026, 4, 30));
    };

    dialogs->Answer(MsgResult::No);
    EXPECT_FALSE(print());
    ASSERT_EQ(dialogs->Texts().size(), 1);
    const QString question = dialogs->Texts()[0];
    EXPECT_TRUE(question.contains(QStringLiteral("Page 1: ") + gujarati + u'\n')) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Item \U0001F600"))) << question.toStdString();
    // Two texts are lost, the first bill's party and the second bill's item, and each is told with
    // its own reason.
    EXPECT_EQ(question.count(QStringLiteral("come out as \"?\"")), 2) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("CAF"))); // Latin-1 is carried as it is
    EXPECT_TRUE(question.endsWith(QStringLiteral("Print Anyway?")));
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    // The question comes before the file is written, so No leaves neither a file nor a started
    // viewer.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(started.empty());

    dialogs->Answer(MsgResult::Yes);
    EXPECT_TRUE(print());
    const QByteArray written = ReadFile(file);
    EXPECT_TRUE(written.contains("\r\n??? ???\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("Item ? ")); // one mark for one character
    EXPECT_TRUE(written.contains("CAF\xC9 MILLS"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(PlainTextPrintoutTest, MissingViewerIsToldAndTheFileStays)
{
    AddLine(QStringLiteral("BOOK"), QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("PARTY"),
        QStringLiteral("Item"), 1, 1, 1, std::pair { Rs("1"), Rs("1") });

    // No viewer was put in place. The result is false although the book was written: it tells
    // whether the printout was shown, not whether the file exists.
    EXPECT_FALSE(PlainTextPrintout::GetDosPrint(State().CompanyConnection, State().Company.CompanyFolderName,
        State().CompanyName, QStringLiteral("Purchase Book Reports"), QDate(2026, 4, 1), QDate(2026, 4, 30)));
    ASSERT_EQ(
        dialogs->Texts(), QStringList { QStringLiteral("(Browse.com) which is required is not present...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_TRUE(started.empty());
    const QByteArray written
        = ReadFile(Paths::CompanyFolder(QString::fromLatin1(Folder)) + u'/' + PlainTextPrintout::FileName());
    EXPECT_TRUE(written.contains("Purchase Book Reports\r\n"));
}

// Workstations share the company folder: each program writes and removes only its own books
// (and those left by programs of this machine that have ended); the viewer gets the bare name.
TEST_F(PlainTextPrintoutTest, EachWorkstationWritesItsOwnFile)
{
    PutViewer();
    const QString folder = Paths::CompanyFolder(QString::fromLatin1(Folder));
    const QString own = PresenceMarker::OwnName();
    const QString host = own.left(own.indexOf(u'-'));
    // Carries this process's own number under another machine's name: the number alone must not be
    // enough to take the file for one's own.
    const QString otherMachine
        = QStringLiteral("othermachine-%1-1.TXT").arg(QCoreApplication::applicationPid());
    // This machine's name with a process number far above those Linux gives out, so it stands for
    // a program that has ended.
    const QString endedHere = host + QStringLiteral("-999999999-1.TXT");
    const QString ownEarlier = own + QStringLiteral("-2.TXT");
    // Does not follow the naming of the books, so the clean-up must leave it alone in spite of its
    // extension.
    const QString notOurs = QStringLiteral("NOTES.TXT");
    for (const QString& name : { otherMachine, endedHere, ownEarlier, notOurs }) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another book");
    }

    ASSERT_TRUE(PlainTextPrintout::WriteAndShow(State().Company.CompanyFolderName, "first\r\n"));
    // The second book is the one that must remain under the current name, and its start must name
    // that file.
    ASSERT_TRUE(PlainTextPrintout::WriteAndShow(State().Company.CompanyFolderName, "second\r\n"));

    const QString name = PlainTextPrintout::FileName();
    EXPECT_TRUE(name.startsWith(own + u'-'));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".TXT")));
    EXPECT_EQ(ReadFile(folder + u'/' + name), QByteArray("second\r\n"));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].Arguments, QStringList { name });
    EXPECT_EQ(ReadFile(folder + u'/' + otherMachine), QByteArray("another book"));
    EXPECT_EQ(ReadFile(folder + u'/' + notOurs), QByteArray("another book"));
    EXPECT_FALSE(QFileInfo::exists(folder + u'/' + endedHere));
    EXPECT_FALSE(QFileInfo::exists(folder + u'/' + ownEarlier));
}

TEST_F(PlainTextPrintoutTest, NoRowsWritesNothing)
{
    // The viewer is there, so the refusal below can come only from the missing rows.
    PutViewer();
    EXPECT_FALSE(PlainTextPrintout::GetDosPrint(State().CompanyConnection, State().Company.CompanyFolderName,
        State().CompanyName, QStringLiteral("Sale Book Reports"), QDate(2026, 4, 1), QDate(2026, 4, 30)));
    ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("No Records Found...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_FALSE(QFileInfo::exists(
        Paths::CompanyFolder(QString::fromLatin1(Folder)) + u'/' + PlainTextPrintout::FileName()));
    EXPECT_TRUE(started.empty());
}

} // namespace
