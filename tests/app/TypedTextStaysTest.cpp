// What the user typed stands: every registered window is walked, each box it takes a text or a
// figure in typed into, and every action that can write a box taken: each box left by Enter and by
// Tab, Refresh declined, the line panel's New and Refresh, the first row of each lookup whose
// choice comes back to the window, and the window's own buttons. Every question is answered No: a
// typed text or figure then stays (a figure in its box's own form), unless the action is the pick
// of that box (the box shows the chosen row's value).
#include "AppTestSupport.h"
#include "LookupRecorder.h"
#include "ShowActive.h"

#include "BillBenchCompany.h"
#include "JobworkBenchCompany.h"
#include "LotBenchCompany.h"
#include "PayrollBenchCompany.h"
#include "app/RegisterWindows.h"
#include "bills/PurchaseChallan.h"
#include "common/BoxKeys.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "jobwork/DesignCard.h"
#include "lotregister/LotInReturnChallan.h"
#include "platform/FlexGrid.h"
#include "platform/Paths.h"
#include "platform/Rounding.h"
#include "stores/ItemConsumptionBill.h"
#include "stores/ItemDeptOpeningStock.h"
#include "stores/MachineMovement.h"
#include "vouchers/JournalVoucher.h"
#include "yearend/OpeningBills.h"
#include "yearend/OpeningMillLots.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <map>
#include <set>

namespace {

class TypedTextStaysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A company with a few of every master and document, so that each lookup lists a row.
        BillBenchShape bills;
        bills.Company.Accounts = 6;
        bills.Company.Vouchers = 4;
        bills.Items = 3;
        bills.Bills = 2;
        bills.LinesPerBill = 2;
        bills.PurchaseBills = 2;
        LotBenchShape lots;
        lots.Parties = 3;
        lots.Items = 3;
        lots.Rounds = 6;
        FillWithEveryKind(bills, lots);
        Db().ExecScript(QStringLiteral(
            "INSERT OR IGNORE INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'SHAH PROCESSORS', "
            "'SP/');"
            "INSERT OR IGNORE INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'BY CHEQUE');"
            "INSERT OR IGNORE INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY');"
            "INSERT OR IGNORE INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');"
            "INSERT OR IGNORE INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, "
            "JoiningDate) "
            "VALUES (1, 'RAMU', 1, 300, '2025-01-01');"
            "INSERT OR IGNORE INTO tbl_ProgramCardMaster (SrNo, DesignNo) VALUES (1, 'D-1');"));
        RegisterWindows();
        Main();
    }
};

// The boxes of a window a user types a text or a figure into (one-line boxes and text areas):
// shown on some page, enabled, not read-only, and not the box of a date or a list. A box whose
// text is a secret typed for what the window shows goes with what it was typed for: left out.
std::vector<QWidget*> TypingBoxes(QWidget* form)
{
    std::vector<QWidget*> boxes;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* area = qobject_cast<QPlainTextEdit*>(w);
        if ((!line && !area) || (line && (line->isReadOnly() || line->echoMode() != QLineEdit::Normal))
            || (area && area->isReadOnly()) || w->focusPolicy() == Qt::NoFocus
            || qobject_cast<QAbstractSpinBox*>(w->parentWidget())
            || qobject_cast<QComboBox*>(w->parentWidget()) || w->window() != form->window())
            continue;
        ShowPagesOf(w);
        if (w->isVisible() && w->isEnabled())
            boxes.push_back(w);
    }
    return boxes;
}

QString TextOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// Shown and taking typing now (an action may have made it read-only or disabled).
bool TakesTyping(QWidget* box)
{
    ShowPagesOf(box);
    const auto* line = qobject_cast<const QLineEdit*>(box);
    const auto* area = qobject_cast<const QPlainTextEdit*>(box);
    return box->isVisible() && box->isEnabled() && !(line && line->isReadOnly())
        && !(area && area->isReadOnly());
}

bool IsFigureBox(const QWidget* box)
{
    const auto* line = qobject_cast<const QLineEdit*>(box);
    return line && IsAmountBox(line);
}

