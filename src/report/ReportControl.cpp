/*
 * Turns the settings kept for a window's report into pages, then prints them or shows them in a
 * preview. Input() opens the report file, lays the settings over it and picks a connection for the
 * report and its subreports; LayOut() and Run() both start from what it returns. Run() may show a
 * first page early and leave the viewer with functions that lay out the rest, so what those
 * functions need is shared or copied, not borrowed from the control.
 */
#include "report/ReportControl.h"

#include "db/CompanyFiles.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Paths.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include <QFileInfo>

namespace {

// Canonical paths see through links and "..", but Qt gives an empty one for a file that does not
// exist; the absolute paths are compared then. An empty path matches nothing, not even another
// empty one.
bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QStringList Ordered(const std::map<int, QString>& slots)
{
    // The map runs in rising slot order and gaps close up: texts in slots 5 and 2 come out as slot
    // 2's, then slot 5's.
    QStringList out;
    for (const auto& [slot, text] : slots)
        out << text;
    return out;
}

} // namespace

void ReportControl::SetFormula(int slot, const QString& text)
{
    formulas_[slot] = text;
}

QString ReportControl::Formula(int slot) const
{
    const auto it = formulas_.find(slot);
    return it == formulas_.end() ? QString() : it->second;
}

// Both ends are included, and a slot that holds nothing is passed over.
void ReportControl::ClearFormulas(int from, int to)
{
    for (int i = from; i <= to; ++i)
        formulas_.erase(i);
}

void ReportControl::SetSortField(int slot, const QString& text)
{
    sortFields_[slot] = text;
}

QString ReportControl::SortField(int slot) const
{
    const auto it = sortFields_.find(slot);
    return it == sortFields_.end() ? QString() : it->second;
}

void ReportControl::ClearSortFields(int from, int to)
{
    for (int i = from; i <= to; ++i)
        sortFields_.erase(i);
}

// A fresh control also drops Company, RowStream and the subreports' settings, so they must be
// handed over again before the next run.
void ReportControl::Reset()
{
    *this = ReportControl();
}

QString ReportControl::ResolveFile(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw ReportError(QStringLiteral("No report file is set."));
    // A leading backslash means the install folder, even where the platform would call such a path
    // absolute.
    if (QFileInfo(n).isAbsolute() && !n.startsWith(u'\\'))
        return n;
    return Paths::Resolve(Paths::InstallFolder(), n);
}

Database ReportControl::Connection(const QString& connect, const Database& company)
{
    const QString path
        = connect.trimmed().isEmpty() ? company.Path() : DataSourceRegistry::ConnectStringDatabase(connect);
    if (path.isEmpty())
        throw ReportError(QStringLiteral("The report's connect string names no database."));
    // TEMP tables belong to one SQLite connection: a second one opened on the same file would not
    // see them.
    if (company.IsOpen() && SameFile(path, company.Path()))
        return company;
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("The database %1 of the report cannot be found.").arg(path));
    return CompanyFiles::OpenCompanyDatabase(path, Database::Mode::ReadOnly);
}

ReportPages ReportControl::LayOut() const
{
    return ReportLayout::LayOut(Input());
}

LayoutInput ReportControl::Input() const
{
    ReportDocument doc = ReportDocument::Open(ResolveFile(ReportFileName));
    for (const auto& [slot, text] : formulas_)
        doc.SetFormulaText(text);
    doc.SetSelectionFormula(SelectionFormula);
    doc.SetSortFields(Ordered(sortFields_));
    if (RowStream)
        doc.SetRowStream(RowStream);
    for (const auto& [index, sub] : subreports_) {
        // Subreport() makes settings for whatever index it is asked for, so an index past the
        // report's last is caught here: with two subreports, 2 is refused.
        if (index >= doc.SubreportCount())
            throw ReportError(QStringLiteral("The report has no subreport %1.").arg(index));
        for (const auto& [slot, text] : sub.Formulas)
            doc.SetSubreportFormulaText(index, text);
        doc.SetSubreportSelectionFormula(index, sub.SelectionFormula);
        doc.SetSubreportSortFields(index, Ordered(sub.SortFields));
        if (!sub.Connect.trimmed().isEmpty())
            doc.SetSubreportConnection(index, Connection(sub.Connect, Company));
    }
    return doc.Input(Connection(Connect, Company));
}

ReportViewer* ReportControl::Run()
{
    // Shared because the viewer's functions below still use the input after Run() has returned.
    auto in = std::make_shared<LayoutInput>(Input());
    auto titled = [title = WindowTitle](ReportPages pages) {
        if (pages.Title.isEmpty())
            pages.Title = title;
        return std::make_shared<ReportPages>(std::move(pages));
    };
    if (Destination == ReportDestination::Printer) {
        ReportOutput::PrintDirect(*titled(ReportLayout::LayOut(*in)), CopiesToPrinter, WindowTitle);
        return nullptr;
    }
    std::optional<ReportLayout::FirstPage> first;
    // A stream does not tell its length, so it tries for a first page at any size; fetched rows do
    // so from 5000 on.
    if (in->Data.Stream || in->Data.Rows.size() >= FirstPageFirstRows) {
        try {
            first = ReportLayout::LayOutFirstPage(*in);
        } catch (const ReportError&) {
            // A page count of nothing may trouble a formula: the whole layout says what is wrong.
            first.reset();
        }
    }
    // When the first page turns out to be the whole report, nothing is left to lay out later.
    const bool rest = first && !first->Whole;
    // Without a first page the whole layout is done here, before the window is made, so its errors
    // reach the caller.
    const auto pages = titled(first ? std::move(first->Pages) : ReportLayout::LayOut(*in));
    auto* viewer = new ReportViewer();
    viewer->setWindowTitle(WindowTitle.isEmpty() ? ReportFileName : WindowTitle);
    viewer->SetButtons(
        WindowShowPrintButton, WindowShowExportButton, WindowShowZoomControl, WindowShowGotoPageCtl);
    viewer->resize(900, 700);
    if (rest)
        // The rest is laid out on a thread of its own, which alone reads the rows from here on.
        viewer->SetPages(
            pages,
            [in, titled](const std::atomic<bool>& stop, std::atomic<int>& started) {
                return titled(ReportLayout::LayOut(*in, &stop, &started));
            },
            [in, titled](const std::atomic<bool>& stop, std::atomic<int>& started, int count) {
                std::optional<ReportLayout::FirstPage> ahead
                    = ReportLayout::LayOutFirstPages(*in, count, &stop, &started);
                return ahead ? titled(std::move(ahead->Pages)) : nullptr;
            });
    else
        viewer->SetPages(pages);
    switch (WindowState) {
    case ReportWindowState::Maximised:
        viewer->showMaximized();
        break;
    case ReportWindowState::Minimised:
        viewer->showMinimized();
        break;
    case ReportWindowState::Normal:
        viewer->show();
        break;
    }
    // The preview has the keys as it opens, also on a desktop that leaves a new window unfocused.
    if (WindowState != ReportWindowState::Minimised)
        viewer->activateWindow();
    return viewer;
}
