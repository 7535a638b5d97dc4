/*
 * Exports small grids to workbooks through the scripted save dialog and reads the files back cell
 * by cell. The fixture puts its own function in place of the spreadsheet opener; it records the
 * path and answers with a flag, so a test decides whether opening succeeds. The tests cover where
 * headings and grid rows land, which texts become numbers or dates, which file is proposed and
 * replaced, and what the user is told when opening or writing fails.
 */
#include "common/ExportGridToExcel.h"

#include "TestFixtures.h"
#include "WorkbookCells.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/IniFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFile>
#include <map>

namespace {

class ExportGridToExcelTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        State().CompanyName = QStringLiteral("TEST COMPANY");
        // The function captures the fixture, so it must not outlive it; TearDown takes it out
        // again.
        SetSpreadsheetOpener([this](const QString& path) {
            opened.append(path);
            return opens;
        });
    }
    void TearDown() override
    {
        // Taken out first, since the function points into a fixture about to be destroyed.
        SetSpreadsheetOpener(nullptr);
        for (const QString& path : written)
            QFile::remove(path);
        ProgramFolderTest::TearDown();
    }
    // The export, its file chosen in the save dialog as `file` (in the test's folder).
    QString Export(const FlexGrid& grid, const QString& title, const QString& subTitle,
        const QString& file = QStringLiteral("export.xlsx"))
    {
        // Queued before the export, because the dialog asks for its file while ExportGridToExcel
        // is running.
        dialogs->AnswerFile(TempPath(file));
        const QString path = ExportGridToExcel(grid, State().CompanyName, title, subTitle);
        // An empty path means that no workbook was written, so there is nothing to remove later.
        if (!path.isEmpty())
            written.append(path);
        return path;
    }

    // What the replaced opener answers; false stands for a machine where nothing opens the
    // workbook.
    bool opens = true;
    QStringList opened, written;
};

TEST_F(ExportGridToExcelTest, EveryColumnBeyondZWithHeadingsAndABoldBorderedTitleRow)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(30);
    // Starts at 1 to keep the grid's first column empty. Title and sub-title can then share sheet
    // rows 2 and 3 with the grid: grid row r lands on sheet row r + 2, and column c on the letter
    // numbered c + 1, so 25 is Z, 26 is AA and 29 is AD.
    for (int c = 1; c < 30; ++c) {
        grid.SetTextMatrix(0, c, QStringLiteral("Col %1").arg(c));
        grid.SetTextMatrix(1, c, QStringLiteral("%1.50").arg(c));
        grid.SetTextMatrix(2, c, QStringLiteral("r2c%1").arg(c));
    }
    // Replaces the "1.50" set in the loop by a text of digits that would lose its zeros as a
    // number.
    grid.SetTextMatrix(1, 1, QStringLiteral("007"));
    grid.SetTextMatrix(2, 2, QStringLiteral("A rather long description of a ledger row"));

    const QString path
        = Export(grid, QStringLiteral("Editing Entry"), QStringLiteral("From 01/04/2026 to 30/04/2026"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(opened, QStringList { path });
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    const Workbook wb = Workbook::Read(path);
    EXPECT_EQ(wb.At("A1").Text, QStringLiteral("TEST COMPANY"));
    EXPECT_TRUE(wb.At("A1").Bold);
    EXPECT_EQ(wb.At("A1").Font, QStringLiteral("Tahoma"));
    EXPECT_EQ(wb.At("A2").Text, QStringLiteral("Editing Entry"));
    EXPECT_TRUE(wb.At("A2").Bold);
    EXPECT_EQ(wb.At("A3").Text, QStringLiteral("From 01/04/2026 to 30/04/2026"));
    EXPECT_TRUE(wb.At("A3").Bold);
    EXPECT_FALSE(wb.At("A3").Bordered);

    // The grid's title row on sheet row 2, bold with borders; its data below, unbordered.
    for (const char* ref : { "B2", "Z2", "AA2", "AD2" }) {
        EXPECT_TRUE(wb.At(ref).Bold) << ref;
        EXPECT_TRUE(wb.At(ref).Bordered) << ref;
    }
    EXPECT_EQ(wb.At("B2").Text, QStringLiteral("Col 1"));
    EXPECT_EQ(wb.At("Z2").Text, QStringLiteral("Col 25"));
    EXPECT_EQ(wb.At("AA2").Text, QStringLiteral("Col 26"));
    EXPECT_EQ(wb.At("AD2").Text, QStringLiteral("Col 29"));
    // Set as "29.50": the trailing zero goes because the cell holds a number and not the text.
    EXPECT_EQ(wb.At("AD3").Text, QStringLiteral("29.5"));
    EXPECT_TRUE(wb.At("AD3").Number);
    EXPECT_EQ(wb.At("AD4").Text, QStringLiteral("r2c29"));
    EXPECT_FALSE(wb.At("AD4").Bold);
    EXPECT_FALSE(wb.At("AD4").Bordered);
    EXPECT_EQ(wb.At("B3").Text, QStringLiteral("007")); // leading zeros stay text
    EXPECT_FALSE(wb.At("B3").Number);
    // AE would be the 31st column; the grid has 30, so nothing may be written past AD.
    EXPECT_EQ(wb.Cells.count(QStringLiteral("AE2")), 0u);

    // Columns as wide as their longest text.
    EXPECT_GT(wb.Widths.at(3), wb.Widths.at(4));
    EXPECT_GT(wb.Widths.at(30), 0);
}

TEST_F(ExportGridToExcelTest, EmptyTitleLeavesTheGridTextAndTheSubTitleIsAlwaysWritten)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(4);
    grid.SetTextMatrix(0, 0, QStringLiteral("Sr"));
    grid.SetTextMatrix(1, 0, QStringLiteral("x"));
    grid.SetTextMatrix(2, 3, QStringLiteral("Last"));

    const Workbook wb = Workbook::Read(Export(grid, QString(), QString()));
    // With no title, the grid's own first cell keeps A2, and its border shows that it is still
    // part of the grid's title row.
    EXPECT_EQ(wb.At("A2").Text, QStringLiteral("Sr"));
    EXPECT_TRUE(wb.At("A2").Bordered);
    // The "x" of grid row 1 would land here, but the empty sub-title is written over it; bold
    // marks the cell as a heading.
    EXPECT_EQ(wb.At("A3").Text, QString());
    EXPECT_TRUE(wb.At("A3").Bold);
    EXPECT_EQ(wb.At("D4").Text, QStringLiteral("Last"));
    EXPECT_EQ(wb.Cells.count(QStringLiteral("E2")), 0u);
}

