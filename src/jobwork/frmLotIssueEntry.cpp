/*
 * Fits the shared lot challan window to the lot issue tables. The setup built first gives the base
 * its titles, lookup kinds, columns and challan numbering; the constructor then adds the print
 * button and opens the window. The overrides answer for this kind of challan: fields and grid are
 * read into one, a stored one is shown by its serial number, and a change of lot or a deletion is
 * put to the challan's guards, where an empty text means no objection.
 */
#include "jobwork/frmLotIssueEntry.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "jobwork/frmInvoiceLotIssue.h"
#include "platform/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

LotChallanEntryForm::Setup IssueSetup()
{
    LotChallanEntryForm::Setup s;
    s.Name = QStringLiteral("frmLotIssueEntry");
    s.Caption = QStringLiteral("Lot Issue Entry");
    s.Title = LotIssueChallan::Title;
    s.Where = LotIssueChallan::Issue;
    s.PartyKind = QStringLiteral("LotIssueEntryPartyName");
    s.ItemKind = QStringLiteral("LotIssueItemName");
    s.LotKind = QStringLiteral("LotIssueJbwkLotNo");
    s.ReportWindow = QStringLiteral("frmLotIssueEntryReports");
    s.ProposeChallanNo = &LotIssueChallan::ProposedChallanNo;
    // PiecesColumns takes the item kind, so ItemKind has to be set before this line; the two
    // settings below then alter single columns of the finished list.
    s.Columns = LotChallanEntryForm::PiecesColumns(s.ItemKind);
    s.Columns[LotChallanEntryForm::ColDesignNo].Align = Qt::AlignRight;
    // The design number is typed afresh after the pieces.
    s.Columns[LotChallanEntryForm::ColPics].EmptiesNextBox = true;
    return s;
}

} // namespace

frmLotIssueEntry::frmLotIssueEntry()
    : LotChallanEntryForm(IssueSetup())
{
    cmdInvoice = EnterButton(this, QStringLiteral("Pr&int"), "cmdInvoice");
    AddActionButton(cmdInvoice);
    Connect(cmdInvoice, &QPushButton::clicked, this, [this] {
        // The challan shown, as it is stored, or nothing.
        GuardUi(LotIssueChallan::Title, [this] {
            // The serial number is read inside the inner callback, so it is the box's text when
            // the action runs.
            protocol_->ActOnStored([this] { frmInvoiceLotIssue::PrintIssue(txtSrNo->text().trimmed()); });
        });
    });
    Open();
}

LotIssueChallan frmLotIssueEntry::Document() const
{
    LotIssueChallan c = FromGrid<LotIssueChallan>();
    c.CurrentRow = MSHFlexGrid1->Row();
    return c;
}

std::unique_ptr<LotChallan> frmLotIssueEntry::Challan() const
{
    return std::make_unique<LotIssueChallan>(Document());
}

bool frmLotIssueEntry::ShowChallan(int64_t srNo)
{
    return ShowStored<LotIssueChallan>(srNo);
}

QString frmLotIssueEntry::LotChangeRefusal(const QString& lotNo, int palti)
{
    // Only a stored line can have been received.
    return txtSrNo->text().trimmed().isEmpty() ? QString()
                                               : LotIssueChallan::ChangeGuard(CompanyDb(), lotNo, palti);
}

// An empty guard text becomes an empty list, not a list holding one blank message that would count
// as a failed guard.
QStringList frmLotIssueEntry::FailedGuards(const Value& key)
{
    const QString guard = LotIssueChallan::DeleteGuard(CompanyDb(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}