// The window of the control is the one in front, with the keys, as the user's window is.
void BringForward(QWidget* control)
{
    QWidget* main = control->window();
    if (QApplication::activeWindow() != main)
        ShowActive(main);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(control)); sub && MainArea())
        MainArea()->setActiveSubWindow(sub);
}

// Types the text into the box as the user does: the box takes the keys, its text is typed over.
void TypeInto(QWidget* box, const QString& text)
{
    ShowPagesOf(box);
    BringForward(box);
    box->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(box)->selectAll();
    QTest::keyClicks(box, text);
}

QString Where(const QString& window, const QString& action, const QWidget* box)
{
    return window + u'/' + box->objectName() + QStringLiteral(" by ") + action;
}

// One action that may write the window's boxes, and the texts it is meant to write there (the
// chosen row's values for a pick).
struct Action {
    QString Name;
    std::function<QStringList()> Take;
};

// The row of the lookup's list `which` names (1 for the first, 0 for none), chosen as Enter on it
// chooses it: what the row holds, nothing when none was chosen.
QStringList PickRow(const QString& kind, const std::function<int(const FlexGrid&)>& which)
{
    QStringList values;
    frmHelp::Open(kind);
    QApplication::processEvents();
    if (!Forms::IsLoaded<frmHelp>())
        return values;
    frmHelp& h = Forms::Get<frmHelp>();
    if (const int row = h.MSHFlexGrid1->Rows() > 1 ? which(*h.MSHFlexGrid1) : 0; row > 0) {
        for (int c = 0; c < h.MSHFlexGrid1->Cols(); ++c)
            values << h.MSHFlexGrid1->TextMatrix(row, c);
        h.LookupListRecordset.MoveFirst();
        for (int r = 1; r < row; ++r)
            h.LookupListRecordset.MoveNext();
        for (int c = 0; c < h.LookupListRecordset.ColumnCount(); ++c)
            values << h.LookupListRecordset.Field(c).ToText();
        h.MSHFlexGrid1->SetCurrentCell(row, 0);
        h.GetNameFromGrid();
    }
    QApplication::processEvents();
    if (Forms::IsLoaded<frmHelp>())
        Forms::Unload<frmHelp>();
    QApplication::processEvents();
    return values;
}

QStringList PickFirstRow(const QString& kind)
{
    return PickRow(kind, [](const FlexGrid&) { return 1; });
}

// The buttons a window has beside the protocol's and its line panel's: its own actions
// (Outstanding, Clear, Make Bill, a lookup's "..."), each pressed as the user presses it.
std::vector<QPushButton*> OwnButtons(QWidget* form)
{
    std::set<QPushButton*> known;
    if (auto* protocol = form->findChild<MasterFormProtocol*>()) {
        known.insert(protocol->cmd.begin(), protocol->cmd.end());
        known.insert(protocol->cmdExit);
    }
    for (ItemDetailsPanel* lines : form->findChildren<ItemDetailsPanel*>())
        known.insert({ lines->cmdTrnNew, lines->cmdTrnSave, lines->cmdTrnUpdate, lines->cmdTrnDelete,
            lines->cmdTrnRefresh });
    std::vector<QPushButton*> own;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (!known.count(b) && b->objectName() != QStringLiteral("cmdExit") && b->window() == form->window())
            own.push_back(b);
    return own;
}

// A button pressed as the user presses it, shown and enabled.
bool Press(QPushButton* b)
{
    if (!b)
        return false;
    ShowPagesOf(b);
    if (!b->isVisible() || !b->isEnabled())
        return false;
    b->click();
    return true;
}

// What a walk does for a lookup choice and a button of the window's own: by default the first row
// of the list chosen, and the button pressed.
struct Choosing {
    std::function<QStringList(const QString& kind)> Pick = PickFirstRow;
    std::function<QStringList(QPushButton*)> Press = [](QPushButton* b) {
        ::Press(b);
        return QStringList();
    };
};

