#pragma once

#include "platform/Database.h"
#include "report/ReportData.h"
#include "report/ReportPages.h"

#include <QStringList>
#include <map>

class ReportViewer;

enum class ReportWindowState { Normal, Maximised, Minimised };
enum class ReportDestination { Window, Printer };

// A window's report control: the settings of one report run (report file, connect string,
// formulas by slot, selection formula, sort fields by slot, window title and state, the preview's
// buttons, copies and destination), kept between runs of the same window. Run() reads the rows
// through the open company's connection (Company, handed by whoever runs the report) when the
// connect string names the open company's database (its TEMP report tables are there), else
// through a read-only connection opened for the run. Nothing of the program's state is read.
class ReportControl {
public:
    QString ReportFileName;
    QString Connect; // "" = the open company
    // The open company's connection; none when no company is open.
    Database Company;
    QString SelectionFormula;
    QString WindowTitle;
    ReportWindowState WindowState = ReportWindowState::Normal;
    // The preview's three buttons, and its box that goes to a typed page number.
    bool WindowShowPrintButton = false;
    bool WindowShowExportButton = false;
    bool WindowShowZoomControl = false;
    bool WindowShowGotoPageCtl = false;
    ReportDestination Destination = ReportDestination::Window;
    int CopiesToPrinter = 1;
    // The rows of the report's source, handed as they are laid out rather than read from it
    // (none: the source is read).
    ReportRowStream RowStream;

    // Formula slots hold texts such as "Title='TEST CO'"; what binds is the name before "=".
    void SetFormula(int slot, const QString& text);
    QString Formula(int slot) const;
    void ClearFormulas(int from, int to);
    // Sort field slots hold "+{Table.Column}" (ascending), "-{...}" or "".
    void SetSortField(int slot, const QString& text);
    QString SortField(int slot) const;
    void ClearSortFields(int from, int to);

    // Settings of a subreport (0 is the report's first).
    struct SubreportSettings {
        QString Connect;
        std::map<int, QString> Formulas;
        QString SelectionFormula;
        std::map<int, QString> SortFields;
    };
    SubreportSettings& Subreport(int index) { return subreports_[index]; }

    // Every setting back to its start.
    void Reset();

    // Lays the report out with these settings (no window).
    ReportPages LayOut() const;
    // Runs the report: the preview window (returned) or the printer (nullptr). ReportError or
    // DbError when the report cannot run. A report of at least FirstPageFirstRows records shows
    // its first page while the rest is laid out, when its first page allows it.
    ReportViewer* Run();
    static constexpr size_t FirstPageFirstRows = 5000;

    // The connection a connect string reads through (see above), `company` being the open one.
    static Database Connection(const QString& connect, const Database& company);
    // The report file path: "\RPTFILES\52.rpt" style names resolve under the install folder
    // without regard to case; full paths stay as they are.
    static QString ResolveFile(const QString& name);

private:
    struct LayoutInput Input() const;

    std::map<int, QString> formulas_;
    std::map<int, QString> sortFields_;
    std::map<int, SubreportSettings> subreports_;
};
