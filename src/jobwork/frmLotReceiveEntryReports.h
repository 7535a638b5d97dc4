#pragma once

#include "lotregister/LotEntryReports.h"
#include "lotregister/LotReportWindow.h"

class DataCombo;
class QGroupBox;
class QLabel;
class QRadioButton;

// The lot receipt register (report file 182): one firm or all, one party or all, pending,
// cleared or both payments, a period of invoice dates and one of five orders. "&Editing Entry"
// lists the party's receipts of the period in the on-line grid, from which a receipt opens in
// the lot receive entry.
class frmLotReceiveEntryReports : public LotReportWindow {
    Q_OBJECT
public:
    frmLotReceiveEntryReports();

    QGroupBox *FrameParty, *FrameFirm;
    QLabel *lblParty, *lblFirm;
    DataCombo *dbcParty, *dbcFirm;
    QGroupBox* FrameSort;
    QRadioButton *optPartyWise, *optDateWise, *optInvoiceWise, *optLotNoWise, *optItemWise;
    QGroupBox* FramePayments;
    QRadioButton *optPending, *optCleared, *optOutStandingBoth;

    LotEntryReports::OutSort Sort() const;
    LotEntryReports::Payment PaymentState() const;
    QString Party() const;
    QString Firm() const;

    void Report() override;
    OnLineQuery Lines() const override;
};
