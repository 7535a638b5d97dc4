#pragma once

#include <QWidget>

class ucProgressBar;

// The thin progress window shown while the exit backup is made, across the bottom of the main
// window.
class frmProcessbar : public QWidget {
    Q_OBJECT
public:
    frmProcessbar();
    ucProgressBar* ucProgressBar1;
    void ShowAt(QWidget* mainWindow);
    void Advance(int value);
};
