/*
 * Runs the employee balance fill against a company database and checks the rows, the flag and the
 * message boxes it leaves behind. The fixture's helpers put employees and paid or returned entries
 * in with plain SQL, Run calls the fill inside a transaction and commits it, and Read and Count
 * look at tbl_TempEmployeeUparBalanceAsOn afterwards. A flag in tbl_TempTablesInUse says whether
 * that table is taken. The later tests hold the flag from a second connection, leave no employee
 * to fill for, and make an insert fail, and check what becomes of the old rows and the flag.
 */
#include "payroll/EmployeeUparBalance.h"

#include "TestFixtures.h"
#include "db/CompanyFiles.h"

#include <vector>

namespace {

// One movement of a case: one side holds an amount and the other is an empty text, which M turns
// into 0.
struct Entry {
    QDate Date;
    const char* Paid;
    const char* Returned;
};

Money M(const char* text)
{
    return Money::FromTextOrZero(QString::fromLatin1(text));
}

class EmployeeUparBalanceTest : public CompanyTest {
protected:
    void Employee(int64_t code, const QString& name, const char* opUpar)
    {
        // The values are bound, so a name with an apostrophe such as D'SOUZA needs no doubling
        // here.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (?, ?, ?)"), code,
            name, M(opUpar));
    }
    void Upar(int64_t code, const Entry& e)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, "
                                    "RecdAmt) VALUES (?, ?, ?, ?, ?)"),
            ++serial_, e.Date, code, M(e.Paid), M(e.Returned));
    }
    struct Row {
        Money OpUpar, Paid, Returned, Balance;
    };
    Row Read(int64_t code) const
    {
        Statement st = Db().Query(QStringLiteral("SELECT OpUpar, TotPaidAmt, TotRecdAmt, BalanceAsOn FROM "
                                                 "tbl_TempEmployeeUparBalanceAsOn WHERE Code = ?"),
            code);
        // EXPECT and not ASSERT, because a Google Test ASSERT can only stand in a function that
        // returns void.
        EXPECT_TRUE(st.Step());
        return { st.GetMoney(QStringLiteral("OpUpar")), st.GetMoney(QStringLiteral("TotPaidAmt")),
            st.GetMoney(QStringLiteral("TotRecdAmt")), st.GetMoney(QStringLiteral("BalanceAsOn")) };
    }
    int64_t Count(const char* table) const
    {
        // A table name cannot be bound as a parameter, so it is joined into the SQL; pass table
        // names written in the test only.
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).ToInt();
    }
    EmployeeUparBalance::Outcome Run(const QDate& from, const QDate& asOn, const QString& mode)
    {
        // The fill runs inside the caller's transaction and nothing is kept before Commit. An
        // exception from the fill leaves this method without reaching it.
        Transaction t(Db());
        const EmployeeUparBalance::Outcome o
            = EmployeeUparBalance::EmployeeUparBalanceAsOn(Db(), from, asOn, mode);
        t.Commit();
        return o;
    }
    // Last serial used. It keeps rising when WorkedCases empties the entry table between cases,
    // and starts at 0 again in each test, as each gets its own fixture object.
    int64_t serial_ = 0;
};

