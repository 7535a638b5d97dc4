// What a line or a window shows is what opens or prints: a line of the editing ledger, the account
// tree, the search panel or an on-line grid opens the document it shows, and a window's print
// prints the entry it shows, or they say they cannot. Every opener and every print button crossed
// with every kind of document, stored as shown, deleted at another workstation, or deleted there
// and its serial drawn again by another party's document.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "bills/SerialPrintForm.h"
#include "books/frmAccountTreeView.h"
#include "books/frmOnLine.h"
#include "books/frmOnLineEdit.h"
#include "books/frmOnlineReport.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormHost.h"
#include "common/MasterFormProtocol.h"
#include "common/OnLineModes.h"
#include "common/frmSearchPanel.h"
#include "db/CompanyFiles.h"
#include "db/DocumentStamp.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "db/References.h"
#include "jobwork/DesignCard.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"
#include "report/ReportViewer.h"
#include "stores/ItemConsumptionBill.h"

#include "JobworkBenchCompany.h"
#include "PayrollBenchCompany.h"
#include "Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace {
namespace OwnDocumentCases {

constexpr int64_t Shah = 201, Round7 = 611, Book = 301;
constexpr int64_t Serial = 29;

class LinesOpenTheirOwnDocumentTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
        for (const auto& [code, name] : { std::pair { Shah, "SHAH TEXTILES" },
                 std::pair { Round7, "ROUND7 PARTY" }, std::pair { Book, "DAY BOOK" } }) {
            Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) "
                                        "VALUES (?, ?, 'SALE', 0)"),
                code, QString::fromLatin1(name));
            LedgerRows::AddPlaceholder(Db(), code);
        }
    }
    void TearDown() override
    {
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // A document of the type under Serial for the party: its header where its kind keeps one, and
    // its two ledger rows against the book.
    static void Store(
        const Database& db, const QString& type, int64_t party, const Money& amount, const QString& number)
    {
        for (const References::DocumentDef& d : References::Documents())
            if (d.Table != QStringLiteral("tbl_TrnMan") && d.Types.contains(type))
                db.Execute(
                    QStringLiteral("INSERT INTO %1 (SrNo, Type, Date, BVNo, AccCode, BookCode, InvoiceAmt) "
                                   "VALUES (?, ?, '2026-05-10', ?, ?, ?, ?)")
                        .arg(d.Table),
                    Serial, type, number, party, Book, amount);
        // A journal voucher keeps a header of its own beside its ledger rows.
        if (type == LedgerRows::Types::Journal)
            db.Execute(QStringLiteral("INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts) "
                                      "VALUES (?, '2026-05-10', ?, ?)"),
                Serial, Book, amount);
        LedgerRows::Row partyRow, bookRow;
        partyRow.SrNo = bookRow.SrNo = Serial;
        partyRow.Type = bookRow.Type = type;
        partyRow.Date = bookRow.Date = QDate(2026, 5, 10);
        partyRow.BVNo = bookRow.BVNo = partyRow.InvoiceNo = bookRow.InvoiceNo = number;
        partyRow.AccCode = bookRow.RefAccCode = party;
        bookRow.AccCode = partyRow.RefAccCode = Book;
        partyRow.Damt = bookRow.Camt = amount;
        LedgerRows::PostDocument(db, { partyRow, bookRow });
    }
    static void Delete(const Database& db, const QString& type)
    {
        for (const References::DocumentDef& d : References::Documents())
            if (d.Types.contains(type))
                db.Execute(
                    QStringLiteral("DELETE FROM %1 WHERE Type = ? AND SrNo = ?").arg(d.Table), type, Serial);
        if (type == LedgerRows::Types::Journal)
            db.Execute(QStringLiteral("DELETE FROM tbl_JournalMan WHERE SrNo = ?"), Serial);
        db.Execute(QStringLiteral("DELETE FROM tbl_TrnMan WHERE Type = ? AND SrNo = ?"), type, Serial);
    }

    // An opener: its window listing the book's lines, the grid, and its Enter on a row.
    struct Opener {
        DrillDown::Opener Kind;
        std::function<FlexGrid*()> List;
        std::function<void()> Enter;
    };
    std::vector<Opener> Openers()
    {
        return {
            { DrillDown::Opener::OnLineReport,
                [] {
                    frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
                    ShowChild(&d);
                    d.FindRecord(QString::number(Book));
                    d.dtFrom->SetValue(QDate(2026, 4, 1));
                    d.dtTo->SetValue(QDate(2027, 3, 31));
                    d.cmdOnline->click();
                    QApplication::processEvents();
                    FlexGrid* g = Forms::Get<frmOnlineReport>().MSHFlexGrid1;
                    g->AwaitRow(INT_MAX, [] { return true; });
                    return g;
                },
                [] { Forms::Get<frmOnlineReport>().GetNameFromGrid(); } },
            { DrillDown::Opener::TreeView,
                [] {
                    frmAccountTreeView& t = Forms::Get<frmAccountTreeView>();
                    ShowChild(&t);
                    const QList<QTreeWidgetItem*> found = t.TreeView1->findItems(
                        QStringLiteral("DAY BOOK"), Qt::MatchExactly | Qt::MatchRecursive);
                    EXPECT_EQ(found.size(), 1);
                    if (!found.isEmpty())
                        t.TreeView1->setCurrentItem(found.front());
                    t.OpenGridRecordSetFillGrid();
                    return t.MSHFlexGrid1;
                },
                [] { Forms::Get<frmAccountTreeView>().GetNameFromGrid(); } },
            { DrillDown::Opener::SearchPanel,
                [] {
                    frmSearchPanel& p = Forms::Get<frmSearchPanel>();
                    ShowChild(&p);
                    p.dbcAccName->setCurrentText(QStringLiteral("DAY BOOK"));
                    p.Search();
                    return p.MSHFlexGrid1;
                },
                [] { Forms::Get<frmSearchPanel>().OpenDocument(); } },
        };
    }
    // The grid's row of the type's document, made current; 0 when it lists none.
    static int RowOf(FlexGrid* g, const QString& type)
    {
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const RecordCells cells = g->BoundRecord(r);
            if (CellOf(cells, QStringLiteral("Type")).ToText() == type
                && CellOf(cells, QStringLiteral("SrNo")).ToInt() == Serial) {
                g->SetCurrentCell(r, 1);
                return r;
            }
        }
        return 0;
    }
};

