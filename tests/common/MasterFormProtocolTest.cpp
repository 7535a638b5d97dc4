#include "common/FieldOrder.h"
#include "common/Lookup.h"
#include "common/TableMasterForm.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/Log.h"

#include "InjectedFaults.h"
#include "LookupRecorder.h"
#include "RacedForm.h"
#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

using P = MasterFormProtocol;

// A code-and-name master on the held-rows variant, as the narration master is built.
class frmHeldMaster : public TableMasterForm {
public:
    QLineEdit* txtCode = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    explicit frmHeldMaster(const std::function<void(P::Options&)>& adjust = {})
    {
        txtCode->setObjectName(QStringLiteral("txtCode"));
        txtCode->setEnabled(false);
        txtName->setObjectName(QStringLiteral("txtName"));
        P::Options o;
        o.Title = QStringLiteral("Narration Master");
        o.NothingToDeleteOnNo = true;
        o.SearchKind = QStringLiteral("NarrationMaster");
        if (adjust)
            adjust(o);
        MasterTable::TableDef def;
        def.Table = QStringLiteral("tbl_NarrationMaster");
        Init(def, txtCode, { { QStringLiteral("Name"), txtName } }, P::Variant::HeldRows, o);
        SetRequired({ { txtName, QStringLiteral("Narration Not Entered...") } });
        auto* buttons = new QWidget(this);
        protocol_->CreateButtons(buttons);
        Lay(buttons);
        protocol_->Keyboard().SetOrder({ txtName });
        protocol_->Open();
    }
    void Lay(QWidget* buttons)
    {
        auto* row = new QHBoxLayout(buttons);
        for (QPushButton* b : protocol_->cmd)
            if (b)
                row->addWidget(b);
        row->addWidget(protocol_->cmdExit);
        auto* v = new QVBoxLayout(this);
        v->addWidget(txtCode);
        v->addWidget(txtName);
        v->addWidget(buttons);
    }
};

// A code-and-name master on the key-list variant with a guard, as the document-type master.
class frmDocTypeMaster : public TableMasterForm {
public:
    QLineEdit* txtCode = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    explicit frmDocTypeMaster(bool guardsFirst = false)
    {
        txtCode->setObjectName(QStringLiteral("txtCode"));
        txtCode->setEnabled(false);
        txtName->setObjectName(QStringLiteral("txtName"));
        P::Options o;
        o.Title = QStringLiteral("Invoice Document Type Master");
        o.NothingToDeleteOnNo = true;
        o.UnsavedWhenSaveEnabled = true;
        o.GuardsBeforeConfirm = guardsFirst;
        o.SearchKind = QStringLiteral("InvDocTypeMaster");
        MasterTable::TableDef def;
        def.Table = QStringLiteral("tbl_InvoiceDocumentTypeMaster");
        def.Guards = { { QStringLiteral("tbl_PurMan"), QStringLiteral("InvDocumentTypeCode"),
            QStringLiteral("Exists In Purchase Entry..."), {} } };
        Init(def, txtCode, { { QStringLiteral("Name"), txtName } }, P::Variant::KeyList, o);
        SetRequired({ { txtName, QStringLiteral("Name Not Entered...") } });
        SetUniqueName(txtName, QStringLiteral("This Name Already Exists..."));
        auto* buttons = new QWidget(this);
        protocol_->CreateButtons(buttons);
        auto* row = new QHBoxLayout(buttons);
        for (QPushButton* b : protocol_->cmd)
            if (b)
                row->addWidget(b);
        auto* v = new QVBoxLayout(this);
        v->addWidget(txtCode);
        v->addWidget(txtName);
        v->addWidget(buttons);
        protocol_->Keyboard().SetOrder({ txtName });
        protocol_->Open();
    }
};

class ProtocolTest : public ShownWindowTest<> {
protected:
    void Narrations(std::initializer_list<const char*> names)
    {
        int code = 0;
        for (const char* n : names)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (?, ?)"), ++code, n);
    }
    QStringList EnabledButtons(P& p)
    {
        QStringList on;
        for (QPushButton* b : p.cmd)
            if (b && b->isEnabled())
                on << b->text();
        return on;
    }
};

