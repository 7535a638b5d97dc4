#pragma once

#include <QWidget>
#include <cstdint>

class DatePicker;
class FieldOrder;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Marks at once, as paid, the job invoices of one party (or of every party when the party box
// is empty) dated in a range, both ends included.
class frmDygIIFmt1MutiplePmtRecdEntry : public QWidget {
    Q_OBJECT
public:
    frmDygIIFmt1MutiplePmtRecdEntry();

    QLabel* lblTitle;
    QGroupBox* FrameParty;
    QComboBox* dbcParty;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QPushButton* cmdShowPmtRecd;
    QPushButton* cmdExit;

    // The chosen party's account code; 0 until a party is chosen.
    int64_t PartyCode = 0;
    QString ValidationMessage;

    // The party list: every account by name.
    void FillPartyCombo();
    // The party box is empty or names an account (taking the list's spelling and the account's
    // code); otherwise "Invalid Party..." and the focus back in the box.
    bool CheckParty();
    // The date order; the failed rules stay in ValidationMessage.
    bool ValidateReport();
    // "&Show Payments As Received": refused with "Read" access, the rules, two questions, the
    // marking. The window stays open for another range.
    void ShowPaymentsAsReceived();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checking_ = false;
};
