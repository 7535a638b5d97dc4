/*
 * Prints stored send challans for a range of serials. Print checks the range first and then hands
 * over to RunReport, which gives the main report and its first subreport the same connection,
 * selection and formulas before the preview opens.
 */
#include "jobwork/frmJobworkSendChallanPrint.h"

#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkSendChallan.h"

const QString frmJobworkSendChallanPrint::Caption = QStringLiteral("Challan Print");
const QString frmJobworkSendChallanPrint::Title = QStringLiteral("Challan Printing");

frmJobworkSendChallanPrint::frmJobworkSendChallanPrint()
    : SerialPrintForm(
        QStringLiteral("frmJobworkSendChallanPrint"), Caption, QStringLiteral("Challan Serial No"))
{
}

void frmJobworkSendChallanPrint::Print()
{
    // A refused range shows its messages under Title and leaves the report settings untouched.
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Title);
        return;
    }
    RunShown([this] { RunReport(); });
}

void frmJobworkSendChallanPrint::RunReport()
{
    ProgramState& s = State();
    ReportControl& c = CrystalReport1.Control;
    // Each press starts afresh.
    c.Reset();
    const QStringList formulas = JobworkSendChallan::PrintFormulas(s.Company, s.CompanyName);
    // The challans of the two boxes, which hold the entry's serial whenever "&Challan" opened
    // the print: the letterhead of each and its lines in the subreport.
    const QString selection = Frame1->Selection(JobworkSendChallan::PrintSerialField);
    c.Connect = s.ReportConnectString;
    c.SelectionFormula = selection;
    // The subreport has settings of its own, so whatever the main report gets is set here again,
    // each formula under the same index.
    ReportControl::SubreportSettings& sub = c.Subreport(0);
    sub.Connect = s.ReportConnectString;
    sub.SelectionFormula = selection;
    for (int i = 0; i < formulas.size(); ++i) {
        c.SetFormula(i, formulas[i]);
        sub.Formulas[i] = formulas[i];
    }
    CrystalReport1.SetReportFile(JobworkSendChallan::PrintReport);
    FrameOf(this)->hide();
    CrystalReport1.Preview(Caption);
}
