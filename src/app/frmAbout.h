#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;

// About: the program's name and version, and its terms of use.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    frmAbout();
    QPushButton* cmdTerms;
    QPushButton* cmdClose;
    QPushButton* cmdExit;
    QGroupBox* fraTerms;
};
