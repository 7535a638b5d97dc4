#pragma once

#include "jobwork/LotIssueChallan.h"
#include "lotregister/LotChallanEntryForm.h"

class QPushButton;

// Challans of lots issued to another processor: the lot register in entry's window over the
// issue tables, its lots picked from the register's pending rounds and numbered by palti, the
// lot of a received round held, and each challan printed from here.
class frmLotIssueEntry : public LotChallanEntryForm {
    Q_OBJECT
public:
    frmLotIssueEntry();

    QPushButton* cmdInvoice;

    // The fields and grid as a challan; the grid's current line is the one its lot is looked
    // for from.
    LotIssueChallan Document() const;
    std::unique_ptr<LotChallan> Challan() const override;

    // MasterFormHost
    QStringList FailedGuards(const Value& key) override;

protected:
    bool ShowChallan(int64_t srNo) override;
    void CarryOver(int from, int to) override { CarryOverPieces(from, to); }
    QString LotChangeRefusal(const QString& lotNo, int palti) override;
    QString RowDeleteRefusal(int) override { return {}; }
};
