/*
 * Checks that another company's database is written only when its Read/Write password, if it keeps
 * one, has been answered correctly. Each way of writing into another company is an entry in a map
 * keyed by source file; one test compares the keys with a scan of the program's sources, and a
 * parameterised test runs each entry against kept and empty passwords and several typed answers.
 * The entries take the question as a callback, so the tests supply the answers and count the
 * asking. The last two tests use the rights object directly, for its memory within one action and
 * for the real password box.
 */
#include "db/OtherCompanyRights.h"
#include "lotregister/DispatchBilling.h"
#include "masters/CopyMasterToSameYearCompanies.h"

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
const QString Bystander = QStringLiteral("THIRD");

// The open company TEST; SECOND, whose Read/Write level keeps "w1" (Read "r1") or nothing, and
// THIRD, which keeps nothing, both of TEST's year; the list's Administrator password "boss".
class OtherCompanyWrites : public BillingCompaniesTest {
protected:
    void SetUp() override
    {
        BillingCompaniesTest::SetUp();
        AddCompany(Bystander, QStringLiteral("THIRD CO"), QDate(2026, 4, 1));
        // There is no WHERE, so every company then in the list gets this password; a company added
        // later would not have it.
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
            PasswordHash::Hash(QStringLiteral("boss")));
    }
    static const Database& List() { return State().CompanyListConnection; }
    static void KeepSecondsPasswords(bool kept)
    {
        List().Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ? WHERE FolderName = ?"),
            kept ? PasswordHash::Hash(QStringLiteral("r1")) : QString(),
            kept ? PasswordHash::Hash(QStringLiteral("w1")) : QString(), Target);
    }
};

// One road into another company, run once: whether SECOND was written, and what was said.
struct Ran {
    // The masters' road reads this back from SECOND's own database, the billing road takes it from
    // the outcome.
    bool WroteSecond = false;
    QString Said;
};
using Road = std::function<Ran(OtherCompanyWrites&, const OtherCompanyRights::Ask&)>;

// Each road by the file that opens another company through the one helper.
const std::map<QString, Road>& Roads()
{
    // The map keeps its keys in order, which the comparison with the sorted scan of the sources
    // relies on. Keys are paths from the source root with forward slashes.
    static const std::map<QString, Road> roads {
        // The masters' copies into the companies of the year: a row into each.
        { QStringLiteral("src/masters/CopyMasterToSameYearCompanies.cpp"),
            [](OtherCompanyWrites&, const OtherCompanyRights::Ask& ask) {
                CopyMasterToSameYearCompanies::Origin origin
                    = CopyMasterToSameYearCompanies::OriginOf(State());
                // Puts the test's callback in place of the origin's own way of asking, so the case
                // decides the answer.
                origin.AskRights = ask;
                const auto outcome = CopyMasterToSameYearCompanies::Run(
                    origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [](const Database& target) {
                        // Code 77 is the mark the check below counts: a count of exactly 1 in a
                        // company's database means that its copy was made.
                        target.Execute(QStringLiteral(
                            "INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (77, 'COPIED GROUP')"));
                        return true;
                    });
                auto copied = [](const QString& folder) {
                    return BillingCompaniesTest::Read(folder,
                               QStringLiteral("SELECT count(*) FROM tbl_ItemGroupMaster WHERE Code = 77"))
                        == QStringLiteral("1");
                };
                // A company refused never keeps the others from their copy.
                EXPECT_TRUE(copied(Bystander));
                return Ran { copied(Target), outcome.Message(CopyMasterToSameYearCompanies::NotCopied) };
            } },
        // A dispatch's bill made in another company.
        { QStringLiteral("src/lotregister/DispatchBilling.cpp"),
            [](OtherCompanyWrites& t, const OtherCompanyRights::Ask& ask) {
                const Dispatch d = t.Saved();
                const DispatchBilling::Outcome o = DispatchBilling::MakeBillInOtherCompany(t.Db(),
                    State().Company, State().CompanyName, State().CompanyListConnection, d, Target, ask);
                return Ran { o.Made(), o.Refusal ? o.Refusal->Text : QString() };
            } },
    };
    return roads;
}