TEST_F(ProtocolTest, OpensEmptyInTheAddStateAndSavesFromTheKeyboard)
{
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(EnabledButtons(p), (QStringList { "&Save", "Refres&h" }));

    f->txtName->setFocus();
    QTest::keyClicks(f->txtName, QStringLiteral("CASH PAID"));
    QTest::keyClick(f->txtName, Qt::Key_Return); // last field: on to Save
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    QTest::keyClick(p.cmd[P::Save], Qt::Key_Return);

    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1")); // first key of an empty table
    EXPECT_FALSE(p.IsAddState());
    EXPECT_FALSE(p.cmd[P::Save]->isEnabled());
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster WHERE Code = 1")).ToText(),
        QStringLiteral("CASH PAID"));

    // New, then the next key follows the highest.
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (7, 'OTHER')"));
    QTest::keyClick(p.cmd[P::New], Qt::Key_Return);
    EXPECT_TRUE(f->txtName->hasFocus());
    EXPECT_EQ(f->txtCode->text(), QString());
    QTest::keyClicks(f->txtName, QStringLiteral("RENT"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("8"));
    EXPECT_TRUE(dialogs->History().empty());
}

// A window whose commands show the hourglass: it shows from the click to the command's end,
// also when a rule stops it; a window without it shows none.
TEST_F(ProtocolTest, TheHourglassShowsWhileACommandRuns)
{
    struct frmBusyMaster : frmHeldMaster {
        explicit frmBusyMaster(bool busy)
            : frmHeldMaster([busy](P::Options& o) { o.BusyCursor = busy; })
        {
        }
        QStringList CheckRules() override
        {
            const QCursor* c = QGuiApplication::overrideCursor();
            During = c ? std::optional(c->shape()) : std::nullopt;
            return frmHeldMaster::CheckRules();
        }
        std::optional<Qt::CursorShape> During;
    };
    for (const bool busy : { true, false }) {
        auto* f = Show<frmBusyMaster>(busy);
        P& p = f->Protocol();
        Click(p.cmd[P::Save]); // refused: no narration
        EXPECT_EQ(f->During, busy ? std::optional(Qt::WaitCursor) : std::nullopt) << busy;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << busy;
        f->txtName->setText(QStringLiteral("RENT"));
        f->During.reset();
        Click(p.cmd[P::Save]);
        EXPECT_EQ(f->During, busy ? std::optional(Qt::WaitCursor) : std::nullopt) << busy;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << busy;
        Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster"));
    }
}

TEST_F(ProtocolTest, ValidationGathersEveryFailedRuleInOneBox)
{
    auto* f = Show<frmDocTypeMaster>();
    P& p = f->Protocol();
    Click(p.cmd[P::Save]);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("Name Not Entered...")));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Document Type Master"));
    f->txtName->setText(QStringLiteral("invoice")); // the shipped "INVOICE", another case
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster")).ToInt(), 1);
}

