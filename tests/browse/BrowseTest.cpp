/*
 * Follows a dot-matrix printout through its three uses: parsed into lines, shown page by page, and
 * sent unchanged to a printer queue. Parsing strips the control bytes for display, while printing
 * must hand over the original bytes with those controls still in them. No real printer is needed,
 * because a fake command runner answers in place of lpstat and lp and records what lp was given.
 * The window also takes a function that picks the queue, so the tests can answer for the user.
 */
#include "TestFolders.h"
#include "browse/BrowseDocument.h"
#include "browse/BrowseWindow.h"

#include "TestFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

class BrowseTest : public ProgramFolderTest {
protected:
    // A fake of lpstat and lp: the queues it lists and what lp does.
    RawPrinter::CommandRunner Fake(bool installed, const QByteArray& queues, int lpExit = 0)
    {
        // The answers are copied into the runner, but the fixture is held by pointer to record the
        // calls, so a runner must not outlive its test.
        return [=, this](const QString& program, const QStringList& args) {
            RawPrinter::CommandResult r;
            if (!installed)
                return r;
            r.Started = true;
            r.ExitCode = 0;
            if (program == QStringLiteral("lpstat") && args == QStringList { QStringLiteral("-e") })
                r.Output = queues;
            else if (program == QStringLiteral("lpstat"))
                r.Output = "system default destination: laser\n";
            else if (program == QStringLiteral("lp")) {
                printed.push_back(args);
                // The file is read during the call because the caller removes it once lp has
                // finished.
                QFile f(args.last());
                if (f.open(QIODevice::ReadOnly))
                    printedBytes = f.readAll();
                r.ExitCode = lpExit;
                if (lpExit)
                    r.Errors = "lp: The printer or class does not exist.";
            }
            return r;
        };
    }

    std::vector<QStringList> printed;
    // Holds the file contents of the latest lp call only, while the list above keeps the arguments
    // of each call.
    QByteArray printedBytes;
};

TEST_F(BrowseTest, ControlBytesTakeNoRoomAndFormFeedsBreakPages)
{
    // A hex escape swallows every hex digit that follows it, so text starting with a digit or a
    // letter from a to f cannot be put straight after one in this literal.
    const QByteArray bytes(
        "\x12\r\n\x0e    NAME\r\n\x0f----\r\na\tb\r\n---\r\n\x0c\r\n\x12\r\nlast\r\nno end");
    const std::vector<BrowseLine> lines = BrowseDocument::Parse(bytes);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].Text, QString());
    EXPECT_EQ(lines[1].Text, QStringLiteral("    NAME"));
    // The position counts shown characters: the control byte takes no column, so double width
    // starts at 0. A line without it has -1.
    EXPECT_EQ(lines[1].DoubleWidthFrom, 0);
    EXPECT_EQ(lines[0].DoubleWidthFrom, -1);
    EXPECT_EQ(lines[2].Text, QStringLiteral("----"));
    // Tabs are filled up to the next multiple of eight columns: "a" takes one, so seven spaces
    // follow.
    EXPECT_EQ(lines[3].Text, QStringLiteral("a       b"));
    EXPECT_EQ(lines[4].Text, QStringLiteral("---"));
    EXPECT_TRUE(lines[5].PageBreak);
    EXPECT_EQ(lines[6].Text, QString()); // the page's first line, byte 18 alone
    EXPECT_FALSE(lines[6].PageBreak);
    EXPECT_EQ(lines[7].Text, QStringLiteral("last"));
    EXPECT_EQ(lines[8].Text, QStringLiteral("no end"));
    // One form feed divides the lines into two pages, and its own line stays in the list as the
    // break.
    EXPECT_EQ(BrowseDocument::PageCount(lines), 2);
}

TEST_F(BrowseTest, ListsQueuesOrSaysWhyItCannotPrint)
{
    EXPECT_TRUE(RawPrinter(Fake(false, {})).ListQueues().Problem.contains(QStringLiteral("not installed")));
    // A blank line of output must not be taken for a queue with an empty name.
    const RawPrinter::Queues none = RawPrinter(Fake(true, "\n")).ListQueues();
    EXPECT_TRUE(none.Names.isEmpty());
    EXPECT_TRUE(none.Problem.startsWith(QStringLiteral("No printer queue is set up.")));
    const RawPrinter::Queues two = RawPrinter(Fake(true, "dotmatrix\nlaser\n")).ListQueues();
    EXPECT_EQ(two.Names, (QStringList { QStringLiteral("dotmatrix"), QStringLiteral("laser") }));
    EXPECT_EQ(two.Default, QStringLiteral("laser"));
    EXPECT_TRUE(two.Problem.isEmpty());

    // Print reports failure through the text it returns, which must carry lp's own words.
    EXPECT_TRUE(RawPrinter(Fake(true, "dotmatrix\n", 1))
                    .Print(QStringLiteral("dotmatrix"), "x")
                    .contains(QStringLiteral("The printer or class does not exist.")));
}

TEST_F(BrowseTest, ShowsThePrintoutByPagesAndPrintsItsBytesRaw)
{
    QFile reference(TestDataFolder() + QStringLiteral("/common/SalePurBook.txt"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QByteArray bytes = reference.readAll();

    BrowseWindow window(QStringLiteral("1.TXT"), bytes);
    window.resize(900, 500);
    window.show();
    const QString shown = window.txtView->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("                                TEST COMPANY\n")));
    for (const char control : { '\x0c', '\x0e', '\x0f', '\x12', '\r' })
        EXPECT_FALSE(shown.contains(QChar(control))) << int(control);
    EXPECT_EQ(window.PageCount(), 2);
    EXPECT_EQ(window.CurrentPage(), 1);
    window.GoToPage(2);
    EXPECT_EQ(window.CurrentPage(), 2);
    // The cursor is put on the page's first line, and the heading stands on the line after it.
    EXPECT_TRUE(window.txtView->textCursor().block().next().text().contains(QStringLiteral("TEST COMPANY")));

    // No queue: told why. A queue: the bytes go to lp raw, control bytes and all.
    window.SetPrinting(Fake(true, {}), [](const QStringList&, const QString&) { return QString(); });
    window.Print();
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("No printer queue is set up.")));
    EXPECT_TRUE(printed.empty());

    QStringList offered;
    // The default is only offered. The picker answers with the other queue, so the arguments below
    // prove that the answer decides.
    window.SetPrinting(Fake(true, "dotmatrix\nlaser\n"), [&](const QStringList& names, const QString& def) {
        offered = names;
        EXPECT_EQ(def, QStringLiteral("laser"));
        return QStringLiteral("dotmatrix");
    });
    window.Print();
    EXPECT_EQ(offered.size(), 2);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].mid(0, 4),
        (QStringList { QStringLiteral("-d"), QStringLiteral("dotmatrix"), QStringLiteral("-o"),
            QStringLiteral("raw") }));
    EXPECT_EQ(printedBytes, bytes);
    EXPECT_FALSE(QFile::exists(printed[0].last())); // the copy handed to lp is gone
    // Still the one message from the first attempt: a successful print says nothing.
    EXPECT_EQ(dialogs->Texts().size(), 1);
}

} // namespace
