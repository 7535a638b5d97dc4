// Every road that reads another company of the list (the multi-company trial balance, the
// outstanding bills of the companies of the year, a bill printed from another company, opening
// balances called from last year's company) reads it only with what opens it, or leaves it out
// and names it: one rule, crossed with every road and every text typed.

#include "db/OtherCompanyRights.h"
#include "finalaccounts/MultiTrialBalance.h"
#include "finalaccounts/OutStandingFill.h"
#include "lotregister/DispatchBilling.h"
#include "yearend/CallOpeningBalances.h"

#include "DispatchBillingTestData.h"
#include "TestFolders.h"
#include "platform/PasswordHash.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {

const QString Target = QStringLiteral("SECOND");

const Database& List()
{
    return State().CompanyListConnection;
}

// The open company TEST; SECOND of its year, whose Read level keeps "r1" (Read/Write "w1") or
// nothing; the list's Administrator password "boss".
class OtherCompanyReads : public BillingCompaniesTest {
protected:
    void SetUp() override
    {
        BillingCompaniesTest::SetUp();
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
            PasswordHash::Hash(QStringLiteral("boss")));
    }
    static void KeepSecondsPasswords(bool kept)
    {
        List().Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ? WHERE FolderName = ?"),
            kept ? PasswordHash::Hash(QStringLiteral("r1")) : QString(),
            kept ? PasswordHash::Hash(QStringLiteral("w1")) : QString(), Target);
    }
};

// One road, run once: whether SECOND was read, and what was said of it.
struct Ran {
    bool ReadSecond = false;
    QString Said;
};
using Road = std::function<Ran(OtherCompanyReads&, const OtherCompanyRights::Ask&)>;

// Each road by the file that reads another company through the one helper.
const std::map<QString, Road>& Roads()
{
    static const std::map<QString, Road> roads {
        { QStringLiteral("src/finalaccounts/MultiTrialBalance.cpp"),
            [](OtherCompanyReads& t, const OtherCompanyRights::Ask& ask) {
                MultiTrialBalance::SaveList(t.Db(), { Target });
                OtherCompanyRights rights(
                    List(), QStringLiteral("TEST"), ask, OtherCompanyRights::Work::Read);
                Transaction tx(t.Db());
                const auto left = MultiTrialBalance::MultiUptoTrialBalance(
                    t.Db(), QStringLiteral("TEST"), QDate(2027, 3, 31), rights);
                const bool read
                    = t.Db()
                          .Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempMultiTrialBalanceUpto "
                                                 "WHERE FasFolderName = ?"),
                              Target)
                          .ToInt()
                    > 0;
                tx.Commit();
                return Ran { read, MultiTrialBalance::LeftOutMessage(left) };
            } },
        { QStringLiteral("src/finalaccounts/OutStandingFill.cpp"),
            [](OtherCompanyReads& t, const OtherCompanyRights::Ask& ask) {
                const auto companies
                    = OutStandingFill::YearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()));
                OtherCompanyRights rights(
                    List(), QStringLiteral("TEST"), ask, OtherCompanyRights::Work::Read);
                const auto outcome = OutStandingFill::FillMulti(t.Db(), companies, QStringLiteral("TEST"),
                    OutStandingFill::Book::Sales,
                    OutStandingFill::Limits { QDate(2027, 3, 31), QDate(2027, 3, 31),
                        OutStandingFill::NoDueLimit, OutStandingFill::AllBills() },
                    QDate(2026, 6, 15), rights);
                const QString said = outcome.LeftOut.join(u'\n');
                return Ran { !said.contains(QStringLiteral("SECOND CO")), said };
            } },
        { QStringLiteral("src/lotregister/DispatchBilling.cpp"),
            [](OtherCompanyReads& t, const OtherCompanyRights::Ask& ask) {
                const Dispatch d = t.Saved();
                const DispatchBilling::Found f
                    = DispatchBilling::FindBillInOtherCompany(List(), d, Target, QStringLiteral("TEST"), ask);
                return Ran { !f.Refusal, f.Refusal ? f.Refusal->Text : QString() };
            } },
        { QStringLiteral("src/yearend/CallOpeningBalances.cpp"),
            [](OtherCompanyReads& t, const OtherCompanyRights::Ask& ask) {
                try {
                    CallOpeningBalances::Run(t.Db(), List(), State().Company.CompanyToDate, Target,
                        CallOpeningBalances::Options {}, ask);
                } catch (const CompanyRefused& e) {
                    return Ran { false, e.Reason() };
                }
                return Ran { true, QString() };
            } },
    };
    return roads;
}

