#pragma once

#include <QString>

// The Reports button of a master: the printed master list of that kind ("ItemMaster",
// "ItemGroupMaster", "LoomsFirmMaster"), opened afresh and centred in the main window. Does
// nothing while no list window is known by name.
void ShowMasterReports(const QString& reportKind);