// Every action of the window that may write a box: each box left, Refresh declined, the line
// panel's New and Refresh, a row of each lookup whose choice comes back to it, and its own
// buttons.
std::vector<Action> ActionsOf(QWidget* form, const std::vector<QPointer<QWidget>>& typable,
    ScriptedDialogs* dialogs, const Choosing& choosing = {})
{
    std::vector<Action> actions;
    // Each box left by Enter (its window's step) and by Tab.
    for (const QPointer<QWidget>& box : typable) {
        if (!qobject_cast<QLineEdit*>(box))
            continue; // Enter and Tab type into a text area
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Tab })
            actions.push_back(
                { (key == Qt::Key_Tab ? QStringLiteral("Tab from ") : QStringLiteral("Enter in "))
                        + (box ? box->objectName() : QString()),
                    [box, key] {
                        if (box && box->isVisible() && box->isEnabled()) {
                            BringForward(box);
                            box->setFocus(Qt::TabFocusReason);
                            QTest::keyClick(box, key);
                        }
                        return QStringList();
                    } });
    }
    auto press = [&choosing](QPushButton* button) {
        return [b = QPointer<QPushButton>(button), press = choosing.Press] {
            return b ? press(b) : QStringList();
        };
    };
    if (auto* protocol = form->findChild<MasterFormProtocol*>())
        if (QPushButton* refresh = protocol->cmd[MasterFormProtocol::Refresh])
            actions.push_back({ QStringLiteral("Refresh declined"), [refresh, dialogs] {
                                   if (refresh->isVisible() && refresh->isEnabled()) {
                                       dialogs->Answer(MsgResult::No);
                                       refresh->click();
                                   }
                                   return QStringList();
                               } });
    for (ItemDetailsPanel* lines : form->findChildren<ItemDetailsPanel*>())
        for (QPushButton* b : { lines->cmdTrnNew, lines->cmdTrnRefresh })
            actions.push_back({ b->objectName(), press(b) });
    for (const QString& kind : Lookup::KindsReturningTo(form))
        actions.push_back(
            { QStringLiteral("pick ") + kind, [kind, pick = choosing.Pick] { return pick(kind); } });
    for (QPushButton* b : OwnButtons(form))
        actions.push_back({ b->objectName(), press(b) });
    return actions;
}

// The box holds what was typed: the same text, or in an amount box the same figure in the box's
// own form ("705" left as "705.00").
bool SameEntry(const QWidget* box, const QString& typed)
{
    if (TextOf(box) == typed)
        return true;
    if (!IsFigureBox(box))
        return false;
    const auto now = Rounding::Decimal::FromText(TextOf(box));
    const auto then = Rounding::Decimal::FromText(typed);
    return now && then && now->Minus(*then).IsZero();
}

