/*
 * Exercises the employee master window from an empty table to a printed biodata sheet: its rules
 * on save, update and delete, moving between records, handing an employee over to the account
 * master, and the photo's way from a chosen file into the Images folder. Records come either
 * through the window, by SaveNew, or straight from SQL, by Employee and Attendance, and results
 * are read back with Column, Codes and Stored. PictureStore takes its file numbers from a source
 * shared by the whole program, so a test may fix them and TearDown has to put the source back.
 * Direct rows normally go in before Open, as the window picks its first record while opening.
 */
#include "payroll/frmEmployeeMaster.h"

#include "common/Lookup.h"
#include "common/LookupKinds.h"
#include "common/PhotoFrame.h"
#include "common/frmEmployeeDetailsPrint.h"
#include "masters/frmAccountMaster.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class frmEmployeeMasterTest : public ShownWindowTest<frmEmployeeMaster> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // The rows written by Employee point to this type, and TypeChosen looks up its code 1.
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER')"));
    }
    void TearDown() override
    {
        // The number source outlives a single test. Left in place, it would give the next test's
        // photos this test's numbers.
        PictureStore::SetNumberSource({});
        ShownWindowTest::TearDown();
    }
    frmEmployeeMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // Writes the row without the window, so none of its rules apply. An empty leaving date goes in
    // as NULL, which marks a current employee, and the image name is stored exactly as given.
    void Employee(int64_t code, const QString& name, const QString& leaving = {}, const QString& image = {})
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, "
                           "JoiningDate, LeavingDate, ImagePath) VALUES (?, ?, 1, '2024-04-01', ?, ?)"),
            code, name, leaving.isEmpty() ? Value() : Value(leaving), image);
    }
    void Attendance(int64_t code, const QDate& date)
    {
        // One more than the highest serial; on an empty table max is NULL and coalesce makes the
        // first serial 1.
        const int64_t srNo
            = Db().Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_AttendanceMan")).ToInt();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"), srNo, date);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES "
                           "(?, ?, 1, 300, 3000000)"),
            srNo, code);
    }
    // A new employee through the window: name, type, Save.
    void SaveNew(frmEmployeeMaster* f, const QString& name)
    {
        // On an empty table the window already opens on a new employee, so New is pressed only
        // when a saved one is shown.
        if (!f->Protocol().IsAddState())
            Click(f->Protocol().cmd[P::New]);
        f->txtName->setText(name);
        // Stands for picking a type in the lookup, which hands over the code as text.
        f->TypeChosen(QStringLiteral("1"));
        Click(f->Protocol().cmd[P::Save]);
    }
    // Writes a one-colour JPEG of the given size to the temporary folder and returns its path.
    // Tests that care about the shape or the file differ only in these arguments.
    QString Picture(const QString& file, int width, int height)
    {
        const QString path = TempPath(file);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path, "JPG");
        return path;
    }
    // Sorted by name, so a test can compare the whole folder with an exact list and notice a stray
    // file as well as a lost one.
    QStringList Stored() const
    {
        return QDir(PictureStore(QStringLiteral("Images")).Folder()).entryList(QDir::Files, QDir::Name);
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL, while the code
    // is bound. The Value may be NULL; ask IsNull before converting where that differs from 0 or
    // empty text.
    Value Column(const char* column, int64_t code) const
    {
        return Db().Scalar(QStringLiteral("SELECT ") + QLatin1String(column)
                + QStringLiteral(" FROM tbl_LoomsEmployeeMaster WHERE Code = ?"),
            code);
    }
    // With no employees group_concat gives NULL, which reads as empty text, so comparing with
    // QString() means an empty table.
    QString Codes() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(Code) FROM (SELECT Code FROM tbl_LoomsEmployeeMaster "
                                   "ORDER BY Code)"))
            .ToText();
    }
    frmEmployeeMaster* form_ = nullptr;
};