TEST_F(LinesOpenTheirOwnDocumentTest, ALineOpensItsOwnDocumentOrSaysItCannot)
{
    enum class Fate { Stored, Deleted, TakenAgain };
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    int walked = 0;
    for (const Opener& opener : Openers()) {
        for (const QString& type : DrillDown::Types()) {
            const auto target = DrillDown::TargetForType(type);
            ASSERT_TRUE(target);
            for (const Fate fate : { Fate::Stored, Fate::Deleted, Fate::TakenAgain }) {
                const QString road
                    = DrillDown::Def(opener.Kind).Window + u' ' + type + u' ' + QString::number(int(fate));
                SCOPED_TRACE(road.toStdString());
                Store(Db(), type, Shah, Money::Rupees(1000), QStringLiteral("S-29"));
                FlexGrid* g = opener.List();
                ASSERT_NE(RowOf(g, type), 0);
                if (fate != Fate::Stored)
                    Delete(other, type);
                if (fate == Fate::TakenAgain)
                    Store(other, type, Round7, Money::Rupees(700), QStringLiteral("NEW-29"));
                dialogs->Clear();
                opener.Enter();
                QApplication::processEvents();
                QWidget* shown = DrillDown::LoadedWindow(target->Window);
                switch (fate) {
                case Fate::Stored: {
                    EXPECT_EQ(dialogs->Texts(), QStringList());
                    ASSERT_TRUE(shown);
                    const MasterFormProtocol* entries = shown->findChild<MasterFormProtocol*>();
                    ASSERT_TRUE(entries);
                    EXPECT_EQ(KeyText(entries->CurrentKey()), QString::number(Serial));
                    break;
                }
                case Fate::Deleted:
                    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
                    EXPECT_FALSE(shown);
                    break;
                case Fate::TakenAgain: {
                    EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
                    EXPECT_FALSE(shown) << "another party's document stands in for the line's";
                    // Listed again: the serial's line is the new document's now.
                    const int row = RowOf(g, type);
                    ASSERT_NE(row, 0);
                    EXPECT_EQ(CellOf(g->BoundRecord(row), QStringLiteral("Debit")).ToMoney()
                            + CellOf(g->BoundRecord(row), QStringLiteral("Credit")).ToMoney(),
                        Money::Rupees(700));
                    break;
                }
                }
                Forms::UnloadAllForms();
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Delete(Db(), type);
                ++walked;
            }
        }
    }
    EXPECT_EQ(walked, 3 * 3 * DrillDown::Types().size());
}