TEST_F(TypedTextStaysTest, EveryActionLeavesWhatWasTypedUnlessItIsThatBoxsPick)
{
    QStringList faults;
    int boxes = 0, actionsTaken = 0;
    // Lookups a button or a key opens are listed, not shown: a pick is an action of its own.
    QStringList opened;
    RecordLookups(opened);
    ForEveryWindow([&](const QString& name, QWidget* shown, bool) {
        const QPointer<QWidget> form = shown;
        dialogs->AgreeToEverything(false);
        std::vector<QPointer<QWidget>> typable;
        for (QWidget* box : TypingBoxes(form))
            typable.emplace_back(box);
        boxes += int(typable.size());
        for (const Action& action : ActionsOf(form, typable, dialogs)) {
            // Every box typed into afresh, as it stands once left (a box may keep its own form of
            // the text).
            std::map<QPointer<QWidget>, QString> typed;
            int n = 0;
            for (const QPointer<QWidget>& box : typable) {
                ++n;
                if (!box || !TakesTyping(box))
                    continue;
                // A figure of its own in an amount box, a text in the others.
                TypeInto(
                    box, IsFigureBox(box) ? QString::number(700 + n) : QStringLiteral("Typed %1").arg(n));
                typed[box] = QString();
            }
            QApplication::processEvents();
            for (auto& [box, text] : typed)
                if (box)
                    text = TextOf(box);
            dialogs->Clear();
            QSet<QWidget*> shownBefore;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shownBefore.insert(w);
            const QStringList meant = action.Take();
            QApplication::processEvents();
            // A preview the action opened stands over the window and holds the keys: closed, as
            // the user closes it before typing on.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !shownBefore.contains(w))
                    w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++actionsTaken;
            for (const auto& [box, text] : typed)
                if (box && !SameEntry(box, text) && !meant.contains(TextOf(box)))
                    faults << Where(name, action.Name, box) + QStringLiteral(": \"") + text
                            + QStringLiteral("\" became \"") + TextOf(box) + QStringLiteral("\", told: ")
                            + dialogs->Texts().join(u'|');
            if (!form || !form->isVisible())
                break; // an action closed the window
        }
        dialogs->AgreeToEverything(true);
    });
    EXPECT_GT(boxes, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    std::printf("actions walked: %d over %d typed boxes\n", actionsTaken, boxes);
}

// What is stored stands: every registered window that shows a stored document is walked with its
// first one shown, and each action that can write a box taken on it as the one before, nothing
// typed: each box left by Enter and by Tab, Refresh declined, the line panel's New and Refresh, the
// window's own buttons, and each lookup whose choice comes back to the window choosing the record
// the document names already. Every question is answered No. Then each box the document filled
// shows what it was filled with, and Update (every question answered Yes) writes every row as it
// was.
class StoredTextStaysTest : public TypedTextStaysTest {
protected:
    void SetUp() override
    {
        TypedTextStaysTest::SetUp();
        // The job work's and the payroll's documents beside the bills' and the lots'.
        JobworkBenchShape jobwork;
        jobwork.Parties = 3;
        jobwork.Items = 3;
        jobwork.IssueLines = 6;
        jobwork.SendLines = 6;
        jobwork.Jobworkers = 3;
        const QString jobworkPath = TempPath(QStringLiteral("jobwork.Zorb"));
        MakeJobworkBenchCompany(jobworkPath, jobwork).Close();
        CopyRows(jobworkPath,
            { "tbl_DygIIFmt1StyleMaster", "tbl_LotIssueMan", "tbl_LotIssueTrn", "tbl_LotReceiveMan",
                "tbl_LotReceiveTrn", "tbl_LotReceiveTrnTakaDet", "tbl_SentToJobworkMan",
                "tbl_SentToJobworkTrn", "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn" });
        // A lot comes back in a receipt in one line, as its window takes it.
        Db().ExecScript(QStringLiteral(
            "DELETE FROM tbl_LotReceiveTrn WHERE rowid NOT IN "
            "(SELECT min(rowid) FROM tbl_LotReceiveTrn GROUP BY SrNo, LotNo, LotPaltiNo);"
            "DELETE FROM tbl_LotReceiveTrnTakaDet WHERE NOT EXISTS (SELECT 1 FROM tbl_LotReceiveTrn AS t "
            "WHERE t.SrNo = tbl_LotReceiveTrnTakaDet.SrNo AND t.RowNo = tbl_LotReceiveTrnTakaDet.RowNo);"
            "DELETE FROM tbl_FnshFromJobworkTrn WHERE rowid NOT IN "
            "(SELECT min(rowid) FROM tbl_FnshFromJobworkTrn GROUP BY SrNo, JobworkLotNo);"
            "DELETE FROM tbl_DygIIFmt1LotRegInTrn WHERE rowid NOT IN "
            "(SELECT min(rowid) FROM tbl_DygIIFmt1LotRegInTrn GROUP BY SrNo, LotNo);"
            // Items kept in their units and group, as the item master takes them.
            "UPDATE tbl_ItemMaster SET Units = coalesce(nullif(Units, ''), 'Mtrs'), "
            "ItemGroupCode = coalesce(nullif(ItemGroupCode, 0), 1);"));
        PayrollBenchShape payroll;
        payroll.Employees = 3;
        payroll.UparEntries = 4;
        payroll.AttendanceEmployees = 3;
        payroll.EfficiancyEntries = 4;
        const QString payrollPath = TempPath(QStringLiteral("payroll.Zorb"));
        MakePayrollBenchCompany(payrollPath, payroll).Close();
        CopyRows(payrollPath,
            { "tbl_EmployeeTypeMaster", "tbl_LoomsEmployeeMaster", "tbl_AttendanceMan", "tbl_AttendanceTrn",
                "tbl_WorkerEfficiancyEntry", "tbl_EmployeeUparEntry" });
        Db().ExecScript(QStringLiteral(
            "INSERT OR IGNORE INTO tbl_DeptMaster (Code, Name) VALUES (1, 'STORES');"
            "INSERT OR IGNORE INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, SaleRate) "
            "VALUES (1, 1, 1, 4.5);"));
        SaveOneOfEveryOtherKind();
    }
    // A document of each kind the companies above lack, written as its window writes it.
    void SaveOneOfEveryOtherKind()
    {
        const QDate on(2026, 6, 10);
        Transaction tx(Db(), Transaction::Kind::Immediate);
        JournalVoucher journal;
        journal.Date = on;
        journal.MainCode = 101;
        journal.DbAmts = Money::Rupees(100);
        JournalVoucher::Line credit;
        credit.AccCode = 102;
        credit.Camt = Money::Rupees(100);
        credit.BVNo = QStringLiteral("J-7");
        journal.Lines = { credit };
        journal.SaveNew(Db());

        PurchaseChallan challan = PurchaseChallan::New(on);
        challan.BVNo = QStringLiteral("PC-7");
        challan.AccCode = 101;
        PurchaseChallan::Line grey;
        grey.ItemCode = 1;
        grey.Quantity = 10;
        grey.Rate = 5;
        grey.Amount = Money::Rupees(50);
        grey.RowNo = 1;
        challan.Lines = { grey };
        challan.BasicAmt = Money::Rupees(50);
        challan.RecalcBillTotal();
        challan.SaveNew(Db());

        LotInReturnChallan back;
        back.ChallanNo = QStringLiteral("R-7");
        back.ChallanDate = on;
        back.PartyCode = QStringLiteral("101");
        back.Lines = { { QStringLiteral("1"), {}, QStringLiteral("1000"), QStringLiteral("2"),
            QStringLiteral("10.5"), QStringLiteral("44"), QStringLiteral("2.50"), QStringLiteral("26.25"),
            QStringLiteral("1"), QStringLiteral("back") } };
        back.WriteNew(Db());

        OpeningBills opening;
        opening.Type = OpeningBills::BookOf(QStringLiteral("Sales")).Type;
        opening.PartyCode = QStringLiteral("101");
        opening.Remarks = QStringLiteral("opening");
        opening.Lines = { { QStringLiteral("102"), {}, QStringLiteral("OB-7"), QStringLiteral("01/03/2026"),
            QStringLiteral("31/03/2026"), QStringLiteral("1000"), {}, QStringLiteral("0"),
            QStringLiteral("note") } };
        opening.SaveNew(Db());

        ItemConsumptionBill consumption;
        consumption.ChallanNo = QStringLiteral("IC-7");
        consumption.InvoiceDate = on;
        consumption.Lines.push_back({ QStringLiteral("PC1"), {}, QStringLiteral("1"), {},
            QStringLiteral("101"), {}, QStringLiteral("2.5"), QStringLiteral("4"),
            ItemConsumptionBill::Quantity(QStringLiteral("2.5"), QStringLiteral("4")), {} });
        consumption.SaveNew(Db());

        for (const MachineMovement::Kind kind :
            { MachineMovement::Kind::Issue, MachineMovement::Kind::Return }) {
            MachineMovement m(kind);
            m.Date = on;
            m.MachineNo = QStringLiteral("M1");
            m.ItemCode = QStringLiteral("1");
            m.Pcs = QStringLiteral("2");
            m.Qty = QStringLiteral("1.5");
            m.SaveNew(Db());
        }

        ItemDeptOpeningStock stock;
        stock.ItemCode = QStringLiteral("1");
        stock.DeptCode = QStringLiteral("1");
        stock.Lines.push_back({ QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("5.5"), {} });
        stock.SaveNew(Db());

        DesignCard card;
        card.DesignNo = QStringLiteral("D-7");
        card.Lines.push_back({ QStringLiteral("P1"), QStringLiteral("1000"), QStringLiteral("2"),
            QStringLiteral("5.125"), QStringLiteral("10.25"), {} });
        card.WriteNew(Db());

        OpeningMillLots mill;
        mill.ChallanNo = QStringLiteral("M-7");
        mill.ChallanDate = on;
        mill.MillCode = QStringLiteral("101");
        mill.ItemCode = QStringLiteral("1");
        mill.Lines.push_back({ QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("50"),
            QStringLiteral("0"), {}, QStringLiteral("OL7"), QStringLiteral("ML7"), {} });
        mill.SaveNew(Db());
        tx.Commit();
    }
    // The rows of the tables of the company at `path` that this company lacks.
    void CopyRows(const QString& path, std::initializer_list<const char*> tables)
    {
        Db().Execute(QStringLiteral("ATTACH DATABASE ? AS other"), path);
        for (const char* table : tables)
            Db().ExecScript(QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM other.%1")
                                .arg(QLatin1String(table)));
        Db().ExecScript(QStringLiteral("DETACH DATABASE other"));
    }
};

// Every row of every table, each value with its column and its type as stored (the order of the
// rows aside: an update may write a document's lines afresh).
using Rows = std::map<QString, QStringList>;
Rows StoredRows(const Database& db)
{
    Rows rows;
    Statement tables = db.Query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (tables.Step()) {
        const QString table = tables.GetText(QStringLiteral("name"));
        QStringList columns;
        Statement info = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), table);
        while (info.Step())
            columns << QStringLiteral("'%1=' || typeof(\"%1\") || ':' || quote(\"%1\")")
                           .arg(info.GetText(QStringLiteral("name")));
        QStringList& texts = rows[table];
        Statement st = db.Query(QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(u','), table));
        while (st.Step()) {
            QStringList cells;
            for (int c = 0; c < st.ColumnCount(); ++c)
                cells << st.Column(c).ToText();
            texts << cells.join(u'|');
        }
        texts.sort();
    }
    return rows;
}