TEST_F(EmployeeUparBalanceTest, WorkedCases)
{
    const QDate from(2026, 4, 1), asOn(2026, 6, 30);
    struct Case {
        const char* What;
        const char* OpUpar;
        std::vector<Entry> Entries;
        QString Mode;
        const char* Paid;
        const char* Returned;
        // Balance to the whole rupee, a half going to the even one: 2.5 gives 2, 3.5 gives 4 and
        // -2.5 gives -2.
        const char* Balance;
    };
    // As on a date, the balance is opening + paid - returned up to and including that date: 1000 +
    // 500 - 100 = 1400. Between dates the opening stays out and both ends count: of 70, 300 and 90
    // paid, only the 300 of 1 April lies inside, so 300 - 100 = 200. The last case needs exact
    // addition: 1000.15 + 0.29 - 6.94 is 993.50 and goes to 994, while a sum a hair lower would
    // give 993.
    const std::vector<Case> cases = {
        { "opening, two payments and a return", "1000",
            { { { 2026, 4, 5 }, "300", "" }, { { 2026, 5, 1 }, "200", "" }, { { 2026, 5, 9 }, "", "100" } },
            EmployeeUparBalance::AsOnDate, "500", "100", "1400" },
        { "between dates leaves out the opening and what lies outside", "1000",
            { { { 2026, 3, 31 }, "70", "" }, { { 2026, 4, 1 }, "300", "" }, { { 2026, 7, 1 }, "90", "" },
                { { 2026, 6, 1 }, "", "100" } },
            EmployeeUparBalance::OnlyBetweenFromAndToDates, "300", "100", "200" },
        { "an entry on the as-on date counts", "0", { { { 2026, 6, 30 }, "250", "" } },
            EmployeeUparBalance::AsOnDate, "250", "0", "250" },
        { "the from date means nothing as on a date", "10", { { { 2025, 1, 5 }, "40", "" } },
            EmployeeUparBalance::AsOnDate, "40", "0", "50" },
        { "any other mode is between dates", "10", { { { 2026, 4, 2 }, "40", "" } }, QStringLiteral("x"),
            "40", "0", "40" },
        { "no entries: both sums 0", "75.25", {}, EmployeeUparBalance::AsOnDate, "0", "0", "75" },
        { "1234.50 to the even rupee", "1234.50", {}, EmployeeUparBalance::AsOnDate, "0", "0", "1234" },
        { "1235.50 to the even rupee", "1235.50", {}, EmployeeUparBalance::AsOnDate, "0", "0", "1236" },
        { "2.5", "2.5", {}, EmployeeUparBalance::AsOnDate, "0", "0", "2" },
        { "3.5", "3.5", {}, EmployeeUparBalance::AsOnDate, "0", "0", "4" },
        { "-2.5", "-2.5", {}, EmployeeUparBalance::AsOnDate, "0", "0", "-2" },
        { "exact sums: 993.50 is a half", "1000.15",
            { { { 2026, 4, 3 }, "0.29", "" }, { { 2026, 4, 4 }, "", "6.94" } }, EmployeeUparBalance::AsOnDate,
            "0.29", "6.94", "994" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // All cases share one database, so the master and the entries are emptied by hand. The
        // result table is not: the count of 1 below shows that each run replaces the row of the
        // run before.
        Db().Execute(QStringLiteral("DELETE FROM tbl_LoomsEmployeeMaster"));
        Db().Execute(QStringLiteral("DELETE FROM tbl_EmployeeUparEntry"));
        Employee(1, QStringLiteral("RAMESH"), c.OpUpar);
        for (const Entry& e : c.Entries)
            Upar(1, e);
        ASSERT_EQ(Run(from, asOn, c.Mode), EmployeeUparBalance::Outcome::Filled);
        EXPECT_EQ(Count("tbl_TempEmployeeUparBalanceAsOn"), 1);
        const Row r = Read(1);
        // The opening is reported in its own column in both modes, even between dates, where the
        // balance leaves it out.
        EXPECT_EQ(r.OpUpar, M(c.OpUpar));
        EXPECT_EQ(r.Paid, M(c.Paid));
        EXPECT_EQ(r.Returned, M(c.Returned));
        EXPECT_EQ(r.Balance, M(c.Balance));
    }
}

TEST_F(EmployeeUparBalanceTest, EveryEmployeeOnceAndTheTableRewritten)
{
    // Code 2 goes in first, and D'SOUZA also sorts before RAMESH, so the order checked below can
    // come only from the code.
    Employee(2, QStringLiteral("D'SOUZA"), "100");
    Employee(1, QStringLiteral("RAMESH"), "0");
    Upar(1, { { 2026, 4, 5 }, "300", "" });
    Upar(1, { { 2026, 4, 6 }, "300", "" });
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempEmployeeUparBalanceAsOn (Code, Name) VALUES (99, 'OLD')"));
    // The from date is null here, which as-on mode allows because it does not use it.
    ASSERT_EQ(Run({}, { 2027, 3, 31 }, EmployeeUparBalance::AsOnDate), EmployeeUparBalance::Outcome::Filled);
    Statement st
        = Db().Query(QStringLiteral("SELECT Code, Name FROM tbl_TempEmployeeUparBalanceAsOn ORDER BY rowid"));
    QStringList rows;
    while (st.Step())
        rows << st.GetText(QStringLiteral("Code")) + u' ' + st.GetText(QStringLiteral("Name"));
    // Two entries for RAMESH still give one row, with 0 + 300 + 300 = 600 as its balance, and the
    // old row 99 is gone.
    EXPECT_EQ(rows, (QStringList { QStringLiteral("1 RAMESH"), QStringLiteral("2 D'SOUZA") }));
    EXPECT_EQ(Read(1).Balance, M("600"));
    EXPECT_TRUE(EmployeeUparBalance::IsTempEmployeeUparBalanceAsOnFree(Db()));
}

TEST_F(EmployeeUparBalanceTest, AFlagHeldElsewhereLeavesTheTableAsItIs)
{
    Employee(1, QStringLiteral("RAMESH"), "10");
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempEmployeeUparBalanceAsOn (Code, Name) VALUES (99, 'OLD')"));
    {
        // A second connection to the same file plays another user. It sets the flag outside any
        // transaction of this one, and closes at the end of the block with the flag still set.
        Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempEmployeeUparBalanceAsOn = 'YES'"));
    }
    EXPECT_FALSE(EmployeeUparBalance::IsTempEmployeeUparBalanceAsOnFree(Db()));
    const EmployeeUparBalance::Outcome o = Run({}, { 2027, 3, 31 }, EmployeeUparBalance::AsOnDate);
    EXPECT_EQ(o, EmployeeUparBalance::Outcome::InUse);
    // group_concat puts the codes of the whole table in one text, so "99" means the old row is
    // there and nothing was added.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Code) FROM tbl_TempEmployeeUparBalanceAsOn"))
                  .ToText(),
        QStringLiteral("99"));
    // A run that was turned away must not free a flag it did not take, or the holder's rows could
    // be overwritten.
    EXPECT_FALSE(EmployeeUparBalance::IsTempEmployeeUparBalanceAsOnFree(Db()));

    EXPECT_FALSE(EmployeeUparBalance::TellOutcome(o));
    ASSERT_EQ(dialogs->History().size(), 1u);
    const MessageRequest& box = dialogs->LastMessage();
    EXPECT_EQ(box.Text, QStringLiteral("Report In Use. Please Retry..."));
    EXPECT_EQ(box.Title, QStringLiteral("Report"));
    EXPECT_EQ(box.Buttons, MsgButtons::RetryCancel);
}