// The files of the program that read another company through the one helper; and those that
// reach one without it (none may).
QStringList FilesCalling(const QString& call, const QString& definition)
{
    QStringList found;
    const QString root = SourceFolder();
    const QRegularExpression calls(call);
    const QRegularExpression defines(definition);
    QDirIterator it(root + QStringLiteral("/src"), { QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(f.readAll());
        text.remove(defines);
        if (text.contains(calls))
            found << path.mid(root.size() + 1);
    }
    found.sort();
    return found;
}

TEST_F(OtherCompanyReads, EveryRoadThatReadsAnotherCompanyIsDriven)
{
    QStringList driven;
    for (const auto& [file, road] : Roads())
        driven << file;
    EXPECT_EQ(FilesCalling(QStringLiteral("\\bPathToRead\\("),
                  QStringLiteral("\\bQString\\s+OtherCompanyRights::PathToRead\\(")),
        driven);
    // A company's database made ready without its rights judged first: only by the helper itself.
    EXPECT_EQ(FilesCalling(QStringLiteral("\\bReadyDatabase\\("),
                  QStringLiteral("\\bQString\\s+OtherCompanyRights::ReadyDatabase\\(")),
        QStringList { QStringLiteral("src/db/OtherCompanyRights.cpp") });
}

struct Typed {
    const char* Name;
    std::optional<QString> Text; // nothing: the box is cancelled
    bool Opens; // it opens SECOND when SECOND keeps its passwords
};

const Typed TypedCases[] = {
    { "Nothing", std::nullopt, false },
    { "Empty", QString(), false },
    { "Wrong", QStringLiteral("w2"), false },
    { "ReadOnlys", QStringLiteral("r1"), true },
    { "ReadWrites", QStringLiteral("w1"), true },
    { "ListAdministrators", QStringLiteral("boss"), true },
};

std::vector<QString> RoadFiles()
{
    std::vector<QString> files;
    for (const auto& [file, road] : Roads())
        files.push_back(file);
    return files;
}

using RightsCase = std::tuple<QString, bool, Typed>;

class ReadRights : public OtherCompanyReads, public ::testing::WithParamInterface<RightsCase> { };

TEST_P(ReadRights, AnotherCompanyIsReadOnlyWithWhatOpensItOrLeftOutAndNamed)
{
    const auto& [file, kept, t] = GetParam();
    KeepSecondsPasswords(kept);
    QStringList asked;
    const Ran ran = Roads().at(file)(*this, [&](const QString& company) {
        asked << company;
        return t.Text;
    });
    // Asked only where a password is kept, and once.
    EXPECT_EQ(asked, kept ? QStringList { QStringLiteral("SECOND CO") } : QStringList());
    const bool read = !kept || t.Opens;
    EXPECT_EQ(ran.ReadSecond, read) << ran.Said.toStdString();
    if (read)
        EXPECT_FALSE(ran.Said.contains(QStringLiteral("SECOND CO"))) << ran.Said.toStdString();
    else
        EXPECT_TRUE(ran.Said.contains(t.Text
                ? OtherCompanyRights::NotTallied(QStringLiteral("SECOND CO"), OtherCompanyRights::Work::Read)
                : OtherCompanyRights::PassedOver(
                    QStringLiteral("SECOND CO"), OtherCompanyRights::Work::Read)))
            << ran.Said.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<RightsCase>& info)
{
    const auto& [file, kept, t] = info.param;
    return QFileInfo(file).baseName().toStdString() + (kept ? "_Kept_" : "_Empty_") + t.Name;
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ReadRights,
    ::testing::Combine(::testing::ValuesIn(RoadFiles()), ::testing::Bool(), ::testing::ValuesIn(TypedCases)),
    CaseName);

// Asked once for a whole report, before its fill: the fill itself never puts up a box, and a
// company not judged by then is left out, named, not asked for while the report holds its table.
TEST_F(OtherCompanyReads, AReportAsksFirstAndItsFillAsksNothing)
{
    KeepSecondsPasswords(true);
    dialogs->AnswerInput(QStringLiteral("r1"));
    OtherCompanyRights rights(List(), QStringLiteral("TEST"),
        OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read), OtherCompanyRights::Work::Read);
    rights.AskFirst({ QStringLiteral("TEST"), Target });
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_TRUE(dialogs->History()[0].Hidden);
    EXPECT_EQ(dialogs->History()[0].Prompt, QStringLiteral("Password Of SECOND CO :"));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Enter Password"));
    EXPECT_EQ(rights.Refusal(Target), QString());
    EXPECT_EQ(rights.Refusal(QStringLiteral("LASTYEAR")), QString()); // keeps no password
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'LASTYEAR'"),
        PasswordHash::Hash(QStringLiteral("x")));
    OtherCompanyRights later(List(), QStringLiteral("TEST"),
        OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read), OtherCompanyRights::Work::Read);
    later.AskFirst({});
    EXPECT_EQ(later.Refusal(QStringLiteral("LASTYEAR")),
        OtherCompanyRights::PassedOver(QStringLiteral("LAST YEAR CO"), OtherCompanyRights::Work::Read));
    EXPECT_EQ(dialogs->History().size(), 1u);
}

} // namespace
