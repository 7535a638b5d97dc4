/*
 * Drives the employee type window the way a user does and checks the messages it raises and the
 * rows it leaves in the database. Tests put rows straight into the tables, open the window, press
 * buttons through the array indexed by the protocol's constants, and then read the recorded
 * dialogs and the table. An answer to a question has to be set before the click that asks it.
 * Dialog texts pile up until cleared, so a test clears them before the step it wants to judge.
 */
#include "payroll/frmEmployeeTypeMaster.h"

#include "common/Lookup.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class frmEmployeeTypeMasterTest : public ShownWindowTest<frmEmployeeTypeMaster> {
protected:
    void SetUp() override { ShownWindowTest::SetUp(); }
    frmEmployeeTypeMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // Writes the row directly, so a test picks the code itself and none of the window's own checks
    // run.
    void Type(int64_t code, const char* name)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (?, ?)"), code,
            QString::fromLatin1(name));
    }
    // Makes a type count as in use: the link is EmployeeTypeCode, and the name is built from the
    // code, so code 1 becomes E1.
    void Employee(int64_t code, int64_t type)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode) VALUES "
                           "(?, ?, ?)"),
            code, QStringLiteral("E%1").arg(code), type);
    }
    // Gives the whole table as one text, such as 1:Weaver,2:Helper. The inner select sorts by code
    // because group_concat joins rows in the order they reach it.
    QString Names() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(Code || ':' || Name, ',') FROM (SELECT * FROM "
                                   "tbl_EmployeeTypeMaster ORDER BY Code)"))
            .ToText();
    }
    frmEmployeeTypeMaster* form_ = nullptr;
};

TEST_F(frmEmployeeTypeMasterTest, TheFirstTypeGetsCodeOneAndATrimmedTwinIsRefused)
{
    frmEmployeeTypeMaster* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Employee Type Master"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    f->txtName->setText(QStringLiteral("Weaver"));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
    Click(f->cmd()[P::New]);
    dialogs->Clear();
    // The trailing space makes the text differ from the stored name, so the refusal shows that the
    // comparison is made on the trimmed name.
    f->txtName->setText(QStringLiteral("Weaver "));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Employee Type Already Exists...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Employee Type Master"));
    // The refused entry is still open, so a new name is enough to save it. It is stored without
    // its spaces and gets code 2, so the refusal used up no code.
    f->txtName->setText(QStringLiteral(" Helper "));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(Names(), QStringLiteral("1:Weaver,2:Helper"));
}

TEST_F(frmEmployeeTypeMasterTest, DeleteReasonsUnderOneDenial)
{
    struct Case {
        const char* What;
        int64_t Shown;
        bool InUse;
        const char* Reasons;
    };
    const Case cases[] = {
        { "the default", 1, false, "This Is The Default Record. Cannot Be Deleted...\r\n" },
        { "in use", 2, true, "Exists In Employee Master...\r\n" },
        { "both", 1, true,
            "This Is The Default Record. Cannot Be Deleted...\r\nExists In Employee Master...\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The three cases share one database, so both tables are emptied before each case puts in
        // its own rows.
        Db().Execute(QStringLiteral("DELETE FROM tbl_EmployeeTypeMaster"));
        Db().Execute(QStringLiteral("DELETE FROM tbl_LoomsEmployeeMaster"));
        Type(1, "WEAVER");
        Type(2, "HELPER");
        if (c.InUse)
            Employee(1, c.Shown);
        frmEmployeeTypeMaster* f = Open();
        f->FindRecord(QString::number(c.Shown));
        // Stops here if another record was loaded, since the delete below would then test the
        // wrong type.
        ASSERT_EQ(f->txtCode->text(), QString::number(c.Shown));
        dialogs->Clear();
        // With Yes already given, a row that survives was kept by the denial and not by a declined
        // question.
        dialogs->Answer(MsgResult::Yes);
        Click(f->cmd()[P::Delete]);
        ASSERT_FALSE(dialogs->History().empty());
        EXPECT_EQ(
            dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\n") + QLatin1String(c.Reasons));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Employee Type Master"));
        EXPECT_EQ(Names(), QStringLiteral("1:WEAVER,2:HELPER"));
    }
}

TEST_F(frmEmployeeTypeMasterTest, DeletingTheFirstInCodeOrderStartsANewTypeAndNoDeletesNothing)
{
    // Neither type has code 1, the default record, so the delete is not denied for that reason.
    Type(2, "HELPER");
    Type(3, "MENDER");
    frmEmployeeTypeMaster* f = Open();
    f->FindRecord(QStringLiteral("2"));
    dialogs->Answer(MsgResult::No);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Nothing To Delete.."));
    EXPECT_EQ(Names(), QStringLiteral("2:HELPER,3:MENDER"));
    // Record 2 is still loaded after the No, so a second click is enough to delete it. Type 3
    // remains, yet the window turns to a new entry and does not move on to it.
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(Names(), QStringLiteral("3:MENDER"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_TRUE(f->txtName->text().isEmpty());
}

TEST_F(frmEmployeeTypeMasterTest, SearchLoadsTheChosenType)
{
    Type(1, "WEAVER");
    Type(2, "D'SOUZA GANG");
    frmEmployeeTypeMaster* f = Open();
    Lookup::Choice c;
    c.Code = QStringLiteral("2");
    c.Name = QStringLiteral("D'SOUZA GANG");
    // Hands over the choice under the window's lookup name, without a search window. The
    // apostrophe in the name must come through unchanged.
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("EmployeeTypeMaster"), c));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("D'SOUZA GANG"));
    EXPECT_FALSE(f->Protocol().IsAddState());
}

} // namespace