// A grid whose first column holds text where a heading goes (a balance sheet's group names) is
// written below the headings: no cell is lost under the title or the sub-title.
TEST_F(ExportGridToExcelTest, AFirstColumnWithTextGoesBelowTheHeadings)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(2);
    grid.SetTextMatrix(0, 0, QStringLiteral("Group"));
    grid.SetTextMatrix(1, 0, QStringLiteral("CAPITAL"));
    grid.SetTextMatrix(2, 1, QStringLiteral("500"));

    const Workbook wb
        = Workbook::Read(Export(grid, QStringLiteral("Balance Sheet"), QStringLiteral("As on")));
    EXPECT_EQ(wb.At("A2").Text, QStringLiteral("Balance Sheet"));
    EXPECT_FALSE(wb.At("A2").Bordered);
    EXPECT_EQ(wb.At("A3").Text, QStringLiteral("As on"));
    // Text in the first column moves the grid below both headings, so grid row r lands on sheet
    // row r + 4: rows 0, 1 and 2 become 4, 5 and 6.
    EXPECT_EQ(wb.At("A4").Text, QStringLiteral("Group"));
    EXPECT_TRUE(wb.At("A4").Bordered);
    EXPECT_EQ(wb.At("A5").Text, QStringLiteral("CAPITAL"));
    EXPECT_EQ(wb.At("B6").Text, QStringLiteral("500"));
}

TEST_F(ExportGridToExcelTest, TellsWhereTheWorkbookIsWhenNothingOpensIt)
{
    opens = false;
    FlexGrid grid;
    grid.SetRows(2);
    grid.SetCols(2);
    const QString path = Export(grid, QStringLiteral("Balance Sheet"), QStringLiteral("\""));
    // A failed opening is not a failed export: the path is still returned and the file stays, so
    // the message can name it.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(path)) << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
}

