/*
 * Prints the lot issue challans of a range of serials through a Crystal report. Print checks the
 * range and starts RunReport, which sets the letterhead formulas and the selection, hides the
 * window and opens the preview. The firm code and the sale bill mark come from the shared program
 * parameters and are cleared once used, so that each serves a single run.
 */
#include "jobwork/frmInvoiceLotIssue.h"

#include "bills/Letterhead.h"
#include "bills/frmInvoice.h"
#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "jobwork/LotIssuePrint.h"
#include "platform/Forms.h"

#include <QCheckBox>

const QString frmInvoiceLotIssue::Caption = QStringLiteral("Lot Issue Invoice Printing");

frmInvoiceLotIssue::frmInvoiceLotIssue()
    : SerialPrintForm(QStringLiteral("frmInvoiceLotIssue"), Caption)
{
}

void frmInvoiceLotIssue::Print()
{
    // The messages are titled as the sale bill print's, whose rules these are.
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(frmInvoice::Caption);
        return;
    }
    // A run that fails may stop before RunReport has cleared the firm code; clearing it here keeps
    // it out of the next print.
    if (!RunShown([this] { RunReport(); }))
        State().Params.PrintFirmCode = 0;
}

void frmInvoiceLotIssue::RunReport()
{
    ProgramState& s = State();
    FormParameters& p = s.Params;
    std::optional<LotIssuePrint::PartyOptions> options;
    if (p.InvoiceFromSaleEntry == QStringLiteral("YES")) {
        // Read without loading the sale bill entry: its load would tick both.
        options.emplace();
        // When the sale bill entry is not loaded, the options are still passed on, with their
        // initial values.
        if (Forms::IsLoaded<frmSaleEntry>()) {
            const frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
            options->PrintName = sale.chkPrnName->isChecked();
            options->PrintAdd = sale.chkPrnAdd->isChecked();
        }
    }
    const Letterhead head = Letterhead::For(s.CompanyConnection, p.PrintFirmCode, s.Company, s.CompanyName);
    ReportControl& c = CrystalReport1.Control;
    for (const auto& [slot, text] : LotIssuePrint::Formulas(head, s.Company, s.CompanyName, options))
        c.SetFormula(slot, text);
    // Must come after the letterhead has been worked out, which reads this code.
    p.PrintFirmCode = 0;

    c.Connect = s.ReportConnectString;
    c.SelectionFormula = Frame1->Selection(LotIssuePrint::SerialField);
    CrystalReport1.SetReportFile(LotIssuePrint::ReportFile);
    FrameOf(this)->hide();
    p.InvoiceFromSaleEntry.clear();
    CrystalReport1.Preview(Caption);
}