TEST_F(frmEmployeeMasterTest, RulesInOneBoxInTheirOrder)
{
    Employee(1, QStringLiteral("D'SOUZA"));
    Attendance(1, { 2024, 4, 5 });
    struct Case {
        const char* What;
        bool Saved; // the rules of a shown employee
        QString Name;
        bool Type;
        QDate Joining, Leaving;
        QStringList Messages;
    };
    // One sheet is both the first and the last attendance, so this message and the next name the
    // same date.
    const QString later = QStringLiteral("The First Entry For This Name In Attendance Entry Exists On "
                                         "05/04/2024. Therefore Cannot Enter Joining "
                                         "Date After This Date...");
    const QString earlier = QStringLiteral("The Last Entry For This Name In Attendance Entry Exists On "
                                           "05/04/2024. Therefore Cannot Enter Leaving "
                                           "Date Before This Date...");
    // The passes share one window. The name rule ignores case, as d'souza collides with D'SOUZA,
    // and the attendance rules hold only for a shown employee. Joining on 10 April is after the
    // sheet of 5 April and leaving on 1 April is before it, so the last case breaks three rules
    // and fixes the order of their messages.
    const Case cases[] = {
        { "nothing typed", false, {}, false, { 2024, 4, 1 }, {},
            { QStringLiteral("Name Not Entered..."), QStringLiteral("Employee Type Not Entered...") } },
        { "a taken name and dates the wrong way round", false, QStringLiteral("d'souza"), true,
            { 2024, 4, 10 }, { 2024, 4, 1 },
            { QStringLiteral("This Name Already Exists..."),
                QStringLiteral("(Leaving Date) cannot be Lesser than (Joining Date)...") } },
        { "a new employee is not held to attendance", false, QStringLiteral("RAMU"), true, { 2024, 4, 10 },
            { 2024, 4, 20 }, {} },
        { "a saved employee joining after the first attendance", true, QStringLiteral("D'SOUZA"), true,
            { 2024, 4, 10 }, {}, { later } },
        { "a saved employee leaving before the last attendance", true, QStringLiteral("D'SOUZA"), true,
            { 2024, 3, 1 }, { 2024, 4, 1 }, { earlier } },
        { "both", true, QStringLiteral("D'SOUZA"), true, { 2024, 4, 10 }, { 2024, 4, 1 },
            { QStringLiteral("(Leaving Date) cannot be Lesser than (Joining Date)..."), later, earlier } },
    };
    frmEmployeeMaster* f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Saved)
            f->FindRecord(QStringLiteral("1"));
        else if (!f->Protocol().IsAddState())
            Click(f->Protocol().cmd[P::New]);
        f->txtName->setText(c.Name);
        if (c.Type)
            f->TypeChosen(QStringLiteral("1"));
        else {
            // Emptied by hand, so that a type left by an earlier pass cannot satisfy the rule.
            f->txtEmployeeTypeCode->clear();
            f->txtEmployeeTypeName->clear();
        }
        f->dtJoiningDt->SetValue(c.Joining);
        // A default QDate is invalid and stands here for no leaving date.
        f->dtLeavingDt->SetValue(c.Leaving);
        dialogs->Clear();
        // Called directly, this only collects the text in ValidationMessage and opens no box, so
        // the dialog log is still empty when the loop ends.
        EXPECT_EQ(f->Protocol().ValidateRecord(), c.Messages.isEmpty());
        QString expected;
        // Each message carries its own line ends, so the order and the spacing are compared
        // together.
        for (const QString& m : c.Messages)
            expected += m + QStringLiteral("\r\n\n");
        EXPECT_EQ(f->Protocol().ValidationMessage, expected);
    }
    // A failed save shows them in one box.
    Click(f->Protocol().cmd[P::Update]);
    // The last case left three broken rules on screen, and a single entry in the history shows
    // that they share one box.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Employee Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
}