// The user chooses the workbook's file as for a PDF: the title's name in their documents folder
// is proposed, never the program folder or the temporary one; a workbook already there is
// replaced whole; a cancelled choice writes nothing.
TEST_F(ExportGridToExcelTest, TheUserChoosesTheFileInTheDocumentsFolder)
{
    const QString documents = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    FlexGrid grid;
    grid.SetRows(2);
    grid.SetCols(2);
    grid.SetTextMatrix(1, 1, QStringLiteral("PATEL & SONS"));
    QFile old(TempPath(QStringLiteral("ledger.xlsx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These bytes are no workbook, so reading a cell from the same path later proves that the file
    // was replaced.
    old.write("an older workbook, much longer than nothing at all");
    old.close();

    // The name is chosen without an extension; the export adds .xlsx, which also makes it meet the
    // older file.
    const QString path = Export(grid, QStringLiteral("Editing Entry"), QString(), QStringLiteral("ledger"));
    EXPECT_EQ(path, TempPath(QStringLiteral("ledger.xlsx")));
    ASSERT_EQ(dialogs->History().size(), 1u);
    const FileRequest& asked = dialogs->History().front().File;
    EXPECT_EQ(asked.Type, FileRequest::Kind::Save);
    // Folder carries the proposed file name as well as the folder.
    EXPECT_EQ(asked.Folder, documents + QStringLiteral("/Editing Entry.xlsx"));
    EXPECT_TRUE(asked.Filter.contains(QStringLiteral("*.xlsx")));
    EXPECT_EQ(opened, QStringList { path });
    // The ampersand has to be escaped in the workbook's XML and must come back as a single
    // character.
    EXPECT_EQ(Workbook::Read(path).At("B3").Text, QStringLiteral("PATEL & SONS"));
    // No partly written file may stay beside the finished workbook.
    EXPECT_EQ(QDir(TempPath(QString())).entryList({ QStringLiteral("*.part") }, QDir::Files), QStringList());

    // Cancelled: nothing written, opened or told.
    dialogs->Clear();
    opened.clear();
    // Called directly, because Export would queue a file. With no answer waiting, the dialog
    // counts as cancelled.
    EXPECT_EQ(
        ExportGridToExcel(grid, State().CompanyName, QStringLiteral("Balance Sheet"), QString()), QString());
    EXPECT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->History().front().File.Folder, documents + QStringLiteral("/Balance Sheet.xlsx"));
    EXPECT_TRUE(opened.isEmpty());
}

// A workbook that cannot be written says why, and is logged, and the one already there stays.
TEST_F(ExportGridToExcelTest, AWorkbookThatCannotBeWrittenSaysWhy)
{
    FlexGrid grid;
    grid.SetRows(2);
    grid.SetCols(2);
    // The folder "none" does not exist, so the choice succeeds and the writing fails.
    EXPECT_EQ(Export(grid, QStringLiteral("Editing Entry"), QString(), QStringLiteral("none/ledger.xlsx")),
        QString());
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(dialogs->LastMessage().Text.toStdString(),
        QStringLiteral("The workbook could not be written to %1:\nthe folder does not exist.")
            .arg(TempPath(QStringLiteral("none/ledger.xlsx")))
            .toStdString());
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    QFile log(Log::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        QStringLiteral("The workbook %1").arg(TempPath(QStringLiteral("none/ledger.xlsx"))).toUtf8()));
    EXPECT_TRUE(opened.isEmpty());
}

// Dates are written as dates, shown in the settings' date format, so that a spreadsheet sorts and
// filters them as dates; texts that only look like one stay texts.
TEST_F(ExportGridToExcelTest, DatesAreWrittenAsDatesInTheSettingsFormat)
{
    // Each last text fails its setting in another way: 31 February is no day of the calendar,
    // 10/04/2025 is written in a different pattern, and 1.4.2025 lacks the leading zeros that MM
    // and dd ask for.
    const struct {
        const char* Setting;
        const char* Date;
        const char* Format;
        const char* NotADate;
    } cases[] = {
        { "dd/MM/yyyy", "10/04/2025", "dd/mm/yyyy", "31/02/2025" },
        { "dd-MMM-yy", "10-Apr-25", "dd-mmm-yy", "10/04/2025" },
        { "MM.dd.yyyy", "04.10.2025", "mm.dd.yyyy", "1.4.2025" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setting);
        ASSERT_TRUE(IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("SHORT_DATE"),
            QString::fromLatin1(c.Setting), Paths::ConfigFile()));
        // The settings must be read again after the file changes, or the export would go on with
        // the format of the case before.
        Settings::Reload();
        FlexGrid grid;
        grid.SetRows(3);
        grid.SetCols(3);
        grid.SetTextMatrix(0, 1, QStringLiteral("Date"));
        grid.SetTextMatrix(1, 1, QString::fromLatin1(c.Date));
        grid.SetTextMatrix(1, 2, QString::fromLatin1(c.NotADate));
        grid.SetTextMatrix(2, 1, QStringLiteral("2025"));
        // The position in the table goes into the name, giving "dates 0.xlsx" to "dates 2.xlsx",
        // so no case reads another's workbook.
        const Workbook wb = Workbook::Read(Export(grid, QStringLiteral("Editing Entry"), QString(),
            QStringLiteral("dates %1.xlsx").arg(&c - cases)));
        EXPECT_TRUE(wb.At("B3").Number);
        // Spreadsheets store a date as a count of days: 1 January 2025 is 45658, and 10 April
        // comes 99 days later, at 45757. The three spellings must all give this number.
        EXPECT_EQ(wb.At("B3").Text, QStringLiteral("45757")); // 10 April 2025
        EXPECT_EQ(wb.At("B3").Format, QString::fromLatin1(c.Format));
        EXPECT_FALSE(wb.At("C3").Number);
        EXPECT_EQ(wb.At("C3").Text, QString::fromLatin1(c.NotADate));
        EXPECT_EQ(wb.At("B4").Format, QStringLiteral("0")); // a number stays a number
        EXPECT_EQ(wb.At("B2").Text, QStringLiteral("Date"));
    }
}

} // namespace
