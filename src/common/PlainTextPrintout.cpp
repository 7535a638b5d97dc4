/*
 * Composes paged plain text for a printer, writes it to a file in the company's folder and opens
 * that file in a viewer. GetDosPrint runs the whole path: ReadSalePurBook fetches the rows,
 * SalePurBook lays them out, and WriteAndShow asks about unprintable lines, writes the file and
 * starts the viewer. Composed text reaches the byte buffer through Write, which also notes what
 * could not be printed. PrintLine counts a line before writing it, and that count, shared with
 * GetDosPrintLineCounter and ForcePageBreak, decides where pages turn.
 */
#include "common/PlainTextPrintout.h"

#include "common/NumberText.h"
#include "db/DatabaseFaults.h"
#include "db/PresenceMarker.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Rounding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

namespace {

const QString ReportsTitle = QStringLiteral("Reports");

// The books' columns.
constexpr int ColBill = 1, ColDate = 15, ColItem = 25, ColPieces = 67, ColQty = 81, ColRate = 95,
              ColSaleAmt = 109, ColPartyAmt = 123;
// A new bill or book needs five counted lines; the total block three.
constexpr int LastLineForBlock = 54, LastLineForTotals = 56;

PlainTextPrintout::Launcher& CurrentLauncher()
{
    // Empty until SetLauncher fills it; WriteAndShow then starts the viewer with QProcess.
    static PlainTextPrintout::Launcher launcher;
    return launcher;
}

// The most lines a question about shortfalls names.
constexpr int NamedShortfalls = 8;

// A line as the user knows it: no control bytes, marks as the printout writes them.
QString ShownLine(const QString& text)
{
    QString shown;
    for (const QChar c : text)
        if (c.unicode() == PlainTextPrintout::WideFigureMark)
            shown += u'#';
        else if (c.unicode() >= 0x20)
            shown += c;
    // Squeezes the runs of blanks that AtColumn pads with, so the length limit is spent on words.
    // A text of 71 characters is cut to 67 and three dots, 70 in all.
    shown = shown.simplified();
    return shown.size() > 70 ? shown.left(67) + QStringLiteral("...") : shown;
}

} // namespace

PlainTextPrintout::PlainTextPrintout(PlainTextHeader header, PageForm form)
    : header_(std::move(header))
    , form_(form)
{
}

void PlainTextPrintout::Write(const QString& text)
{
    // Single-byte text for the printer: a character it cannot hold becomes one "?", a figure too
    // wide for its field a row of "#"; either is kept to be told.
    bool wide = false, uncarried = false;
    // Characters up to 0xFF go out as the byte of the same number, printer control codes included.
    // Of a surrogate pair the first half writes nothing and the second writes the "?", so the
    // columns after it shift by one place at most.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() == WideFigureMark) {
            out_ += '#';
            wide = true;
        } else if (c.unicode() > 0xFF) {
            // A character beyond 16 bits is two halves and one "?".
            if (!(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
                out_ += '?';
            uncarried = true;
        } else {
            out_ += char(c.unicode());
        }
    }
    out_ += "\r\n";
    // One entry for each kind, however many characters of the line are affected; a line with both
    // troubles is listed twice. The page is right because PrintLine has already turned it when the
    // line needed a new one.
    if (uncarried)
        shortfalls_.push_back({ Shortfall::Kind::Characters, pageNo_, ShownLine(text) });
    if (wide)
        shortfalls_.push_back({ Shortfall::Kind::WideFigure, pageNo_, ShownLine(text) });
}

QString PlainTextPrintout::ShortfallQuestion() const
{
    // An empty answer means there is nothing to ask, and WriteAndShow then goes straight on.
    if (shortfalls_.empty())
        return {};
    QString q = QStringLiteral("These Lines Cannot Be Printed As They Are Stored:\n");
    const size_t named = std::min(shortfalls_.size(), size_t(NamedShortfalls));
    for (size_t i = 0; i < named; ++i) {
        const Shortfall& s = shortfalls_[i];
        // The page number is filled in before the stored text is joined on, so a "%1" inside the
        // text is not taken for a place to fill.
        q += QStringLiteral("\nPage %1: ").arg(s.Page) + s.Text + QStringLiteral("\n    ")
            + (s.Why == Shortfall::Kind::Characters
                    ? QStringLiteral("letters the printer cannot print come out as \"?\"")
                    : QStringLiteral("a figure too wide for its place comes out as \"#\" marks"));
    }
    // With 11 shortfalls, 8 are named and the question ends its list with "...and 3 more."
    if (shortfalls_.size() > named)
        q += QStringLiteral("\n\n...and %1 more.").arg(shortfalls_.size() - named);
    return q + QStringLiteral("\n\nPrint Anyway?");
}