TEST_F(EmployeeUparBalanceTest, TheFlagIsFreeAfterNoRowsAndAfterAFailedFill)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempEmployeeUparBalanceAsOn (Code, Name) VALUES (99, 'OLD')"));
    // With no employee in the master there is nothing to fill. The old row still goes, so a count
    // of 0 is expected and not 1.
    const EmployeeUparBalance::Outcome none = Run({}, { 2027, 3, 31 }, EmployeeUparBalance::AsOnDate);
    EXPECT_EQ(none, EmployeeUparBalance::Outcome::NoRows);
    EXPECT_EQ(Count("tbl_TempEmployeeUparBalanceAsOn"), 0);
    EXPECT_TRUE(EmployeeUparBalance::IsTempEmployeeUparBalanceAsOnFree(Db()));
    EXPECT_FALSE(EmployeeUparBalance::TellOutcome(none));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Records Found..."));
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::Ok);

    Employee(1, QStringLiteral("RAMESH"), "10");
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempEmployeeUparBalanceAsOn (Code, Name) VALUES (99, 'OLD')"));
    // The trigger refuses only code 1, the employee the fill is about to add. Being TEMP, it
    // exists on this connection alone.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail BEFORE INSERT ON tbl_TempEmployeeUparBalanceAsOn "
                       "WHEN NEW.Code = 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    {
        // Left without a Commit. RAISE(ABORT) undoes just the failing statement in SQLite, so
        // whatever the fill did before it has to be rolled back for the free flag and the old row
        // 99 seen below.
        Transaction t(Db());
        EXPECT_THROW(EmployeeUparBalance::EmployeeUparBalanceAsOn(
                         Db(), {}, { 2027, 3, 31 }, EmployeeUparBalance::AsOnDate),
            DbError);
    }
    EXPECT_TRUE(EmployeeUparBalance::IsTempEmployeeUparBalanceAsOnFree(Db()));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Code) FROM tbl_TempEmployeeUparBalanceAsOn"))
                  .ToText(),
        QStringLiteral("99"));
}

} // namespace
