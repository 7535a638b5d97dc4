/*
 * Prints a bill from another company's database, found by the firm name and billing folder that
 * the dispatch entry holds at that moment. Print checks the boxes, reads the entry and passes both
 * texts to RunReport through RunShown. RunReport looks the company up in the company list and
 * either points the report at its database and previews it, or tells the user and closes the
 * window.
 */
#include "lotregister/frmInvoiceOther.h"

#include "bills/InvoicePrint.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/OtherCompanyPrint.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QLineEdit>
#include <QPushButton>

const QString frmInvoiceOther::Caption = QStringLiteral("Invoice Printing");

frmInvoiceOther::frmInvoiceOther()
    : SerialPrintForm(QStringLiteral("frmInvoiceOther"), Caption, QStringLiteral("Invoice Serial No"))
{
    cmdReport->setText(QStringLiteral("&Retry"));
}

bool frmInvoiceOther::ValidateReport()
{
    CrystalReport1.BeginValidation();
    Frame1->Check(CrystalReport1, false);
    return CrystalReport1.Passed();
}

void frmInvoiceOther::Print()
{
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Caption);
        return;
    }
    // Read from the dispatch entry as the print runs; without it no company can be named.
    QString firmName, billingFolder;
    if (Forms::IsLoaded<frmDygIIFmt1InvoiceEntry>()) {
        const auto& entry = Forms::Get<frmDygIIFmt1InvoiceEntry>();
        firmName = entry.txtFirmName->text();
        billingFolder = entry.BillingFolder();
    }
    // The two texts are captured by reference, so the call has to run before Print returns.
    RunShown([&] { RunReport(firmName, billingFolder); });
}

void frmInvoiceOther::RunReport(const QString& firmName, const QString& billingFolder)
{
    ProgramState& s = State();
    const Database list
        = s.CompanyListConnection.IsOpen() ? s.CompanyListConnection : CompanyFiles::OpenCompanyList();
    const auto row = OtherCompanyPrint::Find(list, s.Company.CompanyFromDate, firmName, billingFolder);
    if (!row) {
        MsgBox(OtherCompanyPrint::NotMatch, MsgButtons::Ok, MsgIcon::Information);
        Forms::Unload(this);
        return;
    }
    ReportControl& c = CrystalReport1.Control;
    const QStringList formulas = OtherCompanyPrint::Formulas(*row, firmName, s.Company);
    for (int i = 0; i < formulas.size(); ++i) {
        // A formula's place in the list is its slot number, so the order of the list matters.
        c.SetFormula(i, formulas[i]);
        if (i == 0) {
            // Both sort fields are emptied once, straight after formula 0, and not at all if the
            // list is empty.
            c.SetSortField(0, QString());
            c.SetSortField(1, QString());
        }
    }
    // Built from the row that was found, so the report reads that company's data and not the open
    // one's.
    c.Connect = OtherCompanyPrint::ConnectString(*row, s.DatabasePassword);
    c.SelectionFormula = OtherCompanyPrint::Selection(txtTo->text());
    CrystalReport1.SetReportFile(InvoicePrint::ReportFile);
    FrameOf(this)->hide();
    CrystalReport1.Preview(Caption);
}