// For what the page turn itself writes. Sent through PrintLine while the count is still at its
// limit, the closing rule or the form feed would start another page turn, and so on without end.
void PlainTextPrintout::PrintUncounted(const QString& text)
{
    Write(text);
}

void PlainTextPrintout::PrintLine(const QString& text)
{
    GetDosPrintLineCounter();
    Write(text);
}

void PlainTextPrintout::GetDosPrintLineCounter()
{
    // Runs before the line is written, so a full page turns only when a further line comes.
    if (lineCount_ >= LinesPerPage) {
        if (form_ == PageForm::Book)
            PrintUncounted(Rule());
        PrintUncounted(QString(QChar(FormFeed)));
        // The order matters: the header is printed through PrintLine and comes back into this
        // method, so the count must already be 0, and the page number must be raised before the
        // header shows it.
        lineCount_ = 0;
        ++pageNo_;
        if (form_ == PageForm::Book)
            GetDosPrintPageHeader();
    }
    // Counts the line about to be written, on top of the header's own lines: after a turn in Book
    // form with a title the header takes 8, so this line is the ninth.
    ++lineCount_;
}

void PlainTextPrintout::ForcePageBreak()
{
    // Pretends the page is full so that the counter turns it. The counter also counts one line as
    // about to come, although nothing is written for it here.
    lineCount_ = LinesPerPage;
    GetDosPrintLineCounter();
}

void PlainTextPrintout::GetDosPrintPageHeader()
{
    // The Condensed code sent further down still holds when the next page begins, so the header
    // takes it back before the company name.
    PrintLine(QString(QChar(EndCondensed)));

    QString name { QChar(DoubleWidth) };
    AtColumn(name, CentredColumn(79, int(header_.CompanyName.size())), header_.CompanyName);
    PrintLine(name);

    PrintLine();
    if (!header_.Title.isEmpty())
        PrintLine(header_.Title);

    QString period = QStringLiteral("From ") + Formats::FormatShortDate(header_.FromDate)
        + QStringLiteral(" to ") + Formats::FormatShortDate(header_.ToDate);
    // Five digits with leading zeros: page 3 is shown as 00003.
    AtColumn(
        period, 64, QStringLiteral("Page No. : ") + QStringLiteral("%1").arg(pageNo_, 5, 10, QChar(u'0')));
    PrintLine(period);

    // From here on the page is condensed, which the full-width rule and the columns below it rely
    // on.
    PrintLine(QChar(Condensed) + Rule());
    PrintLine(header_.ColumnTitles);
    PrintLine(Rule());
}

// Appends the text so that it starts at a column counted from 1. With "abc" in the line and column
// 10, six blanks are added and the text starts in the tenth place. When the place is already
// taken, as with "abc" and column 3, the text goes to that column of a new line instead of writing
// over what is there.
void PlainTextPrintout::AtColumn(QString& line, int column, const QString& text)
{
    column = std::max(column, 1);
    // Only what follows the last line break counts as held, since an earlier call may have broken
    // the line.
    const qsizetype lineStart = line.lastIndexOf(QStringLiteral("\r\n"));
    qsizetype held = lineStart < 0 ? line.size() : line.size() - lineStart - 2;
    if (held >= column) {
        line += QStringLiteral("\r\n");
        held = 0;
    }
    line += QString(column - 1 - held, u' ');
    line += text;
}

