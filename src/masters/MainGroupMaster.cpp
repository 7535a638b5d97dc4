#include "masters/MainGroupMaster.h"

#include "db/ProgramState.h"

namespace MainGroupMaster {

MasterTable::TableDef Definition()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_MainGroupMaster");
    def.TextKey = true;
    def.Guards = { { QStringLiteral("tbl_GroupMaster"), QStringLiteral("MainGroupCode"),
        QStringLiteral("Deletion Denied..."), {} } };
    return def;
}

void RebuildFromGroups(const Database& db)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    db.Execute(QStringLiteral("UPDATE tbl_GroupMaster SET MainGroupCode = Code"));
    db.Execute(QStringLiteral("DELETE FROM tbl_MainGroupMaster"));
    db.Execute(QStringLiteral(
        "INSERT INTO tbl_MainGroupMaster (Code, Name) SELECT MainGroupCode, Name FROM tbl_GroupMaster"));
    tx.Commit();
}

CompanyMaintenance::ZipResult BackupOpenCompany(const QString& chosenFolder)
{
    const QString folder = State().Company.CompanyFolderName;
    const Database& list = State().CompanyListConnection;
    const int next
        = int(list.Scalar(
                      QStringLiteral("SELECT BackupNo FROM tbl_CompanyMaster WHERE FolderName = ?"), folder)
                  .ToInt())
        + 1;
    auto result = CompanyMaintenance::ZipBackup(folder, chosenFolder, next);
    if (result.Error.isEmpty())
        list.Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET BackupNo = ? WHERE FolderName = ?"), next, folder);
    return result;
}

} // namespace MainGroupMaster
