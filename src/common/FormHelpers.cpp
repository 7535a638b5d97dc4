#include "common/FormHelpers.h"

#include "common/NumberText.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "report/ReportValue.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

const char* const IndexProperty = "ControlIndex";

QPointer<QMdiArea>& Area()
{
    static QPointer<QMdiArea> area;
    return area;
}

} // namespace

int64_t CodeOf(const QLineEdit* box)
{
    return CodeNumber(box->text());
}

void SetControlIndex(QWidget* control, const QString& arrayName, int index)
{
    control->setObjectName(arrayName);
    control->setProperty(IndexProperty, index);
}

void SetMainArea(QMdiArea* area)
{
    Area() = area;
}

QMdiArea* MainArea()
{
    return Area().data();
}

void CentreInMainWindow(QWidget* form, int offsetTwips)
{
    QMdiArea* area = MainArea();
    if (!form || !area)
        return;
    QWidget* frame = form;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame = sub;
    const QSize client = area->viewport()->size();
    const QSize inner = form->size();
    const int offset = Twips(offsetTwips);
    const int top = client.height() / 2 - inner.height() / 2 - offset;
    const int left = client.width() / 2 - inner.width() / 2 - offset;
    frame->move(left, top);
}

bool LeftForTheWindow(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

void PlaceNearlyFull(QWidget* form, int topTwips, const QSize& alone)
{
    QMdiArea* area = MainArea();
    QWidget* frame = FrameOf(form);
    if (!area || frame == form) {
        form->resize(alone);
        return;
    }
    const QSize client = area->viewport()->size();
    const QSize size = QSize(client.width() - Twips(300), client.height() - Twips(400))
                           .expandedTo(frame->minimumSizeHint());
    frame->setGeometry((client.width() - size.width()) / 2, Twips(topTwips), size.width(), size.height());
}

void OnComingBack(QWidget* form, std::function<void()> back)
{
    QMdiArea* area = MainArea();
    if (!area)
        return;
    auto last = std::make_shared<QPointer<QMdiSubWindow>>(qobject_cast<QMdiSubWindow*>(FrameOf(form)));
    Connect(area, &QMdiArea::subWindowActivated, form, [form, last, back](QMdiSubWindow* w) {
        // No child active (a box over the main window) is no change of window.
        if (!w)
            return;
        const bool comingBack = w == FrameOf(form) && *last != w;
        *last = w;
        if (comingBack)
            back();
    });
}

namespace {

// Which control held the keys when the button opened a window: the one they were on before the
// button's access key took them, else the button itself (pressed by Space, Enter or a click).
class KeysBeforeTheKey : public QObject {
public:
    KeysBeforeTheKey(QWidget* form, QAbstractButton* button)
        : QObject(button)
        , form_(form)
        , button_(button)
    {
        button->installEventFilter(this);
        Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now != button_ && form_->isAncestorOf(now)) {
                last_ = now;
                keyed_ = nullptr;
            }
        });
        // After the window's own handler: a press that opened nothing over the window leaves
        // nothing to give back.
        Connect(button, &QAbstractButton::clicked, this, [this] {
            QMdiArea* area = MainArea();
            const bool opened = area && area->activeSubWindow() != FrameOf(form_);
            back_ = opened ? (keyed_ ? keyed_.data() : static_cast<QWidget*>(button_)) : nullptr;
            keyed_ = nullptr;
        });
    }
    // The control to give the keys back to, once.
    QWidget* Take()
    {
        QWidget* back = back_;
        back_ = nullptr;
        return back;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        // The access key put the keys on the button: what they were on stays what to give back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ShortcutFocusReason)
            keyed_ = last_;
        else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::MouseFocusReason)
            keyed_ = nullptr;
        return false;
    }

private:
    QWidget* form_;
    QAbstractButton* button_;
    QPointer<QWidget> last_;
    QPointer<QWidget> keyed_;
    QPointer<QWidget> back_;
};

} // namespace

void KeysBackAfterOpening(QWidget* form, QAbstractButton* button)
{
    auto* keys = new KeysBeforeTheKey(form, button);
    OnComingBack(form, [form, keys] {
        // Once the area has given the window its keys back: on the control it remembered, or, when
        // the desktop left it none, on the first one of the window. Either way the keys go to the
        // control they were on when the window was left.
        // What to give back is taken as the window comes back (a coming back before the press is
        // none of it). A window the user came back to by clicking into it keeps the keys where the
        // click put them.
        const QPointer<QWidget> taken = keys->Take();
        QTimer::singleShot(0, keys, [form, taken] {
            QWidget* back = taken;
            QWidget* now = QApplication::focusWidget();
            if (back && back != now && back->isVisible() && back->isEnabled()
                && QApplication::mouseButtons() == Qt::NoButton
                && (!now || now == form || form->isAncestorOf(now)))
                back->setFocus(Qt::OtherFocusReason);
        });
    });
}

