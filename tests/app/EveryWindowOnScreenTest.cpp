#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>

namespace {

class EveryWindowOnScreenTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// The name a Tab stop answers to, as TabWalk gives it.
QString StopName(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return p->objectName();
    if (auto* option = qobject_cast<QRadioButton*>(w))
        return option->parentWidget()->objectName() + u'/' + option->objectName();
    if (w->objectName().isEmpty() && w->parentWidget())
        return w->parentWidget()->objectName();
    return w->objectName();
}

// The controls Tab should reach: shown, enabled, taking the focus by Tab themselves (not through
// another widget), and not a part of another such control.
QList<QWidget*> TabStops(QWidget* form)
{
    QList<QWidget*> stops;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
            part = part || (p->focusPolicy() & Qt::TabFocus) || p->focusProxy() == w;
        if (!part)
            stops << w;
    }
    return stops;
}

QStringList WalkAgainstScreen(QWidget* form);

// Where Tab goes against the screen in a window: from the focus it opens with, round until a
// stop comes again. Each move back up the screen to a control not right of the one left is
// named, as is a control Tab never reaches and a round that leaves the first stop behind.
QStringList TabAgainstScreen(QWidget* form)
{
    // The buttons a state of the window leaves greyed are stops in another: all of them count.
    QList<QPointer<QPushButton>> greyed;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->isVisible() && !b->isEnabled()) {
            greyed << b;
            b->setEnabled(true);
        }
    const QStringList faults = WalkAgainstScreen(form);
    for (QPushButton* b : greyed)
        if (b)
            b->setEnabled(false);
    return faults;
}

QStringList WalkAgainstScreen(QWidget* form)
{
    QStringList faults;
    QList<QWidget*> walked;
    QWidget* again = nullptr;
    for (int i = 0; i < 200; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w || !form->isAncestorOf(w)) {
            faults << QStringLiteral("Tab leaves the window from %1")
                          .arg(walked.isEmpty() ? QString() : StopName(walked.back()));
            return faults;
        }
        if (walked.isEmpty() || walked.back() != w) {
            if (walked.contains(w)) {
                again = w;
                break;
            }
            walked << w;
        }
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (!again)
        return faults << QStringLiteral("Tab goes on without coming round");
    QList<QWidget*> round = walked.mid(walked.indexOf(again));
    // An option stands for its frame (Tab comes back to the frame's chosen one), the box over a
    // grid's cell for its grid.
    auto stop = [](QWidget* w) -> QWidget* {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return p;
        return qobject_cast<QRadioButton*>(w) ? w->parentWidget() : w;
    };
    QList<QWidget*> reached;
    for (QWidget* w : round)
        reached << stop(w);
    for (QWidget* w : walked.mid(0, walked.indexOf(again)))
        if (!reached.contains(stop(w)))
            faults << QStringLiteral("Tab never comes back to %1").arg(StopName(w));
    for (QWidget* w : TabStops(form))
        if (!reached.contains(stop(w)))
            faults << QStringLiteral("Tab never reaches %1").arg(StopName(w));
    // Read from where the round may begin with the fewest moves against the screen: back up to a
    // control that is not right of the one left, or back left along a row.
    auto place = [&](QWidget* w) {
        if (!qobject_cast<QRadioButton*>(w))
            w = stop(w);
        return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
    };
    auto against = [&](QWidget* a, QWidget* b) {
        const QRect from = place(a), to = place(b);
        const bool up = to.bottom() < from.top() && to.left() < from.right();
        const bool level
            = std::abs(to.center().y() - from.center().y()) < std::min(to.height(), from.height()) / 2;
        return up || (level && to.right() < from.left());
    };
    QStringList best;
    for (qsizetype start = 0; start < round.size(); ++start) {
        QStringList moves;
        for (qsizetype i = 1; i < round.size(); ++i) {
            QWidget* a = round[(start + i - 1) % round.size()];
            QWidget* b = round[(start + i) % round.size()];
            if (against(a, b))
                moves << QStringLiteral("Tab goes back from %1 to %2").arg(StopName(a), StopName(b));
        }
        if (start == 0 || moves.size() < best.size())
            best = moves;
    }
    faults << best;
    return faults;
}

// Where a window does not fit the main window's client area of that size: a frame larger than
// the area, or one that needs more room than it has (its contents cut), and one its menu item
// places partly outside the area (its title bar or buttons out of sight).
QStringList OutsideTheArea(QWidget* form, const QSize& client, bool placedByMenu)
{
    QStringList faults;
    QWidget* frame = FrameOf(form);
    const QSize needs = frame->minimumSizeHint().expandedTo(frame->size());
    if (needs.width() > client.width() || needs.height() > client.height())
        faults << QStringLiteral("%1x%2 in an area of %3x%4")
                      .arg(needs.width())
                      .arg(needs.height())
                      .arg(client.width())
                      .arg(client.height());
    // Its title bar and everything it holds in sight: the frame's top left and the window's
    // bottom right inside the area.
    const QRect contents(form->mapTo(frame, QPoint(0, 0)) + frame->pos(), form->size());
    if (placedByMenu && (frame->x() < 0 || frame->y() < 0 || !QRect(QPoint(0, 0), client).contains(contents)))
        faults << QStringLiteral("placed at %1,%2").arg(frame->x()).arg(frame->y());
    return faults;
}

// Every window fits the client area of the main window on a screen of 1366 by 768 pixels, less
// its menu and status bars, and opens inside it.
TEST_F(EveryWindowOnScreenTest, EveryWindowFitsTheScreen)
{
    mdimain& main = Main();
    main.resize(1366, 768);
    QApplication::processEvents();
    const QSize client = MainArea()->viewport()->size();
    ASSERT_LT(client.height(), 768 - main.menuBar()->height());
    QStringList faults;
    ForEveryWindow([&](const QString& name, QWidget* form, bool byMenu) {
        for (const QString& f : OutsideTheArea(form, client, byMenu))
            faults << name + QStringLiteral(": ") + f;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Today, when it lies outside the open company's year, is never what a date box proposes: it
// takes the year's end, as every date a window proposes does. The date a statutory form is
// signed on is today's, whatever year it covers.
TEST_F(EveryWindowOnScreenTest, NoDateBoxProposesTodayOutsideTheYear)
{
    Main();
    const QDate today(2027, 6, 15);
    ASSERT_GT(today, State().Company.CompanyToDate);
    Clock::SetFixed(QDateTime(today, QTime(10, 0)));
    QStringList faults;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (DatePicker* d : form->findChildren<DatePicker*>())
            if (d->isVisible() && d->Value() == today && d->objectName() != QStringLiteral("dtDisplay"))
                faults << name + QStringLiteral(": ") + d->objectName();
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every window, opened as its menu item opens it (or by name), goes round with Tab through every
// control it shows, in the order of its screen: rows from the top, each from the left, a column
// to the right after the one before it.
TEST_F(EveryWindowOnScreenTest, TabFollowsTheScreen)
{
    Main();
    QStringList faults;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (const QString& f : TabAgainstScreen(form))
            faults << name + QStringLiteral(": ") + f;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
