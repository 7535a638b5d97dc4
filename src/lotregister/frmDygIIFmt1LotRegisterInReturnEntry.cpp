#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"

namespace {

LotChallanEntryForm::Setup InReturnSetup()
{
    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    LotChallanEntryForm::Setup s;
    s.Name = QStringLiteral("frmDygIIFmt1LotRegisterInReturnEntry");
    s.Caption = QStringLiteral("Lot Register (In) Return Entry");
    s.Where = LotInReturnChallan::InReturn;
    s.PartyKind = QStringLiteral("DygIIFmt1LotInReturnEntryPartyName");
    s.ItemKind = QStringLiteral("DygIIFmt1LotInReturnEntryItemName");
    // Enter on the item list's empty filter closes it without a choice.
    s.SkipItem = false;
    s.FocusColour = false;
    // Takas and width are kept as typed, metres "#0.00" with 0 accepted.
    s.Columns = {
        { QString(), 400, K::RowNo },
        { QStringLiteral("Code"), 0, K::Code },
        { QStringLiteral("Item Name"), 1200, K::Lookup, s.ItemKind },
        { QStringLiteral("Lot No."), 1150, K::Text },
        { QStringLiteral("Takas"), 800, K::Numeric, {}, -1 },
        { QStringLiteral("Mtrs"), 1150, K::Numeric },
        { QStringLiteral("Width"), 800, K::Numeric, {}, -1 },
        { .Title = QStringLiteral("Rate"),
            .WidthTwips = 1150,
            .Type = K::Numeric,
            .MaxDecimals = RatePlaces },
        // An amount typed over quantity x rate is kept as typed, up to the places an amount is
        // stored with.
        { .Title = QStringLiteral("Amount"),
            .WidthTwips = 1150,
            .Type = K::Numeric,
            .Decimals = -1,
            .MaxDecimals = AmountPlaces },
        { QStringLiteral("LotPaltiNo"), 0, K::Computed },
        { QStringLiteral("Remarks"), 1150, K::Text },
    };
    return s;
}

} // namespace

frmDygIIFmt1LotRegisterInReturnEntry::frmDygIIFmt1LotRegisterInReturnEntry()
    : LotChallanEntryForm(InReturnSetup())
{
    Open();
}

std::unique_ptr<LotChallan> frmDygIIFmt1LotRegisterInReturnEntry::Challan() const
{
    return std::make_unique<LotInReturnChallan>(Document());
}

bool frmDygIIFmt1LotRegisterInReturnEntry::ShowChallan(int64_t srNo)
{
    return ShowStored<LotInReturnChallan>(srNo);
}

void frmDygIIFmt1LotRegisterInReturnEntry::CarryOver(int from, int to)
{
    // Item, width and rate as they stand; the lot number starts empty.
    for (int c : { int(ColItemCode), int(ColItemName), int(ColWidth), int(ColRate) })
        SetCell(to, c, Cell(from, c));
}
