/*
 * Describes the program card table to MasterTable, asks that table whether a program number is
 * already in use, and builds the full path of a card's photo from its stored name.
 */
#include "jobwork/ProgramCardMaster.h"

#include "common/PictureStore.h"
#include "db/References.h"

#include <QDir>

namespace ProgramCardMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_ProgramCardMaster");
    def.KeyColumn = QStringLiteral("SrNo");
    def.NameColumn = QStringLiteral("DesignNo");
    // None: the design cards keep the figures they copied.
    def.Guards = References::DeleteGuards(References::Master::Program);
    return def;
}

bool ProgramNoTaken(const Database& db, const QString& programNo, const QString& serial)
{
    const MasterTable table(db, Table());
    bool ok = false;
    // An empty serial does not parse, so ok is false and an empty Value takes the place of the
    // card's own key in the check.
    const qlonglong n = serial.trimmed().toLongLong(&ok);
    return table.NameTaken(programNo, ok ? Value(int64_t(n)) : Value());
}

QString FullPathOf(const QString& imagePath)
{
    const QString name = imagePath.trimmed();
    if (name.isEmpty())
        return {};
    return QDir::toNativeSeparators(PictureStore(PictureFolder).Folder() + u'/' + name);
}

} // namespace ProgramCardMaster
