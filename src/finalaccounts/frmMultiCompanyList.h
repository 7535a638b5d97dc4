#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

// Which other companies of the company list the open company's multi-company trial balance
// gathers: the companies whose folders exist, ticked when listed; Save replaces the list.
class frmMultiCompanyList : public QWidget {
    Q_OBJECT
public:
    frmMultiCompanyList();

    QListWidget* lstCompanies;
    QPushButton *cmdSave, *cmdExit;

    void FillList();
    // The ticked folders as the open company's list; refused under "Read" access.
    bool SaveRecord();
};