TEST_F(frmEmployeeMasterTest, FirstCodeAmountsAndTheLeavingDate)
{
    frmEmployeeMaster* f = Open();
    EXPECT_TRUE(f->Protocol().IsAddState());
    SaveNew(f, QStringLiteral("D'SOUZA"));
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
    // Amounts left untouched are stored as 0 and not as NULL, whereas a leaving date left
    // untouched must be NULL.
    EXPECT_EQ(Column("SalaryPerDay", 1).ToDouble(), 0.0);
    EXPECT_EQ(Column("OpUpar", 1).ToMoney(), Money());
    EXPECT_FALSE(Column("OpUpar", 1).IsNull());
    EXPECT_TRUE(Column("LeavingDate", 1).IsNull());

    Click(f->Protocol().cmd[P::New]);
    f->txtName->setText(QStringLiteral("RAMU"));
    f->TypeChosen(QStringLiteral("1"));
    f->txtSalaryPerDay->setText(QStringLiteral("333.33"));
    f->txtOpUpar->setText(QStringLiteral("1234.56"));
    f->dtLeavingDt->SetValue({ 2027, 1, 31 });
    Click(f->Protocol().cmd[P::Save]);
    // OpUpar is kept in ten-thousandths, so 1234.56 reads as 12345600. SalaryPerDay is a plain
    // number and comes back as 333.33.
    EXPECT_EQ(Column("OpUpar", 2).ToInt(), 12345600);
    EXPECT_EQ(Column("SalaryPerDay", 2).ToDouble(), 333.33);
    EXPECT_EQ(Column("LeavingDate", 2).ToDate(), QDate(2027, 1, 31));
    EXPECT_EQ(Column("EmployeeTypeCode", 2).ToInt(), 1);
}

// The opening advance is never below 0, so that it and the year end's carry agree: typed below 0
// it is refused as Tab leaves the box, naming it, and by Save; lowered under what the employee
// has returned since, Update refuses it.
TEST_F(frmEmployeeMasterTest, AnOpeningAdvanceBelowZeroIsRefused)
{
    frmEmployeeMaster* f = Open();
    f->txtName->setText(QStringLiteral("RAMU"));
    f->TypeChosen(QStringLiteral("1"));
    f->txtOpUpar->setFocus();
    // Typed key by key and left with Tab, because the check belongs to leaving the box and setText
    // would not trigger it.
    QTest::keyClicks(f->txtOpUpar, QStringLiteral("-300"));
    QTest::keyClick(f->txtOpUpar, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Op. Upar Cannot Be Negative...") });
    EXPECT_TRUE(f->txtOpUpar->hasFocus());
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Op. Upar Cannot Be Negative...\r\n\n"));
    // No code in the table: the refused Save inserted nothing.
    EXPECT_EQ(Codes(), QString());

    f->txtOpUpar->setText(QStringLiteral("1000"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtCode->text(), QStringLiteral("1"));
    // The employee has returned 800.00, stored as 8000000, against an opening advance of 1000.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) "
                       "VALUES (1, '2026-05-01', 1, 0, 8000000)"));
    // 799.99 less the 800 returned is -0.01, the smallest step below 0. The 800 tried afterwards
    // leaves exactly 0 and is accepted.
    f->txtOpUpar->setText(QStringLiteral("799.99"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Op. Upar Cannot Leave Balance Upar Below 0...\r\n\n"));
    EXPECT_TRUE(f->txtOpUpar->hasFocus());
    f->txtOpUpar->setText(QStringLiteral("800"));
    // A permitted Update asks for confirmation first, so the answer is queued for this attempt.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(Column("OpUpar", 1).ToMoney(), Money::Rupees(800));
}

TEST_F(frmEmployeeMasterTest, SearchListsCurrentEmployeesAndTheEndsReachFormerOnes)
{
    // Two of the three have a leaving date, so BABU is the only current employee.
    Employee(1, QStringLiteral("ANIL"), QStringLiteral("2024-05-01"));
    Employee(2, QStringLiteral("BABU"));
    Employee(3, QStringLiteral("CHETAN"), QStringLiteral("2024-06-01"));
    // Runs the lookup's own list query, so the test follows whatever rule that SQL applies to
    // former employees.
    const LookupKindDef* kind = LookupKinds::Find(QStringLiteral("LoomsEmployeeMaster"));
    ASSERT_NE(kind, nullptr);
    Statement st = Db().Query(kind->ListSql);
    QStringList listed;
    while (st.Step())
        listed << st.Column(0).ToText();
    EXPECT_EQ(listed, QStringList { QStringLiteral("BABU") });

    frmEmployeeMaster* f = Open();
    // The window opens on the lowest code, though ANIL has left: moving by the buttons does not
    // filter as the search list does.
    EXPECT_EQ(f->txtName->text(), QStringLiteral("ANIL"));
    Click(f->Protocol().cmd[P::Last]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("CHETAN"));
    EXPECT_TRUE(f->dtLeavingDt->Checked());
    Lookup::Choice c;
    c.Code = QStringLiteral("2");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("LoomsEmployeeMaster"), c));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("BABU"));
    EXPECT_EQ(f->txtEmployeeTypeName->text(), QStringLiteral("WEAVER"));
    // The record shown before had a leaving date, so the tick has to be cleared when BABU, who has
    // none, is loaded.
    EXPECT_FALSE(f->dtLeavingDt->Checked());
    Click(f->Protocol().cmd[P::First]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("ANIL"));
}

