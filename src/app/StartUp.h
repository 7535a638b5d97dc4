#pragma once

#include <QString>
#include <QStringList>

// The start of the program and of every change of company: the company list's data source and
// connection, the first company type, the company list window in the main window, and the
// menus shut until a company is opened. Answers false (after telling the user) when the program
// folder may not be written, or the company list can be neither opened nor created.
bool OpenCompanyList();
// What the user is told when the program folder may not be written.
QString ProgramFolderNotWritable(const QString& folder);
// What the user is told of the symbolic links found where the program keeps its files.
QString LinksInProgramFolder(const QStringList& links);
// What the user is told of the names where the program reads or writes a file of its own and found
// something else (a folder, a named pipe, a socket, a device).
QString NotFilesInProgramFolder(const QStringList& names);
inline const QString ProgramFolderTitle = QStringLiteral("Program Folder");
// The files the program keeps in its folder under names of their own (the company list and its
// copy, the settings, the data source registry, the log): each is looked at first by every start.
QStringList ProgramFiles();

// The program's time format: its own ("h:mm:ss tt"), not a change to the user's settings.
void SetTimeFormat();
