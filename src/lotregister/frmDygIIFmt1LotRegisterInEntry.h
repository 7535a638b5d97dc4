#pragma once

#include "lotregister/LotChallanEntryForm.h"
#include "lotregister/LotInChallan.h"

// The lot register in: challans of grey lots that parties send in, one line per lot round,
// with the cut, pieces and design number of each.
class frmDygIIFmt1LotRegisterInEntry : public LotChallanEntryForm {
    Q_OBJECT
public:
    frmDygIIFmt1LotRegisterInEntry();

    // The fields and grid as a challan.
    LotInChallan Document() const { return FromGrid<LotInChallan>(); }
    std::unique_ptr<LotChallan> Challan() const override;

    // MasterFormHost
    QStringList FailedGuards(const Value& key) override;

protected:
    bool ShowChallan(int64_t srNo) override;
    void CarryOver(int from, int to) override;
    void BeforeItem(int row) override;
};
