#pragma once

#include "books/LedgerReportWindow.h"

namespace DataEntryReports {
struct Kind;
}
class DataCombo;
class QRadioButton;

// The ledger of ticked accounts, a group or every account, the cash book, and the journal
// vouchers of a period, by the report kind set when the window opens ("LedgerReport",
// "CashEntry", "JournalReport"). Reports builds the ledger table under its in-use flag and
// previews report file 80, 81 or 82 (the journal: 76 to 79).
class frmDataEntryReports : public LedgerReportWindow {
    Q_OBJECT
public:
    frmDataEntryReports();

    QGroupBox* FrameGroup;
    DataCombo* dbcCombo1;

    void FillGroupList();
    // Refills the account list for the group and the filter; the ticks are forgotten.
    void FillList() override;
    ChosenNames GetSelectiveData();
    bool ValidateReport();
    // The ledger table's build as the window's choices ask it (Filltbl_TempLedger).
    LedgerBuild::Options BuildOptions() override;
    void Report() override;

private:
    void BuildLayout();
    void ApplyKind();
    static void Choose(QRadioButton* yes, QRadioButton* no, bool on);

    const DataEntryReports::Kind* kind_ = nullptr;
    QWidget* listPane_ = nullptr; // the list and its Report On, beside the choices
};