// The files of the program that open another company for writing through the one helper.
QStringList RoadsInTheSource()
{
    QStringList found;
    const QString root = SourceFolder();
    const QRegularExpression call(QStringLiteral("\\bOpenToWrite\\("));
    // The helper's own definition also matches the call pattern, so it is cut from the text before
    // the search; otherwise the file defining it would count as a road.
    const QRegularExpression definition(QStringLiteral("\\bDatabase\\s+OtherCompanyRights::OpenToWrite\\("));
    QDirIterator it(root + QStringLiteral("/src"), { QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(f.readAll());
        text.remove(definition);
        // The path is cut to the form of the map's keys: with a root of "/p", "/p/src/a.cpp"
        // becomes "src/a.cpp".
        if (text.contains(call))
            found << path.mid(root.size() + 1);
    }
    // The directory walk promises no order, and the lists are compared element by element.
    found.sort();
    return found;
}

TEST_F(OtherCompanyWrites, EveryRoadIntoAnotherCompanyIsDriven)
{
    QStringList driven;
    for (const auto& [file, road] : Roads())
        driven << file;
    // Fails both ways: when a source file calls the helper without an entry in Roads, and when an
    // entry's file no longer calls it.
    EXPECT_EQ(RoadsInTheSource(), driven);
}

struct Typed {
    const char* Name;
    std::optional<QString> Text; // nothing: the box is cancelled
    bool Opens; // it opens SECOND at Read/Write when SECOND keeps its password
};

// "r1" is a real password of SECOND but of the lower level, so it must not open it for writing.
// "boss" is not SECOND's own Read/Write password, yet it opens it.
const Typed TypedCases[] = {
    { "Nothing", std::nullopt, false },
    { "Empty", QString(), false },
    { "Wrong", QStringLiteral("w2"), false },
    { "ReadOnlys", QStringLiteral("r1"), false },
    { "ItsOwn", QStringLiteral("w1"), true },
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

class WriteRights : public OtherCompanyWrites, public ::testing::WithParamInterface<RightsCase> { };

TEST_P(WriteRights, AnotherCompanyIsWrittenOnlyWithItsReadWriteRights)
{
    // The callback notes each company it is asked about and gives the case's answer. THIRD is
    // written on the masters' road too, but keeps no password, so its name must not turn up in the
    // list.
    const auto& [file, kept, t] = GetParam();
    KeepSecondsPasswords(kept);
    QStringList asked;
    const Ran ran = Roads().at(file)(*this, [&](const QString& company) {
        asked << company;
        return t.Text;
    });
    // Asked only where a password is kept, and once.
    EXPECT_EQ(asked, kept ? QStringList { QStringLiteral("SECOND CO") } : QStringList());
    // Without a kept password the answer plays no part: "Wrong" still writes when nothing is kept,
    // and is refused when "w1" is.
    const bool written = !kept || t.Opens;
    EXPECT_EQ(ran.WroteSecond, written);
    // A refusal has two texts: a cancelled box, with no value at all, reports the company as
    // passed over, while an empty answer counts as typed and is reported as not tallied.
    if (written)
        EXPECT_FALSE(ran.Said.contains(QStringLiteral("SECOND CO"))) << ran.Said.toStdString();
    else
        EXPECT_TRUE(ran.Said.contains(t.Text ? OtherCompanyRights::NotTallied(QStringLiteral("SECOND CO"))
                                             : OtherCompanyRights::PassedOver(QStringLiteral("SECOND CO"))))
            << ran.Said.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<RightsCase>& info)
{
    const auto& [file, kept, t] = info.param;
    // Test names must be unique and free of slashes and dots, so only the file's base name is
    // used, as in "DispatchBilling_Kept_Wrong".
    return QFileInfo(file).baseName().toStdString() + (kept ? "_Kept_" : "_Empty_") + t.Name;
}

// Every combination is run: two roads, passwords kept or not, and six answers make 24 tests. A new
// entry in Roads joins them by itself.
INSTANTIATE_TEST_SUITE_P(EveryRoad, WriteRights,
    ::testing::Combine(::testing::ValuesIn(RoadFiles()), ::testing::Bool(), ::testing::ValuesIn(TypedCases)),
    CaseName);

TEST_F(OtherCompanyWrites, ACompanyIsAskedForOncePerAction)
{
    KeepSecondsPasswords(true);
    int asked = 0;
    auto ask = [&asked](const QString&) {
        ++asked;
        return std::optional<QString>(QStringLiteral("w2"));
    };
    OtherCompanyRights action(List(), QStringLiteral("TEST"), ask);
    const QString refusal = action.Refusal(Target);
    EXPECT_EQ(refusal, OtherCompanyRights::NotTallied(QStringLiteral("SECOND CO")));
    // The folder name is matched without regard to case or outer spaces, so this is the same
    // company and gets the remembered refusal without a second question.
    EXPECT_EQ(action.Refusal(QStringLiteral(" second ")), refusal);
    EXPECT_EQ(action.Refusal(QStringLiteral("TEST")), QString()); // the open company: its own access
    EXPECT_EQ(asked, 1);
    // The next action asks again.
    OtherCompanyRights next(List(), QStringLiteral("TEST"), ask);
    // The memory belongs to the object, not to the program, so a new one brings the count to 2.
    next.Refusal(Target);
    EXPECT_EQ(asked, 2);
}

TEST_F(OtherCompanyWrites, TheWindowsAskThroughAPasswordBoxNamingTheCompany)
{
    KeepSecondsPasswords(true);
    // The answer is set before the box opens, as the question is put and answered within Refusal.
    dialogs->AnswerInput(QStringLiteral("w1"));
    OtherCompanyRights action(List(), QStringLiteral("TEST"), OtherCompanyRights::ByPasswordBox());
    EXPECT_EQ(action.Refusal(Target), QString());
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_TRUE(dialogs->History()[0].Hidden);
    EXPECT_EQ(dialogs->History()[0].Prompt, QStringLiteral("Read/Write Password Of SECOND CO :"));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Enter Password"));
}

} // namespace
