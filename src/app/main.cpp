#include "app/RegisterWindows.h"
#include "app/StartUp.h"
#include "app/frmWelcome.h"

#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TakaBooks"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    Fonts::Install();
    SetDialogs(std::make_unique<QtDialogs>());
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
    Forms::Reset();
    return rc;
}
