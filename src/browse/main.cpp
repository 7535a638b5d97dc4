/*
 * Reads the file named by the first argument into memory, opens the viewer on it and runs the
 * event loop. The process ends with 2 when no name is given, 1 when the file cannot be read, and
 * otherwise the loop's own code.
 */
#include "browse/BrowseWindow.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

// Browse <file>: shows a plain-text printout of the working folder and prints it raw.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Browse"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    Fonts::Install();
    // Set before the argument checks, because those already show message boxes.
    SetDialogs(std::make_unique<QtDialogs>());

    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        MsgBox(QStringLiteral("Browse shows a printout: Browse <file name>"), MsgButtons::Ok,
            MsgIcon::Information, QStringLiteral("Browse"));
        return 2;
    }
    // A relative name is looked up in the working folder; an absolute path is used as it is.
    QFile file(QDir::current().filePath(args.at(1)));
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("The printout ") + QDir::toNativeSeparators(file.fileName())
                + QStringLiteral(" cannot be read:\n") + file.errorString(),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Browse"));
        return 1;
    }
    BrowseWindow window(args.at(1), file.readAll());
    file.close();
    // Maximised also where no window manager does it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}