namespace {

class ActiveAgain : public QObject {
public:
    ActiveAgain(QWidget* form, std::function<void()> back)
        : QObject(form)
        , form_(form)
        , back_(std::move(back))
    {
        form->installEventFilter(this);
        if (QMdiArea* area = MainArea())
            Connect(area, &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* w) { Activated(w && w == FrameOf(form_)); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            // Without a main window the window is a window of its own.
            if (watched == form_ && FrameOf(form_) == form_) {
                if (event->type() == QEvent::WindowActivate)
                    Activated(true);
                else if (event->type() == QEvent::WindowDeactivate)
                    Activated(false);
            }
            return false;
        });
    }

private:
    void Activated(bool active)
    {
        if (!active) {
            away_ = true;
            return;
        }
        if (std::exchange(away_, false))
            back_();
    }

    QWidget* form_;
    std::function<void()> back_;
    bool away_ = false;
};

} // namespace

void OnActiveAgain(QWidget* form, std::function<void()> back)
{
    new ActiveAgain(form, std::move(back));
}

void ReadListsWhenShown(const QString& title, const std::function<void()>& read)
{
    try {
        const ReadSnapshot reads(State().CompanyConnection);
        read();
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, title);
        throw WindowNotOpened();
    }
}

void UnloadAllForms()
{
    Forms::UnloadAllForms();
}

QWidget* FrameOf(QWidget* form)
{
    if (form)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            return sub;
    return form;
}

void FitToContents(QWidget* form)
{
    if (!form)
        return;
    if (form->layout())
        form->layout()->activate();
    QWidget* frame = FrameOf(form);
    const QSize need = frame->sizeHint().expandedTo(frame->minimumSizeHint());
    frame->resize(std::max(frame->width(), need.width()), need.height());
}

void ShowChildByName(const QString& name, int offsetTwips)
{
    if (name.isEmpty() || !Forms::HasFactory(name))
        return;
    QWidget* w = Forms::GetByName(name);
    ShowChild(w);
    CentreInMainWindow(w, offsetTwips);
}

namespace {
bool TakesKeys(const QWidget* w);

// A click on a child window's frame (its title bar, its buttons, its border) brings the window
// forward and leaves the keys where they were. Taking them itself, the frame would leave the box
// being typed in and run the box's checks, a refusal standing in the way of every click of the
// close button, and then hold the keys where no typing goes.
class FrameClicks : public QObject {
public:
    explicit FrameClicks(QMdiSubWindow* sub)
        : QObject(sub)
    {
        sub->setFocusPolicy(Qt::NoFocus);
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
                auto* sub = static_cast<QMdiSubWindow*>(watched);
                if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                    area->setActiveSubWindow(sub);
            }
            return false;
        });
    }
};
} // namespace

void FitCaption(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    const QString title = sub ? sub->windowTitle() : QString();
    if (!area || title.isEmpty() || sub->isMaximized() || sub->isMinimized())
        return;
    // The room the title bar leaves its caption at the frame's width, and the caption's width in
    // the bar's font (bold in the active window).
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = title;
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const int room
        = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int need = QFontMetrics(font).horizontalAdvance(title) + Twips(120);
    const int width = std::min(sub->width() + need - room, area->viewport()->width());
    if (width <= sub->width())
        return;
    sub->resize(width, sub->height());
    if (sub->x() + width > area->viewport()->width())
        sub->move(std::max(0, area->viewport()->width() - width), sub->y());
}

bool FocusFirstControlOf(QWidget* page)
{
    if (!page)
        return false;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && TakesKeys(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

void TurnPagesByKeys(QTabWidget* tabs)
{
    QWidget* form = tabs->parentWidget() ? tabs->parentWidget() : tabs;
    auto turn = [tabs](int step) {
        const int pages = tabs->count();
        int at = tabs->currentIndex();
        for (int tried = 0; tried < pages; ++tried) {
            at = (at + step + pages) % pages;
            if (tabs->isTabEnabled(at))
                break;
        }
        if (at == tabs->currentIndex())
            return;
        tabs->setCurrentIndex(at);
        FocusFirstControlOf(tabs->currentWidget());
    };
    for (const auto& [key, step] : { std::pair { Qt::Key_PageDown, 1 }, std::pair { Qt::Key_PageUp, -1 } }) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), form);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        Connect(shortcut, &QShortcut::activated, tabs, [turn, step = step] { turn(step); });
    }
}

