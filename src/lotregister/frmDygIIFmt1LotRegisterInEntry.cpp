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
    // Line 1's lot number is proposed, from no fact of the line: a stored line keeps its own.
    Lines().Proposes(ColLotNo, {});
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
    // Line 1 of a new challan is proposed the lot number after the latest challan's. A stored
    // line keeps its own (its round, and the dispatch lines that name it, go with it), and so does
    // one typed.
    Lines().Propose(row, ColLotNo, 0, LotInChallan::ProposedLotNo(CompanyDb()));
}

QStringList frmDygIIFmt1LotRegisterInEntry::FailedGuards(const Value& key)
{
    const QString guard = LotInChallan::DeleteGuard(CompanyDb(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}
