#pragma once

// The start of the program and of every change of company: the company list's data source and
// connection, the first company type, the company list window in the main window, and the
// menus shut until a company is opened. Answers false (after telling the user) when the company
// list can be neither opened nor created.
bool OpenCompanyList();

// The program's time format: its own ("h:mm:ss tt"), not a change to the user's settings.
void SetTimeFormat();