TEST_F(frmEmployeeMasterTest, GuardsRefuseTheDelete)
{
    // Each row, and the document the refusal names.
    const std::pair<const char*, const char*> rows[] = {
        { "INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days) VALUES (1, 1, 1)", "Attendance Entry" },
        { "INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt) VALUES (1, '2026-04-02', "
          "1, 10)",
            "Employee Upar Entry" },
        { "INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode) VALUES (1, '2026-04-02', 1)",
            "Worker Efficiancy Entry" },
    };
    Employee(1, QStringLiteral("ANIL"));
    // A fresh window in each pass, with a single row holding the employee, so the refusal can name
    // only that row's document.
    for (const auto& [row, holder] : rows) {
        SCOPED_TRACE(row);
        Db().Execute(QString::fromLatin1(row));
        frmEmployeeMaster* f = Open();
        dialogs->Clear();
        // Yes is ready for a confirmation, so the employee who remains was kept by the guard and
        // not by a No.
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Delete]);
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("Deletion Denied...\r\nExists In %1...\r\n").arg(QString::fromLatin1(holder)));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Employee Master"));
        EXPECT_EQ(Codes(), QStringLiteral("1"));
        // Clears all three tables, so that the next pass is not refused because of this one's row.
        for (const char* table :
            { "tbl_AttendanceTrn", "tbl_EmployeeUparEntry", "tbl_WorkerEfficiancyEntry" })
            Db().Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
}

TEST_F(frmEmployeeMasterTest, DeletingShowsTheNextOrThePreviousOrANewEmployee)
{
    Employee(1, QStringLiteral("ANIL"));
    Employee(2, QStringLiteral("BABU"));
    Employee(3, QStringLiteral("CHETAN"));
    frmEmployeeMaster* f = Open();
    // No leaves all three employees in place, which the deletes below rely on.
    dialogs->Answer(MsgResult::No);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Nothing To Delete.."));
    // The deletes run 3, 1, 2. Removing the highest code shows 2, removing the lowest shows 2
    // again as the new first, and removing 2 leaves nothing to show, so a new employee is started.
    f->FindRecord(QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("BABU")); // a later one: the one before it
    Click(f->Protocol().cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("BABU")); // the first: the new first
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_TRUE(f->Protocol().IsAddState()); // the only one
    EXPECT_EQ(Codes(), QString());
}

TEST_F(frmEmployeeMasterTest, ClosingANewEmployeeAsks)
{
    frmEmployeeMaster* f = Open();
    // Typing a name gives the new record something to lose before the close; No then keeps the
    // window open.
    QTest::keyClicks(f->txtName, QStringLiteral("RAMU"));
    dialogs->Answer(MsgResult::No);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
}

