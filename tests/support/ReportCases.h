#pragma once

#include "ReportCaseRows.h"
#include "TestFolders.h"
#include "db/ProgramState.h"
#include "platform/Database.h"
#include "report/ReportControl.h"
#include "report/ReportLayoutCheck.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Cases of shipped report files: tests/data/reports/<file>/<case>.sql holds the rows to add to
// a fresh company (read by Rows, which may start them from a shared fixture), <case>.json the window's
// settings ({"formulas": ["Title='X'", ...], "selection": "...", "sort": ["+{tbl_X.Y}"], "subreports":
// [{"formulas": [...], "selection":
// "..."}] for the report's subreports in order, every key optional) and <case>.txt the expected
// text rendering. A case whose report table a window's fill writes names the fill under "fill";
// the tests of that window's folder run it. TAKABOOKS_UPDATE_REFERENCES=1 writes the renderings
// instead (read them by eye before committing). Header only: for test binaries that link the
// report engine.
namespace ReportCases {

inline QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline QJsonObject Settings(const QString& sqlPath)
{
    return QJsonDocument::fromJson(ReadText(sqlPath.chopped(4) + QStringLiteral(".json")).toUtf8()).object();
}

// The zooms of the preview: those it offers, and the page's width on screens 1366, 1600 and 1920
// dots wide, as it opens maximised.
inline std::vector<double> PreviewZooms(double pageWidthMm)
{
    std::vector<double> zooms { 0.5, 0.75, 1, 1.25, 1.5, 2 };
    for (const int screen : { 1366, 1600, 1920 })
        zooms.push_back((screen - 48) / (pageWidthMm * 96 / 25.4));
    return zooms;
}

// The report file `report` laid out with the case's settings; read through `connect` when given
// (another company's database), else the open company.
inline ReportPages LayOut(const QString& report, const QJsonObject& settings, const QString& connect = {})
{
    ReportControl control;
    control.Company = State().CompanyConnection;
    control.Connect = connect;
    control.ReportFileName = QStringLiteral("RPTFILES/") + report + QStringLiteral(".rpt");
    int slot = 0;
    for (const QJsonValue& f : settings.value(QStringLiteral("formulas")).toArray())
        control.SetFormula(slot++, f.toString());
    control.SelectionFormula = settings.value(QStringLiteral("selection")).toString();
    slot = 0;
    for (const QJsonValue& s : settings.value(QStringLiteral("sort")).toArray())
        control.SetSortField(slot++, s.toString());
    int index = 0;
    for (const QJsonValue& v : settings.value(QStringLiteral("subreports")).toArray()) {
        const QJsonObject sub = v.toObject();
        ReportControl::SubreportSettings& target = control.Subreport(index++);
        slot = 0;
        for (const QJsonValue& f : sub.value(QStringLiteral("formulas")).toArray())
            target.Formulas[slot++] = f.toString();
        target.SelectionFormula = sub.value(QStringLiteral("selection")).toString();
    }
    return control.LayOut();
}

// The report file `report` laid out with the case's settings, as text; read through `connect`
// when given (another company's database), else the open company. A text wider than its box on
// paper, or cut in the preview at any of its zooms, fails the case.
inline QString Render(const QString& report, const QJsonObject& settings, const QString& connect = {})
{
    const ReportPages pages = LayOut(report, settings, connect);
    for (const QString& overflow : ReportLayoutCheck::Overflows(pages))
        ADD_FAILURE() << report.toStdString() << ": " << overflow.toStdString();
    for (const double zoom : PreviewZooms(pages.Width))
        for (const QString& cut : ReportOutput::PreviewCuts(pages, zoom))
            ADD_FAILURE() << report.toStdString() << ": " << cut.toStdString();
    return pages.ToText();
}

// Compares a rendering with the case's reference (or writes it when asked to).
inline void Check(const QString& sqlPath, const QString& actual)
{
    const QString reference = sqlPath.chopped(4) + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("TAKABOOKS_UPDATE_REFERENCES")) {
        QFile out(reference);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(QFile::exists(reference)) << reference.toStdString();
    EXPECT_EQ(actual.toStdString(), ReadText(reference).toStdString());
}

// Every case of the shipped report files in `reports` (all when empty): `run` gets the report's
// name and the case's .sql path. Answers the number of cases seen. A case whose rows are missing
// fails alone.
inline int ForEach(const QStringList& reports, const std::function<void(const QString&, const QString&)>& run)
{
    const QDir cases(TestDataFolder() + QStringLiteral("/reports"));
    int seen = 0;
    for (const QString& report : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (report == QLatin1String("fixtures"))
            continue;
        if (!reports.isEmpty() && !reports.contains(report))
            continue;
        const QDir folder(cases.filePath(report));
        for (const QString& sql : folder.entryList({ QStringLiteral("*.sql") }, QDir::Files)) {
            SCOPED_TRACE(QString(report + u'/' + sql).toStdString());
            ++seen;
            try {
                run(report, folder.filePath(sql));
            } catch (const MissingFile& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    return seen;
}

// The cases of `reports` whose report table a window's fill writes: each case's rows go in on
// `db`, `fill` builds the table from the case's "fill" settings and answers any text the
// rendering alone does not show (the reference holds it after the rendering), and the report
// renders against the reference; everything is taken back after each case. Answers the reports
// that had a case.
inline QSet<QString> CheckFilledWithNotes(
    const Database& db, const QStringList& reports, const std::function<QString(const QJsonObject&)>& fill)
{
    QSet<QString> covered;
    ForEach(reports, [&](const QString& report, const QString& sql) {
        const QJsonObject settings = Settings(sql);
        ASSERT_TRUE(settings.contains(QStringLiteral("fill")));
        QString actual;
        try {
            Transaction rows(db);
            db.ExecScript(Rows(sql));
            const QString notes = fill(settings.value(QStringLiteral("fill")).toObject());
            actual = Render(report, settings) + notes;
        } catch (const DbError& e) {
            FAIL() << e.Message().toStdString();
        } catch (const ReportError& e) {
            FAIL() << e.Message().toStdString();
        }
        covered.insert(report);
        Check(sql, actual);
    });
    return covered;
}

inline QSet<QString> CheckFilled(
    const Database& db, const QStringList& reports, const std::function<void(const QJsonObject&)>& fill)
{
    return CheckFilledWithNotes(db, reports, [&](const QJsonObject& settings) {
        fill(settings);
        return QString();
    });
}

} // namespace ReportCases
