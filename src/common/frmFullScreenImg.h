#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QLabel;
class QPushButton;

// A card's picture over the whole screen, scaled by its longer side and centred; any click, Down
// or Esc closes it, "Save As.." writes the picture as a bitmap.
class frmFullScreenImg : public QWidget {
    Q_OBJECT
public:
    frmFullScreenImg();

    // The picture folders of the cards, under the program folder.
    static inline const QString ProgramCardFolder = QStringLiteral("\\Images\\");
    static inline const QString DesignCardFolder = QStringLiteral("\\Designs\\");

    // Shows the viewer over the screen with the picture `imageNo` (a card's txtImageNo) of a
    // card's picture folder; an empty number shows nothing, a missing file is told.
    void ShowPicture(const QString& pictureFolder, const QString& imageNo);
    // The image number shown ("" when none is).
    QString ImageNo() const { return imageNo_; }

    // Where a picture of size `picture` stands in `box`: the longer side fills the box's side and
    // the other keeps the picture's proportions (it may overflow); centred.
    static QRect FitPicture(const QSize& picture, const QSize& box);

    QLabel* pic;
    QLabel* img;
    QLabel* lblExit;
    QPushButton* Command1;

    void Command1_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadPicture(const QString& pictureFolder, const QString& imageNo);
    void ClearPicture();

    QString imageNo_;
    QPixmap picture_;
};