TEST_F(frmEmployeeMasterTest, CreateAccountMaster)
{
    frmEmployeeMaster* f = Open();
    // The window stands on an unsaved new employee, so there is nothing to make an account from
    // and the account master must not open.
    Click(f->cmdCreateAccMst);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("First Create Employee Master..."));
    EXPECT_FALSE(Forms::IsLoaded<frmAccountMaster>());

    SaveNew(f, QStringLiteral("D'SOUZA"));
    // Typed after the save and never saved themselves, so the values found in the account master
    // come from the boxes and not from the stored row.
    f->txtAdd1->setText(QStringLiteral("12 MILL ROAD"));
    f->txtPhone->setText(QStringLiteral("98765"));
    // No account above 0: the account master is only shown.
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code > 0"));
    Click(f->cmdCreateAccMst);
    ASSERT_TRUE(Forms::IsLoaded<frmAccountMaster>());
    EXPECT_TRUE(Forms::Get<frmAccountMaster>().txtName->text().isEmpty());
    // Unloaded, so that the next IsLoaded speaks for the next click alone.
    Forms::Unload<frmAccountMaster>();

    // One account with a code above 0 is enough for the click to start a new account filled from
    // the employee.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'CASH A/C', 1)"));
    Click(f->cmdCreateAccMst);
    ASSERT_TRUE(Forms::IsLoaded<frmAccountMaster>());
    frmAccountMaster& account = Forms::Get<frmAccountMaster>();
    EXPECT_TRUE(account.Protocol().IsAddState());
    EXPECT_EQ(account.txtName->text(), QStringLiteral("D'SOUZA"));
    EXPECT_EQ(account.txtAdd1->text(), QStringLiteral("12 MILL ROAD"));
    EXPECT_EQ(account.txtPhone->text(), QStringLiteral("98765"));
    dialogs->AgreeToEverything(true); // the new account may go unsaved
    Forms::Unload<frmAccountMaster>();
    // deleteLater takes effect only when its event is delivered. This delivers it now, so the old
    // account window is gone before the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Differs from D'SOUZA in case only, so the search for an existing account has to ignore case.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (102, 'd''souza', 1)"));
    // Ends the blanket Yes set for unloading the account, so that the check below sees normal
    // dialog handling again.
    dialogs->AgreeToEverything(false);
    dialogs->Clear();
    Click(f->cmdCreateAccMst);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Employee Name Already Exists in Account Master...") });
    EXPECT_FALSE(Forms::IsLoaded<frmAccountMaster>());
}

