#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>

// Item pictures: copies of files the user chose, kept in the folder ItemImages of the program
// folder under fresh random numbers ("123456789.jpg"), one folder for every company. The
// folder is never created here and a stored picture is never deleted; only a copy whose item
// row did not land is taken back.
namespace ItemPictures {

// A picture that could not be stored; the save or update it belongs to writes nothing.
class PictureError : public DbError {
public:
    explicit PictureError(const QString& message)
        : DbError(0, message)
    {
    }
};

// <program folder>/ItemImages (its letter case as found on disk).
QString Folder();
// The extension a copy of the chosen file gets: the letters and digits of its name's last
// extension, so no chosen name can make a path; "" when it has none.
QString ExtensionOf(const QString& chosenPath);
// Copies the chosen file into ItemImages under a number from 1 to 999999999, a point and the
// extension, drawn again while a file of that name exists; the file is created exclusively, so
// two workstations never write one name. Answers the new name; PictureError when the folder is
// missing or the file cannot be copied (nothing is left behind then).
QString StoreCopy(const QString& chosenPath);
// Takes back a copy made by StoreCopy whose row was not written.
void RemoveCopy(const QString& name);
// The full path of a stored picture name when that file is in ItemImages; "" otherwise (no
// name, a name that is not a plain file name, or a missing file).
QString ExistingPath(const QString& name);

// The numbers drawn for new names (tests make them predictable); an empty source restores the
// random one.
void SetNumberSource(std::function<quint32()> source);

} // namespace ItemPictures
