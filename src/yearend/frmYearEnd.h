#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Year End Processing": the next financial year's company under a new folder name, made whole
// or not at all (YearEnd), after a backup is offered and the user confirms.
class frmYearEnd : public QWidget {
    Q_OBJECT
public:
    frmYearEnd();

    QLabel* lblCurrentCompanyFolderName;
    QLineEdit* txtNewCompanyFolderName;
    QPushButton* cmdYearEnd;
    QPushButton* cmdExit;
    QProgressBar* pb1;

    bool ValidateRecord();
    // "Start &Year End Processing": the checks, the backup, the question and the run; the window
    // closes after a run that made the company.
    void StartYearEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validationMessage_;
};
