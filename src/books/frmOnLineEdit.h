#pragma once

#include "books/LedgerGridSources.h"

#include <QWidget>
#include <optional>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The editing-entry selection window: an account and a period for the editing-entry ledger, an
// as-on date for the editing-entry trial balance, or, in the mode "Reconcillation", the account
// and period of the bank reconciliation, which reads them from here for as long as it is open.
class frmOnLineEdit : public QWidget {
    Q_OBJECT
public:
    frmOnLineEdit();

    QLabel* lblTitle;
    QGroupBox* FrameSelection;
    QRadioButton *optTrialBalance, *optLedger;
    QGroupBox* FrameParty;
    QLabel *lblCode, *lblName;
    QLineEdit *txtCode, *txtName;
    QPushButton* cmdSelectParty;
    QGroupBox* FrameDate;
    QLabel *lblFromDate, *lblToDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameOnline;
    QPushButton* cmdOnline;
    QGroupBox* FrameExit;
    QPushButton* cmdExit;
    QString ValidationMessage;

    bool IsReconciliation() const;
    // Opens the account lookup ("OnLineEdit"); the name is the old program's, it closes nothing.
    void UnloadForm();
    // The lookup's choice: the account of that code.
    void FindRecord(const QString& code);
    bool ValidateReport();
    // The button: checks, then opens the view of the chosen mode.
    void OnLine();
    void Exit();
    // The account and period the editing-entry ledger reads: nullopt without an account.
    std::optional<LedgerGridAccount> LedgerAccount() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool reconciliation_ = false;
    bool shown_ = false;
};
