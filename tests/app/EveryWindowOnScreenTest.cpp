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

    // Every window a menu item opens, under the item's own values, then every other registered
    // window; `check` sees each once, shown in the main window's area.
    void ForEveryWindow(const std::function<void(const QString&, QWidget*, bool byMenu)>& check)
    {
        dialogs->AgreeToEverything(true);
        QTimer closeModal;
        QObject::connect(&closeModal, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closeModal.start(50);
        std::set<QString> seen;
        for (const MenuItemDef& item : MenuTable()) {
            if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable)
                continue;
            SetCompany(item.LotRegisterOnly ? QStringLiteral("LOTREGISTER") : QString(),
                QStringLiteral("Administrator"));
            QPointer<QWidget> form;
            GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::ShortcutList); });
            QApplication::processEvents();
            // A window may close as it opens (nothing to show): there is nothing to check.
            if (form && form->isVisible() && seen.insert(form->metaObject()->className()).second)
                check(item.Control, form, true);
            Forms::UnloadAllForms();
            QApplication::processEvents();
        }
        for (const QString& name : Forms::FactoryNames()) {
            QPointer<QWidget> form;
            bool fresh = false;
            GuardUi(name, [&] {
                form = Forms::GetByName(name);
                fresh = form && !seen.count(form->metaObject()->className());
                if (fresh)
                    ShowChild(form);
            });
            QApplication::processEvents();
            if (form && fresh && form->isVisible() && seen.insert(form->metaObject()->className()).second)
                check(name, form, false);
            Forms::UnloadAllForms();
            QApplication::processEvents();
        }
        EXPECT_GT(seen.size(), 100U);
    }
};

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

} // namespace
