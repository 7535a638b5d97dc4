/*
 * Shows one card picture on a black, frameless window over the primary screen and can write it out
 * as a bitmap. ShowPicture sizes the window first, then LoadPicture checks the path, decodes the
 * file and places the result. picture_ and imageNo_ are set together only after a successful read,
 * so a null picture_ means nothing is shown; the resize handler and the save button both test for
 * it.
 */
#include "common/frmFullScreenImg.h"

#include "common/GuardedSlots.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmFullScreenImg::frmFullScreenImg()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmFullScreenImg"));
    // close() also deletes the object, so it has to be created with new and its pointer not used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    img = new QLabel(pic);
    img->setObjectName(QStringLiteral("img"));
    // The pixmap is stretched to the label's geometry, so the rectangle from FitPicture alone
    // decides size and proportions on screen.
    img->setScaledContents(true);
    lblExit = new QLabel(QStringLiteral("Click for Exit"), this);
    lblExit->setObjectName(QStringLiteral("lblExit"));
    lblExit->move(12, 12);
    lblExit->adjustSize();
    Command1 = new QPushButton(QStringLiteral("Save As.."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->adjustSize();
    Connect(Command1, &QPushButton::clicked, this, &frmFullScreenImg::Command1_Click);
}

// In a 1920 x 1080 box a 1000 x 2000 picture has the factor 2000 / 1080 and becomes 540 x 1080 at
// (690, 0). A 4000 x 3000 one goes by width and becomes 1920 x 1440 at (0, -180); pic clips what
// stands outside it. A square picture goes by height. An empty picture or box returns an empty
// rectangle before any division.
QRect frmFullScreenImg::FitPicture(const QSize& picture, const QSize& box)
{
    const double w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || box.isEmpty())
        return {};
    const double factor = w > h ? w / box.width() : h / box.height();
    const int width = qRound(w / factor), height = qRound(h / factor);
    return { (box.width() - width) / 2, (box.height() - height) / 2, width, height };
}

void frmFullScreenImg::ShowPicture(const QString& pictureFolder, const QString& imageNo)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
    Command1->setFocus();
    LoadPicture(pictureFolder, imageNo);
}

void frmFullScreenImg::ClearPicture()
{
    imageNo_.clear();
    picture_ = QPixmap();
    img->clear();
    img->setGeometry(QRect());
}

void frmFullScreenImg::LoadPicture(const QString& pictureFolder, const QString& imageNo)
{
    pic->setGeometry(rect());
    // Clearing comes first so that each early return below leaves no earlier picture to see or
    // save.
    ClearPicture();
    if (imageNo.isEmpty())
        return;

    // The number comes from a card; resolved under the card's folder it never leads elsewhere.
    const QString program = Paths::ProgramFolder();
    const QString folder = Paths::Resolve(program, pictureFolder);
    const QString path = Paths::Resolve(folder, imageNo);
    if (!Paths::IsInside(program, folder) || !Paths::IsInside(folder, path) || !QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("Image file not found."), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("Not Found"));
        return;
    }
    QFile file(path);
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    // Applies the orientation stored in the file, so picture_.size() below is that of the upright
    // picture.
    reader.setAutoTransform(true);
    const QImage image = ProtectedFiles::OpenToRead(file).Ok() ? reader.read() : QImage();
    if (image.isNull()) {
        MsgBox(QStringLiteral("Image file could not be read."), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("Not Found"));
        return;
    }
    picture_ = QPixmap::fromImage(image);
    imageNo_ = imageNo;
    img->setPixmap(picture_);
    img->setGeometry(FitPicture(picture_.size(), pic->size()));
}

void frmFullScreenImg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window manager may give the full screen only after the picture was placed.
    pic->setGeometry(rect());
    if (!picture_.isNull())
        img->setGeometry(FitPicture(picture_.size(), pic->size()));
    Command1->move(width() - Command1->width() - 12, 12);
    // pic fills the whole window, so the label and the button must stand above it to be seen and
    // clicked.
    lblExit->raise();
    Command1->raise();
}

void frmFullScreenImg::mousePressEvent(QMouseEvent* event)
{
    Guarded(this, [&] { event->accept(); });
}

// Only a left button released inside the window closes it; dragging out before letting go keeps it
// open.
void frmFullScreenImg::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded(this, [&] {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            close();
    });
}

void frmFullScreenImg::keyReleaseEvent(QKeyEvent* event)
{
    Guarded(this, [&] {
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyReleaseEvent(event);
    });
}

void frmFullScreenImg::Command1_Click()
{
    // Nothing shown: nothing to save.
    if (picture_.isNull())
        return;
    FileRequest request;
    request.Type = FileRequest::Kind::Save;
    request.Title = QStringLiteral("Save");
    request.Filter = QStringLiteral("Bitmaps (*.bmp *.dib)");
    const QString path = Dialogs().ChooseFile(request);
    if (path.isEmpty())
        return;
    // Writes the picture at its decoded size, not as scaled for the screen. The format is named
    // here, so the extension of the chosen path does not decide it.
    if (!picture_.save(path, "BMP"))
        MsgBox(QStringLiteral("The picture could not be saved as ") + QDir::toNativeSeparators(path),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Save"));
}
