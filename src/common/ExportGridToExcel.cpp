#include "common/ExportGridToExcel.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileFault.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkFiles.h"
#include "platform/WorkProgress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <xlsxwriter.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace {

const QString ExportTitle = QStringLiteral("Export");

SpreadsheetOpener& CurrentOpener()
{
    static SpreadsheetOpener opener;
    return opener;
}

bool OpenWithDesktop(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open starts even when nothing handles the type, so ask for a handler first.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") });
    if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && query.readAllStandardOutput().trimmed().isEmpty())
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

enum class Style { Plain, GridTitle, Heading, GridTitleHeading };

struct Cell {
    QString Text;
    Style Kind = Style::Plain;
};

// Decimals of a plain number as a spreadsheet would take it when typed ("12.50" -> 2); -1 for
// text. Leading zeros ("007") keep a text a text, as bill numbers are.
int NumberDecimals(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.([0-9]{1,6}))?$"));
    const auto m = number.match(text);
    return m.hasMatch() ? int(m.capturedLength(3)) : -1;
}

// A date of the grid: its text read in the settings' short date format, that gives the same
// text back (so that "1/4/25" under "dd/MM/yyyy", or a bill number, stays text). The
// spreadsheet's dates begin in 1900.
std::optional<QDate> GridDate(const QString& text, const QString& format)
{
    QDate date = Formats::ParseShortDate(text);
    if (!date.isValid() || Formats::FormatShortDate(date) != text)
        return std::nullopt;
    // A year of two digits is read in the 1900s: it means the one of its century nearest today.
    if (!format.contains(QStringLiteral("yyyy")))
        while (date.year() < Clock::Today().year() - 50)
            date = date.addYears(100);
    if (date.year() < 1900)
        return std::nullopt;
    return date;
}

// The spreadsheet's number format for a date format of the settings ("dd/MM/yyyy" gives
// "dd/mm/yyyy"): day, month and year letters as the spreadsheet writes them, other letters and
// quoted text in quotes, separators as they are.
QByteArray SpreadsheetDateFormat(const QString& format)
{
    QString out;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            out += u'"' + literal + u'"';
        literal.clear();
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'\'') {
            // Quoted text; two quotes stand for one.
            int end = int(format.indexOf(u'\'', i + 1));
            if (end < 0)
                end = int(format.size());
            const QString quoted = format.mid(i + 1, end - i - 1);
            literal += quoted.isEmpty() ? QStringLiteral("'") : quoted;
            i = end + 1;
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            flush();
            const int n = c == u'y' ? (run >= 3 ? 4 : 2) : std::min(run, 4);
            out += QString(n, c == u'M' ? QChar(u'm') : c);
        } else if (c.isLetter() || c == u'"') {
            literal += QString(run, c);
        } else {
            flush();
            out += QString(run, c);
        }
        i += run;
    }
    flush();
    return out.toUtf8();
}

// The workbook's file, chosen by the user: "" when they cancelled.
QString ChooseWorkbook(const QString& title)
{
    FileRequest request;
    request.Type = FileRequest::Kind::Save;
    request.Title = ExportTitle;
    request.Folder = Paths::ProposedFile(title.isEmpty() ? ExportTitle : title, QStringLiteral(".xlsx"));
    request.Filter = QStringLiteral("Excel workbooks (*.xlsx)");
    QString path = Dialogs().ChooseFile(request);
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}

// Why the workbook library could not write: the system's reason when it met one.
QString WhyNotWritten(lxw_error error, int systemError)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return FileFault::Words(systemError);
        break;
    default:
        break;
    }
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

void SetSpreadsheetOpener(SpreadsheetOpener opener)
{
    CurrentOpener() = std::move(opener);
}