QString PlainTextPrintout::FigureField(const QString& figure, int width)
{
    QString t = figure;
    // "1234.50" and "1234.5" are one figure; "1234.56" and "1234.5" are not.
    if (t.contains(u'.'))
        while (t.size() > width && (t.endsWith(u'0') || t.endsWith(u'.'))) {
            // Stops once the point is gone, so that zeros of the whole part are never cut:
            // "1000.00" in a width of 3 shrinks to "1000" and is then marked as too wide, where
            // going on would have left a false "1".
            const bool point = t.endsWith(u'.');
            t.chop(1);
            if (point)
                break;
        }
    // The marks fill the field exactly, so the later columns keep their places; Write turns them
    // into "#" and notes the shortfall.
    if (t.size() > width)
        return QString(width, QChar(WideFigureMark));
    return t.rightJustified(width, u' ');
}

QString PlainTextPrintout::NumberField(double value)
{
    return FigureField(Rounding::FormatFixed(value, 2));
}

QString PlainTextPrintout::NumberField(Money value)
{
    return FigureField(value.Format(2));
}

QString PlainTextPrintout::NumberField(double value, int width)
{
    return FigureField(Rounding::FormatFixed(value, 2), width);
}

QString PlainTextPrintout::RateField(double value, int width)
{
    return FigureField(FormatUpTo(Rounding::Decimal::FromDouble(value), 2, RatePlaces), width);
}

QString PlainTextPrintout::NumberField(Money value, int width)
{
    return FigureField(value.Format(2), width);
}

int PlainTextPrintout::CentredColumn(int width, int length)
{
    // Divided by 2.0 so that a half reaches Round instead of being cut off. Width 79 and length 19
    // give column 30; a text longer than the width can give a column below 1, which AtColumn
    // raises to 1.
    return int(Rounding::Round((width - length) / 2.0, 0));
}

QString PlainTextPrintout::SalePurBookColumnTitles()
{
    // The dots show each field's width, which the rows must keep to: 13 characters for the bill
    // number, 8 for the date, 12 for a figure.
    QString t;
    AtColumn(t, ColBill, QStringLiteral("Bill No......"));
    AtColumn(t, ColDate, QStringLiteral("Date...."));
    AtColumn(t, ColItem, QStringLiteral("Item...................................."));
    AtColumn(t, ColPieces, QStringLiteral("......Pieces"));
    AtColumn(t, ColQty, QStringLiteral("........Qty."));
    AtColumn(t, ColRate, QStringLiteral("........Rate"));
    AtColumn(t, ColSaleAmt, QStringLiteral("...A/c. Amt."));
    AtColumn(t, ColPartyAmt, QStringLiteral("..Party Amt."));
    return t;
}

