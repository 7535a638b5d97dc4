#pragma once

#include "db/CompanyRights.h"
#include "db/MasterTable.h"

#include <QString>
#include <optional>

// Opening a company from the company list: the access level its password gives, the company
// context, the connection and the company database's own rows set at each opening.
namespace CompanyOpening {

// Fills the company context from the shown row (type, profile, year, tax numbers, bill
// settings) and the folder's row (letterhead, terms, folder).
void FillContext(const FieldValues& shown, const FieldValues& folderRow, CompanyRights::Level access);

// What the opening's check of the company database found (the first fault when damaged);
// Stopped: the user stopped the check, and the company was not opened.
enum class Integrity { Intact, Damaged, Stopped };
struct Opened {
    Integrity Check = Integrity::Intact;
    QString Fault;
};
// The check of the whole file runs on a thread of its own while the window keeps painting; once
// it has taken this long its progress shows (at once when 0).
constexpr int CheckShownAfterMs = 100;

// The quick check of the whole company file at `path`, every page read, however large the
// company: on a thread of its own, so that the window keeps painting. Once it has taken
// `shownAfterMs` its progress shows over the window and the keys typed meanwhile go to it and
// nowhere else (no window of the company is shown yet): Esc or a click on Cancel stops it, Enter
// typed ahead does not. Answers as FileCheck::Result (nullopt: stopped).
std::optional<bool> CheckFile(const QString& path, int shownAfterMs, QString* fault);

// The rest of the opening: data source, connect strings, the company connection (report
// tables private to it), this program's presence marker, the database's quick check, every
// in-use flag "NO", the terms row and the invoice/tax information row. A damaged company opens
// with "Read" access and without those writes; a check the user stopped leaves it unopened,
// its connection closed and its marker removed, nothing written. Throws DbError when the
// database cannot be opened.
Opened OpenCompany(const QString& folder, int shownAfterMs = CheckShownAfterMs);
// What the user is told when the opened company is damaged: what still works, and the way back;
// the fault goes to the log.
QString DamagedText(const QString& fault);
// What the user is told when a company that needs the structure update before it opens is
// damaged: nothing is written into it, so it is neither updated nor opened, and the way back; the
// fault goes to the log.
QString DamagedNotUpdatedText(const QString& companyName, const QString& folder, const QString& fault);

// Closes the open company: connection and presence marker.
void CloseCompany();

// The status bar's year text: "From  " + from + " To " + to.
QString YearText();

// A company opened with nothing typed, below the level a password would open (a level above
// keeps one): the status bar's word for the level it opened at ("Read Only", "Read/Write"); ""
// when a password was typed or it opened as Administrator.
QString LevelText(const QString& typed, std::optional<CompanyRights::Level> access);
// Told when nothing typed opened the company read only: nothing done in it will be kept.
QString OpenedReadOnlyText();

} // namespace CompanyOpening
