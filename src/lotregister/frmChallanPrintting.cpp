/*
 * Prints the challans of a serial range through one report control, in a small or a large layout.
 * The caller puts the firm code into the shared program parameters first; Print checks the input,
 * lets RunReport read that code for the letterhead, and then sets it back to 0 so that it does not
 * carry over to a later print. RunReport fills the control completely before the preview starts.
 */
#include "lotregister/frmChallanPrintting.h"

#include "bills/Letterhead.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/ChallanPrint.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QCheckBox>

const QString frmChallanPrintting::Caption = QStringLiteral("Challan Printing");

frmChallanPrintting::frmChallanPrintting()
    : SerialPrintForm(QStringLiteral("frmChallanPrintting"), Caption)
{
}

bool frmChallanPrintting::PrintBig() const
{
    // The layout is chosen on the dispatch entry, the only window that prints challans.
    return Forms::IsLoaded<frmDygIIFmt1InvoiceEntry>()
        && Forms::Get<frmDygIIFmt1InvoiceEntry>().chkPrintBig->isChecked();
}

void frmChallanPrintting::Print()
{
    FormParameters& p = State().Params;
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Caption);
        // The code is cleared on a refused range too, or the next print would take this firm's
        // letterhead.
        p.PrintFirmCode = 0;
        return;
    }
    RunShown([this] { RunReport(); });
    p.PrintFirmCode = 0;
}

void frmChallanPrintting::RunReport()
{
    ProgramState& s = State();
    const bool big = PrintBig();
    ReportControl& c = CrystalReport1.Control;
    // Each press starts afresh: no subreport settings of the large layout stay for the small.
    c.Reset();
    const QString selection = Frame1->Selection(ChallanPrint::SerialField);
    const QStringList formulas = ChallanPrint::Formulas(
        Letterhead::For(s.CompanyConnection, s.Params.PrintFirmCode, s.Company, s.CompanyName), s.Company,
        s.CompanyName);
    for (int i = 0; i < formulas.size(); ++i)
        c.SetFormula(i, formulas[i]);
    c.Connect = s.ReportConnectString;
    c.SelectionFormula = selection;
    if (big) {
        CrystalReport1.SetReportFile(ChallanPrint::BigReport);
        // The large layout holds a subreport with settings of its own, so connection, formulas and
        // selection are given a second time; without the selection it would not be limited to the
        // serial range.
        ReportControl::SubreportSettings& sub = c.Subreport(0);
        sub.Connect = s.ReportConnectString;
        const QStringList again = ChallanPrint::Formulas(
            Letterhead::For(s.CompanyConnection, s.Params.PrintFirmCode, s.Company, s.CompanyName), s.Company,
            s.CompanyName);
        for (int i = 0; i < again.size(); ++i)
            sub.Formulas[i] = again[i];
        sub.SelectionFormula = selection;
    } else {
        CrystalReport1.SetReportFile(ChallanPrint::SmallReport);
    }
    FrameOf(this)->hide();
    s.Params.InvoiceFromSaleEntry.clear();
    CrystalReport1.Preview(Caption);
}