namespace {

// Windows kept behind every other, each with what makes the keys handed to it harmless.
std::vector<std::pair<QPointer<QWidget>, std::function<void()>>>& BackWindows()
{
    static std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> windows;
    return windows;
}

const std::function<void()>* BackWindowOf(const QMdiSubWindow* sub)
{
    for (const auto& [form, harmless] : BackWindows())
        if (form && (form == sub || form == sub->widget()))
            return &harmless;
    return nullptr;
}

bool IsBackWindow(const QMdiSubWindow* sub)
{
    return BackWindowOf(sub) != nullptr;
}

// Follows a child window's frame: the window that was active when it was shown (its opener), and
// where the keys go when it closes or hides while it has them.
class KeysAfterClosing : public QObject {
public:
    explicit KeysAfterClosing(QMdiSubWindow* sub)
        : QObject(sub)
        , frame_(sub)
    {
        sub->installEventFilter(this);
    }
    static KeysAfterClosing* Of(QMdiSubWindow* sub)
    {
        for (QObject* child : sub->children())
            if (auto* k = dynamic_cast<KeysAfterClosing*>(child))
                return k;
        return new KeysAfterClosing(sub);
    }
    QPointer<QMdiSubWindow> Opener;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            // The frame's last events come while it is destroyed, a QMdiSubWindow no more: it is
            // compared as a plain object, and cast only while it still is one.
            auto* sub = watched == frame_ ? qobject_cast<QMdiSubWindow*>(watched) : nullptr;
            if (!sub)
                return false;
            if (!event->spontaneous() && (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
                QMdiArea* area = sub->mdiArea();
                QWidget* focus = QApplication::focusWidget();
                const bool hadKeys
                    = area && (area->activeSubWindow() == sub || (focus && sub->isAncestorOf(focus)));
                if (hadKeys && !queued_) {
                    queued_ = true;
                    // Once the frame has gone (or stayed: a close may be refused).
                    QMetaObject::invokeMethod(
                        area,
                        [area = QPointer<QMdiArea>(area), sub = QPointer<QMdiSubWindow>(sub),
                            opener = Opener] { GiveKeysOn(area, sub, opener); },
                        Qt::QueuedConnection);
                }
            } else if (event->type() == QEvent::Show)
                queued_ = false;
            return false;
        });
    }

private:
    static void GiveKeysOn(QMdiArea* area, QMdiSubWindow* closed, QMdiSubWindow* opener)
    {
        if (!area)
            return;
        if (closed) {
            Of(closed)->queued_ = false;
            if (closed->isVisible())
                return; // it stayed
        }
        auto usable
            = [closed](QMdiSubWindow* w) { return w && w != closed && w->isVisible() && !w->isMinimized(); };
        // The opener, else the window below that was active last; the list behind every window
        // only when no other is left.
        QMdiSubWindow* next = usable(opener) && !IsBackWindow(opener) ? opener : nullptr;
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); !next && it != history.rend(); ++it)
            if (usable(*it) && !IsBackWindow(*it))
                next = *it;
        for (auto it = history.rbegin(); !next && it != history.rend(); ++it)
            if (usable(*it))
                next = *it;
        if (!next)
            return;
        // Already there, a step of the closing window may have put them back itself. While the
        // main window is not active (a box just closed), they are where it will give them.
        auto keys = [area] {
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus : area->window()->focusWidget();
        };
        QWidget* focus = keys();
        if (area->activeSubWindow() != next || !focus || !next->isAncestorOf(focus)) {
            if (area->activeSubWindow() == next)
                area->setActiveSubWindow(nullptr);
            area->setActiveSubWindow(next);
            if (!next->isAncestorOf(keys()) && next->widget())
                next->widget()->setFocus(Qt::OtherFocusReason);
        }
        if (const auto* harmless = BackWindowOf(next))
            (*harmless)();
    }

    const QObject* frame_;
    bool queued_ = false;
};

} // namespace

namespace {

// The window a box is asked over: the child window of the main window's area, or the window of
// its own, that holds the keys; while no window has them (the desktop has not yet given them
// back after a box), the area's current child.
QObject* WindowOfABox()
{
    QWidget* at = QApplication::focusWidget();
    if (!at)
        at = QApplication::activeWindow();
    if (!at)
        if (QMdiArea* area = MainArea())
            at = area->currentSubWindow();
    for (QWidget* w = at; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w))
            return w;
    return at ? at->window() : nullptr;
}