// The rows gone and added, table by table; a row that stands for one gone (its first value the
// same) with the values that changed.
QString Changed(const Rows& before, const Rows& after)
{
    QStringList lines;
    for (const auto& [table, now] : after) {
        const QStringList was = before.count(table) ? before.at(table) : QStringList();
        const QSet<QString> wasSet(was.begin(), was.end()), nowSet(now.begin(), now.end());
        QStringList gone, added;
        for (const QString& row : was)
            if (!nowSet.contains(row))
                gone << row;
        for (const QString& row : now)
            if (!wasSet.contains(row))
                added << row;
        for (const QString& row : added) {
            const QStringList cells = row.split(u'|');
            qsizetype match = -1;
            for (qsizetype g = 0; g < gone.size() && match < 0; ++g)
                if (gone[g].section(u'|', 0, 0) == cells.value(0))
                    match = g;
            if (match < 0) {
                lines << QStringLiteral("  + ") + table + u' ' + row;
                continue;
            }
            const QStringList old = gone.takeAt(match).split(u'|');
            QStringList changed;
            for (qsizetype c = 0; c < cells.size() && c < old.size(); ++c)
                if (cells[c] != old[c])
                    changed << old[c] + QStringLiteral(" -> ") + cells[c].section(u'=', 1);
            lines << QStringLiteral("  ") + table + u' ' + cells.value(0) + u' '
                    + changed.join(QStringLiteral(", "));
        }
        for (const QString& row : gone)
            lines << QStringLiteral("  - ") + table + u' ' + row;
    }
    return lines.join(u'\n');
}

