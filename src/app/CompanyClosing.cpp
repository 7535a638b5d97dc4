#include "app/CompanyClosing.h"

#include "app/CompanyOpening.h"
#include "app/StartUp.h"
#include "app/frmProcessbar.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/TypedChanges.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatabaseCopy.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace CompanyClosing {
namespace {

// The program's own name where the original named itself; its file names stay.
const QString ExitTitle = QStringLiteral("Exit TakaBooks....");
const QString BackupTitle = QStringLiteral("BackUp Current Company");

void EndProgram()
{
    CompanyOpening::CloseCompany();
    State().CompanyListConnection.Close();
    QApplication::exit(0);
}

} // namespace

bool CloseOpenWindows()
{
    // The main window stays; every other window is asked its own closing questions first, and
    // none closes unless all of them may. Each window asked comes to the front: once one keeps the
    // program, the keys go back to where the user was typing.
    const TypedChanges::KeysInFront keys;
    Forms::UnloadAllForms();
    const auto left = Forms::Loaded();
    for (size_t i = 1; i < left.size(); ++i)
        if (left[i]->isVisible()) {
            keys.GiveBack();
            return false;
        }
    // The company's report previews go with it, their layouts stopped before it closes: none may
    // be printed from a closed company or hold its file against a backup.
    ReportViewer::ClosePreviews();
    return true;
}

void ChangeCompany()
{
    if (!Confirm(QStringLiteral("Current Company Will Close..."), QStringLiteral("Select Company")))
        return;
    if (!CloseOpenWindows())
        return;
    CompanyOpening::CloseCompany();
    // The status bar names no company until the next one is entered.
    if (Forms::IsLoaded<mdimain>()) {
        for (const int panel : { 1, 4, 5 })
            Forms::Get<mdimain>().SetPanelText(panel, QString());
    }
    OpenCompanyList();
}

void ExitByMenu()
{
    if (!Confirm(QStringLiteral("Are you sure.....??"), ExitTitle))
        return;
    if (!CloseOpenWindows())
        return;
    MsgBox(QStringLiteral("Please Take Backup Daily..."), MsgButtons::Ok, MsgIcon::Information, ExitTitle);
    EndProgram();
}

void ExitBackup()
{
    const QString folder = State().Company.CompanyFolderName;
    if (folder.isEmpty())
        return;
    frmProcessbar progress;
    progress.ShowAt(Forms::IsLoaded<mdimain>() ? &Forms::Get<mdimain>() : nullptr);
    progress.Advance(10);
    const QString backupFolder = Paths::ExitBackupFolder();
    if (!QFileInfo(backupFolder).isDir()) {
        progress.close();
        MsgBox(QStringLiteral("BackupPath : ") + backupFolder + QStringLiteral(" Not Found...."),
            MsgButtons::Ok, MsgIcon::Information, BackupTitle);
        return;
    }
    const QString file = CompanyMaintenance::ExitBackupFileName(folder, Clock::Now());
    const QString target = QDir(backupFolder).filePath(file);
    for (;;) {
        try {
            // The bar moves on while a large company is copied; the program ends after it anyway.
            const auto advance = [&progress](int percent) {
                progress.Advance(10 + percent * 90 / 100);
                return true;
            };
            const Database& open = State().CompanyConnection;
            if (open.IsOpen()) {
                CompanyMaintenance::ExitCopy(open, target, advance);
            } else {
                // After a change of company the last company's database is read for the copy.
                Database db = Database::Open(Paths::CompanyDatabase(folder), Database::Mode::ReadOnly);
                CompanyMaintenance::ExitCopy(db, target, advance);
            }
            break;
        } catch (const DbError& e) {
            progress.close();
            const QString told = QStringLiteral("The backup could not be made:\n")
                + CompanyMaintenance::BackupFailure(e, State().CompanyName);
            // A damaged company gives no backup however often it is tried.
            if (DatabaseCopy::IsDamage(e.Code())) {
                MsgBox(told, MsgButtons::Ok, MsgIcon::Critical, BackupTitle);
                return;
            }
            // Nothing was left half-written: the user may make room (or wait for the lock) and
            // try again, or end without this backup.
            if (MsgBox(told + QStringLiteral("\n\nRetry to try again, or Cancel to end without this backup."),
                    MsgButtons::RetryCancel, MsgIcon::Critical, BackupTitle)
                != MsgResult::Retry)
                return;
            progress.ShowAt(Forms::IsLoaded<mdimain>() ? &Forms::Get<mdimain>() : nullptr);
            progress.Advance(10);
        }
    }
    progress.Advance(100);
    progress.close();
    MsgBox(QStringLiteral("Successfully BackedUp At:- ") + target, MsgButtons::Ok, MsgIcon::Information,
        BackupTitle);
}

bool MainWindowClosing()
{
    if (!Confirm(QStringLiteral("Are you sure......??"), ExitTitle))
        return false;
    if (!CloseOpenWindows())
        return false;
    if (Confirm(QStringLiteral("Take Backup.??"), QStringLiteral("Back up....")))
        ExitBackup();
    CompanyOpening::CloseCompany();
    State().CompanyListConnection.Close();
    return true;
}

} // namespace CompanyClosing
