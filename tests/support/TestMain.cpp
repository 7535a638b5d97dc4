// The one main of every test binary: the application object must exist before any test runs
// (and must not be a static, which would be destroyed after Qt's own statics).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "platform/FocusHighlight.h"
#include "platform/Fonts.h"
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
    OneLineBoxes::Install();
    PasswordHash::SetCost(PasswordHash::Cost::Minimum);
    ::testing::InitGoogleTest(&argc, argv);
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