// Every one-line box and text area of the window with the text it shows (not those of a date or a
// list).
std::map<QPointer<QWidget>, QString> ShownTexts(QWidget* form)
{
    std::map<QPointer<QWidget>, QString> texts;
    for (QWidget* w : form->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->window() == form->window()
            && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())
            && !qobject_cast<QComboBox*>(w->parentWidget()))
            texts[w] = TextOf(w);
    return texts;
}

// The box shows the text: the same, or in an amount box the same figure; a zero is emptied in the
// box holding the keys, for typing.
bool Shows(const QWidget* box, const QString& text)
{
    if (TextOf(box) == text)
        return true;
    auto figure = [](const QString& t) {
        return Rounding::Decimal::FromText(t.trimmed().isEmpty() ? QStringLiteral("0") : t);
    };
    const auto now = figure(TextOf(box)), then = figure(text);
    if (!now || !then || !now->Minus(*then).IsZero())
        return false;
    return IsFigureBox(box) || (box->hasFocus() && TextOf(box).isEmpty());
}

// A box that only shows what goes with the line of a grid the keys are at (the box over the
// cell, a line's palti beside the grid): no box of the stored document.
bool FollowsTheLines(const QWidget* box, const QString& now)
{
    for (const GridEntryEditor* lines : box->window()->findChildren<GridEntryEditor*>())
        if (lines->Box() == box)
            return true;
    const auto* line = qobject_cast<const QLineEdit*>(box);
    return line && (line->isReadOnly() || line->focusPolicy() == Qt::NoFocus) && now.isEmpty();
}

