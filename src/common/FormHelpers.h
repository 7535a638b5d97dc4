#pragma once

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FocusHighlight.h"
#include "platform/Forms.h"

#include "common/GuardedSlots.h"

#include <QApplication>
#include <QColor>
#include <QString>
#include <functional>
#include <stdexcept>

class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTabWidget;
class QAbstractButton;
class QWidget;

// The code a box holds (CodeNumber of its text): 0 when the box names none.
int64_t CodeOf(const QLineEdit* box);

// Gives a control of an array its name and index.
void SetControlIndex(QWidget* control, const QString& arrayName, int index);

// The main window's client area, where child windows live.
void SetMainArea(QMdiArea* area);
QMdiArea* MainArea();
// Places a child window in the middle of the client area, `offsetTwips` up and to the left
// (the sale and purchase entries use 150). A window larger than the area gets a negative place.
void CentreInMainWindow(QWidget* form, int offsetTwips = 0);
// Places a child window over nearly the whole client area: 300 twips narrower and 400 shorter,
// `topTwips` from the top and centred across, never smaller than its contents need. Shown on its
// own (no main window) it takes the size `alone`.
void PlaceNearlyFull(QWidget* form, int topTwips, const QSize& alone);
// Calls `back` each time the window becomes the main window's active child after another child
// was: a grid of database rows lists afresh on the return from an entry window. Called once the
// window is framed (its first showing), when it counts as the active child already.
void OnComingBack(QWidget* form, std::function<void()> back);
// Calls `back` each time the window becomes active again after it was not: the main window's
// active child again after another child or none (a box over the main window) was, or, shown on
// its own, the active window again. Rows read when the window loaded stand until then.
void OnActiveAgain(QWidget* form, std::function<void()> back);
// A button of `form` whose press opens another window: when the window is active again after the
// one it opened, the keys go back to the control they were on as it was pressed (the one they left
// for the button's access key, else the button itself), wherever the desktop gives the window back
// its keys, unless the user came back to it by a click. Called once the window is framed.
void KeysBackAfterOpening(QWidget* form, QAbstractButton* button);
// Reads a window's lists when it loads (`read`, under one read lock of the company database): a
// window opens with its lists read, or not at all. A database failure is told once ("The List
// Was Not Read") under `title`, and the load ends with WindowNotOpened.
void ReadListsWhenShown(const QString& title, const std::function<void()>& read);
// Closes every open window but the first one opened (the main window).
void UnloadAllForms();

// Shows a window as a child of the main window (framed once, brought to the front after).
// Without a main window (tests of a window alone) it is shown on its own. When it closes or hides
// holding the keys, they go to the window that was active when it was shown (its opener), else
// to the window below that was active last; a window marked by MarkBackWindow only when no other
// is left. While a box asked over it stands (asked while it held the keys), it does not close.
void ShowChild(QWidget* form);
// The window stays behind every other (the shortcut list): a closing window gives it the keys
// only when it is the last one left, and then runs `harmless`, which leaves nothing there that
// Enter would act on.
void MarkBackWindow(QWidget* form, std::function<void()> harmless);
// The MDI frame of a child window, or the window itself when it has none.
QWidget* FrameOf(QWidget* form);
// A child window takes the height its contents need (after a panel shows or hides) and keeps
// its width unless the contents need more, so nothing in it is squashed or clipped.
void FitToContents(QWidget* form);
// A child window's frame widens, within the client area, until its title bar shows the whole
// caption (a company's long name in it is not cut). ShowChild does it as the window shows and
// whenever its caption changes.
void FitCaption(QMdiSubWindow* sub);
// Ctrl+PgDn and Ctrl+PgUp turn the pages of a window's tabs from any of its controls, and the
// keys go to the first control of the page (Ctrl+Tab belongs to the main window: the next window).
void TurnPagesByKeys(QTabWidget* tabs);
// The keys go to the first control of a tab page, in Tab order, that takes them (a page shown by
// its tab's letter or turned to); false when the page has none.
bool FocusFirstControlOf(QWidget* page);
// Shows the window of that name as a centred child (`offsetTwips` up and to the left, as
// CentreInMainWindow), when the program has it.
void ShowChildByName(const QString& name, int offsetTwips = 0);

// Writes are refused with "Read" access, wherever a window or operation writes: the
// information box ReadOnlyRefusal under the caller's title. True when the write may go ahead.
// The company connections refuse such writes below the windows too (Database::SetWriteGuard);
// asking here first spares the user the questions before a write that cannot land.
bool CheckWriteAccess(const QString& title);

// The focus left a box for another control of its window, by the user's hand or a step of the
// window, rather than for a message box, a popup or the menu bar, which give it back: only then
// does a box take what it holds as left (formats, checks, totals it). A message about the box
// takes the focus from it and must not set off its leaving, which would tell the message again.
bool LeftForTheWindow(const QEvent* event);

// A refusal that names a box ("Name Not Entered...", "Password Does Not Tally..."): after its
// message the keys go to that box, its text selected, so the user mends it at once. A box on a
// tab page brings its page to the front first. A box that takes no keys (a code filled by a
// lookup) hands them to the next control of its row that does (the lookup's button).
void FocusNamedField(QWidget* field);
// The box is shown in the window, or would be with its tab page shown.
bool ShownOrOnAPage(const QWidget* field, const QWidget* form);
void RefuseAt(QWidget* field, const QString& text, MsgIcon icon, const QString& title);

// Runs what a button or key of a window does; an error is told to the user through the dialog
// service and the program goes on. A database error in the program's words (DatabaseFaults: a
// busy database as "Company Database Is Busy. Please Retry...", a write refused with "Read"
// access as CheckWriteAccess tells it); report and amount errors show their own text; any other
// exception a plain one.
void GuardUi(const QString& title, const std::function<void()>& action);

// Delivers an event as QApplication does, under GuardUi (titled after the window that holds the
// receiver: a child window of the main window, or a window of its own): the last net for an
// exception that escapes a slot or event handler no window guarded.
bool NotifyGuarded(QApplication& app, QObject* receiver, QEvent* event);

// The program's application object: every event is delivered through NotifyGuarded.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
