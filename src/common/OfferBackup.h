#pragma once

#include <QString>

// The backup offered before an operation that cannot be undone: "Take A Backup Of The Company
// First...?" under `title`; Yes asks for a folder and takes the open company's zip backup there.
// False when the operation must not go on (Cancel, no folder chosen, or a backup that failed,
// told with `notRun` after its words).
bool OfferBackup(const QString& title, const QString& notRun);