TEST_F(frmEmployeeMasterTest, APhotoIsCopiedOnceIntoImages)
{
    PictureStore::SetNumberSource([] { return quint32(123456789); });
    frmEmployeeMaster* f = Open();
    const QString chosen = Picture(QStringLiteral("face.jpg"), 30, 40);
    dialogs->AnswerFile(chosen);
    Click(f->Photo->cmdBrowse);
    EXPECT_EQ(f->txtLocation->text(), chosen);
    EXPECT_TRUE(Stored().isEmpty()); // nothing copied before the save
    SaveNew(f, QStringLiteral("RAMU"));
    const QString name = Column("ImagePath", 1).ToText();
    // One to nine digits without a leading zero, then the extension. The source above supplies a
    // nine-digit number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,8}\\.jpg$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_EQ(Stored(), QStringList { name });
    // ImagePath is the name inside Images, while ImageFullPath remembers where the file was
    // chosen.
    EXPECT_EQ(Column("ImageFullPath", 1).ToText(), chosen);
    EXPECT_FALSE(QDir(ProgramFolder()).exists(name)); // no stray copy in the program folder

    // An update with the photo unchanged copies nothing and keeps the name.
    PictureStore::SetNumberSource([] { return quint32(42); });
    // Only the city changes. A second copy would take the new number 42 and show up in the folder
    // list.
    f->txtCity->setText(QStringLiteral("SURAT"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(Column("City", 1).ToText(), QStringLiteral("SURAT"));
    EXPECT_EQ(Column("ImagePath", 1).ToText(), name);
    EXPECT_EQ(Stored(), QStringList { name });

    // Remove and Update: no photo stored, the file stays.
    Click(f->Photo->cmdRemove);
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // Both columns are emptied together, so that neither still refers to the removed photo.
    EXPECT_EQ(Column("ImagePath", 1).ToText(), QString());
    EXPECT_EQ(Column("ImageFullPath", 1).ToText(), QString());
    EXPECT_EQ(Stored(), QStringList { name });
}

// A photo replaced by another stays in Images (a company restored from a backup may name it); a
// copy whose row did not land is taken back.
TEST_F(frmEmployeeMasterTest, AReplacedPhotoStaysAndACopyWhoseRowFailedIsTakenBack)
{
    // The store keeps its own copy of the function, so the counter sits behind a shared pointer
    // and every copy goes on with the same count: 100, then 101.
    auto next = std::make_shared<quint32>(100);
    PictureStore::SetNumberSource([next] { return (*next)++; });
    frmEmployeeMaster* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("first.jpg"), 30, 40));
    Click(f->Photo->cmdBrowse);
    SaveNew(f, QStringLiteral("RAMU"));
    ASSERT_EQ(Stored(), QStringList { QStringLiteral("100.jpg") });
    // One full replacement: choose another file, then Update with its confirmation answered. The
    // trigger case goes through the same steps, so only the database differs.
    const auto replace = [&](const QString& file) {
        dialogs->AnswerFile(Picture(file, 40, 30));
        Click(f->Photo->cmdBrowse);
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Update]);
    };

    replace(QStringLiteral("second.jpg"));
    EXPECT_EQ(Column("ImagePath", 1).ToText(), QStringLiteral("101.jpg"));
    const QStringList both { QStringLiteral("100.jpg"), QStringLiteral("101.jpg") };
    EXPECT_EQ(Stored(), both);

    // A temporary trigger belongs to this connection and disappears with it. It aborts the UPDATE,
    // so the row keeps its old photo name while a new file has already been chosen.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON tbl_LoomsEmployeeMaster "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    replace(QStringLiteral("third.jpg"));
    EXPECT_EQ(Column("ImagePath", 1).ToText(), QStringLiteral("101.jpg"));
    // The folder is the same as before the failed update: the copy of third.jpg is gone and both
    // earlier photos remain.
    EXPECT_EQ(Stored(), both);
}

// Browse takes only a whole picture of a photo's size: the message says why, and the photo shown
// and the one to be stored stay as they were.
TEST_F(frmEmployeeMasterTest, BrowseRefusesAFileThatIsNoWholePhoto)
{
    frmEmployeeMaster* f = Open();
    const QString good = Picture(QStringLiteral("good.jpg"), 30, 40);
    dialogs->AnswerFile(good);
    Click(f->Photo->cmdBrowse);
    // The good photo is the state that each refused file must leave untouched.
    ASSERT_EQ(f->Photo->ChosenFile, good);
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Writes the content and then sets the exact length: the same 200 bytes for the cut file, far
    // beyond the content for the big one. The f in here is the file and hides the window of the
    // same name.
    const auto file = [&](const char* name, const QByteArray& content, qint64 size) {
        const QString path = TempPath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.resize(size); // the rest a hole
        return path;
    };
    // 200 bytes end before the JPEG's image data, so that file is no picture. The other begins
    // with a whole picture but is 200 x 1,048,576 = 209,715,200 bytes long, so it is its size that
    // refuses it.
    const struct {
        QString Path;
        QString Message;
    } cases[] = {
        { file("cut.jpg", bytes.left(200), 200), PictureStore::NotAPicture },
        { file("big.jpg", bytes, qint64(200) << 20), PictureStore::TooLarge },
    };
    for (const auto& c : cases) {
        dialogs->Clear();
        dialogs->AnswerFile(c.Path);
        Click(f->Photo->cmdBrowse);
        EXPECT_EQ(dialogs->Texts(), QStringList { c.Message }) << c.Path.toStdString();
        // The choice, the path box and the picture on screen must all still be those of good.jpg,
        // or a later save could store something other than what is shown.
        EXPECT_EQ(f->Photo->ChosenFile, good);
        EXPECT_EQ(f->txtLocation->text(), good);
        EXPECT_FALSE(f->Photo->img->pixmap().isNull());
    }
}

