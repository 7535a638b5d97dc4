#pragma once

#include "db/MasterTable.h"

// Embroidery program cards: one row per program of the machine, numbered by serial and found by
// program number, with the name of its photo in the Images folder.
namespace ProgramCardMaster {

// The folder of the cards' photos, under the program folder.
inline const QString PictureFolder = QStringLiteral("Images");

// tbl_ProgramCardMaster by serial; the program number is the name that must be unique.
MasterTable::TableDef Table();
// Another card (any card for a new one, i.e. an empty serial) has this program number, compared
// as typed; an empty number counts too.
bool ProgramNoTaken(const Database& db, const QString& programNo, const QString& serial);
// ImageFullPath of a stored photo name: the Images folder and the name; "" for none.
QString FullPathOf(const QString& imagePath);

} // namespace ProgramCardMaster
