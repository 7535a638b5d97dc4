/*
 * Prints the sale bills of a serial range. Print checks the range and then runs RunReport through
 * RunShown. RunReport takes the letterhead firm and the after-save request from the shared
 * State().Params, sets up the report control and either prints directly or previews. A run that
 * gets past the check uses those parameters up, so a caller sets them anew before the next print.
 */
#include "bills/frmInvoice.h"

#include "bills/InvoicePrint.h"
#include "bills/Letterhead.h"
#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QCheckBox>

const QString frmInvoice::Caption = QStringLiteral("Invoice Printing");

frmInvoice::frmInvoice()
    : SerialPrintForm(QStringLiteral("frmInvoice"), Caption)
{
}

void frmInvoice::Print()
{
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Caption);
        return;
    }
    // RunReport zeroes the firm code itself once it has read it; a run that fails may stop before
    // that, so it is zeroed here too.
    FormParameters& p = State().Params;
    if (!RunShown([this] { RunReport(); }))
        p.PrintFirmCode = 0;
    // A failed print is not printed after the next save either.
    p.BillCopies.clear();
    p.PrintAfterSave.clear();
}

void frmInvoice::RunReport()
{
    ProgramState& s = State();
    FormParameters& p = s.Params;
    // The entry's party options; a sale bill entry not open would show both ticked.
    bool printName = true;
    bool printAdd = true;
    if (Forms::IsLoaded<frmSaleEntry>()) {
        const frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
        printName = sale.chkPrnName->isChecked();
        printAdd = sale.chkPrnAdd->isChecked();
    }
    const Letterhead head = Letterhead::For(s.CompanyConnection, p.PrintFirmCode, s.Company, s.CompanyName);
    ReportControl& c = CrystalReport1.Control;
    const QStringList formulas = InvoicePrint::Formulas(head, s.Company, s.CompanyName, printName, printAdd);
    for (int i = 0; i < formulas.size(); ++i)
        c.SetFormula(i, formulas[i]);
    // Zeroed only after the letterhead was made from it, so that the next print does not inherit
    // this firm.
    p.PrintFirmCode = 0;

    c.Connect = s.ReportConnectString;
    c.SelectionFormula = Frame1->Selection(InvoicePrint::SerialField);
    CrystalReport1.SetReportFile(InvoicePrint::ReportFile);
    FrameOf(this)->hide();
    if (p.PrintAfterSave == QStringLiteral("Yes")) {
        const int copies = InvoicePrint::Copies(p.BillCopies);
        // An empty refusal accepts the number of copies; with any other text the message is shown
        // and nothing is printed.
        const QString refusal = InvoicePrint::CopiesRefusal(copies);
        if (refusal.isEmpty())
            CrystalReport1.PrintDirect(Caption, copies);
        else
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, Caption);
    } else {
        CrystalReport1.Preview(Caption);
    }
}
