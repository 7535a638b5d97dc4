#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>

// Pictures the user chose, copied into one folder of the program folder (ItemImages, Images,
// Designs...) under fresh random numbers ("123456789.jpg"); one folder serves every company.
// The folder is never created here and a stored picture is never deleted; only a copy whose row
// did not land is taken back.
class PictureStore {
public:
    // A picture that could not be stored; the save or update it belongs to writes nothing.
    class PictureError : public DbError {
    public:
        explicit PictureError(const QString& message)
            : DbError(0, message)
        {
        }
    };

    explicit PictureStore(QString folderName);

    // <program folder>/<folder name> (its letter case as found on disk).
    QString Folder() const;
    // Copies the chosen file into the folder under a number from 1 to 999999999, a point and the
    // extension, drawn again while a file of that name exists; the file is created exclusively, so
    // two workstations never write one name. Answers the new name; PictureError when the folder
    // is missing or the file cannot be copied (nothing is left behind then).
    QString StoreCopy(const QString& chosenPath) const;
    // Takes back a copy made by StoreCopy whose row was not written.
    void RemoveCopy(const QString& name) const;
    // The full path of a stored picture name when that file is in the folder; "" otherwise (no
    // name, a name that is not a plain file name, or a missing file).
    QString ExistingPath(const QString& name) const;

    // The extension a copy of the chosen file gets: the letters and digits of its name's last
    // extension, so no chosen name can make a path; "" when it has none.
    static QString ExtensionOf(const QString& chosenPath);
    // Whether the file has an extension and reads as a picture.
    static bool IsPicture(const QString& path);

    // The numbers drawn for new names (tests make them predictable); an empty source restores the
    // random one.
    static void SetNumberSource(std::function<quint32()> source);

private:
    QString folderName_;
};
