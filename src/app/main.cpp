#include "app/AppIcon.h"
#include "app/RegisterWindows.h"
#include "app/StartUp.h"
#include "app/frmProcessbar.h"
#include "app/frmWelcome.h"
#include "common/FormHelpers.h"

#include "platform/Dialogs.h"
#include "platform/DesktopFocus.h"
#include "platform/FocusHighlight.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/HeapSettings.h"
#include "platform/KeyRefusals.h"
#include "platform/OneLineBoxes.h"
#include "platform/QtDialogs.h"
#include "platform/WorkFiles.h"
#include "report/ReportViewer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    HeapSettings::Apply();
    GuardedApplication app(argc, argv);
    FocusHighlight::Install();
    DesktopFocus::Install();
    OneLineBoxes::Install();
    KeyRefusals::WatchStrayKeys();
    QApplication::setApplicationName(QStringLiteral("TakaBooks"));
    // A backup's copy of a company never outlives the program: its work folder goes when a
    // signal ends the program, and one left by a program killed outright goes now.
    WorkFiles::RemoveOnSignals();
    WorkFiles::RemoveLeftovers();
    // Every window, the child windows of the main window included, shows the program's own icon.
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("takabooks"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    Fonts::Install();
    SetDialogs(std::make_unique<QtDialogs>());
    frmProcessbar::ShowOverLongWork();
    RegisterWindows();
    // The splash opens the company list inside the main window when its bar reaches 90.
    frmWelcome splash([] {
        if (OpenCompanyList())
            return true;
        QApplication::exit(1);
        return false;
    });
    splash.show();
    const int rc = QApplication::exec();
    // A preview still laying out its report stops before the application goes.
    for (ReportViewer* preview : ReportViewer::OpenPreviews())
        delete preview;
    Forms::Reset();
    return rc;
}
