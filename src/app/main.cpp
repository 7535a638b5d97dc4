#include "app/mdimain.h"

#include "db/CompanyFiles.h"
#include "platform/DataSourceRegistry.h"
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
    try {
        CompanyFiles::PrepareProgramFolder();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The company list cannot be opened or created:\n") + e.Message(),
               MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }
    mdimain& main = Forms::Get<mdimain>();
    main.showMaximized();
    const int rc = QApplication::exec();
    Forms::Reset();
    return rc;
}
