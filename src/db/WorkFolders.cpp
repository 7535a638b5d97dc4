#include "db/WorkFolders.h"

#include "db/PresenceMarker.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QDir>

namespace WorkFolders {

QString Own(const QString& kind)
{
    // Others judge the folder by whether this run still holds its run.
    PresenceMarker::HoldOwnRun();
    return QDir(Paths::ProgramFolder()).filePath(PresenceMarker::OwnName() + u'.' + kind);
}

void RemoveLeft()
{
    const QDir program(Paths::ProgramFolder());
    // Company folder names hold no "-" or ".", so no company is ever taken for a work folder.
    for (const QString& name :
        program.entryList({ QStringLiteral("*-*.*") }, QDir::Dirs | QDir::NoDotAndDotDot))
        if (PresenceMarker::LeftByEndedProgram(name))
            ProtectedFiles::RemoveFolder(program.filePath(name)); // a link of that name goes alone
}

} // namespace WorkFolders
