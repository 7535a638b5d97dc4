#pragma once

#include "common/PictureStore.h"

#include <QGroupBox>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

// A master window's photo: the picture box with its "N/A", Browse and Remove, the file chosen
// since the record was shown and the current picture name that Save and Update write. A chosen
// file is copied into the store only by Upload (run inside the row's write); a copy whose row
// did not land is taken back by WriteFailed.
class PhotoFrame : public QGroupBox {
    Q_OBJECT
public:
    PhotoFrame(
        const QString& caption, PictureStore store, const QString& title, int sideTwips, QWidget* parent);

    QLabel* pic; // the picture box
    QLabel* img; // the picture inside it
    QLabel* lblNA;
    QPushButton* cmdBrowse;
    QPushButton* cmdRemove;
    // The picture's full path under the buttons ("Image Path:"), when the window shows it: the
    // chosen file after Browse, the stored copy after a load.
    QLineEdit* txtLocation = nullptr;
    void AddLocationBox(const QString& label);

    const PictureStore& Store() const { return store_; }
    // The file picked with Browse since the record was shown ("" for none).
    QString ChosenFile;
    // Each write while a file is chosen stores a further copy of it (the item master); otherwise
    // a landed copy ends the choice.
    bool KeepChosenAfterWrite = false;
    // The picture name that Save and Update write ("" for none).
    QString CurrentName() const { return current_; }

    // Asks for a file; a picture is shown at once and becomes the chosen file.
    void Browse();
    // Stores the chosen file and makes the copy's name the current one; nothing without a choice.
    void Upload();
    // The row did not land: its copy is taken back and the name before it restored.
    void WriteFailed();
    // The row landed: the copy stays, and so does the picture it replaced (no stored picture is
    // ever removed).
    void WriteDone();
    // A new record: forgets the chosen file, the current and the stored name, blanks the picture.
    void ClearPic();
    // A stored record's picture: the name stays current even when its file is missing (so an
    // update never writes another record's picture); false when the file is not there.
    bool ShowStored(const QString& name);
    // Shows a picture fitted into the box by its longer side, centred, kept at the box's size;
    // false when the file cannot be read as a picture.
    bool loadLogo(const QString& path);

Q_SIGNALS:
    void PictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowNoPicture();
    // Remove: the record shown keeps its stored name until a write lands without it.
    void RemovePicture();
    void ShowLocation(const QString& path);

    PictureStore store_;
    QString title_;
    QString current_;
    QString newCopy_;
    QString nameBeforeCopy_;
    QPixmap picture_;
};
