#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class ucProgressBar;

// The thin progress window shown while a backup is made, across the bottom of the main window.
// While it is shown the program keeps painting, and only this window takes the keyboard and
// mouse; a zip backup may be stopped with its Cancel button.
class frmProcessbar : public QWidget {
    Q_OBJECT
public:
    frmProcessbar();
    ucProgressBar* ucProgressBar1;
    QPushButton* cmdCancel; // shown only where the work may be stopped
    QLabel* lblCaption; // long work only: what is being done, and how far ("12 of 3637 pages")

    void ShowAt(QWidget* mainWindow, bool mayCancel = false);
    // Long work: the caption over the bar, the window centred over `window` (the screen's centre
    // without one), Cancel shown. With `escOnly`, the keys go to the window and only Esc (or a
    // click on Cancel) stops the work: Enter and Space typed ahead of its end stop nothing.
    void ShowOver(QWidget* window, const QString& caption, bool escOnly = false);
    void SetCaption(const QString& caption);
    // Makes this window the program's window over long work (a long report's PDF export, print
    // or spreadsheet): shown over the active window with Cancel, the bar moving with the work.
    static void ShowOverLongWork();
    // Shows the value and lets the program paint; false once Cancel has been pressed.
    bool Advance(int value);
    bool Cancelled() const { return cancelled_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cancelled_ = false;
};