TEST_F(frmEmployeeMasterTest, ARowThatDoesNotLandLeavesNoPicture)
{
    frmEmployeeMaster* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("face.jpg"), 30, 40));
    Click(f->Photo->cmdBrowse);
    // Aborts the INSERT, so Save fails after a photo was chosen.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_LoomsEmployeeMaster "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    SaveNew(f, QStringLiteral("RAMU"));
    EXPECT_EQ(Codes(), QString());
    // With no row to name it, a copy left in Images would belong to nobody, so the folder has to
    // be empty again.
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(frmEmployeeMasterTest, AStoredNameOutsideImagesIsNeverOpened)
{
    const QString outside = Picture(QStringLiteral("x.jpg"), 20, 20);
    // Puts a real picture in the program folder, while the row names one by a path that climbs out
    // of Images.
    QFile::copy(outside, ProgramFolder() + QStringLiteral("/x.jpg"));
    Employee(1, QStringLiteral("RAMU"), {}, QStringLiteral("../x.jpg"));
    frmEmployeeMaster* f = Open();
    EXPECT_EQ(f->txtName->text(), QStringLiteral("RAMU"));
    EXPECT_EQ(f->Photo->lblNA->text(), QStringLiteral("N/A"));
    EXPECT_TRUE(f->Photo->img->pixmap().isNull());
    // The user gets the same message as for a missing file, and the employee's other details are
    // still loaded.
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Image file not found."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Not Found"));
}

TEST_F(frmEmployeeMasterTest, APictureFillsTheFrameByItsLongerSide)
{
    frmEmployeeMaster* f = Open();
    const QRect box = f->Photo->pic->contentsRect();
    // The width also serves as the height, so the expected boxes hold for a square frame. With s =
    // 100, a 200 x 100 picture becomes 100 x 50 placed 25 down, and a 100 x 200 picture becomes 50
    // x 100 placed 25 in.
    const int s = box.width(), half = s / 2;
    const struct {
        int w, h;
        QRect expected;
    } cases[] = {
        { 2 * s, s, QRect(0, (s - half) / 2, s, half) },
        { s, 2 * s, QRect((s - half) / 2, 0, half, s) },
    };
    for (const auto& c : cases) {
        dialogs->AnswerFile(Picture(QStringLiteral("p%1x%2.jpg").arg(c.w).arg(c.h), c.w, c.h));
        Click(f->Photo->cmdBrowse);
        // The picture's position is measured from the frame widget, so the expected box is moved
        // by where the frame's contents begin inside its border.
        EXPECT_EQ(f->Photo->img->geometry(), c.expected.translated(box.topLeft())) << c.w << "x" << c.h;
    }
}