// Lays out the book in one pass over the rows, comparing each with the one before it. The rows
// must therefore arrive with those of one book together, and within it those of one bill; a book
// that comes back later gets a new heading and its own sub totals.
PlainTextPrintout PlainTextPrintout::SalePurBook(
    const std::vector<SalePurBookLine>& rows, PlainTextHeader header)
{
    header.ColumnTitles = SalePurBookColumnTitles();
    PlainTextPrintout p(std::move(header));
    // The counter prints a header only when a page turns, so the first page's is printed here.
    p.GetDosPrintPageHeader();

    struct Sums {
        double Pieces = 0, Qty = 0;
        Money SaleAmt, PartyAmt;
        void Add(const SalePurBookLine& r)
        {
            Pieces += r.Pieces;
            Qty += r.Qty;
            SaleAmt += r.SaleAmt;
            PartyAmt += r.PartyAmt;
        }
    } book, grand;

    auto totals = [&p](const QString& caption, const Sums& s) {
        if (p.LineCount() > LastLineForTotals)
            p.ForcePageBreak();
        p.PrintLine(Rule());
        QString l = caption;
        AtColumn(l, ColPieces, NumberField(s.Pieces));
        AtColumn(l, ColQty, NumberField(s.Qty));
        AtColumn(l, ColSaleAmt, NumberField(s.SaleAmt));
        AtColumn(l, ColPartyAmt, NumberField(s.PartyAmt));
        p.PrintLine(l);
        p.PrintLine(Rule());
    };

    QString previousBill, previousParty, previousBook;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SalePurBookLine& r = rows[i];
        // previousBook changes only at the end of the pass, so the first row of a new book also
        // fails the test for a further line below and gets its party and bill printed in full,
        // even when both equal those of the row before.
        if (r.BookName != previousBook) {
            book = {};
            if (p.LineCount() > LastLineForBlock)
                p.ForcePageBreak();
            p.PrintLine();
            const int c = CentredColumn(Width, int(r.BookName.size()));
            QString name, rule;
            AtColumn(name, c, r.BookName);
            AtColumn(rule, c, QString(r.BookName.size(), u'-'));
            p.PrintLine(name);
            p.PrintLine(rule);
        }
        QString l;
        // A further line of the same bill: same number, same party, same book. Two parties' bills
        // may carry one number.
        if (r.BVNo == previousBill && r.AccName == previousParty && r.BookName == previousBook) {
            AtColumn(l, ColItem, r.Item.left(40));
            AtColumn(l, ColPieces, NumberField(r.Pieces));
            AtColumn(l, ColQty, NumberField(r.Qty));
            AtColumn(l, ColRate, RateField(r.Rate));
            // A further line shows no amounts; the empty text only pads the line up to their
            // column.
            AtColumn(l, ColSaleAmt, QString());
            p.PrintLine(l);
        } else {
            // The five lines are the blank, the party, its underline, the line that is only
            // counted, and the bill line. After 54 lines they end at 59; after 55 the page turns
            // first, so a party is not parted from its bill.
            if (p.LineCount() > LastLineForBlock)
                p.ForcePageBreak();
            p.PrintLine();
            p.PrintLine(r.AccName);
            p.PrintLine(QString(r.AccName.size(), u'-'));
            // The bill line stands two counted lines below the party's underline.
            p.GetDosPrintLineCounter();
            // The cuts keep AtColumn from breaking the line: 13 characters end before the date at
            // column 15, and 40 characters of the item end at column 64, before the pieces at 67.
            AtColumn(l, ColBill, r.BVNo.left(13));
            AtColumn(l, ColDate, r.Date.toString(QStringLiteral("dd-MM-yy")));
            AtColumn(l, ColItem, r.Item.left(40));
            AtColumn(l, ColPieces, NumberField(r.Pieces));
            AtColumn(l, ColQty, NumberField(r.Qty));
            AtColumn(l, ColRate, RateField(r.Rate));
            AtColumn(l, ColSaleAmt, NumberField(r.SaleAmt));
            AtColumn(l, ColPartyAmt, NumberField(r.PartyAmt));
            p.PrintLine(l);
        }
        book.Add(r);
        grand.Add(r);
        // Looks one row ahead to close the book under its last row. The test for the end of the
        // rows stands first, so rows[i + 1] is not read past it.
        if (i + 1 == rows.size() || rows[i + 1].BookName != r.BookName)
            totals(QStringLiteral("Sub Totals : "), book);
        previousBill = r.BVNo;
        previousParty = r.AccName;
        previousBook = r.BookName;
    }
    totals(QStringLiteral("Grand Totals : "), grand);
    return p;
}

std::vector<SalePurBookLine> PlainTextPrintout::ReadSalePurBook(const Database& db)
{
    std::vector<SalePurBookLine> rows;
    // The rowid order is what SalePurBook sees as neighbouring rows; another order could split
    // bills and books.
    Statement st = db.Query(QStringLiteral("SELECT * FROM tbl_TempSalePurBook ORDER BY rowid"));
    while (st.Step()) {
        SalePurBookLine r;
        r.BVNo = st.GetText(QStringLiteral("BVNo"));
        r.Date = st.GetDate(QStringLiteral("Date"));
        r.BookName = st.GetText(QStringLiteral("BookName"));
        r.AccName = st.GetText(QStringLiteral("AccName"));
        r.Item = st.GetText(QStringLiteral("Item"));
        r.Pieces = st.GetDouble(QStringLiteral("Pieces"));
        r.Qty = st.GetDouble(QStringLiteral("Qty"));
        r.Rate = st.GetDouble(QStringLiteral("Rate"));
        r.SaleAmt = st.GetMoney(QStringLiteral("SaleAmt"));
        r.PartyAmt = st.GetMoney(QStringLiteral("PartyAmt"));
        rows.push_back(std::move(r));
    }
    return rows;
}

