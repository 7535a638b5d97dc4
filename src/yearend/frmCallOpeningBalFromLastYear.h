#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Call Opening Balances": in the new year's company, last year's company of the same name is
// chosen and its masters, balances, stock and outstanding bills called in (CallOpeningBalances).
class frmCallOpeningBalFromLastYear : public QWidget {
    Q_OBJECT
public:
    frmCallOpeningBalFromLastYear();

    QLineEdit* txtCurrentCompanyName;
    QLineEdit* txtCurrentFolderName;
    QLineEdit* txtCurrentFromDate;
    QLineEdit* txtCurrentToDate;
    QLineEdit* txtPreviousCompanyName;
    QLineEdit* txtPreviousFolderName;
    QLineEdit* txtPreviousFromDate;
    QLineEdit* txtPreviousToDate;
    QPushButton* cmdGetPreviousCompanyDetails;
    QCheckBox* chkAccOpBal;
    QCheckBox* chkItemOpBal;
    QCheckBox* chkOutstaingSalBills;
    QCheckBox* chkOutstaingPurBills;
    QCheckBox* chkOutstaingGenPurBills;
    QPushButton* cmdStart;
    QPushButton* cmdExit;

    // Run on every change of the previous folder box: a company that is not this one's last
    // year is told and emptied.
    bool CheckSelectedCompany();
    bool ValidateRecord();
    // Start: the checks, the backup, the question and the run.
    void StartCall();

private:
    void ClearPrevious();

    QString selectionMessage_;
    QString validationMessage_;
    bool clearing_ = false;
};
