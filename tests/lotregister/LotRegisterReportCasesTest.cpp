#include "lotregister/LotRegisterFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"
#include "db/ProgramState.h"

namespace {

// The cases of the lot register's report files: the case's rows go in, the register's fill
// builds the report table from the choices under "fill", and the report file renders it.
class LotRegisterReportCases : public CompanyTest { };

LotRegisterFill::Options FillOptions(const QJsonObject& fill)
{
    using C = LotRegisterFill::Choice;
    using R = LotRegisterFill::Rounds;
    static const QHash<QString, C> choices { { QStringLiteral("Party"), C::Party },
        { QStringLiteral("PartyGroup"), C::PartyGroup }, { QStringLiteral("LotNo"), C::LotNo },
        { QStringLiteral("DesignNo"), C::DesignNo } };
    static const QHash<QString, R> states { { QStringLiteral("Pending"), R::Pending },
        { QStringLiteral("Cleared"), R::Cleared }, { QStringLiteral("Both"), R::Both } };
    LotRegisterFill::Options o;
    o.Query = fill.value(QStringLiteral("query")).toString();
    o.ChoiceKind = choices.value(fill.value(QStringLiteral("choice")).toString(), C::Party);
    o.ChoiceText = fill.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(LotRegisterFill::ReadPalti(fill.value(QStringLiteral("palti")).toString(), o.Palti));
    o.State = states.value(fill.value(QStringLiteral("state")).toString(), R::Both);
    o.From = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
    o.To = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
    return o;
}

TEST_F(LotRegisterReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("118"), QStringLiteral("119"), QStringLiteral("120"),
        QStringLiteral("121"), QStringLiteral("123"), QStringLiteral("186"), QStringLiteral("187"),
        QStringLiteral("188"), QStringLiteral("189"), QStringLiteral("190") };
    const QSet<QString> covered = ReportCases::CheckFilled(
        Db(), files, [this](const QJsonObject& fill) { LotRegisterFill::Run(Db(), FillOptions(fill)); });
    // Every layout of the two registers has its case.
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
