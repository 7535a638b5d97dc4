#pragma once

#include "lotregister/LotEntryReports.h"
#include "lotregister/LotReportWindow.h"

class DataCombo;
class QGroupBox;
class QRadioButton;

// The lot issue register (report file 181): one party or all, a period of challan dates and one
// of four orders. "&Editing Entry" lists the same choices in the on-line grid, from which a
// challan opens in the lot issue entry.
class frmLotIssueEntryReports : public LotReportWindow {
    Q_OBJECT
public:
    frmLotIssueEntryReports();

    QGroupBox* FrameParty;
    DataCombo* dbcParty;
    QGroupBox* FrameSort;
    QRadioButton *optPartyWise, *optDateWise, *optLotNoWise, *optItemWise;

    LotEntryReports::InSort Sort() const;
    QString Party() const;

    void Report() override;
    OnLineQuery Lines() const override;
};