// Answers true only when the viewer was started; a failed read, an empty table, a refused question
// or a failed write has told the user or been answered by them, and gives false.
bool PlainTextPrintout::GetDosPrint(const Database& db, const QString& companyFolder,
    const QString& companyName, const QString& heading, const QDate& fromDate, const QDate& toDate)
{
    std::vector<SalePurBookLine> rows;
    try {
        rows = ReadSalePurBook(db);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::PrintNotMade, ReportsTitle);
        return false;
    }
    if (rows.empty()) {
        MsgBox(NoRecordsMessage, MsgButtons::Ok, MsgIcon::Critical, ReportsTitle);
        return false;
    }
    // ColumnTitles is left empty because SalePurBook sets it itself.
    return WriteAndShow(
        companyFolder, SalePurBook(rows, { companyName, heading, fromDate, toDate, {} }), ReportsTitle);
}

QString PlainTextPrintout::ViewerPath()
{
#ifdef Q_OS_WIN
    return Paths::InstallFolder() + QStringLiteral("/Browse.exe");
#else
    return Paths::InstallFolder() + QStringLiteral("/Browse");
#endif
}

void PlainTextPrintout::SetLauncher(Launcher launcher)
{
    // Setting an empty launcher brings QProcess back.
    CurrentLauncher() = std::move(launcher);
}

QString PlainTextPrintout::FileName(int fileNumber)
{
    // WriteAndShow finds this program's older printouts by the same name and dash, so the two must
    // change together.
    return PresenceMarker::OwnName() + u'-' + QString::number(fileNumber) + QStringLiteral(".TXT");
}

bool PlainTextPrintout::WriteAndShow(
    const QString& companyFolder, const PlainTextPrintout& printout, const QString& title, int fileNumber)
{
    // Asked before anything is written: an answer other than Yes leaves the folder as it was.
    const QString question = printout.ShortfallQuestion();
    if (!question.isEmpty()
        && MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, title, 2) != MsgResult::Yes)
        return false;
    return WriteAndShow(companyFolder, printout.Bytes(), fileNumber);
}

bool PlainTextPrintout::WriteAndShow(const QString& companyFolder, const QByteArray& text, int fileNumber)
{
    const QString folder = Paths::CompanyFolder(companyFolder);
    const QString name = FileName(fileNumber);
    // The dash closes the name: with an own name of "A1", a file "A12-1.TXT" of another program
    // does not match.
    const QString own = PresenceMarker::OwnName() + u'-';
    // Clears this program's printouts under other numbers and those of programs that have ended.
    // Printouts of programs still running stay, and so does the file of the same name, which the
    // write below replaces. A file that cannot be removed does not stop the printout.
    for (const QString& old : QDir(folder).entryList({ QStringLiteral("*.TXT") }, QDir::Files))
        if (old != name && (old.startsWith(own) || PresenceMarker::LeftByEndedProgram(old)))
            QFile::remove(folder + u'/' + old);
    // Written whole and then put in place, so that a viewer never reads half a printout; it holds
    // the company's books, read by whom the company's database is.
    const QString path = folder + u'/' + name;
    if (const QString why = ProtectedFiles::WriteWhole(path, text).Why(); !why.isEmpty()) {
        // Both texts are filled in by one call, so a "%2" within the path is left as it is.
        Log::Write(QStringLiteral("The printout %1 cannot be written: %2").arg(path, why));
        MsgBox(QStringLiteral("The printout could not be written to ") + path + QStringLiteral(":\n") + why);
        return false;
    }

    const QString viewer = ViewerPath();
    // Checked after the write, so the finished printout stays in the folder even when there is no
    // viewer to show it.
    if (!QFileInfo(viewer).isFile()) {
        MsgBox(ViewerMissingMessage, MsgButtons::Ok, MsgIcon::Critical, ReportsTitle);
        return false;
    }
    // The viewer gets the bare file name and the company's folder as its working directory, where
    // that name is found. startDetached does not wait for the viewer to close, so true means only
    // that it was started.
    const Launcher& launcher = CurrentLauncher();
    const bool started
        = launcher ? launcher(viewer, { name }, folder) : QProcess::startDetached(viewer, { name }, folder);
    if (!started) {
        MsgBox(QStringLiteral("The viewer ") + viewer + QStringLiteral(" could not be started."),
            MsgButtons::Ok, MsgIcon::Critical, ReportsTitle);
        return false;
    }
    return true;
}
