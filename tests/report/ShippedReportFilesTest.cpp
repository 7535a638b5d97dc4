#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "db/SavedQueries.h"
#include "platform/Paths.h"
#include "report/ReportDefinition.h"
#include "report/ReportDocument.h"
#include "report/ReportLayoutCheck.h"

#include "TestFixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

namespace {

class ShippedFiles : public CompanyTest { };

// Every report file shipped beside the program reads: its data source and every field,
// formula, group and sort field it uses exist on a fresh company.
TEST_F(ShippedFiles, EveryReportFileReadsOnAFreshCompany)
{
    const QDir folder(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList files = folder.entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    for (const QString& f : files) {
        try {
            ReportDocument doc = ReportDocument::Open(folder.filePath(f));
            doc.Check(Db());
            doc.Lay(Db());
        } catch (const ReportError& e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.Message().toStdString();
        } catch (const DbError& e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

// Every shipped report file keeps its texts and fields apart, inside the page's printable width,
// and each fixed text inside its box.
TEST_F(ShippedFiles, EveryReportFileKeepsItsFieldsApartAndOnThePage)
{
    const QDir folder(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList files = folder.entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    for (const QString& f : files) {
        try {
            for (const QString& fault :
                ReportLayoutCheck::Faults(*ReportDefinition::Load(folder.filePath(f))))
                ADD_FAILURE() << f.toStdString() << ": " << fault.toStdString();
        } catch (const ReportError& e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

// Every shipped report file with each field at its widest value (the longest name a master
// allows, the largest amount, the widest date): no figure is cut, every name can grow, and two
// texts of a line keep apart.
TEST_F(ShippedFiles, EveryReportFileHoldsItsWidestValues)
{
    const QDir folder(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList files = folder.entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    const ReportLayoutCheck::ColumnKinds kinds = ReportLayoutCheck::KindsIn(State().CompanyConnection);
    for (const QString& f : files) {
        try {
            const auto def = ReportDefinition::Load(folder.filePath(f));
            for (const QString& fault : ReportLayoutCheck::WidestFaults(*def, kinds))
                ADD_FAILURE() << f.toStdString() << ": " << fault.toStdString();
        } catch (const ReportError& e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

// The outstanding bills report: the totals of a party and the grand total stand under the
// columns of the bills they add up (bill amount, total received, balance), so that in the totals
// as in the lines the bill amount less the total received is the balance; nothing stands under
// the column of single receipts.
TEST_F(ShippedFiles, TheOutstandingTotalsStandUnderTheBillsColumns)
{
    const auto def = ReportDefinition::Load(Paths::InstallFolder() + QStringLiteral("/RPTFILES/86.rpt"));
    std::map<QString, double> rightEdge; // of each column of the lines
    for (const BandDef& b : def->Detail)
        for (const ElementDef& e : b.Elements)
            rightEdge[e.Source] = e.X + e.W;
    std::vector<std::pair<QString, const BandDef*>> totals;
    for (const BandDef& b : def->ReportFooter)
        totals.emplace_back(QStringLiteral("report footer"), &b);
    for (const GroupDef& g : def->Groups)
        for (const BandDef& b : g.Footer)
            totals.emplace_back(g.Name + QStringLiteral(" footer"), &b);
    ASSERT_EQ(totals.size(), 2U);
    for (const auto& [name, band] : totals) {
        std::map<double, QString> under; // right edge -> what stands there
        for (const ElementDef& e : band->Elements)
            if (e.Type == ElementType::Field)
                under[e.X + e.W] = e.Source;
        for (const char* column : { "InvoiceAmt", "TotBillWiseRecPayAmt", "TotBillWiseBalAmt" }) {
            const QString field = QStringLiteral("{%1}").arg(QString::fromLatin1(column));
            EXPECT_EQ(under[rightEdge.at(field)], QStringLiteral("Sum(%1)").arg(field))
                << name.toStdString() << " " << column;
        }
        EXPECT_FALSE(under.count(rightEdge.at(QStringLiteral("{RecPayAmt}"))))
            << name.toStdString() << ": " << under[rightEdge.at(QStringLiteral("{RecPayAmt}"))].toStdString();
    }
}

// An amount in words begins with its own "Rupees" ("Minus Rupees"): no band prints that word
// again in a label beside it.
TEST_F(ShippedFiles, AmountsInWordsSayRupeesOnce)
{
    const QDir folder(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList files = folder.entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    static const QRegularExpression words(
        QStringLiteral("AmountInWords|AmtInWords|InWords\\("), QRegularExpression::CaseInsensitiveOption);
    int seen = 0;
    std::function<void(const QString&, const ReportDefinition&)> check
        = [&](const QString& file, const ReportDefinition& def) {
              std::vector<const std::vector<BandDef>*> lists { &def.ReportHeader, &def.PageHeader,
                  &def.Detail, &def.ReportFooter, &def.PageFooter };
              for (const GroupDef& g : def.Groups) {
                  lists.push_back(&g.Header);
                  lists.push_back(&g.Footer);
              }
              for (const auto* bands : lists)
                  for (const BandDef& band : *bands) {
                      const bool hasWords
                          = std::any_of(band.Elements.begin(), band.Elements.end(), [](const ElementDef& e) {
                                return e.Type == ElementType::Field && e.Source.contains(words);
                            });
                      seen += hasWords;
                      for (const ElementDef& e : band.Elements) {
                          if (e.Type == ElementType::Subreport && e.Subreport)
                              check(file, *e.Subreport);
                          if (hasWords && e.Type == ElementType::Text
                              && e.Text.contains(QStringLiteral("Rupees"), Qt::CaseInsensitive))
                              ADD_FAILURE() << file.toStdString() << ": \"" << e.Text.toStdString()
                                            << "\" beside an amount in words";
                      }
                  }
          };
    for (const QString& f : files)
        check(f, *ReportDefinition::Load(folder.filePath(f)));
    EXPECT_GE(seen, 4);
}

// Every saved query of the program prepares on a fresh company; those without parameters are
// views of the company connection.
TEST_F(ShippedFiles, EverySavedQueryPrepares)
{
    EXPECT_TRUE(SavedQueries::CreateViews(Db()).isEmpty());
    const QStringList names = SavedQueries::Names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        try {
            SavedQuery(Db(), name);
            if (!SavedQueries::IsParameterised(name))
                Db().Prepare(QStringLiteral("SELECT * FROM \"") + name + QStringLiteral("\" LIMIT 0"));
        } catch (const DbError& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

// Money and dates of the saved queries are known to the reports, declared or read through the view.
TEST_F(ShippedFiles, SavedQueriesTellTheirMoneyAndDates)
{
    EXPECT_EQ(SavedQueries::MoneyColumns(QStringLiteral("qry_designcard")),
        QStringList({ QStringLiteral("Amount") }));
    const ReportData graph = ReportData::Describe(Db(), QStringLiteral("qry_MonthlySalesGraph"));
    EXPECT_EQ(graph.Columns[size_t(graph.ColumnIndex(QStringLiteral("Amount")))].Kind, ColumnKind::Money);
    const ReportData employees = ReportData::Describe(Db(), QStringLiteral("qry_EmployeeMasterReport"));
    EXPECT_EQ(employees.Columns[size_t(employees.ColumnIndex(QStringLiteral("JoiningDate")))].Kind,
        ColumnKind::Date);
    EXPECT_EQ(
        employees.Columns[size_t(employees.ColumnIndex(QStringLiteral("OpUpar")))].Kind, ColumnKind::Money);
    EXPECT_EQ(employees.Columns[size_t(employees.ColumnIndex(QStringLiteral("EmployeeName")))].Kind,
        ColumnKind::Plain);
    // Every connection to a company has the views, a read-only one too.
    Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath, Database::Mode::ReadOnly);
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT count(*) FROM qry_MonthlySalesGraph")).ToInt(), 12);
    EXPECT_THROW(SavedQuery(Db(), QStringLiteral("qry_Nope")), DbError);
}

} // namespace
