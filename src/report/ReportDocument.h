#pragma once

#include "report/ReportLayout.h"

#include <optional>

// A report file opened for one run. Windows set its formula fields (by the report control's
// "Name='value'" texts or by name), its selection formula and sort fields, may hand it rows of
// their own and watch its named bands; Lay() reads the rows and lays the pages out.
class ReportDocument {
public:
    // Opens a report file; ReportError when it is missing or not a valid report file.
    static ReportDocument Open(const QString& path);
    explicit ReportDocument(std::shared_ptr<ReportDefinition> definition);

    const ReportDefinition& Definition() const { return *def_; }
    QString Path() const { return def_->Path; }

    // The formula fields the report has ({@Name}: its formulas and computed fields).
    QStringList FormulaNames() const;
    bool HasFormula(const QString& name) const;
    // "Title='TEST CO'" sets Title to that text (taken as written between the quotes);
    // "NetProfit=1250.5" sets it to the value of a constant expression. Names the report does
    // not have are passed over, as the report control does.
    void SetFormulaText(const QString& text);
    void SetFormulaValue(const QString& name, const ReportValue& value);
    ReportValue FormulaValue(const QString& name) const;

    void SetSelectionFormula(const QString& formula) { selection_ = formula; }
    // "+{qry_X.Date}" ascending, "-{...}" descending; empty texts are passed over.
    void SetSortFields(const QStringList& fields) { sort_ = fields; }

    // Subreports in the order they stand in the file; the first is 0.
    int SubreportCount() const { return int(subs_.size()); }
    void SetSubreportFormulaText(int index, const QString& text);
    void SetSubreportSelectionFormula(int index, const QString& formula);
    void SetSubreportSortFields(int index, const QStringList& fields);
    // A subreport that reads another database than the report.
    void SetSubreportConnection(int index, const Database& db);

    // Rows handed to the report as the data of its source; the selection formula and sort
    // fields then apply to these rows.
    void SetData(ReportData data) { data_ = std::move(data); }
    // Rows of the report's source handed one at a time as they are laid out, in place of
    // reading the source. A selection formula that reads the rows is applied to each as it comes;
    // where the report's order is not the stream's, the rows are read whole and sorted.
    void SetRowStream(ReportRowStream stream) { stream_ = std::move(stream); }

    void OnSectionFormat(const QString& bandName, SectionHandler handler);

    // Reads the rows through the connection and lays the report out.
    ReportPages Lay(const Database& db);
    // What Lay() lays out: the rows read, the formulas, handlers and subreports set.
    LayoutInput Input(const Database& db) const;
    // Checks the report against a database: data sources, fields, formulas, groups and sort
    // fields of the report and its subreports. ReportError names the first fault.
    void Check(const Database& db);

    // "Name='value'" split into its name and value; nullopt for a text without a name.
    static std::optional<std::pair<QString, ReportValue>> ParseFormulaText(const QString& text);

private:
    struct SubSettings {
        const ElementDef* Element = nullptr;
        QHash<QString, ReportValue> Formulas;
        QString Selection;
        QStringList Sort;
        std::optional<Database> Connection;
    };

    ReportData Shape(const Database& db, const ReportDefinition& def) const;
    ReportData ReadRows(const Database& db, const ReportDefinition& def,
        const QHash<QString, ReportValue>& formulas, const QString& selection, const QStringList& sort,
        const SqlCondition& extra) const;

    std::shared_ptr<ReportDefinition> def_;
    QHash<QString, ReportValue> formulas_;
    QString selection_;
    QStringList sort_;
    std::vector<SubSettings> subs_;
    ReportData StreamedRows(const Database& db) const;

    std::optional<ReportData> data_;
    ReportRowStream stream_;
    QHash<QString, SectionHandler> sections_;
};
