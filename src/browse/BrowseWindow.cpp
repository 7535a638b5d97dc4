/*
 * Shows a parsed printout in a read-only text view and prints the bytes it was parsed from. The
 * constructor writes one text block for each parsed line and notes in pageStarts_ the block on
 * which each page starts. CurrentPage, GoToPage and the page label all work from that list and the
 * vertical scroll bar, so block numbers and scroll positions must stay the same thing, which holds
 * only without line wrapping. Printing goes through RawPrinter with the untouched bytes, not with
 * the text on the screen.
 */
#include "browse/BrowseWindow.h"

#include "browse/BrowseDocument.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>

namespace {

const QString PrintTitle = QStringLiteral("Print");

} // namespace

BrowseWindow::BrowseWindow(const QString& fileName, const QByteArray& bytes)
    : bytes_(bytes)
{
    setObjectName(QStringLiteral("BrowseWindow"));
    setWindowTitle(QStringLiteral("Browse - ") + fileName);

    txtView = new QPlainTextEdit(this);
    txtView->setObjectName(QStringLiteral("txtView"));
    txtView->setReadOnly(true);
    txtView->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtView->setFont(Fonts::Mono(10));
    txtView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(txtView);

    const std::vector<BrowseLine> lines = BrowseDocument::Parse(bytes);
    // The rule drawn for a page break is as wide as the longest line, and at least 40 characters
    // when the lines are short.
    qsizetype widest = 40;
    for (const BrowseLine& l : lines)
        widest = std::max(widest, l.Text.size());

    QTextCharFormat plain;
    QTextCharFormat wide;
    wide.setFontWeight(QFont::Bold);
    QTextCharFormat pageBreak;
    pageBreak.setForeground(QColor(128, 128, 128));

    QTextCursor cursor(txtView->document());
    pageStarts_.push_back(0);
    bool first = true;
    for (const BrowseLine& l : lines) {
        // A new document already has one empty block, so the first line goes into it. This keeps
        // line i of the list in block i.
        if (!first)
            cursor.insertBlock();
        first = false;
        if (l.PageBreak) {
            cursor.insertText(QString(widest, QChar(0x2550)), pageBreak);
            // The page starts on the block after the rule. That block does not exist yet, and
            // never will if the break is the last line.
            pageStarts_.push_back(cursor.blockNumber() + 1);
            continue;
        }
        if (l.DoubleWidthFrom < 0) {
            cursor.insertText(l.Text, plain);
        } else {
            // The text is split at the column where double width starts, and bold stands for the
            // wide part.
            cursor.insertText(l.Text.left(l.DoubleWidthFrom), plain);
            cursor.insertText(l.Text.mid(l.DoubleWidthFrom), wide);
        }
    }
    // A break at the very end opens no page.
    if (pageStarts_.size() > 1 && pageStarts_.back() >= txtView->document()->blockCount())
        pageStarts_.pop_back();
    txtView->moveCursor(QTextCursor::Start);

    auto* tools = addToolBar(QStringLiteral("Browse"));
    tools->setMovable(false);
    QAction* print = tools->addAction(QStringLiteral("&Print..."), this, &BrowseWindow::Print);
    print->setShortcut(QKeySequence::Print);
    QAction* previous
        = tools->addAction(QStringLiteral("P&revious Page"), this, [this] { GoToPage(CurrentPage() - 1); });
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    QAction* next
        = tools->addAction(QStringLiteral("&Next Page"), this, [this] { GoToPage(CurrentPage() + 1); });
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QAction* exit = tools->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence(Qt::Key_Escape));

    lblPage = new QLabel(this);
    statusBar()->addPermanentWidget(lblPage);
    connect(txtView->verticalScrollBar(), &QScrollBar::valueChanged, this, &BrowseWindow::ShowPageNumber);
    // The label needs a first text here, as it otherwise changes only when the scroll bar moves.
    ShowPageNumber();
    txtView->setFocus();
}

void BrowseWindow::SetPrinting(RawPrinter::CommandRunner runner, QueueChooser chooser)
{
    // Either may be empty: RawPrinter then runs the real commands, and Print asks with its own
    // dialog.
    runner_ = std::move(runner);
    chooser_ = std::move(chooser);
}

int BrowseWindow::CurrentPage() const
{
    // Without wrapping, the scroll position is the first block shown. A short last page cannot
    // scroll to the top: once the end is shown, a page starting on the screen is the current one.
    const QScrollBar* bar = txtView->verticalScrollBar();
    int top = bar->value();
    // With a view 400 pixels high and lines of 16, 25 lines fit, so top moves 24 lines down to the
    // last one shown.
    if (bar->value() == bar->maximum())
        top += std::max(0, txtView->viewport()->height() / txtView->fontMetrics().lineSpacing() - 1);
    int page = 1;
    // The starts ascend, so the last one not below top wins: starts 0, 60 and 120 with top 75 give
    // page 2.
    for (size_t i = 1; i < pageStarts_.size(); ++i)
        if (pageStarts_[i] <= top)
            page = int(i) + 1;
    return page;
}

void BrowseWindow::GoToPage(int page)
{
    // The list always holds page 1, so the range is never empty. Previous on the first page and
    // Next on the last stay where they are.
    page = std::clamp(page, 1, PageCount());
    const QTextBlock block = txtView->document()->findBlockByNumber(pageStarts_[size_t(page - 1)]);
    txtView->setTextCursor(QTextCursor(block));
    // Setting the cursor only brings its line into view; the scroll bar puts that line at the top.
    // The label is then set directly, because a value that does not change sends no signal.
    txtView->verticalScrollBar()->setValue(block.blockNumber());
    ShowPageNumber();
}

void BrowseWindow::ShowPageNumber()
{
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
}

void BrowseWindow::Print()
{
    const RawPrinter printer(runner_);
    const RawPrinter::Queues queues = printer.ListQueues();
    if (queues.Names.isEmpty()) {
        MsgBox(queues.Problem, MsgButtons::Ok, MsgIcon::Information, PrintTitle);
        return;
    }
    QString queue;
    if (chooser_) {
        queue = chooser_(queues.Names, queues.Default);
    } else {
        bool ok = false;
        // With no default the index is -1, and the first queue is offered instead.
        const int current = std::max<int>(0, int(queues.Names.indexOf(queues.Default)));
        queue = QInputDialog::getItem(
            this, PrintTitle, QStringLiteral("Printer queue:"), queues.Names, current, false, &ok);
        if (!ok)
            queue.clear();
    }
    if (queue.isEmpty())
        return;
    // The control bytes that parsing drops from the view are still in bytes_, so the printer
    // receives them.
    const QString problem = printer.Print(queue, bytes_);
    if (!problem.isEmpty()) {
        MsgBox(problem, MsgButtons::Ok, MsgIcon::Critical, PrintTitle);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Sent to ") + queue, 10000);
}
