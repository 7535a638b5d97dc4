#pragma once

// The ways out of the open company: change of company, Exit by the menu, and closing the main
// window with the offer of a backup copy.
namespace CompanyClosing {

// "&Change Companys": asks, closes every window and the company, shows the company list.
void ChangeCompany();
// "E&xit": asks, reminds of daily backups, ends without a backup.
void ExitByMenu();
// The main window's close request: asks, offers the backup, makes it. True when the program may
// end (the window then closes); false keeps everything as it was.
bool MainWindowClosing();
// Before the company closes or the program ends: every open window is asked to close, so that
// unsaved entries are asked about; then the report previews close. False when one stays open
// (the previews then stay too).
bool CloseOpenWindows();
// The backup on exit: the open company's database into ~/ZorbBackup (which must exist), with
// its messages. Nothing when no company was opened.
void ExitBackup();

} // namespace CompanyClosing