TEST_F(frmEmployeeMasterTest, PrintBiodataPrintsTheStoredPhoto)
{
    // Copied straight into Images under a fixed name, so that the row below can refer to it
    // without a save through the window.
    QFile::copy(Picture(QStringLiteral("p.jpg"), 20, 30),
        PictureStore(QStringLiteral("Images")).Folder() + QStringLiteral("/7.jpg"));
    Employee(1, QStringLiteral("RAMU"), {}, QStringLiteral("7.jpg"));
    Employee(2, QStringLiteral("SOMU"));
    frmEmployeeMaster* f = Open();
    Click(f->Protocol().cmd[P::New]);
    Click(f->cmdPrint);
    EXPECT_FALSE(Forms::IsLoaded<frmEmployeeDetailsPrint>()); // no employee shown
    f->FindRecord(QStringLiteral("1"));
    // A file browsed but not saved is not what the print shows.
    dialogs->AnswerFile(Picture(QStringLiteral("unsaved.jpg"), 20, 30));
    Click(f->Photo->cmdBrowse);
    Click(f->cmdPrint);
    ASSERT_TRUE(Forms::IsLoaded<frmEmployeeDetailsPrint>());
    const QString text = Forms::Get<frmEmployeeDetailsPrint>().CRViewer1->Pages()->ToText();
    // The page's text form writes a picture as its file name in brackets, which tells the stored
    // 7.jpg from the browsed file.
    EXPECT_TRUE(text.contains(QStringLiteral("[picture 7.jpg]"))) << text.toStdString();
    // A second press on the next employee, the print still open: that employee.
    f->FindRecord(QStringLiteral("2"));
    Click(f->cmdPrint);
    // Lets the replaced print window be deleted before Get is asked for the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString next = Forms::Get<frmEmployeeDetailsPrint>().CRViewer1->Pages()->ToText();
    EXPECT_TRUE(next.contains(QStringLiteral("SOMU"))) << next.toStdString();
    EXPECT_FALSE(next.contains(QStringLiteral("RAMU")));
    Forms::Unload<frmEmployeeDetailsPrint>();
    // SOMU has no stored photo, so the sheet shows Blank.jpg in its place.
    Click(f->cmdPrint);
    EXPECT_TRUE(Forms::Get<frmEmployeeDetailsPrint>().CRViewer1->Pages()->ToText().contains(
        QStringLiteral("[picture Blank.jpg]")));
}

// The employee shown, deleted at another workstation: Print Biodata tells it as the window's
// other steps do, prints no empty sheet, and the gone employee leaves the screen.
TEST_F(frmEmployeeMasterTest, PrintBiodataOfAnEmployeeDeletedElsewhereIsTold)
{
    Employee(1, QStringLiteral("RAMU"));
    Employee(2, QStringLiteral("SOMU"));
    frmEmployeeMaster* f = Open();
    f->FindRecord(QStringLiteral("2"));
    ASSERT_EQ(f->txtName->text(), QStringLiteral("SOMU"));
    // Deleted through a second connection, so the open window still shows SOMU and can learn of it
    // only when Print reads the database.
    Database::Open(Db().Path()).Execute(QStringLiteral("DELETE FROM tbl_LoomsEmployeeMaster WHERE Code = 2"));
    dialogs->Clear();
    Click(f->cmdPrint);
    EXPECT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("By Another User")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_FALSE(Forms::IsLoaded<frmEmployeeDetailsPrint>());
    // Which record takes the place is left open; what matters is that the deleted one is no longer
    // shown.
    EXPECT_NE(f->txtName->text(), QStringLiteral("SOMU"));
}

} // namespace

namespace {

// A new employee's joining date is proposed inside the company's year, whatever the clock says:
// on opening and again after New.
TEST_F(frmEmployeeMasterTest, JoiningDateIsProposedInsideTheYear)
{
    // The year runs from 1 April 2026 to 31 March 2027. A day inside it is proposed as it is, a
    // later one becomes the last day and an earlier one the first.
    const struct {
        QDate Today, Proposed;
    } cases[] = {
        { QDate(2026, 12, 16), QDate(2026, 12, 16) },
        { QDate(2027, 12, 16), QDate(2027, 3, 31) },
        { QDate(2026, 1, 10), QDate(2026, 4, 1) },
    };
    // With an employee stored the window opens on that record, so the new one really comes from
    // pressing New.
    Employee(1, QStringLiteral("RAMESH"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Today.toString(Qt::ISODate).toStdString());
        // Moved before the window is opened again, so that each pass starts with its own day.
        Clock::SetFixed(QDateTime(c.Today, QTime(9, 0)));
        auto* f = Open();
        ASSERT_FALSE(f->Protocol().IsAddState());
        QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);
        // The click behind an access key comes after the key press itself, so the state is read
        // only once it has run.
        WaitForAccessKeyClicks();
        ASSERT_TRUE(f->Protocol().IsAddState());
        EXPECT_EQ(f->dtJoiningDt->Value(), c.Proposed);
    }
}

} // namespace
