/*
 * Shows one picture in a box and carries a newly chosen file through the write of its record.
 * Browse checks the file, remembers it in ChosenFile and shows it; Upload copies it into the store
 * and makes the copy's name current. After Upload the caller ends the write with WriteDone or
 * WriteFailed, which keep or undo the copy by means of newCopy_ and nameBeforeCopy_. ShowStored
 * and ClearPic start over with another record.
 */
#include "common/PhotoFrame.h"

#include "common/FormHelpers.h"
#include "common/frmFullScreenImg.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PhotoFrame::PhotoFrame(
    const QString& caption, PictureStore store, const QString& title, int sideTwips, QWidget* parent)
    : QGroupBox(caption, parent)
    , store_(std::move(store))
    , title_(title)
{
    setObjectName(QStringLiteral("fraPhoto"));
    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setFixedSize(Twips(sideTwips), Twips(sideTwips));
    pic->setFrameShape(QFrame::Box);
    img = new QLabel(pic);
    img->setObjectName(QStringLiteral("img"));
    img->setScaledContents(true);
    // Made after img, so it lies above it; loadLogo empties its text instead of hiding it, which
    // lets the picture show through.
    lblNA = new QLabel(QStringLiteral("N/A"), pic);
    lblNA->setObjectName(QStringLiteral("lblNA"));
    lblNA->setAlignment(Qt::AlignCenter);
    lblNA->setGeometry(pic->contentsRect());
    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(true);
    // R is the master's Reports.
    cmdRemove = new QPushButton(QStringLiteral("Re&move"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBrowse);
    buttons->addWidget(cmdRemove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pic, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    pic->installEventFilter(this);
    img->installEventFilter(this);
    lblNA->installEventFilter(this);

    Connect(cmdBrowse, &QPushButton::clicked, this, [this] { GuardUi(title_, [this] { Browse(); }); });
    Connect(cmdRemove, &QPushButton::clicked, this, [this] { RemovePicture(); });
}

void PhotoFrame::AddLocationBox(const QString& label)
{
    // A second call changes nothing, so the window has at most one location box.
    if (txtLocation)
        return;
    txtLocation = new QLineEdit(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setReadOnly(true);
    txtLocation->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    row->addWidget(txtLocation, 1);
    // The cast holds because the constructor gives the frame a QVBoxLayout; another outer layout
    // there would break it.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void PhotoFrame::ShowLocation(const QString& path)
{
    if (txtLocation)
        txtLocation->setText(path);
}

void PhotoFrame::Browse()
{
    FileRequest request;
    request.Type = FileRequest::Kind::Open;
    request.Title = QStringLiteral("Open");
    request.Filter = QStringLiteral("Pictures (*.bmp *.jpg *.gif)");
    const QString path = Dialogs().ChooseFile(request);
    if (path.isEmpty())
        return;
    // Only a whole picture of a photo's size whose name gives a copy its extension; the shown
    // state stays otherwise.
    const QString refusal = PictureStore::Refusal(path);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    // current_ is left alone here: until Upload runs, CurrentName still answers the name the
    // record had.
    ChosenFile = path;
    ShowLocation(path);
    loadLogo(path);
}

void PhotoFrame::Upload()
{
    // Cleared before anything can return or throw, so a WriteFailed after an Upload that copied
    // nothing has no older copy to remove.
    newCopy_.clear();
    if (ChosenFile.isEmpty())
        return;
    // StoreCopy throws PictureError when it cannot copy, and then current_ is still untouched.
    // With "12.jpg" current and a copy named "345.jpg", current_ becomes "345.jpg" and WriteFailed
    // can go back to "12.jpg".
    const QString name = store_.StoreCopy(ChosenFile);
    nameBeforeCopy_ = current_;
    newCopy_ = name;
    current_ = name;
}

void PhotoFrame::WriteFailed()
{
    if (newCopy_.isEmpty())
        return;
    // ChosenFile stays, so a second try at the write copies the file again, under a newly drawn
    // name.
    store_.RemoveCopy(newCopy_);
    current_ = nameBeforeCopy_;
    newCopy_.clear();
}

void PhotoFrame::WriteDone()
{
    // The stored copy is the record's picture now; a later update copies nothing again.
    if (!newCopy_.isEmpty() && !KeepChosenAfterWrite)
        ChosenFile.clear();
    // The picture a new copy replaced stays in its folder, as every stored picture does.
    newCopy_.clear();
}

void PhotoFrame::ShowNoPicture()
{
    // Only the display is blanked; current_ must survive this for ShowStored, which keeps the name
    // of a missing file.
    picture_ = QPixmap();
    img->clear();
    img->setGeometry(QRect());
    lblNA->setText(QStringLiteral("N/A"));
}

void PhotoFrame::RemovePicture()
{
    // No file is deleted: the emptied current_ makes the next write store no name.
    ChosenFile.clear();
    current_.clear();
    ShowLocation({});
    ShowNoPicture();
}

void PhotoFrame::ClearPic()
{
    RemovePicture();
}

bool PhotoFrame::ShowStored(const QString& name)
{
    ChosenFile.clear();
    newCopy_.clear();
    current_ = name.trimmed();
    const QString path = store_.ExistingPath(current_);
    ShowLocation(path);
    if (path.isEmpty()) {
        ShowNoPicture();
        // A record without a picture name answers true; a name whose file is missing answers
        // false.
        return current_.isEmpty();
    }
    loadLogo(path);
    return true;
}

bool PhotoFrame::loadLogo(const QString& path)
{
    // Read at the box's size: a 12 MP photo kept whole would take some 48 MB.
    const QRect inside = pic->contentsRect();
    // The box is measured in logical pixels and the picture in device pixels: at a ratio of 2, an
    // inside of 200 by 200 reads up to 400 by 400 dots, which img scales down again when drawing.
    const QImage image = PictureStore::ReadFitted(path, inside.size() * devicePixelRatioF());
    if (image.isNull()) {
        ShowNoPicture();
        return false;
    }
    picture_ = QPixmap::fromImage(image);
    img->setPixmap(picture_);
    // Inside the box's border; the picture's overflow is clipped by the box.
    img->setGeometry(
        frmFullScreenImg::FitPicture(picture_.size(), inside.size()).translated(inside.topLeft()));
    lblNA->clear();
    return true;
}

bool PhotoFrame::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() == QEvent::MouseButtonRelease
            && (watched == pic || watched == img || watched == lblNA))
            Q_EMIT PictureClicked();
        return QGroupBox::eventFilter(watched, event);
    });
}
