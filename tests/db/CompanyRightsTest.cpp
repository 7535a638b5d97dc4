#include "db/CompanyRights.h"
#include "platform/PasswordHash.h"

#include "TestFixtures.h"

#include <array>
#include <optional>

namespace {

using CompanyRights::Level;
constexpr std::optional<Level> None = std::nullopt;

// A row of the company list with the three levels' passwords ("" a level without one).
FieldValues RowOf(const QString& read, const QString& write, const QString& administrator)
{
    FieldValues row;
    row.insert(CompanyRights::Column(Level::Read), read);
    row.insert(CompanyRights::Column(Level::Write), write);
    row.insert(CompanyRights::Column(Level::Administrator), administrator);
    return row;
}

class CompanyRightsTest : public ProgramFolderTest {
protected:
    const QString r = PasswordHash::Hash(QStringLiteral("r1"));
    const QString w = PasswordHash::Hash(QStringLiteral("w1"));
    const QString a = PasswordHash::Hash(QStringLiteral("a1"));
};

// Each level's words, as the windows, the log and the list's columns speak of it.
TEST_F(CompanyRightsTest, EachLevelHasItsWords)
{
    const struct {
        Level Of;
        const char *Name, *Caption, *Column;
    } cases[] = {
        { Level::Read, "Read", "Read Only", "PasswordRead" },
        { Level::Write, "Write", "Read/Write", "PasswordWrite" },
        { Level::Administrator, "Administrator", "Administrator", "PasswordAdministrator" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompanyRights::Name(c.Of), QString::fromLatin1(c.Name));
        EXPECT_EQ(CompanyRights::Caption(c.Of), QString::fromLatin1(c.Caption));
        EXPECT_EQ(CompanyRights::Column(c.Of), QString::fromLatin1(c.Column));
    }
    EXPECT_LT(Level::Read, Level::Write);
    EXPECT_LT(Level::Write, Level::Administrator);
}

TEST_F(CompanyRightsTest, APasswordGivesTheHighestLevelItMatches)
{
    const QString secret = PasswordHash::Hash(QStringLiteral("secret"));
    const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
    const QString root = PasswordHash::Hash(QStringLiteral("root"));
    const struct {
        QString Read, Write, Administrator;
        const char* Typed;
        std::optional<Level> Opens;
    } cases[] = {
        { "", "", "", "", Level::Administrator },
        { "", "", "", "x", None },
        { secret, boss, root, "secret", Level::Read },
        { secret, boss, root, "boss", Level::Write },
        { secret, secret, root, "secret", Level::Write },
        { secret, boss, boss, "boss", Level::Administrator },
        { secret, boss, boss, "Boss", None },
        { secret, boss, boss, " boss", Level::Administrator }, // blanks at the ends count for nothing
        { secret, boss, boss, "   ", None }, // nor do blanks alone
        { secret, boss, boss, "", None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyRights::AccessRightFor(
                      QString::fromLatin1(c.Typed), RowOf(c.Read, c.Write, c.Administrator)),
            c.Opens)
            << c.Typed;
    FieldValues nulls;
    nulls.insert(CompanyRights::Column(Level::Read), Value());
    EXPECT_EQ(CompanyRights::AccessRightFor(QString(), nulls), None); // NULL matches nothing
}

// What each set of passwords opens at: an empty entry never opens a level above one that keeps a
// password; each level's own password opens it; and who holds the rights to each level, and whose
// rights a change of each level's password needs.
TEST_F(CompanyRightsTest, TheRightsOfEachSetOfPasswords)
{
    const CompanyRights::ListPasswords list { a, {} };
    const CompanyRights::ListPasswords noList;
    const struct {
        QString Read, Write, Administrator;
        // What opens at which level: nothing typed, then each level's password.
        std::optional<Level> Empty, TypedRead, TypedWrite, TypedAdministrator;
        // Whose rights setting or changing each level's password needs.
        Level ChangeRead, ChangeWrite;
    } cases[] = {
        { "", "", "", Level::Administrator, None, None, None, Level::Administrator, Level::Administrator },
        { r, "", "", None, Level::Read, None, None, Level::Read, Level::Administrator },
        { "", w, "", Level::Read, None, Level::Write, None, Level::Write, Level::Write },
        // A new company once the list has an administrator password.
        { "", "", a, Level::Write, None, None, Level::Administrator, Level::Administrator,
            Level::Administrator },
        { r, w, "", None, Level::Read, Level::Write, None, Level::Read, Level::Write },
        { r, "", a, None, Level::Read, None, Level::Administrator, Level::Read, Level::Administrator },
        { "", w, a, Level::Read, None, Level::Write, Level::Administrator, Level::Write, Level::Write },
        { r, w, a, None, Level::Read, Level::Write, Level::Administrator, Level::Read, Level::Write },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        const FieldValues row = RowOf(c.Read, c.Write, c.Administrator);
        const std::pair<const char*, std::optional<Level>> tries[] = { { "", c.Empty }, { "r1", c.TypedRead },
            { "w1", c.TypedWrite }, { "a1", c.TypedAdministrator } };
        for (const auto& [typed, opens] : tries) {
            const QString text = QString::fromLatin1(typed);
            EXPECT_EQ(CompanyRights::AccessRightFor(text, row), opens) << typed;
            for (const Level level : { Level::Read, Level::Write, Level::Administrator }) {
                // A level is held by what opens the company at it or above; the list's
                // administrator password holds every level.
                EXPECT_EQ(CompanyRights::HoldsLevel(level, text, row, noList), opens && *opens >= level)
                    << typed << " " << CompanyRights::Name(level).toStdString();
                EXPECT_EQ(CompanyRights::HoldsLevel(level, text, row, list),
                    (opens && *opens >= level) || text == "a1")
                    << typed << " " << CompanyRights::Name(level).toStdString();
            }
        }
        EXPECT_EQ(CompanyRights::RightsToChange(Level::Read, row), c.ChangeRead);
        EXPECT_EQ(CompanyRights::RightsToChange(Level::Write, row), c.ChangeWrite);
        EXPECT_EQ(CompanyRights::RightsToChange(Level::Administrator, row), Level::Administrator);
    }
}

// Who may set, change or clear each level's password. Knowing a password is enough to use it and
// to change it, not to take it away from everyone else: clearing a kept one needs what setting one
// on an open level needs, the next level up that keeps a password or the list's administrator.
TEST_F(CompanyRightsTest, ALevelsPasswordIsClearedOnlyWithTheRightsOfTheLevelAbove)
{
    const CompanyRights::ListPasswords list { a, {} };
    const CompanyRights::ListPasswords noList;
    // Typed: the level's own password ("" for a level without one), the next level's, another
    // company's, the list's administrator password.
    enum Typed { Own, Higher, Other, ListAdministrator };
    const struct {
        const char* Name;
        QString Read, Write, Administrator;
        const CompanyRights::ListPasswords* List;
        Level Of;
        const char *OwnText, *HigherText;
        std::array<bool, 4> SetOrChange; // by Typed
        std::optional<std::array<bool, 4>> Clear; // a kept password only
    } cases[] = {
        { "read kept under write", r, w, a, &list, Level::Read, "r1", "w1", { true, true, false, true },
            std::array { false, true, false, true } },
        { "read kept, write open", r, "", a, &list, Level::Read, "r1", "w1", { true, false, false, true },
            std::array { false, false, false, true } },
        { "read open under write", "", w, a, &list, Level::Read, "", "w1", { false, true, false, true },
            std::nullopt },
        { "write kept over read", r, w, a, &list, Level::Write, "w1", "a1", { true, true, false, true },
            std::array { false, true, false, true } },
        { "write kept, read open", "", w, a, &list, Level::Write, "w1", "a1", { true, true, false, true },
            std::array { false, true, false, true } },
        { "write open over read", r, "", a, &list, Level::Write, "", "a1", { false, true, false, true },
            std::nullopt },
        { "read kept, no list administrator", r, w, "", &noList, Level::Read, "r1", "w1",
            { true, true, false, false }, std::array { false, true, false, false } },
    };
    const QString other = QStringLiteral("x1"); // the password of another company of the list
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const FieldValues row = RowOf(c.Read, c.Write, c.Administrator);
        const QString typed[] = { QString::fromLatin1(c.OwnText), QString::fromLatin1(c.HigherText), other,
            QStringLiteral("a1") };
        auto may = [&](int t, const QString& newPassword) {
            const std::optional<Level> held = CompanyRights::RightsHeld(typed[t], row, *c.List);
            return held && *held >= CompanyRights::RightsToWrite(c.Of, newPassword, row);
        };
        for (int t = Own; t <= ListAdministrator; ++t) {
            SCOPED_TRACE(typed[t].toStdString());
            EXPECT_EQ(may(t, QStringLiteral("n1")), c.SetOrChange[size_t(t)]);
            // Setting or changing is what the Change button judges.
            EXPECT_EQ(
                CompanyRights::HoldsLevel(CompanyRights::RightsToChange(c.Of, row), typed[t], row, *c.List),
                c.SetOrChange[size_t(t)]);
            if (c.Clear) {
                EXPECT_EQ(may(t, QString()), (*c.Clear)[size_t(t)]);
                EXPECT_EQ(may(t, QStringLiteral("   ")), (*c.Clear)[size_t(t)]); // blanks are nothing
            }
        }
    }
}

TEST_F(CompanyRightsTest, TheOpenLevelsOfEachSetOfPasswords)
{
    const QString set = PasswordHash::Hash(QStringLiteral("x"));
    const struct {
        QString Read, Write, Administrator;
        const char* Said;
    } cases[] = {
        { set, "", "",
            "The company does not open without a password.\nRead/Write and Administrator have no password: "
            "no password opens them until theirs are set." },
        { "", "", set, "Without a password the company opens at Read/Write." },
        { set, "", set,
            "The company does not open without a password.\nRead/Write has no password of its own: the "
            "Administrator password gives it." },
        { set, set, set, "The company does not open without a password." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyRights::OpenLevelsText(RowOf(c.Read, c.Write, c.Administrator)),
            QString::fromLatin1(c.Said));
}

} // namespace
