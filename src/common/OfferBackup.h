#pragma once

#include <QString>

class Database;

// The backup offered before an operation that cannot be undone: "Take A Backup Of The Company
// First...?" under `title`; Yes asks for a folder and takes the zip backup of the company of
// `companyFolder` there, its number kept in `list`. False when the operation must not go on
// (Cancel, no folder chosen, or a backup that failed, told with `notRun` after its words).
bool OfferBackup(
    const Database& list, const QString& companyFolder, const QString& title, const QString& notRun);
