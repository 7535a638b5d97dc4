#pragma once

#include "books/BankBookReports.h"
#include "books/LedgerReportWindow.h"

class QGroupBox;
class QRadioButton;
class ucSelectBySrNo;

// The bank book of ticked bank accounts: as a ledger (report files 80 to 82), as a two-sided
// book (132) or as the list of the slip book's, cheque book's or both books' vouchers (170 to
// 172). Reports builds the bank ledger under the ledger table's in-use flag for every format.
class FrmBankReports : public LedgerReportWindow {
    Q_OBJECT
public:
    FrmBankReports();

    QGroupBox* FrameFormat;
    QRadioButton *OptFormat1, *OptFormat2;
    QGroupBox* FrameTFormat;
    QRadioButton *optTFormatYes, *optTFormatNo;
    QGroupBox* FrameBookType;
    QRadioButton *optChqBook, *optSlipBook, *optBoth;
    ucSelectBySrNo* FrameSrNo;
    // The ticked names as the two-sided book's names text (GetSelectiveData).
    QString PartyNames;

    // Refills the account list for the filter; the ticks are forgotten.
    void FillList() override;
    ChosenNames GetSelectiveData();
    bool ValidateReport();
    BankBookReports::Book BookType() const;
    // The bank ledger as the window's choices build it (Filltbl_TempLedger), and the two-sided
    // book from it.
    LedgerBuild::Options BuildOptions() override;
    void Filltbl_TempTFormatLedger();
    void Report() override;

private:
    void BuildLayout();
    void ChooseFormat(bool format1);
    void Check(ReportRunner& r);
};
