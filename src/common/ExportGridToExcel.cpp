#include "common/ExportGridToExcel.h"

#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

#include <map>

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

} // namespace

void SetSpreadsheetOpener(SpreadsheetOpener opener)
{
    CurrentOpener() = std::move(opener);
}

QString ExportGridToExcel(const FlexGrid& grid, const QString& title, const QString& subTitle)
{
    // Sheet rows and columns from 0: grid cell (r, c) lands on row r + 1 (sheet row r + 2).
    std::map<std::pair<int, int>, Cell> cells;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            cells[{ r + 1, c }] = { grid.TextMatrix(r, c), r == 0 ? Style::GridTitle : Style::Plain };
    // The headings fall on the grid's fixed first column; A2 keeps the title row's borders.
    cells[{ 0, 0 }] = { State().CompanyName, Style::Heading };
    if (!title.isEmpty()) {
        const bool titleRow = grid.Rows() > 0 && grid.Cols() > 0;
        cells[{ 1, 0 }] = { title, titleRow ? Style::GridTitleHeading : Style::Heading };
    }
    cells[{ 2, 0 }] = { subTitle, Style::Heading };

    QTemporaryFile reserve(QStandardPaths::writableLocation(QStandardPaths::TempLocation)
        + QStringLiteral("/TakaBooks Export XXXXXX.xlsx"));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        MsgBox(QStringLiteral("The workbook could not be written to ") + reserve.fileTemplate()
                + QStringLiteral(":\n") + reserve.errorString(),
            MsgButtons::Ok, MsgIcon::Critical, ExportTitle);
        return {};
    }
    const QString path = reserve.fileName();
    reserve.close();

    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) {
        QFile::remove(path);
        MsgBox(QStringLiteral("The workbook could not be written to ") + path, MsgButtons::Ok,
            MsgIcon::Critical, ExportTitle);
        return {};
    }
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
    for (const auto& [at, cell] : cells) {
        const auto [row, col] = at;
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
        if (decimals >= 0 && cell.Kind == Style::Plain)
            worksheet_write_number(
                sheet, lxw_row_t(row), lxw_col_t(col), cell.Text.toDouble(), numberFormat(decimals));
        else
            worksheet_write_string(
                sheet, lxw_row_t(row), lxw_col_t(col), cell.Text.toUtf8().constData(), format);
        int& w = widths[col];
        w = std::max(w, int(cell.Text.size()));
    }
    for (const auto& [col, chars] : widths) {
        // Characters of the default font plus room for bold text and the cell's margins.
        const double width = std::min(chars * 1.15 + 2.0, 120.0);
        worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    }

    const lxw_error written = workbook_close(book);
    if (written != LXW_NO_ERROR) {
        QFile::remove(path);
        MsgBox(QStringLiteral("The workbook could not be written to ") + path + QStringLiteral(":\n")
                + QString::fromUtf8(lxw_strerror(written)),
            MsgButtons::Ok, MsgIcon::Critical, ExportTitle);
        return {};
    }

    const SpreadsheetOpener& opener = CurrentOpener();
    const bool opened = opener ? opener(path) : OpenWithDesktop(path);
    if (!opened)
        MsgBox(QStringLiteral("No program could open the workbook. It has been saved as:\n")
                + QDir::toNativeSeparators(path),
            MsgButtons::Ok, MsgIcon::Information, ExportTitle);
    return path;
}
