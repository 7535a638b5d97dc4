#pragma once

#include "lotregister/LotEntryReports.h"
#include "lotregister/LotReportWindow.h"

#include <QWidget>

class DataCombo;
class QGroupBox;
class QLabel;
class QRadioButton;

// The dispatch lines of the lot register out as they were typed (report file 124, or 206 with
// the bill details): one firm or all, one party or all, pending, cleared or both payments, a
// period of dispatch dates and one of five orders. "&Editing Entry" lists the party's
// dispatches of the period in the on-line grid, from which one opens in the dispatch entry.
class frmDygIIFmt1InvoiceEntryReport : public LotReportWindow {
    Q_OBJECT
public:
    frmDygIIFmt1InvoiceEntryReport();

    QGroupBox* FrameBillDetail;
    QRadioButton *OptYes, *OptNo;
    QGroupBox* FrameFirm;
    QLabel* lblFirm;
    DataCombo* dbcFirm;
    QGroupBox* FramePayments;
    QRadioButton *optPending, *optCleared, *optOutStandingBoth;
    QGroupBox* FrameParty;
    QLabel* lblParty;
    DataCombo* dbcParty;
    QGroupBox* FrameSort;
    QRadioButton *optInvoiceWise, *optDateWise, *optPartyWise, *optLotNoWise, *optItemWise;

    LotEntryReports::OutSort Sort() const;
    LotEntryReports::Payment PaymentState() const;
    QString Party() const;
    QString Firm() const;

    void Report() override;
    OnLineQuery Lines() const override;
};
