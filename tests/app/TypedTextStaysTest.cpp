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
#include "LotBenchCompany.h"
#include "app/RegisterWindows.h"
#include "common/BoxKeys.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Paths.h"
#include "platform/Rounding.h"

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

// The first row of the lookup's list chosen, as Enter on it does: what the row holds.
QStringList PickFirstRow(const QString& kind)
{
    QStringList values;
    frmHelp::Open(kind);
    QApplication::processEvents();
    if (!Forms::IsLoaded<frmHelp>())
        return values;
    frmHelp& h = Forms::Get<frmHelp>();
    if (h.MSHFlexGrid1->Rows() > 1) {
        for (int c = 0; c < h.MSHFlexGrid1->Cols(); ++c)
            values << h.MSHFlexGrid1->TextMatrix(1, c);
        for (int c = 0; c < h.LookupListRecordset.ColumnCount(); ++c)
            values << h.LookupListRecordset.Field(c).ToText();
        h.MSHFlexGrid1->SetCurrentCell(1, 0);
        h.GetNameFromGrid();
    }
    QApplication::processEvents();
    if (Forms::IsLoaded<frmHelp>())
        Forms::Unload<frmHelp>();
    QApplication::processEvents();
    return values;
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

// Every action of the window that may write a box: each box left, Refresh declined, the line
// panel's New and Refresh, the first row of each lookup whose choice comes back to it, and its own
// buttons.
std::vector<Action> ActionsOf(
    QWidget* form, const std::vector<QPointer<QWidget>>& typable, ScriptedDialogs* dialogs)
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
    auto press = [](QPushButton* button) {
        return [b = QPointer<QPushButton>(button)] {
            if (!b)
                return QStringList();
            ShowPagesOf(b);
            if (b->isVisible() && b->isEnabled())
                b->click();
            return QStringList();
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
        actions.push_back({ QStringLiteral("pick ") + kind, [kind] { return PickFirstRow(kind); } });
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

} // namespace
