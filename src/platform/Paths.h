#pragma once

#include <QString>

// Where TakaBooks keeps its data and finds its shipped files.
namespace Paths {

// The program folder (company list, config.ini, odbc.ini, company folders, pictures):
// TAKABOOKS_HOME when set, else ProgramFolder in ~/.config/TakaBooks/TakaBooks.conf,
// else ~/.local/share/TakaBooks.
QString ProgramFolder();
// The install folder of the shipped read-only files (template, report files, Blank.jpg,
// Browse): beside the executable, or ../share/takabooks from it.
QString InstallFolder();
// The user's configuration file that may point at a shared program folder.
QString UserConfigFile();
// The exit backup's folder, standing in for ZorbBackup at the root of the program's drive.
QString ExitBackupFolder();
// Where a file the user saves (a PDF, a workbook) is proposed: the user's documents folder, or
// the home folder when there is none. Never the program folder, beside the company data.
QString DocumentsFolder();
// The file proposed in that folder for a document of that title: "<folder>/<title><suffix>",
// the characters a file name may not hold in the title made "_" ("Report" for no title).
QString ProposedFile(const QString& title, const QString& suffix);

// A path given with backslashes and any letter case ("\RPTFiles\52.rpt") resolved under
// `base` with "/" separators, each existing component matched without regard to case.
// Components that do not exist are kept as written. ".." never climbs out of `base`.
QString Resolve(const QString& base, const QString& relative);
// True when `path` is `base` or lies inside it (after resolving "." and ".." and links).
bool IsInside(const QString& base, const QString& path);

// This program may write (read) the file or folder as it stands now: checked with the rights the
// program's file operations run with.
bool MayWrite(const QString& path);
bool MayRead(const QString& path);

// Program folder + company folder name.
QString CompanyFolder(const QString& folderName);
// The company database of a folder: <program folder>/<folder>/DATA.Zorb.
QString CompanyDatabase(const QString& folderName);
// The template company database among the shipped files.
QString TemplateDatabase();
// The company list: <program folder>/dlf.Zorb.
QString CompanyListDatabase();
// <program folder>/config.ini.
QString ConfigFile();

// Folder names of companies: letters, digits and spaces, 1 to 15 after trimming.
bool IsValidFolderName(const QString& name);
// One character such a name may hold, checked as the user types it.
bool IsFolderCharacter(QChar c);

} // namespace Paths
