/*
 * Turns a configured program name into a runnable path and starts it with the program folder as
 * its working folder. StartConfigured picks the setting, passes its value to Resolve and hands the
 * result to the current starter; a blank setting, an unresolved name or a failed start ends in a
 * message box and false. The starter is one replaceable function shared by the whole process, so a
 * replacement stays in force until SetStarter is called again.
 */
#include "app/ProgramLauncher.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ProgramLauncher {
namespace {

bool StartDetached(const QString& program, const QString& workingFolder)
{
    return QProcess::startDetached(program, {}, workingFolder);
}

Starter& CurrentStarter()
{
    static Starter starter = StartDetached;
    return starter;
}

bool IsRunnable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

void SetStarter(Starter starter)
{
    // Calling an empty std::function throws, so StartDetached takes its place here and
    // StartConfigured can call the starter without testing it.
    CurrentStarter() = starter ? std::move(starter) : Starter(StartDetached);
}

QString Resolve(const QString& configured)
{
    const QString name = configured.trimmed();
    if (name.isEmpty())
        return {};
    // A name with a forward slash is taken as a path and gets no PATH search: "tools/calc" is
    // tried only below the program folder.
    if (name.contains(QLatin1Char('/'))) {
        const QString path = QDir::isAbsolutePath(name) ? name : QDir(Paths::ProgramFolder()).filePath(name);
        return IsRunnable(path) ? QDir::cleanPath(path) : QString();
    }
    // The program folder is tried before the PATH, so a copy kept there wins over an installed
    // program of the same name.
    const QString local = QDir(Paths::ProgramFolder()).filePath(name);
    if (IsRunnable(local))
        return local;
    return QStandardPaths::findExecutable(name);
}

bool StartConfigured(const QString& settingKey)
{
    const bool calculator = settingKey.compare(QStringLiteral("CALCULATOR"), Qt::CaseInsensitive) == 0;
    const QString key = calculator ? QStringLiteral("CALCULATOR") : QStringLiteral("CONVERTER");
    const QString title = calculator ? QStringLiteral("Calculator") : QStringLiteral("Conversion");
    const QString configured = calculator ? Settings::Calculator() : Settings::Converter();
    const QString where = QStringLiteral("Name the program to use under ") + key + QStringLiteral(" in ")
        + QDir::toNativeSeparators(Paths::ConfigFile()) + QStringLiteral(".");
    if (configured.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("No ") + title.toLower() + QStringLiteral(" program is set.\n") + where,
            MsgButtons::Ok, MsgIcon::Information, title);
        return false;
    }
    const QString program = Resolve(configured);
    if (program.isEmpty()) {
        MsgBox(QStringLiteral("(") + configured + QStringLiteral(") which is required is not present...\n")
                + where,
            MsgButtons::Ok, MsgIcon::Information, title);
        return false;
    }
    if (!CurrentStarter()(program, Paths::ProgramFolder())) {
        MsgBox(QStringLiteral("(") + program + QStringLiteral(") could not be started...\n") + where,
            MsgButtons::Ok, MsgIcon::Information, title);
        return false;
    }
    return true;
}

} // namespace ProgramLauncher
