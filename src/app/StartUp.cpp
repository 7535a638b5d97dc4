#include "app/StartUp.h"

#include "app/CompanyList.h"
#include "app/CompanyListRecovery.h"
#include "app/frmCompanyMaster.h"
#include "app/mdimain.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/ConfigSettings.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

QString ProgramFolderNotWritable(const QString& folder)
{
    return QStringLiteral("The Program Folder Cannot Be Written...\n%1\nThe program keeps its company list, "
                          "settings, companies and log there and cannot start without writing them. Give "
                          "this program's users write access to the folder, or point the program at "
                          "another one (TAKABOOKS_HOME, or ProgramFolder in %2).")
        .arg(folder, Paths::UserConfigFile());
}

QString LinksInProgramFolder(const QStringList& links)
{
    QStringList shown;
    for (const QString& link : links)
        shown << QDir::toNativeSeparators(link);
    return QStringLiteral(
        "Symbolic Links In The Program Folder...\nThe program opens and writes nothing through "
        "a symbolic link, so these names of its files and folders are not used:\n%1\nAnyone "
        "who may write in the program folder can put a link there: remove them, and put back "
        "from a backup any file that is missing.")
        .arg(shown.join(u'\n'));
}

QString NotFilesInProgramFolder(const QStringList& names)
{
    QStringList shown;
    bool log = false;
    for (const QString& name : names) {
        shown << QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators(name), ProtectedFiles::NotAFile(name));
        log = log
            || QDir::cleanPath(QFileInfo(name).absoluteFilePath())
                == QDir::cleanPath(QFileInfo(Log::FilePath()).absoluteFilePath());
    }
    return QStringLiteral(
        "Not Files In The Program Folder...\nThe program reads and writes its own files only as files, so "
        "these names are not used:\n%1\n%2Anyone who may write in the program folder can put such a thing "
        "there: remove them, and put back from a backup any file that is missing.")
        .arg(shown.join(u'\n'),
            log ? QStringLiteral("Until then the program's log goes to its standard error only.\n")
                : QString());
}

QStringList ProgramFiles()
{
    return { Paths::CompanyListDatabase(), CompanyListRows::LastGoodCopyPath(), Paths::ConfigFile(),
        DataSourceRegistry::RegistryPath(), Log::FilePath() };
}

void SetTimeFormat()
{
    // The status bar and every time shown use Formats::FormatTime; the user's desktop is left alone.
}

bool OpenCompanyList()
{
    ProgramState& s = State();
    SetTimeFormat();
    s.CompanyListConnection.Close();
    s.DatabasePath = Paths::CompanyListDatabase();
    // Everything the program keeps is written there (the list, the settings, the data sources, the
    // companies, the log): a folder it may not write is told before anything fails in it.
    const QString programFolder = Paths::ProgramFolder();
    QDir().mkpath(programFolder);
    if (!QFileInfo(programFolder).isDir() || !Paths::MayWrite(programFolder)) {
        MsgBox(ProgramFolderNotWritable(programFolder), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // What was met before this start was told where it was met.
    ProtectedFiles::TakeNotFilesMet();
    // Something planted where the program keeps a file of its own is told first, in one box, before
    // any step fails on it (the data source registry) or loses what it writes there (the log). A look
    // at what stands there, never an open: a named pipe would hold the start.
    const auto cleaned
        = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    QStringList told;
    for (const QString& file : ProgramFiles())
        if (!ProtectedFiles::NotAFile(file).isEmpty())
            told << cleaned(file);
    if (!told.isEmpty())
        MsgBox(NotFilesInProgramFolder(told), MsgButtons::Ok, MsgIcon::Warning, ProgramFolderTitle);
    // A missing or damaged list: its last good copy first.
    CompanyListRecovery::OfferLastGoodCopy();
    QStringList links;
    try {
        // First start in an empty program folder: the folder and its files come first.
        links = CompanyFiles::PrepareProgramFolder();
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::CompanyListNotOpened);
        return false;
    }
    s.DatabasePassword = Settings::DatabasePassword();
    s.DsnFolderName = DataSourceRegistry::CompanyListDsn;
    // A registry that is no file was told above: its failure is not told again without its cause.
    if (!told.contains(cleaned(DataSourceRegistry::RegistryPath())))
        DataSourceRegistry::CreateOdbcDsn(DataSourceRegistry::CompanyListDsn);
    s.DsnFolderName.clear();
    s.ReportConnectString = DataSourceRegistry::BuildConnectString(
        DataSourceRegistry::CompanyListDsn, s.DatabasePath, s.DatabasePassword);
    try {
        s.CompanyListConnection = CompanyFiles::OpenCompanyList();
        {
            // Once after an upgrade of the program: each company keeps its passwords itself.
            const WaitCursor wait;
            CompanyMaintenance::KeepListedRowsInCompanies(s.CompanyListConnection);
        }
        // An empty list beside company folders: they may be listed again.
        CompanyListRecovery::OfferUnlistedFolders(s.CompanyListConnection);
        CompanyListRows(s.CompanyListConnection).KeepCopies();
        const QString first = CompanyList::FirstCompanyType(s.CompanyListConnection);
        if (!first.isEmpty())
            s.FirstCompanyType = first;
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::CompanyListNotOpened);
        return false;
    }
    mdimain& main = Forms::Get<mdimain>(); // its load reads the configuration
    if (!main.isVisible())
        main.showMaximized();
    frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
    ShowChild(&list);
    CentreInMainWindow(&list);
    // A list with companies waits for a password; an empty one for the new company's name.
    QPushButton* newButton = list.cmd()[0];
    if (newButton && newButton->isVisible() && newButton->isEnabled())
        FieldOrder::FocusIfAble(list.txtCompanyPassword);
    else
        FieldOrder::FocusIfAble(list.txtCompanyName);
    main.ApplyCompanyListMenus();
    if (!links.isEmpty())
        MsgBox(LinksInProgramFolder(links), MsgButtons::Ok, MsgIcon::Warning, ProgramFolderTitle);
    // Each is told here once, whichever file of the program the start met it at.
    QStringList notFiles = ProtectedFiles::TakeNotFilesMet();
    notFiles.erase(std::remove_if(notFiles.begin(), notFiles.end(),
                       [&told](const QString& name) {
                           return ProtectedFiles::NotAFile(name).isEmpty() || told.contains(name);
                       }),
        notFiles.end());
    if (!notFiles.isEmpty())
        MsgBox(NotFilesInProgramFolder(notFiles), MsgButtons::Ok, MsgIcon::Warning, ProgramFolderTitle);
    // A setting that cannot be used is told once a run; its default stands in.
    if (const QString kept = Settings::TakeDamagedFileNotice(); !kept.isEmpty())
        MsgBox(kept, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("config.ini"));
    if (const QString refused = Settings::TakeShortDateRefusal(); !refused.isEmpty())
        MsgBox(refused, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("config.ini"));
    return true;
}
