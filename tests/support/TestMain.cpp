// The one main of every test binary: the application object must exist before any test runs
// (and must not be a static, which would be destroyed after Qt's own statics).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "platform/DesktopFocus.h"
#include "platform/FocusHighlight.h"
#include "platform/Fonts.h"
#include "platform/KeyRefusals.h"
#include "platform/OneLineBoxes.h"
#include "platform/PasswordHash.h"

namespace {

// Which suites show a window, for the run of the window suites on an X server beside this one
// (tests/support/on-x-server.sh): with TB_SHOWN_WINDOWS naming a folder, each suite that ends
// leaves there a file named by the program and the suite, holding 1 when it showed a window and
// 0 when not. A suite that never ends (a crash) leaves none, and runs on the X server.
class ShownWindows : public QObject, public ::testing::EmptyTestEventListener {
public:
    ShownWindows(QString folder, QString program)
        : folder_(std::move(folder))
        , program_(std::move(program))
    {
        QDir().mkpath(folder_);
        qApp->installEventFilter(this);
    }
    void OnTestSuiteStart(const ::testing::TestSuite&) override { shown_ = false; }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        // A parameterised suite's name holds slashes.
        const QString name = QString::fromUtf8(suite.name()).replace(QLatin1Char('/'), QLatin1Char('-'));
        QFile file(folder_ + QLatin1Char('/') + program_ + QLatin1Char('.') + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(shown_ ? "1\n" : "0\n");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            shown_ = true;
        return false;
    }

private:
    QString folder_, program_;
    bool shown_ = false;
};

// A key a test types into a window that is not the active one fails the test: a user's keys go
// to the active window only, and on a desktop a window is active a moment after it shows or
// another closes. A test waits for that (Waits.h) before it types.
class KeysOnlyIntoTheActiveWindow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The test's keys come as the window system's do (spontaneous); a window's own key sent
        // on to a box is its own affair.
        if (event->type() != QEvent::KeyPress || !event->spontaneous() || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->isActiveWindow() || window == QApplication::activePopupWidget())
            return false;
        // The first such key of a test is told: the rest follow from it.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!test || test == told_)
            return false;
        told_ = test;
        const QWidget* active = QApplication::activeWindow();
        ADD_FAILURE()
            << "a key ("
            << QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()).toString().toStdString()
            << ") was typed into " << watched->metaObject()->className() << " \""
            << watched->objectName().toStdString() << "\" while its window was not active (active: "
            << (active ? active->metaObject()->className() : "none") << ")";
        return false;
    }

private:
    const ::testing::TestInfo* told_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    qputenv("TAKABOOKS_TEST", "1");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    Fonts::Install();
    FocusHighlight::Install();
    DesktopFocus::Install();
    OneLineBoxes::Install();
    KeyRefusals::WatchStrayKeys();
    PasswordHash::SetCost(PasswordHash::Cost::Minimum);
    ::testing::InitGoogleTest(&argc, argv);
    KeysOnlyIntoTheActiveWindow keys;
    app.installEventFilter(&keys);
    // gtest would delete its listeners after the application object is gone: this one goes before.
    std::unique_ptr<ShownWindows> shown;
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (const QString folder = qEnvironmentVariable("TB_SHOWN_WINDOWS"); !folder.isEmpty()) {
        shown = std::make_unique<ShownWindows>(folder, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
        listeners.Append(shown.get());
    }
    const int failed = RUN_ALL_TESTS();
    if (shown)
        listeners.Release(shown.get());
    return failed;
}
