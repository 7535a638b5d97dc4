#pragma once

#include "platform/Database.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Pictures the user chose, copied into one folder of the program folder (ItemImages, Images,
// Designs...) under fresh random numbers ("123456789.jpg"); one folder serves every company.
// The folder is never created here. A copy whose row did not land is taken back; a picture once
// stored is never removed: a record replaced or deleted may still name it in a company restored
// from a backup, or in another year's company kept elsewhere.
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

    // A camera's photo is some 5 to 30 MB; a file far larger is no record's picture.
    static constexpr qint64 MaxFileBytes = qint64(64) << 20;
    // Decoded, a picture takes at most this much memory (64 million dots), as Qt's own default.
    static constexpr int MaxDecodedMegabytes = 256;
    static const QString NotAPicture;
    static const QString TooLarge;
    // A file whose picture stops short of what its header describes (a photo cut in half).
    static const QString CutShort;

    explicit PictureStore(QString folderName);

    // <program folder>/<folder name> (its letter case as found on disk).
    QString Folder() const;
    // Copies the chosen file into the folder under a number from 1 to 999999999, a point and the
    // extension, drawn again while a file of that name exists; the file is created exclusively, so
    // two workstations never write one name. Answers the new name; PictureError when the folder
    // is missing, the file is larger than MaxFileBytes or cannot be copied (nothing is left
    // behind then).
    QString StoreCopy(const QString& chosenPath) const;
    // Takes back a copy made by StoreCopy whose row was not written.
    void RemoveCopy(const QString& name) const;
    // The full path of a stored picture name when that file is in the folder; "" otherwise (no
    // name, a name that is not a plain file name, or a missing file).
    QString ExistingPath(const QString& name) const;

    // The extension a copy of the chosen file gets: the letters and digits of its name's last
    // extension, so no chosen name can make a path; "" when it has none.
    static QString ExtensionOf(const QString& chosenPath);
    // Why the chosen file cannot be a record's picture, "" when it can: it has an extension, is
    // not larger than MaxFileBytes, decodes within MaxDecodedMegabytes and holds every dot its
    // header describes.
    static QString Refusal(const QString& path);
    static bool IsPicture(const QString& path) { return Refusal(path).isEmpty(); }
    // The picture of a file fitted into `box` by its longer side (never enlarged), decoded at
    // that size so that a large photo never stands whole in memory; null when it cannot be read.
    static QImage ReadFitted(const QString& path, const QSize& box);

    // The numbers drawn for new names (tests make them predictable); an empty source restores the
    // random one.
    static void SetNumberSource(std::function<quint32()> source);

private:
    QString folderName_;
};