// Companies full of documents of every kind, two at least of each kind a print button prints. A
// document is deleted, or its serial taken by another document of its kind, through the rows its
// entry window's stamp names.
class EveryKindStoredTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        FillWithEveryKind();
        JobworkBenchShape jobwork;
        jobwork.Parties = jobwork.Items = jobwork.Jobworkers = 3;
        jobwork.IssueLines = jobwork.SendLines = 6;
        MakeJobworkBenchCompany(TempPath(QStringLiteral("jobwork.Zorb")), jobwork).Close();
        TakeRowsOf(TempPath(QStringLiteral("jobwork.Zorb")));
        PayrollBenchShape payroll;
        payroll.Employees = 3;
        payroll.UparEntries = 4;
        payroll.AttendanceEmployees = 0;
        payroll.EfficiancyEntries = 4;
        MakePayrollBenchCompany(TempPath(QStringLiteral("payroll.Zorb")), payroll).Close();
        TakeRowsOf(TempPath(QStringLiteral("payroll.Zorb")));
        SaveTwoOfTheOtherPrintedKinds();
        Main();
        dialogs->AgreeToEverything(true);
    }
    void SaveTwoOfTheOtherPrintedKinds()
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        for (const char* number : { "IC-7", "IC-8" }) {
            ItemConsumptionBill consumption;
            consumption.ChallanNo = QString::fromLatin1(number);
            consumption.InvoiceDate = QDate(2026, 6, 10);
            consumption.Lines.push_back({ QStringLiteral("PC1"), {}, QStringLiteral("1"), {},
                QStringLiteral("101"), {}, QStringLiteral("2.5"), QStringLiteral("4"),
                ItemConsumptionBill::Quantity(QStringLiteral("2.5"), QStringLiteral("4")), {} });
            consumption.SaveNew(Db());
        }
        for (const char* number : { "D-7", "D-8" }) {
            DesignCard card;
            card.DesignNo = QString::fromLatin1(number);
            card.Lines.push_back({ QStringLiteral("P1"), QStringLiteral("1000"), QStringLiteral("2"),
                QStringLiteral("5.125"), QStringLiteral("10.25"), {} });
            card.WriteNew(Db());
        }
        tx.Commit();
    }
    void TearDown() override
    {
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    // The rows of every table of another generated company where the open one has none.
    void TakeRowsOf(const QString& path)
    {
        Db().Execute(QStringLiteral("ATTACH DATABASE ? AS other"), path);
        QStringList tables;
        {
            Statement st = Db().Query(QStringLiteral(
                "SELECT name FROM other.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
            while (st.Step())
                tables << st.Column(0).ToText();
        }
        for (const QString& t : tables)
            if (Db().Scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(t)).ToInt() == 0)
                Db().ExecScript(
                    QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM other.%1").arg(t));
        Db().ExecScript(QStringLiteral("DETACH DATABASE other"));
    }
    // The rows of the document of `key` in each table of the stamp's parts.
    static QString Where(
        const DocumentStamp::Part& part, const std::vector<Value>& key, std::vector<Value>& values)
    {
        QStringList where;
        for (int i = 0; i < part.Key.size() && size_t(i) < key.size(); ++i) {
            where << part.Key[i] + QStringLiteral(" = ?");
            values.push_back(key[size_t(i)]);
        }
        return where.join(QStringLiteral(" AND "));
    }
    static void Run(const Database& db, const QString& sql, const std::vector<Value>& values)
    {
        Statement st = db.Prepare(sql);
        for (size_t i = 0; i < values.size(); ++i)
            st.Bind(int(i) + 1, values[i]);
        st.Exec();
    }
    static void Delete(const Database& db, const DocumentStamp& stamp)
    {
        for (const DocumentStamp::Part& part : stamp.TakenParts()) {
            std::vector<Value> values;
            Run(db,
                QStringLiteral("DELETE FROM %1 WHERE %2")
                    .arg(part.Table, Where(part, stamp.TakenKey(), values)),
                values);
        }
    }
    // The document of serial `from` moved under the stamp's serial, as if it had drawn it.
    static void TakeSerial(const Database& db, const DocumentStamp& stamp, const Value& from)
    {
        std::vector<Value> key = stamp.TakenKey();
        key[0] = from;
        for (const DocumentStamp::Part& part : stamp.TakenParts()) {
            std::vector<Value> values { stamp.TakenKey()[0] };
            Run(db,
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                    .arg(part.Table, part.Key[0], Where(part, key, values)),
                values);
        }
    }
};

// Every on-line grid: its first row opens its own document; deleted, it is told as not stored;
// deleted and its serial taken by the document of another row, it is told as changed by another
// user and the grid lists its rows again.
TEST_F(EveryKindStoredTest, AnOnLineRowOpensItsOwnDocumentOrSaysItCannot)
{
    // Every report window loaded, so that each on-line grid reads its report's lines.
    {
        const ModalsCancelled cancelled;
        for (const QString& name : Forms::FactoryNames())
            if (name != QStringLiteral("frmcompanymaster"))
                GuardUi(QString(), [&] { Forms::GetByName(name); });
    }
    int walked = 0;
    for (const QString& key : OnLineModes::Keys()) {
        SCOPED_TRACE(key.toStdString());
        const OnLineMode* mode = OnLineModes::Find(key);
        frmOnLine* grid = nullptr;
        GuardUi(key, [&] { grid = frmOnLine::Open(key); });
        ASSERT_TRUE(grid);
        FlexGrid* g = grid->MSHFlexGrid1;
        // The first row and a row of another document.
        const RecordCells first = g->BoundRecord(1);
        int second = 0;
        for (int r = 2; r < g->Rows() && !second; ++r)
            if (g->BoundRecord(r).front().second != first.front().second)
                second = r;
        if (first.empty() || !second)
            continue;
        const Value serial = first.front().second;
        const Value other = g->BoundRecord(second).front().second;

        // Stored: shown, and its stamp names its rows.
        dialogs->Clear();
        g->SetCurrentCell(1, 1);
        grid->GetNameFromGrid();
        QWidget* entry = DrillDown::LoadedWindow(mode->EntryWindow);
        ASSERT_TRUE(entry);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        const auto* host = dynamic_cast<const MasterFormHost*>(entry);
        ASSERT_TRUE(host && host->ShownStamp() && host->ShownStamp()->IsTaken());
        const DocumentStamp stamp = *host->ShownStamp();
        EXPECT_EQ(KeyText(entry->findChild<MasterFormProtocol*>()->CurrentKey()), serial.ToText());
        Forms::Unload(entry);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        for (const bool takenAgain : { false, true }) {
            SCOPED_TRACE(takenAgain ? "deleted, its serial taken by another document" : "deleted");
            grid->FillGrid();
            ASSERT_EQ(g->BoundRecord(1), first);
            Transaction undo(Db());
            Delete(Db(), stamp);
            if (takenAgain)
                TakeSerial(Db(), stamp, other);
            dialogs->Clear();
            g->SetCurrentCell(1, 1);
            grid->GetNameFromGrid();
            EXPECT_FALSE(DrillDown::LoadedWindow(mode->EntryWindow))
                << "another document, or a new entry, stands in for the row's";
            if (!takenAgain) {
                EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
                continue;
            }
            EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
            // Listed again: the serial's row now shows the document that took it.
            EXPECT_NE(g->BoundRecord(1), first);
        }
        ++walked;
        Forms::Unload(grid);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The lot, job work and payroll registers the generated companies fill.
    EXPECT_GE(walked, 6);
}

// Answers no lookup: a button that asks for a choice chooses nothing.
struct NothingChosen : Lookup::Presenter {
    void Open(const QString&) override { }
};

// Every registered window showing a stored document, each of its buttons that prints that entry
// (found by pressing it there: a preview, a print window or a viewer follows): once the entry is
// deleted at another workstation, or its serial taken by another entry of its kind, the button
// prints nothing and says the record was changed by another user.
TEST_F(EveryKindStoredTest, APrintPrintsTheEntryShownOrNothing)
{
    Lookup::SetPresenter(std::make_unique<NothingChosen>());
    const ModalsCancelled cancelled;
    // The window of `name` loaded afresh on its last stored entry; nullptr when it shows none.
    auto onLastEntry = [](const QString& name) -> QWidget* {
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* form = nullptr;
        GuardUi(QString(), [&] { form = Forms::GetByName(name); });
        MasterFormProtocol* entries = form ? form->findChild<MasterFormProtocol*>() : nullptr;
        auto* host = dynamic_cast<MasterFormHost*>(form);
        // A document: a window that keeps its stored rows (masters keep their values instead).
        if (!entries || !host || !host->ShownStamp() || host->ReadKeys().size() < 2)
            return nullptr;
        ShowChild(form);
        GuardUi(QString(), [&] { entries->MoveLast(); });
        return entries->CurrentKey().IsNull() ? nullptr : form;
    };
    // The buttons a user presses to act on the entry shown: not the protocol's moves and writes,
    // not a lookup's, not Exit.
    auto actions = [](QWidget* form) {
        const MasterFormProtocol* entries = form->findChild<MasterFormProtocol*>();
        std::vector<QPushButton*> buttons;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            const auto at = std::find(entries->cmd.begin(), entries->cmd.end(), b);
            const QString caption = b->text().remove(u'&').trimmed();
            if (b == entries->cmdExit
                || (at != entries->cmd.end() && at - entries->cmd.begin() != MasterFormProtocol::Reports)
                || caption == QStringLiteral("...") || caption == QStringLiteral("Exit"))
                continue;
            buttons.push_back(b);
        }
        return buttons;
    };
    // What the press printed: previews, print windows or viewers that were not there before.
    auto pressed = [this](QWidget* form, QPushButton* b) {
        const auto previews = ReportViewer::OpenPreviews().size();
        const auto started = startedPrograms.size();
        std::vector<QWidget*> before = Forms::Loaded();
        if (b->isVisibleTo(form) && b->isEnabled())
            b->click();
        QApplication::processEvents();
        bool printed = ReportViewer::OpenPreviews().size() > previews || startedPrograms.size() > started;
        for (QWidget* w : Forms::Loaded())
            if (std::find(before.begin(), before.end(), w) == before.end()
                && (qobject_cast<SerialPrintForm*>(w) || w->objectName().contains(QStringLiteral("Print"))))
                printed = true;
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        return printed;
    };

    int prints = 0;
    for (const QString& name : Forms::FactoryNames()) {
        // Shown only while no company is open.
        if (name == QStringLiteral("frmcompanymaster"))
            continue;
        QWidget* form = onLastEntry(name);
        if (!form)
            continue;
        const std::vector<QPushButton*> buttons = actions(form);
        for (size_t i = 0; i < buttons.size(); ++i) {
            form = onLastEntry(name);
            ASSERT_TRUE(form);
            QPushButton* b = actions(form)[i];
            const QString road = name + QStringLiteral(" > ") + b->text();
            SCOPED_TRACE(road.toStdString());
            bool printed = false;
            {
                Transaction undo(Db());
                printed = pressed(form, b);
            }
            if (!printed)
                continue;
            ++prints;
            for (const bool takenAgain : { false, true }) {
                SCOPED_TRACE(takenAgain ? "deleted, its serial taken by another entry" : "deleted");
                form = onLastEntry(name);
                ASSERT_TRUE(form);
                auto* host = dynamic_cast<MasterFormHost*>(form);
                ASSERT_TRUE(host->ShownStamp() && host->ShownStamp()->IsTaken())
                    << "the entry's rows are not known";
                const DocumentStamp stamp = *host->ShownStamp();
                Transaction undo(Db());
                Delete(Db(), stamp);
                if (takenAgain)
                    TakeSerial(Db(), stamp, host->ReadKeys().front());
                dialogs->Clear();
                EXPECT_FALSE(pressed(form, actions(form)[i]));
                EXPECT_TRUE(dialogs->Texts().contains(RecordChangedError::Text))
                    << dialogs->Texts().join(u'|').toStdString();
            }
        }
    }
    // The bill, the dispatch's challan, the lot issue, the job work send challan, the consumption
    // bill, the cash voucher, the advance and the design card.
    EXPECT_GE(prints, 8);
    Lookup::Reset();
}

} // namespace OwnDocumentCases
} // namespace