// The row of the lookup's list holding the most of `texts` (those with a letter first), 0 for
// none.
int RowHolding(const FlexGrid& grid, const QStringList& texts)
{
    int best = 0, most = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        int held = 0;
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString cell = grid.TextMatrix(r, c).trimmed();
            if (cell.isEmpty() || !texts.contains(cell))
                continue;
            bool letters = false;
            for (const QChar ch : cell)
                letters = letters || ch.isLetter();
            held += letters ? 100 : 1;
        }
        if (held > most) {
            most = held;
            best = r;
        }
    }
    return best;
}

TEST_F(StoredTextStaysTest, EveryActionOnAStoredDocumentLeavesItAsStored)
{
    QStringList faults, walked, notUpdated, unstored;
    int actionsTaken = 0, picks = 0;
    QStringList opened;
    RecordLookups(opened);
    ForEveryWindow([&](const QString& name, QWidget* shown, bool) {
        const QPointer<QWidget> form = shown;
        auto* protocol = form->findChild<MasterFormProtocol*>();
        if (!protocol)
            return;
        // The first stored document shown afresh after a new entry, whatever an action left (what
        // the window keeps from entry to entry as New leaves it).
        auto showStored = [&] {
            dialogs->AgreeToEverything(true);
            protocol->AddRecord();
            protocol->MoveFirst();
            if (protocol->IsAddState())
                protocol->BrowseButtons();
            QApplication::processEvents();
            dialogs->AgreeToEverything(false);
            return form && form->isVisible() && !protocol->CurrentKey().IsNull();
        };
        if (!showStored()) {
            unstored << name;
            return;
        }
        walked << name;
        // Update with nothing typed: the documents were made by SQL of their own, so it may work
        // out again what the program derives from the lines (totals, words); it never turns a NULL
        // the user left into an empty text or a 0. From then on it is the program's stored
        // document, and Update with nothing typed writes it byte for byte.
        const auto updateUntyped = [&](const QString& road, bool whole) {
            const Rows before = StoredRows(Db());
            dialogs->AgreeToEverything(true);
            protocol->UpdateRecord();
            QApplication::processEvents();
            dialogs->AgreeToEverything(false);
            QStringList wrote = Changed(before, StoredRows(Db())).split(u'\n', Qt::SkipEmptyParts);
            if (!whole)
                wrote = wrote.filter(QStringLiteral("=null:NULL -> "));
            if (!wrote.isEmpty())
                faults << name + road + QStringLiteral(" wrote\n") + wrote.join(u'\n');
            return showStored();
        };
        if (!updateUntyped(QStringLiteral(": Update of the document made by SQL"), false)
            || !updateUntyped(QStringLiteral(": Update with nothing typed"), true))
            return;
        // The boxes the document filled (the line panel's boxes make a new line).
        std::set<const QWidget*> lineBoxes;
        for (ItemDetailsPanel* lines : form->findChildren<ItemDetailsPanel*>())
            for (const ItemDetailsPanel::Detail& d : lines->Details())
                lineBoxes.insert(d.Box);
        std::map<QPointer<QWidget>, QString> filled;
        for (const auto& [box, text] : ShownTexts(form))
            if (!text.trimmed().isEmpty() && !lineBoxes.count(box))
                filled[box] = text;
        auto changedBoxes = [&] {
            QStringList changed;
            for (const auto& [box, text] : filled)
                if (box && !Shows(box, text) && !FollowsTheLines(box, TextOf(box)))
                    changed << box->objectName() + QStringLiteral(" \"") + text
                            + QStringLiteral("\" became \"") + TextOf(box) + u'"';
            return changed;
        };
        // The record the document names already, chosen again: the first row is chosen to see
        // which boxes the choice writes, then, the document shown afresh, the row holding what they
        // showed. A choice into boxes the document left empty is a change of the user's: none.
        auto sameRecord = [&](const QString& kind, const std::function<void()>& reopen) {
            QStringList stood;
            PickRow(kind, [](const FlexGrid&) { return 1; });
            for (const auto& [box, text] : filled)
                if (box && !Shows(box, text))
                    stood << text.trimmed();
            if (!showStored())
                return QStringList();
            if (stood.isEmpty())
                return QStringList { QStringLiteral("unchanged") };
            reopen();
            ++picks;
            return PickRow(kind, [&](const FlexGrid& grid) { return RowHolding(grid, stood); });
        };
        Choosing choosing;
        choosing.Pick = [&](const QString& kind) { return sameRecord(kind, [] {}); };
        choosing.Press = [&](QPushButton* b) {
            const qsizetype was = opened.size();
            if (!Press(b) || opened.size() == was)
                return QStringList();
            const QString kind = opened.last();
            return sameRecord(kind, [b = QPointer<QPushButton>(b)] { Press(b); });
        };
        std::vector<QPointer<QWidget>> typable;
        for (QWidget* box : TypingBoxes(form))
            typable.emplace_back(box);
        for (const Action& action : ActionsOf(form, typable, dialogs, choosing)) {
            if (!showStored())
                break;
            dialogs->Clear();
            QSet<QWidget*> shownBefore;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shownBefore.insert(w);
            auto closeNewWindows = [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && !shownBefore.contains(w))
                        w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            };
            const QStringList chosen = action.Take();
            QApplication::processEvents();
            closeNewWindows();
            ++actionsTaken;
            if (!form || !form->isVisible())
                break;
            const QString where = name + QStringLiteral(" by ") + action.Name;
            // A button that empties or changes what the user asks it to is the user's change.
            if (action.Name.startsWith(QStringLiteral("cmdClear"))
                || action.Name.startsWith(QStringLiteral("cmdChange")))
                continue;
            // The program may propose into a box the document left empty: Update then stores it.
            bool proposedIntoEmpty = false;
            for (const auto& [box, text] : ShownTexts(form))
                if (box && !lineBoxes.count(box) && !filled.count(box) && !text.trimmed().isEmpty()
                    && !(IsFigureBox(box) && Shows(box, QString())))
                    proposedIntoEmpty = true;
            if (const QStringList changed = changedBoxes(); !changed.isEmpty())
                faults << where + QStringLiteral(": ") + changed.join(QStringLiteral(", "))
                        + QStringLiteral(", told: ") + dialogs->Texts().join(u'|');
            // Whatever the action wrote itself stands (a bill made of the document); Update adds
            // nothing to it.
            const Rows before = StoredRows(Db());
            dialogs->Clear();
            dialogs->AgreeToEverything(true);
            protocol->UpdateRecord();
            QApplication::processEvents();
            dialogs->AgreeToEverything(false);
            closeNewWindows();
            if (!dialogs->Texts().contains(protocol->Texts().Confirm))
                notUpdated << where + QStringLiteral(": ") + dialogs->Texts().join(u'|');
            if (const QString wrote = Changed(before, StoredRows(Db()));
                !wrote.isEmpty() && !proposedIntoEmpty)
                faults << where + QStringLiteral(": Update wrote\n") + wrote;
            if (const QStringList changed = changedBoxes(); !changed.isEmpty())
                faults << where + QStringLiteral(", updated: ") + changed.join(QStringLiteral(", "));
        }
    });
    std::printf("stored documents walked in %lld windows, %d actions, %d records chosen again: %s\n",
        qlonglong(walked.size()), actionsTaken, picks, qPrintable(walked.join(u' ')));
    std::printf("not updated:\n%s\n", qPrintable(notUpdated.join(u'\n')));
    std::printf("no stored document: %s\n", qPrintable(unstored.join(u' ')));
    EXPECT_GT(walked.size(), 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
