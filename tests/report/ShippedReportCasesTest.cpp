#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "report/ReportControl.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A case of a shipped report file: tests/data/reports/<file>/<case>.sql holds the rows to add to
// a fresh company, <case>.json the window's settings ({"formulas": ["Title='X'", ...],
// "selection": "...", "sort": ["+{tbl_X.Y}"], "subreports": [{"formulas": [...], "selection":
// "..."}] for the report's subreports in order, every key optional) and <case>.txt the expected
// text rendering. TAKABOOKS_UPDATE_REFERENCES=1 writes the renderings instead (read them by eye
// before committing).
class ShippedReportCases : public CompanyTest { };

QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString RenderCase(const QString& report, const QString& sqlPath)
{
    const QString base = sqlPath.chopped(4);
    // The case's rows go with the transaction.
    Transaction rows(State().CompanyConnection);
    State().CompanyConnection.ExecScript(ReadText(sqlPath));
    ReportControl control;
    control.ReportFileName = QStringLiteral("RPTFILES/") + report + QStringLiteral(".rpt");
    const QJsonObject settings
        = QJsonDocument::fromJson(ReadText(base + QStringLiteral(".json")).toUtf8()).object();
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
    return control.LayOut().ToText();
}

TEST_F(ShippedReportCases, EachCaseRendersAsItsReference)
{
    const QDir cases(QStringLiteral(TB_TEST_DATA) + QStringLiteral("/reports"));
    const QDir shipped(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    int run = 0;
    for (const QString& report : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!shipped.exists(report + QStringLiteral(".rpt")))
            continue; // cases of the engine's own test files
        const QDir folder(cases.filePath(report));
        for (const QString& sql : folder.entryList({ QStringLiteral("*.sql") }, QDir::Files)) {
            SCOPED_TRACE(QString(report + u'/' + sql).toStdString());
            const QString reference = folder.filePath(sql.chopped(4) + QStringLiteral(".txt"));
            QString actual;
            try {
                actual = RenderCase(report, folder.filePath(sql));
            } catch (const ReportError& e) {
                ADD_FAILURE() << e.Message().toStdString();
                continue;
            } catch (const DbError& e) {
                ADD_FAILURE() << e.Message().toStdString();
                continue;
            }
            ++run;
            if (qEnvironmentVariableIsSet("TAKABOOKS_UPDATE_REFERENCES")) {
                QFile out(reference);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(actual.toUtf8());
                continue;
            }
            ASSERT_TRUE(QFile::exists(reference)) << reference.toStdString();
            EXPECT_EQ(actual.toStdString(), ReadText(reference).toStdString());
        }
    }
    EXPECT_GT(run, 0);
}

} // namespace
