#pragma once

#include "lotregister/LotChallanEntryForm.h"
#include "lotregister/LotInReturnChallan.h"

// The lot register in-return: challans of grey lots that go back to a party unprocessed, one
// line per lot in takas, metres and width. The in entry's window on the return tables, without
// a lot number proposal, delete guard, reports or focus colour.
class frmDygIIFmt1LotRegisterInReturnEntry : public LotChallanEntryForm {
    Q_OBJECT
public:
    frmDygIIFmt1LotRegisterInReturnEntry();

    // The grid's columns.
    enum Column {
        ColRowNo = 0,
        ColItemCode,
        ColItemName,
        ColLotNo,
        ColTakas,
        ColMtrs,
        ColWidth,
        ColRate,
        ColAmount,
        ColLotPaltiNo,
        ColRemarks,
    };

    // The fields and grid as a challan.
    LotInReturnChallan Document() const { return FromGrid<LotInReturnChallan>(); }
    std::unique_ptr<LotChallan> Challan() const override;

protected:
    bool ShowChallan(int64_t srNo) override;
    void CarryOver(int from, int to) override;
};