QString ExportGridToExcel(const FlexGrid& grid, const QString& companyName, const QString& title,
    const QString& subTitle, const std::function<bool()>& readAgain)
{
    const QString path = ChooseWorkbook(title);
    if (path.isEmpty())
        return {};
    // Written beside its place and put there once whole: a workbook of that name stays as it was
    // when this one cannot be written.
    const QString partial = path + QStringLiteral(".part");
    const WorkFiles::InProgress inProgress(partial);
    auto notWritten = [&path](const QString& why) {
        Log::Write(QStringLiteral("The workbook %1 cannot be written: %2").arg(path, why));
        MsgBox(QStringLiteral("The workbook could not be written to %1:\n%2.")
                   .arg(QDir::toNativeSeparators(path), why),
            MsgButtons::Ok, MsgIcon::Critical, ExportTitle);
        return QString();
    };
    // Rows read as they are shown that change under the export are read afresh and the workbook
    // begun again, so that it never holds two states of them; a few times at most.
    constexpr int Tries = 3;
    // Rows read a page at a time are waited for with the screen painting, under the progress
    // window that may stop the export; a lock held elsewhere is waited for under the busy box,
    // and given up there it ends the export.
    const auto busy = [&partial] {
        QFile::remove(partial);
        MsgBox(QStringLiteral("Company Database Is Busy. Please Retry..."), MsgButtons::Ok,
            MsgIcon::Information, ExportTitle);
        return QString();
    };
    // How such a wait ended: the export goes on (nullopt; a change met is seen below), or ends
    // with this answer, the workbook begun (if any) let go.
    const auto ended = [&](FlexGrid::Awaited waited, lxw_workbook* book) -> std::optional<QString> {
        if (waited == FlexGrid::Awaited::There || waited == FlexGrid::Awaited::Failed)
            return std::nullopt;
        if (book)
            lxw_workbook_free(book);
        if (waited == FlexGrid::Awaited::Busy)
            return busy();
        QFile::remove(partial);
        return QString();
    };
    for (int tries = 1;; ++tries) {
        // A long grid is written under the progress window, which may stop it: then no workbook.
        const std::unique_ptr<WorkProgress::Run> progress = WorkProgress::Start(ExportTitle);
        // Every row counted before the sheet's size is known.
        if (const auto end
            = ended(grid.AwaitRow(INT_MAX, [&progress] { return progress->Advance(0, 1); }), nullptr))
            return *end;
        // Sheet rows and columns from 0: grid cell (r, c) lands on row r + 1 (sheet row r + 2). The
        // headings fall on the grid's fixed first column; A2 keeps the title row's borders. A grid
        // whose first column holds text where a heading would be written over it (the balance
        // sheet's group names) goes below the headings instead (cell (r, c) on row r + 3), so that
        // none of its cells is lost.
        const bool covered = grid.Cols() > 0
            && ((grid.Rows() > 0 && !title.isEmpty() && !grid.PassingText(0, 0).isEmpty())
                || (grid.Rows() > 1 && !subTitle.isEmpty() && !grid.PassingText(1, 0).isEmpty()));
        const int gridRow = covered ? 3 : 1;
        const bool titleRow = !covered && grid.Rows() > 0 && grid.Cols() > 0;
        const auto cellAt = [&](int row, int col) -> std::optional<Cell> {
            if (row == 0)
                return col == 0 ? std::optional<Cell>(Cell { companyName, Style::Heading }) : std::nullopt;
            if (col == 0 && row == 1 && !title.isEmpty())
                return Cell { title, titleRow ? Style::GridTitleHeading : Style::Heading };
            if (col == 0 && row == 2)
                return Cell { subTitle, Style::Heading };
            const int r = row - gridRow;
            if (r >= 0 && r < grid.Rows() && col < grid.Cols())
                return Cell { grid.PassingText(r, col), r == 0 ? Style::GridTitle : Style::Plain };
            return std::nullopt;
        };
        const int sheetRows = std::max(grid.Rows() + gridRow, 3);
        const int sheetCols = std::max(grid.Cols(), 1);

        lxw_workbook* book = workbook_new(QFile::encodeName(partial).constData());
        if (!book)
            return notWritten(FileFault::Words(ENOMEM));
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);

        auto makeFormat = [book](bool bold, bool border, bool tahoma) {
            lxw_format* f = workbook_add_format(book);
            if (bold)
                format_set_bold(f);
            if (tahoma)
                format_set_font_name(f, "Tahoma");
            if (border) {
                format_set_border(f, LXW_BORDER_THIN);
                format_set_border_color(f, 0x808080);
            }
            return f;
        };
        lxw_format* gridTitle = makeFormat(true, true, false);
        lxw_format* heading = makeFormat(true, false, true);
        lxw_format* gridTitleHeading = makeFormat(true, true, true);
        // Dates are written as dates, shown in the settings' format, so that they sort and filter as
        // dates.
        const QString dateText = Settings::ShortDateFormat();
        lxw_format* dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, SpreadsheetDateFormat(dateText).constData());
        std::map<int, lxw_format*> numberFormats;
        auto numberFormat = [&](int decimals) {
            lxw_format*& f = numberFormats[decimals];
            if (!f) {
                f = workbook_add_format(book);
                const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
                format_set_num_format(f, pattern.constData());
            }
            return f;
        };

        std::map<int, int> widths; // column -> characters
        bool changed = grid.RowsChanged();
        for (int row = 0; row < sheetRows && !changed; ++row) {
            if (!progress->Advance(row, sheetRows)) {
                lxw_workbook_free(book);
                QFile::remove(partial);
                return {};
            }
            if (const int r = row - gridRow; r >= 0 && r < grid.Rows())
                if (const auto end
                    = ended(grid.AwaitRow(r, [&] { return progress->Advance(row, sheetRows); }), book))
                    return *end;
            changed = grid.RowsChanged();
            for (int col = 0; col < sheetCols; ++col) {
                const std::optional<Cell> at = cellAt(row, col);
                if (!at)
                    continue;
                const Cell& cell = *at;
                lxw_format* format = nullptr;
                switch (cell.Kind) {
                case Style::Plain:
                    break;
                case Style::GridTitle:
                    format = gridTitle;
                    break;
                case Style::Heading:
                    format = heading;
                    break;
                case Style::GridTitleHeading:
                    format = gridTitleHeading;
                    break;
                }
                // Cells that cannot be written (beyond the sheet's size) stay empty; the export goes on.
                const int decimals = NumberDecimals(cell.Text);
                if (cell.Text.isEmpty()) {
                    if (format)
                        worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(col), format);
                    continue;
                }
                const std::optional<QDate> date
                    = cell.Kind == Style::Plain ? GridDate(cell.Text, dateText) : std::nullopt;
                if (date) {
                    lxw_datetime when { date->year(), date->month(), date->day(), 0, 0, 0 };
                    worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(col), &when, dateFormat);
                } else if (decimals >= 0 && cell.Kind == Style::Plain)
                    worksheet_write_number(
                        sheet, lxw_row_t(row), lxw_col_t(col), cell.Text.toDouble(), numberFormat(decimals));
                else
                    worksheet_write_string(
                        sheet, lxw_row_t(row), lxw_col_t(col), cell.Text.toUtf8().constData(), format);
                int& w = widths[col];
                w = std::max(w, int(cell.Text.size()));
            }
        }
        // A change made while the sheet was written, though no row was read after it.
        if (!changed)
            if (const auto end
                = ended(grid.AwaitStillStands([&] { return progress->Advance(sheetRows, sheetRows); }), book))
                return *end;
        if (changed || grid.RowsChanged()) {
            lxw_workbook_free(book);
            QFile::remove(partial);
            if (tries < Tries && readAgain) {
                if (readAgain())
                    continue;
                return {}; // told why by the one that read them
            }
            return busy();
        }
        for (const auto& [col, chars] : widths) {
            // Characters of the default font plus room for bold text and the cell's margins.
            const double width = std::min(chars * 1.15 + 2.0, 120.0);
            worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr);
        }

        errno = 0;
        const lxw_error written = workbook_close(book);
        const int systemError = errno;
        if (written != LXW_NO_ERROR) {
            QFile::remove(partial);
            Log::Write(QStringLiteral("The workbook %1: %2 (system error %3)")
                           .arg(path, QString::fromUtf8(lxw_strerror(written)))
                           .arg(systemError));
            return notWritten(WhyNotWritten(written, systemError));
        }
        if (!WorkFiles::PutInPlace(partial, path)) {
            const int error = errno;
            QFile::remove(partial);
            return notWritten(FileFault::Words(error));
        }

        const SpreadsheetOpener& opener = CurrentOpener();
        const bool opened = opener ? opener(path) : OpenWithDesktop(path);
        if (!opened)
            MsgBox(QStringLiteral("No program could open the workbook. It has been saved as:\n")
                    + QDir::toNativeSeparators(path),
                MsgButtons::Ok, MsgIcon::Information, ExportTitle);
        return path;
    }
}