// A window does not close while a box asked over it stands: the step that asked it goes on in
// the window once the box is answered. A close asked meanwhile (a key's click come late, the
// close box) is dropped; the user closes it again once the box is answered.
class StaysUnderItsBoxes : public QObject {
public:
    explicit StaysUnderItsBoxes(QWidget* frame)
        : QObject(frame)
    {
        frame->installEventFilter(this);
    }
    static void Keep(QWidget* frame)
    {
        WhereBoxesAreAsked(WindowOfABox);
        for (QObject* child : frame->children())
            if (dynamic_cast<StaysUnderItsBoxes*>(child))
                return;
        new StaysUnderItsBoxes(frame);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || watched != parent())
            return false;
        auto* frame = static_cast<QWidget*>(watched);
        auto* sub = qobject_cast<QMdiSubWindow*>(frame);
        if (!BoxStandsOver(frame) && !(sub && BoxStandsOver(sub->widget())))
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void MarkBackWindow(QWidget* form, std::function<void()> harmless)
{
    auto& windows = BackWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                      [&](const auto& w) { return !w.first || w.first == form; }),
        windows.end());
    windows.emplace_back(form, std::move(harmless));
}

void ShowChild(QWidget* form)
{
    if (!form)
        return;
    QMdiArea* area = MainArea();
    // The window active now opens this one.
    QMdiSubWindow* const opener = area ? area->activeSubWindow() : nullptr;
    // A window given its size keeps it in its frame (the frame would take the smaller size the
    // window's layout hints at, clipping lists and columns).
    QSize designed;
    if (area && !qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (form->testAttribute(Qt::WA_Resized))
            designed = form->size();
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        new FrameClicks(sub);
        sub->setWindowTitle(form->windowTitle());
        Connect(form, &QWidget::windowTitleChanged, sub, [sub](const QString& title) {
            sub->setWindowTitle(title);
            FitCaption(sub);
        });
    }
    QWidget* frame = FrameOf(form);
    StaysUnderItsBoxes::Keep(frame);
    frame->show();
    form->show();
    if (designed.isValid() && frame != form) {
        if (frame->layout())
            frame->layout()->activate();
        const QSize decoration = frame->size() - form->size();
        frame->resize(
            (designed + decoration).expandedTo(frame->minimumSizeHint()).boundedTo(area->viewport()->size()));
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        FitCaption(sub);
    frame->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // Closing this one gives its opener the keys back.
        if (opener && opener != sub)
            KeysAfterClosing::Of(sub)->Opener = opener;
        else
            KeysAfterClosing::Of(sub);
        area->setActiveSubWindow(sub);
    } else
        form->activateWindow();
    // A window shown takes the keys on its first control in tab order that can take them, unless
    // one of its controls already has them; its opener may move them on from there.
    if (!form->isAncestorOf(QApplication::focusWidget()) && !form->isAncestorOf(form->focusWidget())) {
        for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
            if (form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form)
                && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
}

bool CheckWriteAccess(const QString& title)
{
    if (!State().Company.IsReadOnly())
        return true;
    MsgBox(ReadOnlyRefusal, MsgButtons::Ok, MsgIcon::Information, title);
    return false;
}

namespace {

bool TakesKeys(const QWidget* w)
{
    const auto* box = qobject_cast<const QLineEdit*>(w);
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus
        && !(box && box->isReadOnly());
}

// The control after `field` in the layout row that holds it, which takes keys.
QWidget* NextInRow(QLayout* layout, const QWidget* field, bool& found)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            const bool before = found;
            if (QWidget* w = NextInRow(inner, field, found))
                return w;
            if (found && !before)
                return nullptr; // the field's own row had none
            continue;
        }
        QWidget* w = item->widget();
        if (!found) {
            found = w == field;
            continue;
        }
        if (TakesKeys(w))
            return w;
    }
    return nullptr;
}

// The tab widget and page that hold `w`, when `w` is a page of a tab widget.
QTabWidget* TabsOfPage(const QWidget* w)
{
    auto* stack = w ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

} // namespace

bool ShownOrOnAPage(const QWidget* field, const QWidget* form)
{
    for (const QWidget* w = field; w && w != form; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        // Hidden only because its tab page is not the one shown.
        const QTabWidget* tabs = TabsOfPage(w);
        const int at = tabs ? tabs->indexOf(const_cast<QWidget*>(w)) : -1;
        if (at < 0 || !tabs->isTabVisible(at) || !tabs->isTabEnabled(at))
            return false;
    }
    return field != nullptr;
}

