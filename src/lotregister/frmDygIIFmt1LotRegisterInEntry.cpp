#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"

namespace {

LotChallanEntryForm::Setup InSetup()
{
    LotChallanEntryForm::Setup s;
    s.Name = QStringLiteral("frmDygIIFmt1LotRegisterInEntry");
    s.Caption = QStringLiteral("Lot Register (In) Entry");
    s.Where = LotInChallan::In;
    s.PartyKind = QStringLiteral("DygIIFmt1LotInEntryPartyName");
    s.ItemKind = QStringLiteral("DygIIFmt1LotInEntryItemName");
    s.ReportWindow = QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport");
    s.Columns = LotChallanEntryForm::PiecesColumns(s.ItemKind);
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
    return ShowStored<LotInChallan>(srNo);
}

void frmDygIIFmt1LotRegisterInEntry::CarryOver(int from, int to)
{
    CarryOverPieces(from, to);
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
        = !held.trimmed().isEmpty() && palti != 0 && LotRules(CompanyDb()).IsDispatched(held, palti);
    if (!dispatched)
        SetCell(row, ColLotNo, LotInChallan::ProposedLotNo(CompanyDb()));
}

QStringList frmDygIIFmt1LotRegisterInEntry::FailedGuards(const Value& key)
{
    const QString guard = LotInChallan::DeleteGuard(CompanyDb(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}
