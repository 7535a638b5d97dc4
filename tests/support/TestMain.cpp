// The one main of every test binary: the application object must exist before any test runs
// (and must not be a static, which would be destroyed after Qt's own statics).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/FocusHighlight.h"
#include "platform/Fonts.h"
#include "platform/OneLineBoxes.h"
#include "platform/PasswordHash.h"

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
    return RUN_ALL_TESTS();
}
