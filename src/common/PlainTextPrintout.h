#pragma once

#include "platform/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;

// What the page header of a plain-text printout shows.
struct PlainTextHeader {
    QString CompanyName;
    // The printing window's heading ("Sale Book Reports"); empty: the line is neither written
    // nor counted.
    QString Title;
    QDate FromDate;
    QDate ToDate;
    // The column headings line, each heading already at its column.
    QString ColumnTitles;
};

// One row of tbl_TempSalePurBook as the book printout reads it (unwritten numbers read as 0).
struct SalePurBookLine {
    QString BVNo;
    QDate Date;
    QString BookName;
    QString AccName;
    QString Item;
    double Pieces = 0;
    double Qty = 0;
    double Rate = 0;
    Money SaleAmt;
    Money PartyAmt;
};

// A printout for a dot-matrix printer on continuous paper: pages of 59 counted lines closed by an
// uncounted 135-dash rule and a form-feed line, with the printer's control bytes (18 ends
// condensed print, 14 double width for the rest of the line, 15 condensed print). The text is
// built in memory; GetDosPrint writes it into the company folder and opens it in Browse.
// The printer takes single bytes: a character beyond them is written "?", and a figure wider than
// its field is written as a row of "#", never cut into another figure. Each such line is kept as
// a shortfall, and the user is asked before such a printout is written.
class PlainTextPrintout {
public:
    // A line the printout could not write as stored.
    struct Shortfall {
        enum class Kind { Characters, WideFigure };
        Kind Why;
        int Page;
        QString Text; // the line as it was meant, without control bytes
    };

    // How a full page is closed. Book: the 135-dash rule and the form feed, then the next page's
    // header. Bare: the form feed alone; whatever the page needs at its top the caller writes.
    enum class PageForm { Book, Bare };

    static constexpr int LinesPerPage = 59;
    static constexpr int Width = 135;
    static constexpr char EndCondensed = 18;
    static constexpr char DoubleWidth = 14;
    static constexpr char Condensed = 15;
    static constexpr char FormFeed = 12;

    explicit PlainTextPrintout(PlainTextHeader header, PageForm form = PageForm::Book);

    // Run before every counted line: a full page is closed and the next one's header written.
    void GetDosPrintLineCounter();
    // The eight (seven without a title) counted lines that open a page.
    void GetDosPrintPageHeader();
    // Starts a new page now; the run counts one line on the new page that stays unwritten.
    void ForcePageBreak();

    // One counted line (the counter runs first).
    void PrintLine(const QString& text = {});
    // One line written without counting.
    void PrintUncounted(const QString& text);

    int LineCount() const { return lineCount_; }
    void SetLineCount(int count) { lineCount_ = count; }
    int PageNo() const { return pageNo_; }
    // The file's bytes: single-byte text, lines ended by CR LF.
    QByteArray Bytes() const { return out_; }
    // The lines written otherwise than stored, in order.
    const std::vector<Shortfall>& Shortfalls() const { return shortfalls_; }
    // What the user is asked before such a printout is written; empty when nothing fell short.
    QString ShortfallQuestion() const;

    // Appends `text` at column `column` (from 1) of the line being built: spaces up to it, or a
    // new line when the line already reaches it. A control byte takes a column.
    static void AtColumn(QString& line, int column, const QString& text);
    // A figure right-aligned in `width` characters. One that does not fit loses the zeros at the
    // end of its decimals (and then its point) while it is wider, which leaves its value; still
    // wider, it becomes `width` marks that the printout writes as "#" and reports.
    static QString FigureField(const QString& figure, int width = 12);
    static constexpr char16_t WideFigureMark = 0xE000; // a private-use character: never data
    // "#0.00" right-aligned in 12 characters, as FigureField.
    static QString NumberField(double value);
    static QString NumberField(Money value);
    // The same in a field of `width` characters.
    static QString NumberField(double value, int width);
    static QString NumberField(Money value, int width);
    // A rate: "#0.00" with the third place it keeps, right-aligned in `width` characters.
    static QString RateField(double value, int width = 12);
    // Where a text of `length` characters starts when centred over `width` columns:
    // (width - length) / 2, halves to even.
    static int CentredColumn(int width, int length);
    static QString Rule() { return QString(Width, u'-'); }

    // The sale and purchase books: column headings and the whole printout.
    static QString SalePurBookColumnTitles();
    // `header` without column titles; the book's are put in.
    static PlainTextPrintout SalePurBook(const std::vector<SalePurBookLine>& rows, PlainTextHeader header);
    static QByteArray SalePurBookText(const std::vector<SalePurBookLine>& rows, PlainTextHeader header)
    {
        return SalePurBook(rows, std::move(header)).Bytes();
    }
    // The rows of tbl_TempSalePurBook in the order the fill wrote them.
    static std::vector<SalePurBookLine> ReadSalePurBook(const Database& db);

    // The books' "&Dos-Based Print": reads tbl_TempSalePurBook of the company, writes the
    // printout under the company's name, the heading and period into its folder, and opens it in
    // the viewer. False when nothing was shown (no rows, a write failure, no viewer, or the user
    // declined a printout that cannot show every line as stored); the reason has been told.
    static bool GetDosPrint(const Database& db, const QString& companyFolder, const QString& companyName,
        const QString& heading, const QDate& fromDate, const QDate& toDate);

    // Writes `text` into the company's folder and opens it in the viewer (which gets the bare
    // name). The folder may be shared by several workstations, so the name is this program's
    // own: <host>-<pid>-<fileNumber>.TXT. This program's earlier printouts, and those of
    // programs of this machine that have ended, are removed first.
    static bool WriteAndShow(const QString& companyFolder, const QByteArray& text, int fileNumber = 1);
    // The same for a printout built here: when it holds shortfalls the user is asked first
    // (ShortfallQuestion under `title`), and No writes nothing.
    static bool WriteAndShow(const QString& companyFolder, const PlainTextPrintout& printout,
        const QString& title, int fileNumber = 1);
    // The name WriteAndShow gives the file.
    static QString FileName(int fileNumber = 1);
    // The viewer program beside the executable.
    static QString ViewerPath();

    // Starts a program detached in a working folder; true when it started. Tests put their own.
    using Launcher = std::function<bool(
        const QString& program, const QStringList& arguments, const QString& workingFolder)>;
    // nullptr: the real start through QProcess.
    static void SetLauncher(Launcher launcher);

    static inline const QString NoRecordsMessage = QStringLiteral("No Records Found...");
    static inline const QString ViewerMissingMessage
        = QStringLiteral("(Browse.com) which is required is not present...");

private:
    void Write(const QString& text);

    PlainTextHeader header_;
    PageForm form_ = PageForm::Book;
    QByteArray out_;
    std::vector<Shortfall> shortfalls_;
    int lineCount_ = 0;
    int pageNo_ = 1;
};