TEST_F(ProtocolTest, HeldRowsStopAtTheEndsWithTheirMessages)
{
    Narrations({ "A", "B", "C" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    EXPECT_FALSE(p.IsAddState());
    EXPECT_EQ(f->txtName->text(), QStringLiteral("A"));
    EXPECT_EQ(EnabledButtons(p).size(), 9);

    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("A"));
    Click(p.cmd[P::Last]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("C"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("C"));

    // The shown row deleted at another workstation: the move says so and starts again from the
    // first row; what was typed into the gone row goes with it.
    Click(p.cmd[P::First]);
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = 1"));
    QTest::keyClicks(f->txtName, QStringLiteral("TYPED"));
    dialogs->Clear();
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Narration Master"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("C"));
    // First and Last say it too, and go to their end.
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (4, 'D'), (5, 'E')"));
    for (const auto& [button, gone, shown] :
        { std::tuple { P::First, 3, "B" }, std::tuple { P::Last, 2, "E" } }) {
        Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = ?"), gone);
        dialogs->Clear();
        Click(p.cmd[button]);
        EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
        EXPECT_EQ(f->txtName->text(), QString::fromLatin1(shown));
    }
    EXPECT_EQ(P::DeletedElsewhere, QStringLiteral("This Record Has Been Deleted By Another User..."));
}

TEST_F(ProtocolTest, KeyListStaysOnTheRowAtTheEndsAndOpensEmpty)
{
    auto* f = Show<frmDocTypeMaster>();
    P& p = f->Protocol();
    EXPECT_TRUE(p.IsAddState()); // even though a row exists
    QTest::keyClicks(f->txtName, QStringLiteral("TYPED"));
    Click(p.cmd[P::Refresh]); // unsaved entry asked about: default answer No keeps it
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_TRUE(p.IsAddState());
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("INVOICE"));
    dialogs->Clear();
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This is first record...") });
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
}

TEST_F(ProtocolTest, DeletingTheFirstMiddleAndOnlyRow)
{
    Narrations({ "A", "B", "C", "D" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    // First row: the next one is shown.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->History()[0].Message.Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
    // A middle row: the previous one is shown.
    Click(p.cmd[P::Next]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
    // No to the question: "Nothing To Delete.." in this window, the row stays.
    dialogs->Clear();
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("Nothing To Delete.."));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 2);
    // Down to the only row: the window ends in the add state with empty fields.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtName->text(), QString());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 0);
    // The keys go to the first field, not to Exit after the now disabled Delete.
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);
}

TEST_F(ProtocolTest, ARowDeletedElsewhereIsNeitherUpdatedNorReplacedByAnother)
{
    Narrations({ "A", "B", "C" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    Click(p.cmd[P::Last]);
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = 3"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("A,B"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("A")); // the row now current is the one shown
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = 1"));
    f->txtName->setText(QStringLiteral("EDITED"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("B"));
}

TEST_F(ProtocolTest, ABusyDatabaseIsToldNotThrown)
{
    Narrations({ "A" });
    auto* f = Show<frmHeldMaster>();
    Database other = Database::Open(State().DatabasePath);
    Transaction holding(other, Transaction::Kind::Immediate);
    State().CompanyConnection.SetBusyTimeout(10);
    f->txtName->setText(QStringLiteral("A2"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    holding.Rollback();
}

// A save on a full disk: what was not done and why, in words, with the company; the detail in the
// log; the entry stays on screen and saves once there is room.
TEST_F(ProtocolTest, ASaveOnAFullDiskIsToldInWordsAndTheEntryStays)
{
    Narrations({ "A" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    const QString name(20000, u'N');
    f->txtName->setText(name);
    FillDisk(Db());
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    const MessageRequest& told = dialogs->LastMessage();
    EXPECT_TRUE(told.Text.startsWith(QStringLiteral("The Entry Was Not Saved: The Disk Is Full...\n"
                                                    "Company: TEST COMPANY\n")))
        << told.Text.toStdString();
    EXPECT_FALSE(told.Text.contains(QStringLiteral("database or disk is full")));
    EXPECT_EQ(told.Icon, MsgIcon::Critical);
    EXPECT_EQ(told.Title, QStringLiteral("Narration Master"));
    QFile log(Log::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("database or disk is full"));
    EXPECT_EQ(f->txtName->text(), name);
    EXPECT_TRUE(p.IsAddState());
    EmptyDisk(Db());
    Click(p.cmd[P::Save]);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 2);
}

// Another workstation holds the company as a step is taken: the busy box stands over its wait,
// and once the lock goes the box goes by itself and the step is done, nothing left to answer.
TEST_F(ProtocolTest, AStepUnderALockGoesOnOnceTheLockGoes)
{
    Narrations({ "A", "B" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    auto held = std::make_unique<HeldDatabase>(State().DatabasePath);
    dialogs->Clear();
    dialogs->WhileStanding([&](int waits) {
        if (waits == 3)
            held.reset();
        return true;
    });
    Click(p.cmd[P::Next]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
    ASSERT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_EQ(dialogs->Standing().front().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_EQ(dialogs->StandingUp(), 0);
    EXPECT_TRUE(dialogs->History().empty());
}

// A database held at another workstation: the step waits once and is told once, then stops; it
// does not go on to wait for the same lock again.
TEST_F(ProtocolTest, AStepOnAHeldDatabaseWaitsOnceAndSaysSoOnce)
{
    Narrations({ "A", "B" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    f->txtName->setText(QStringLiteral("A2"));
    struct Step {
        const char* Name;
        int Button;
    };
    for (const Step& step : { Step { "update", P::Update }, Step { "next", P::Next },
             Step { "last", P::Last }, Step { "delete", P::Delete } }) {
        SCOPED_TRACE(step.Name);
        HeldDatabase elsewhere(State().DatabasePath);
        const CountedWaits waits(Db());
        dialogs->Clear();
        dialogs->AgreeToEverything(true);
        Click(p.cmd[step.Button]);
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        EXPECT_EQ(waits.Count(), 1);
        EXPECT_EQ(f->txtName->text(), QStringLiteral("A2"));
    }
    dialogs->AgreeToEverything(false);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("A,B"));
}

// A row that cannot be read as the window moves to it: the fields and the key they belong to stay
// together, so an update writes the row shown, not the one the move failed to show.
TEST_F(ProtocolTest, AMoveThatCannotShowItsRowKeepsTheShownRowCurrent)
{
    struct frmFailingShow : frmHeldMaster {
        bool fail = false;
        void ShowRecord(const Value& key) override
        {
            if (fail)
                throw DbError(SQLITE_BUSY, QStringLiteral("database is locked"));
            frmHeldMaster::ShowRecord(key);
        }
    };
    Narrations({ "A", "B" });
    auto* f = Show<frmFailingShow>();
    P& p = f->Protocol();
    ASSERT_EQ(f->txtName->text(), QStringLiteral("A"));
    f->fail = true;
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    f->fail = false;
    EXPECT_EQ(p.CurrentKey().ToText(), QStringLiteral("1"));
    f->txtName->setText(QStringLiteral("A2"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("A2,B"));
}

TEST_F(ProtocolTest, AFailedGuardGathersItsReasons)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, InvDocumentTypeCode) VALUES (1, 'PUR', 1)"));
    auto* f = Show<frmDocTypeMaster>();
    P& p = f->Protocol();
    p.FindRecord(QStringLiteral("1"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("INVOICE"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nExists In Purchase Entry...\r\n"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster")).ToInt(), 1);
}

// The guards asked before the delete question: a refusal comes without the question.
class frmGuardFirstDocType : public frmDocTypeMaster {
public:
    frmGuardFirstDocType()
        : frmDocTypeMaster(true)
    {
    }
};

TEST_F(ProtocolTest, GuardsBeforeTheQuestionRefuseWithoutAsking)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'CHALLAN')"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, InvDocumentTypeCode) VALUES (1, 'PUR', 1)"));
    auto* f = Show<frmGuardFirstDocType>();
    P& p = f->Protocol();
    p.FindRecord(QStringLiteral("1"));
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Deletion Denied...\r\nExists In Purchase Entry...\r\n") });
    p.FindRecord(QStringLiteral("2"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster")).ToInt(), 1);
}

// The document-type master with a second workstation that writes between the checks made before
// the write and the write itself.
class frmRacedDocType : public frmDocTypeMaster {
public:
    std::function<void()> Meanwhile;
    QStringList CheckRules() override
    {
        const QStringList failed = frmDocTypeMaster::CheckRules();
        RunMeanwhile();
        return failed;
    }
    QStringList FailedGuards(const Value& key) override
    {
        const QStringList failed = frmDocTypeMaster::FailedGuards(key);
        RunMeanwhile();
        return failed;
    }

private:
    void RunMeanwhile()
    {
        if (auto step = std::exchange(Meanwhile, nullptr))
            step();
    }
};

TEST_F(ProtocolTest, RulesAndGuardsHoldAgainstAnotherWorkstationWritingMeanwhile)
{
    const Database other = Database::Open(Db().Path());
    auto* f = Show<frmRacedDocType>();
    P& p = f->Protocol();

    // The same name saved at the other workstation after this one checked it.
    f->txtName->setText(QStringLiteral("DEBIT NOTE"));
    f->Meanwhile = [&] {
        other.Execute(QStringLiteral(
            "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (9, 'Debit Note')"));
    };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Document Type Master"));
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster WHERE Name = 'DEBIT NOTE'"))
                  .ToInt(),
        1);

    // A purchase bill naming the shown type posted there after the guards were read here.
    p.FindRecord(QStringLiteral("1"));
    f->Meanwhile = [&] {
        other.Execute(
            QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, InvDocumentTypeCode) VALUES (1, 'PUR', 1)"));
    };
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nExists In Purchase Entry...\r\n"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster WHERE Code = 1"))
                  .ToInt(),
        1);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("INVOICE"));
}

// A key-list window whose shown key another workstation deleted: the move says so and goes on
// from the first key, instead of keeping the gone entry on the screen.
TEST_F(ProtocolTest, KeyListMovesFromAKeyDeletedElsewhere)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'CHALLAN'), (3, 'DEBIT NOTE')"));
    auto* f = Show<frmDocTypeMaster>();
    P& p = f->Protocol();
    p.FindRecord(QStringLiteral("3"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_InvoiceDocumentTypeMaster WHERE Code = 3"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    EXPECT_EQ(p.CurrentKey().ToText(), QStringLiteral("2"));
}

TEST_F(ProtocolTest, KeyListDeleteShowsThePrecedingKeyOrANewEntry)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'CHALLAN'), (3, 'DEBIT NOTE')"));
    auto* f = Show<frmDocTypeMaster>();
    P& p = f->Protocol();
    p.FindRecord(QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState()); // the lowest key went, though another row remains
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceDocumentTypeMaster")).ToInt(), 1);
}

TEST_F(ProtocolTest, UpdateAsksAndRefusesARowChangedElsewhere)
{
    Narrations({ "A" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    f->txtName->setText(QStringLiteral("A2"));
    Click(p.cmd[P::Update]); // default No: nothing written
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(), QStringLiteral("A"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(), QStringLiteral("A2"));

    Db().Execute(QStringLiteral("UPDATE tbl_NarrationMaster SET Name = 'ELSEWHERE'"));
    f->txtName->setText(QStringLiteral("MINE"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("ELSEWHERE"));
}

TEST_F(ProtocolTest, ReadAccessRefusesEveryWrite)
{
    Narrations({ "A", "B" });
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    Click(p.cmd[P::Delete]);
    f->txtName->setText(QStringLiteral("X"));
    Click(p.cmd[P::Update]);
    Click(p.cmd[P::New]);
    f->txtName->setText(QStringLiteral("Y"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList(3, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Narration Master"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("A,B"));
}

TEST_F(ProtocolTest, ClosingWithAnUnsavedEntryAsksFirst)
{
    auto* f = Show<frmHeldMaster>();
    QTest::keyClicks(f->txtName, QStringLiteral("TYPED"));
    EXPECT_FALSE(f->close()); // default No keeps the window and the entry
    EXPECT_EQ(f->txtName->text(), QStringLiteral("TYPED"));
    dialogs->Answer(MsgResult::Yes);
    EXPECT_TRUE(f->close());
}

TEST_F(ProtocolTest, SearchGoesThroughTheLookupAndComesBackByFindRecord)
{
    QStringList opened;
    RecordLookups(opened);
    Narrations({ "A", "B", "C" });
    auto* f = Show<frmHeldMaster>();
    Click(f->Protocol().cmd[P::Search]);
    EXPECT_EQ(opened, QStringList { QStringLiteral("NarrationMaster") });
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("NarrationMaster"));
    Lookup::Deliver(
        QStringLiteral("NarrationMaster"), Lookup::Choice { QStringLiteral("3"), QStringLiteral("C"), {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("C"));
    EXPECT_EQ(State().Params.LookupKind, QString());
}

// A name chosen from a lookup list into a stored row counts as typed: closing asks, No keeps the
// choice. Search's own choice, which shows another row, asks the same before it drops the change:
// No keeps it, Yes shows the row chosen, which then leaves nothing to ask about.
TEST_F(ProtocolTest, AChoiceFromALookupIsAskedAboutAsTypedTextIs)
{
    Narrations({ "A", "B" });
    auto* f = Show<frmHeldMaster>();
    Lookup::RegisterReturn(
        QStringLiteral("NarrationText"), [f](const Lookup::Choice& c) { f->txtName->setText(c.Name); }, f);
    Lookup::Deliver(QStringLiteral("NarrationText"), Lookup::Choice { {}, QStringLiteral("CHOSEN"), {} });
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->Texts(), QStringList { f->Protocol().Texts().Unsaved });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("CHOSEN"));

    for (const MsgResult answer : { MsgResult::No, MsgResult::Yes }) {
        dialogs->Clear();
        Click(f->Protocol().cmd[P::Search]);
        dialogs->Answer(answer);
        Lookup::Deliver(QStringLiteral("NarrationMaster"), Lookup::Choice { QStringLiteral("2"), {}, {} });
        EXPECT_EQ(dialogs->Texts(), QStringList { f->Protocol().Texts().Unsaved });
        EXPECT_EQ(State().Params.LookupKind, QString());
        EXPECT_EQ(
            f->txtName->text(), answer == MsgResult::No ? QStringLiteral("CHOSEN") : QStringLiteral("B"));
    }
    dialogs->Clear();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

TEST_F(ProtocolTest, TheWindowHearsOfAWriteThatDidNotLand)
{
    struct frmCounting : frmHeldMaster {
        int failed = 0;
        void WriteFailed() override { ++failed; }
    };
    auto* f = Show<frmCounting>();
    P& p = f->Protocol();
    f->txtName->setText(QStringLiteral("FIRST"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->failed, 0);
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON tbl_NarrationMaster "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    f->txtName->setText(QStringLiteral("SECOND"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    // In words: the database's own text goes to the log.
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("The Entry Was Not Updated: ")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_FALSE(dialogs->LastMessage().Text.contains(QStringLiteral("refused")));
    EXPECT_EQ(f->failed, 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("FIRST"));
}

// A save or an update holds the window's document from its checks (before the write and again
// inside it) to its write, and lets it go however it ends, before the window hears of it.
TEST_F(ProtocolTest, ASaveOrUpdateHoldsTheDocumentFromTheChecksToTheWrite)
{
    struct frmHolding : frmHeldMaster {
        QStringList steps;
        void HoldDocument() override { steps << QStringLiteral("hold"); }
        void ReleaseDocument() override { steps << QStringLiteral("release"); }
        QStringList CheckRules() override
        {
            steps << QStringLiteral("check");
            return frmHeldMaster::CheckRules();
        }
        Value WriteNew(const Database& db) override
        {
            steps << QStringLiteral("write");
            return frmHeldMaster::WriteNew(db);
        }
        void WriteUpdate(const Database& db, const Value& key) override
        {
            steps << QStringLiteral("write");
            frmHeldMaster::WriteUpdate(db, key);
        }
        void AfterSave() override { steps << QStringLiteral("saved"); }
        void AfterUpdate() override { steps << QStringLiteral("updated"); }
    };
    auto* f = Show<frmHolding>();
    P& p = f->Protocol();
    struct Case {
        const char* name;
        int button;
        MsgResult answer; // to the update's question
        const char* steps;
    };
    const Case cases[] = {
        { "", P::Save, MsgResult::No, "hold check release" }, // refused by its rules
        { "FIRST", P::Save, MsgResult::No, "hold check check write release saved" },
        { "SECOND", P::Update, MsgResult::No, "hold check release" },
        { "SECOND", P::Update, MsgResult::Yes, "hold check check write release updated" },
    };
    for (const Case& c : cases) {
        f->steps.clear();
        f->txtName->setText(QString::fromLatin1(c.name));
        if (c.button == P::Update)
            dialogs->Answer(c.answer);
        Click(p.cmd[c.button]);
        EXPECT_EQ(f->steps.join(u' ').toStdString(), c.steps);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("SECOND"));
}

// Bills ask a second question before a delete (payments received against them). A question that
// arose at another workstation after the window asked stops the delete unanswered.
TEST_F(ProtocolTest, ASecondDeleteQuestionAndOneThatAroseMeanwhile)
{
    struct frmAsking : frmHeldMaster {
        std::vector<QString> questions; // answered in turn, the last one repeated
        size_t asked = 0;
        QString DeleteQuestion(const Value&) override
        {
            const QString q = questions[std::min(asked, questions.size() - 1)];
            ++asked;
            return q;
        }
    };
    const QString payments = QStringLiteral(
        "Payments have been Received against this Invoice. Are You Sure You Want To Delete?");
    Narrations({ "A", "B" });
    auto* f = Show<frmAsking>();
    P& p = f->Protocol();
    f->questions = { payments };
    dialogs->Answer(MsgResult::Yes); // and the default No to the second question
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), (QStringList { QStringLiteral("Are you sure..?"), payments }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Question);
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 2);

    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("B"));

    // None when asked, one under the write lock: nothing deleted, the user told.
    f->questions = { QString(), payments };
    f->asked = 0;
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are you sure..?"),
            QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...") }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 1);
}

// Documents numbered by text search for the typed text; others only for a number.
TEST_F(ProtocolTest, DocumentSearchPassesTheTypedText)
{
    struct frmDocument : frmHeldMaster {
        explicit frmDocument(bool byText)
            : frmHeldMaster([byText](P::Options& o) {
                o.SearchKind.clear();
                o.SearchPrompt = QStringLiteral("Enter Bill Number :");
                o.SearchNotFound = QStringLiteral("This Bill Number Does Not Exists...");
                o.SearchByText = byText;
            })
        {
        }
        QStringList searched;
        std::optional<Value> FindDocument(const QString& number) override
        {
            searched << number;
            if (number == QStringLiteral("A-12"))
                return Value(int64_t(2));
            return std::nullopt;
        }
    };
    Narrations({ "A", "B" });
    for (const bool byText : { true, false }) {
        auto* f = Show<frmDocument>(byText);
        dialogs->Clear();
        for (const char* typed : { " A-12 ", "7", "", "  " })
            dialogs->AnswerInput(QString::fromLatin1(typed));
        for (int i = 0; i < 4; ++i)
            Click(f->Protocol().cmd[P::Search]);
        if (byText) {
            EXPECT_EQ(f->searched, (QStringList { QStringLiteral("A-12"), QStringLiteral("7") }));
            EXPECT_EQ(f->txtName->text(), QStringLiteral("B")); // found by its text; 7 was not: B stays
            EXPECT_EQ(
                dialogs->Texts(), QStringList { QStringLiteral("This Bill Number Does Not Exists...") });
        } else {
            EXPECT_EQ(f->searched, QStringList { QStringLiteral("7") });
        }
    }
}

// A drill-down's serial is shown when the window opens; one not among the rows gives the first.
// A start key not among the rows (deleted elsewhere) is told, and no other row stands in for it:
// the window opened to show it closes.
TEST_F(ProtocolTest, OpensOnAStartKeyAmongTheRowsOrNotAtAll)
{
    Narrations({ "A", "B", "C" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    p.Open(Value(int64_t(2)));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    p.Open(Value(int64_t(9)));
    EXPECT_EQ(dialogs->Texts(), QStringList { P::NotStored });
    EXPECT_FALSE(f->isVisible());
}

// Documents: a delete ends in a new entry; rows all deleted elsewhere close the window.
TEST_F(ProtocolTest, NewEntryAfterDeleteAndAnEmptiedBookCloses)
{
    Narrations({ "A", "B", "C" });
    auto* f = Show<frmHeldMaster>([](P::Options& o) {
        o.CloseWhenEmptied = true;
        o.NewAfterDelete = true;
    });
    P& p = f->Protocol();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtName->text(), QString());
    // A new entry is not re-read: the book emptied meanwhile leaves it open.
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = 2"));
    EXPECT_TRUE(p.AllowLan());
    EXPECT_TRUE(f->isVisible());
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("C"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster"));
    dialogs->Clear();
    f->txtName->setText(QStringLiteral("EDITED"));
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Narration Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(p.IsClosing());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 0);
}

// The window closing itself because its rows are gone does not ask about an entry left unsaved.
TEST_F(ProtocolTest, AnEmptiedBookClosesWithoutTheUnsavedQuestion)
{
    Narrations({ "A" });
    auto* f = Show<frmHeldMaster>([](P::Options& o) { o.CloseWhenEmptied = true; });
    P& p = f->Protocol();
    f->txtCode->clear();
    ASSERT_TRUE(p.IsNewEntry());
    Db().Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster"));
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
    EXPECT_FALSE(f->isVisible());
}

// A document whose ledger rows would not balance is refused whole, with the posting's reason.
TEST_F(ProtocolTest, UnbalancedLedgerRowsAreRefusedAndNothingLands)
{
    struct frmPosting : frmHeldMaster {
        void AfterWriteNew(const Database& db, const Value&) override
        {
            LedgerRows::Row r;
            r.SrNo = 1;
            r.Type = LedgerRows::Types::Journal;
            r.AccCode = 1;
            r.Damt = Money::Rupees(5);
            LedgerRows::PostDocument(db, { r });
        }
    };
    auto* f = Show<frmPosting>();
    P& p = f->Protocol();
    f->txtName->setText(QStringLiteral("FIRST"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("The ledger rows of JOU 1 do not balance: debits 5.00, credits 0.00."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Narration Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'JOU'")).ToInt(), 0);
}

} // namespace

namespace {

const QString Unsaved = QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?");

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    if (modifiers & Qt::AltModifier)
        WaitForAccessKeyClicks();
}

// A row changed at another workstation refuses the update "Please Refresh...": Refresh is the
// way out, enabled then; it asks before dropping what was typed and shows the row as it stands.
TEST_F(ProtocolTest, RefreshAfterARowChangedElsewhereReloadsIt)
{
    Narrations({ "A", "B" });
    auto* f = Show<frmHeldMaster>();
    P& p = f->Protocol();
    Press(Qt::Key_T, Qt::AltModifier); // Next: B
    ASSERT_EQ(f->txtName->text(), QStringLiteral("B"));
    EXPECT_FALSE(p.cmd[P::Refresh]->isEnabled());
    Db().Execute(QStringLiteral("UPDATE tbl_NarrationMaster SET Name = 'ELSEWHERE' WHERE Code = 2"));
    f->txtName->setFocus();
    f->txtName->selectAll();
    QTest::keyClicks(f->txtName, QStringLiteral("MINE"));
    dialogs->Answer(MsgResult::Yes);
    Press(Qt::Key_U, Qt::AltModifier);
    ASSERT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    ASSERT_TRUE(p.cmd[P::Refresh]->isEnabled());

    dialogs->Clear();
    p.cmd[P::Refresh]->setFocus();
    Press(Qt::Key_Return); // default No: the typed name stays
    EXPECT_EQ(dialogs->Texts(), QStringList { Unsaved });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("MINE"));
    EXPECT_TRUE(p.cmd[P::Refresh]->isEnabled());

    dialogs->Answer(MsgResult::Yes);
    p.cmd[P::Refresh]->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("ELSEWHERE"));
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_FALSE(p.cmd[P::Refresh]->isEnabled());
    EXPECT_FALSE(p.HasTypedChanges());

    // Now the update goes through.
    f->txtName->setText(QStringLiteral("MINE"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster WHERE Code = 2")).ToText(),
        QStringLiteral("MINE"));
}

// A step of the window refused as the row shown changed at another workstation (Make Bill and
// the like): Refresh is enabled when the row stands, the row leaves the screen when it is gone, in
// both variants; another refusal leaves all as it was.
TEST_F(ProtocolTest, ARefusalOfARowChangedElsewhereOffersRefreshOrLeavesTheRowGone)
{
    Narrations({ "A", "B" });
    Db().ExecScript(
        QStringLiteral("UPDATE tbl_InvoiceDocumentTypeMaster SET Name = 'A' WHERE Code = 1;"
                       "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'B');"));
    const struct {
        const char* Elsewhere; // what the other workstation did to row 2
        QString Refusal;
        const char* Shown;
        bool Refresh;
    } cases[] = { { "UPDATE %1 SET Name = 'C' WHERE Code = 2", RecordChangedError::Text, "B", true },
        { "DELETE FROM %1 WHERE Code = 2", RecordChangedError::Text, "A", false },
        { "DELETE FROM %1 WHERE Code = 2", QStringLiteral("Please Save The Changes First..."), "B", false } };
    for (const bool keyList : { false, true }) {
        const QString table = keyList ? QStringLiteral("tbl_InvoiceDocumentTypeMaster")
                                      : QStringLiteral("tbl_NarrationMaster");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(keyList ? "key list: " : "held rows: ") + c.Elsewhere);
            QWidget* w = keyList ? static_cast<QWidget*>(Show<frmDocTypeMaster>()) : Show<frmHeldMaster>();
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
            P& p = *w->findChild<P*>();
            p.FindRecord(QStringLiteral("2"));
            ASSERT_EQ(name->text(), QStringLiteral("B"));
            Db().Execute(QString::fromLatin1(c.Elsewhere).arg(table));
            dialogs->Clear();
            p.TellRefusal(c.Refusal, MsgIcon::Information, QStringLiteral("Make Bill"));
            EXPECT_EQ(dialogs->Texts(), QStringList { c.Refusal });
            EXPECT_EQ(name->text(), QString::fromLatin1(c.Shown));
            EXPECT_EQ(p.cmd[P::Refresh]->isEnabled(), c.Refresh);
            Db().Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Name) VALUES (2, 'B')").arg(table));
        }
    }
}

// Moving off a row with typed changes asks first, in both variants; No keeps the row and what was
// typed, an untouched row moves without a question.
TEST_F(ProtocolTest, MovesAskBeforeDroppingTypedChanges)
{
    Narrations({ "A", "B", "C" });
    Db().ExecScript(QStringLiteral("UPDATE tbl_InvoiceDocumentTypeMaster SET Name = 'A' WHERE Code = 1;"
                                   "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES "
                                   "(2, 'B'), (3, 'C');"));
    const struct {
        int Key;
        const char* Lands;
    } moves[] = { { Qt::Key_T, "C" }, { Qt::Key_P, "A" }, { Qt::Key_F, "A" }, { Qt::Key_L, "C" } };
    for (const bool keyList : { false, true }) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(keyList ? "key list " : "held rows ") + m.Lands + " " + char(m.Key));
            QWidget* w = keyList ? static_cast<QWidget*>(Show<frmDocTypeMaster>()) : Show<frmHeldMaster>();
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
            P& p = keyList ? static_cast<frmDocTypeMaster*>(w)->Protocol()
                           : static_cast<frmHeldMaster*>(w)->Protocol();
            if (keyList)
                p.FindRecord(QStringLiteral("2"));
            else
                Click(p.cmd[P::Next]);
            ASSERT_EQ(name->text(), QStringLiteral("B"));
            dialogs->Clear();
            name->setFocus();
            name->end(false);
            QTest::keyClicks(name, QStringLiteral("X"));
            Press(m.Key, Qt::AltModifier); // default No
            EXPECT_EQ(dialogs->Texts(), QStringList { Unsaved });
            EXPECT_EQ(name->text(), QStringLiteral("BX"));
            dialogs->Answer(MsgResult::Yes);
            Press(m.Key, Qt::AltModifier);
            EXPECT_EQ(name->text(), QString::fromLatin1(m.Lands));
            dialogs->Clear();
            p.FindRecord(QStringLiteral("2"));
            name->setFocus();
            Press(m.Key, Qt::AltModifier); // nothing typed: no question
            EXPECT_EQ(dialogs->Texts(), QStringList());
            EXPECT_EQ(name->text(), QString::fromLatin1(m.Lands));
        }
    }
}

// A refusal that names a box hands the keys to that box with its text selected, also when the
// rule fails again inside the write.
TEST_F(ProtocolTest, ARefusalPutsTheKeysOnTheBoxItNames)
{
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'TAKEN');"));
    auto* f = Show<RacedForm<frmDocTypeMaster>>();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    ASSERT_TRUE(p.IsAddState());
    p.cmd[P::Save]->setFocus();
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("Name Not Entered...")));
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);

    QTest::keyClicks(f->txtName, QStringLiteral("TAKEN"));
    p.cmd[P::Save]->setFocus();
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("This Name Already Exists...")));
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);
    EXPECT_EQ(f->txtName->selectedText(), QStringLiteral("TAKEN"));

    // Free when checked, taken at another workstation before the write.
    f->txtName->setText(QStringLiteral("FREE"));
    f->Meanwhile = [this] {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (3, 'FREE')"));
    };
    p.cmd[P::Save]->setFocus();
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("This Name Already Exists...")));
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);
    EXPECT_EQ(f->txtName->selectedText(), QStringLiteral("FREE"));
}

} // namespace
