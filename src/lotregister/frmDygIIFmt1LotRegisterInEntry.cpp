#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"

#include "common/NumberText.h"
#include "platform/Rounding.h"

namespace {

LotChallanEntryForm::Setup InSetup()
{
    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    LotChallanEntryForm::Setup s;
    s.Name = QStringLiteral("frmDygIIFmt1LotRegisterInEntry");
    s.Caption = QStringLiteral("Lot Register (In) Entry");
    s.Where = LotInChallan::In;
    s.PartyKind = QStringLiteral("DygIIFmt1LotInEntryPartyName");
    s.ItemKind = QStringLiteral("DygIIFmt1LotInEntryItemName");
    s.ReportWindow = QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport");
    s.Columns = {
        { QString(), 400, K::RowNo },
        { QStringLiteral("Code"), 0, K::Code },
        { QStringLiteral("Item Name"), 1700, K::Lookup, s.ItemKind },
        { QStringLiteral("Lot No."), 1050, K::Text },
        { QStringLiteral("Cut"), 1050, K::Numeric },
        { QStringLiteral("Pics"), 1050, K::Numeric, {}, 2, true },
        { QStringLiteral("DesignNo"), 1050, K::Text },
        { QStringLiteral("Rate"), 1050, K::Numeric },
        { QStringLiteral("Amount"), 1050, K::Numeric },
        { QStringLiteral("LotPaltiNo"), 0, K::Computed },
        { QStringLiteral("Remarks"), 1350, K::Text },
    };
    return s;
}

} // namespace

frmDygIIFmt1LotRegisterInEntry::frmDygIIFmt1LotRegisterInEntry()
    : LotChallanEntryForm(InSetup())
{
    Open();
}

std::unique_ptr<LotChallan> frmDygIIFmt1LotRegisterInEntry::Challan() const
{
    return std::make_unique<LotInChallan>(Document());
}

bool frmDygIIFmt1LotRegisterInEntry::ShowChallan(int64_t srNo)
{
    const auto challan = LotInChallan::Load(Db(), srNo);
    if (!challan)
        return false;
    Show(*challan);
    return true;
}

void frmDygIIFmt1LotRegisterInEntry::CarryOver(int from, int to)
{
    for (int c : { int(ColItemCode), int(ColItemName), int(ColDesignNo) })
        SetCell(to, c, Cell(from, c));
    SetCell(to, ColLotNo, LotInChallan::NextLotNo(Cell(from, ColLotNo)));
    SetCell(to, ColRate, LeadingNumber(Cell(from, ColRate)).ToFixed(2, Rounding::Mode::HalfAwayFromZero));
}

void frmDygIIFmt1LotRegisterInEntry::BeforeItem(int row)
{
    if (row != 1)
        return;
    // Line 1 takes the lot number after the latest challan's, unless its round has gone out
    // already: that lot number stays with the dispatch lines that name it.
    const QString held = Cell(row, ColLotNo);
    const int palti = LotRules::PaltiOf(Cell(row, ColLotPaltiNo));
    const bool dispatched
        = !held.trimmed().isEmpty() && palti != 0 && LotRules(Db()).IsDispatched(held, palti);
    if (!dispatched)
        SetCell(row, ColLotNo, LotInChallan::ProposedLotNo(Db()));
}

QStringList frmDygIIFmt1LotRegisterInEntry::FailedGuards(const Value& key)
{
    const QString guard = LotInChallan::DeleteGuard(Db(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}
