/*
 * Turns one question into go or stop: No goes on without a backup, while a cancelled question, a
 * cancelled folder choice or a failed backup stops the operation.
 */
#include "common/OfferBackup.h"

#include "common/FormHelpers.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

#include <QApplication>

bool OfferBackup(
    const Database& list, const QString& companyFolder, const QString& title, const QString& notRun)
{
    const MsgResult answer = MsgBox(QStringLiteral("Take A Backup Of The Company First...?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, title);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer != MsgResult::Yes)
        return true;
    FileRequest r;
    r.Type = FileRequest::Kind::Folder;
    r.Title = QStringLiteral("Backup");
    const QString chosen = Dialogs().ChooseFile(r);
    if (chosen.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompanyMaintenance::ZipResult result;
    try {
        result = CompanyMaintenance::BackupOpenCompany(list, companyFolder, chosen);
    } catch (const DbError& e) {
        result.Error = CompanyMaintenance::BackupFailure(e, State().CompanyName);
    }
    // Override cursors stack, so the one set above needs exactly one restore. It stands after the
    // catch so that a DbError reaches it too, before a message box opens.
    QApplication::restoreOverrideCursor();
    if (!result.Error.isEmpty()) {
        MsgBox(result.Error + notRun, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("BackUp"));
        return false;
    }
    // With no Error the backup counts as made, so this only warns and the operation goes on.
    if (!result.CompactionError.isEmpty())
        MsgBox(result.CompactionError, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("BackUp"));
    return true;
}