void FocusNamedField(QWidget* field)
{
    if (!field)
        return;
    // A box on a tab page not shown: its page comes to the front.
    for (QWidget* w = field; w; w = w->parentWidget())
        if (QTabWidget* tabs = TabsOfPage(w))
            tabs->setCurrentWidget(w);
    QWidget* target = field;
    if (!TakesKeys(target)) {
        bool found = false;
        target = field->parentWidget() ? NextInRow(field->parentWidget()->layout(), field, found) : nullptr;
        if (!target)
            return;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(target))
        box->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
        spin->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(target); list && list->lineEdit())
        list->lineEdit()->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        rich->selectAll();
}

void RefuseAt(QWidget* field, const QString& text, MsgIcon icon, const QString& title)
{
    const QPointer<QWidget> named = field;
    MsgBox(text, MsgButtons::Ok, icon, title);
    FocusNamedField(named);
}

namespace {

QString WindowTitleOf(const QObject* receiver);

// GuardUi, its title asked for only when something is told.
void RunTold(const std::function<QString()>& title, const std::function<void()>& action)
{
    // An error is told once: a box shown for one must not call up another for the same cause
    // (a window that fails to paint would otherwise fail again under its box), nor a load already
    // refused tell what it reads after.
    static bool telling = false;
    auto tellBox = [&](MessageRequest box) {
        box.Title = title();
        qWarning("%s: %s", qUtf8Printable(box.Title), qUtf8Printable(box.Text));
        if (telling || Forms::LoadRefused())
            return;
        telling = true;
        Dialogs().Message(box);
        telling = false;
    };
    auto tell = [&](const QString& text, MsgIcon icon) {
        MessageRequest box;
        box.Text = text;
        box.Icon = icon;
        tellBox(box);
    };
    try {
        action();
    } catch (const WindowNotOpened&) {
        // Told by the window that did not open.
        if (Forms::Loading())
            throw;
    } catch (const DbError& e) {
        tellBox(DatabaseFaults::BoxFor(e, DatabaseFaults::Told(e, DatabaseFaults::ActionNotCompleted)));
        // What a window reads as it loads is what it shows: without it, no window.
        if (Forms::Loading())
            throw WindowNotOpened();
    } catch (const ReportError& e) {
        tell(e.Message(), MsgIcon::Critical);
    } catch (const MoneyRangeError& e) {
        tell(e.Message(), MsgIcon::Critical);
    } catch (const WholeRangeError& e) {
        tell(e.Message(), MsgIcon::Critical);
    } catch (const NumberTextError& e) {
        tell(e.Message(), MsgIcon::Critical);
    } catch (const std::exception& e) {
        tell(QStringLiteral("The action could not be completed: %1").arg(QString::fromLocal8Bit(e.what())),
            MsgIcon::Critical);
    } catch (...) {
        tell(QStringLiteral("The action could not be completed because of an unexpected error."),
            MsgIcon::Critical);
    }
}

} // namespace

void GuardUi(const QString& title, const std::function<void()>& action)
{
    RunTold([&] { return title; }, action);
}

void Guarded(const QObject* context, const std::function<void()>& action)
{
    // The action may delete the window it was run for.
    const QPointer<const QObject> target(context);
    try {
        RunTold([&] { return WindowTitleOf(target.data()); }, action);
    } catch (const WindowNotOpened&) {
        // A slot the load of a window set off: the load ends once back in its own frames.
        Forms::RefuseLoad();
    } catch (...) {
        qWarning("An error was not told: it arose while another was being told.");
    }
}

namespace {

// The title of the window an event went to: the child window of the main window's area, or the
// window of its own, that holds the receiver. The active window is the main window while one of
// its child windows works, so it names the window only for a receiver that is in none.
QString WindowTitleOf(const QObject* receiver)
{
    for (const QObject* o = receiver; o; o = o->parent()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->windowTitle().isEmpty())
            continue;
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)
            || qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
            return w->windowTitle();
    }
    const QWidget* active = QApplication::activeWindow();
    return active && !active->windowTitle().isEmpty() ? active->windowTitle()
                                                      : QApplication::applicationName();
}

} // namespace

bool NotifyGuarded(QApplication& app, QObject* receiver, QEvent* event)
{
    // The receiver may be gone once its handler has thrown.
    const QPointer<QObject> target(receiver);
    try {
        return app.QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr thrown = std::current_exception();
        GuardUi(WindowTitleOf(target), [&thrown] { std::rethrow_exception(thrown); });
    }
    return false;
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return NotifyGuarded(*this, receiver, event);
}
