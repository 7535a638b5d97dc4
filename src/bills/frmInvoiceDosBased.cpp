/*
 * Writes the sale bills of a serial range as plain text, handing the checked range and the current
 * company to PlainTextInvoice.
 */
#include "bills/frmInvoiceDosBased.h"

#include "bills/PlainTextInvoice.h"
#include "bills/frmInvoice.h"
#include "common/SerialRange.h"
#include "db/ProgramState.h"
#include "platform/WaitCursor.h"

#include <QLineEdit>

const QString frmInvoiceDosBased::Caption = QStringLiteral("Invoice Printing (Dos-Based)");

frmInvoiceDosBased::frmInvoiceDosBased()
    : SerialPrintForm(QStringLiteral("frmInvoiceDosBased"), Caption, QStringLiteral("Invoice Serial No."))
{
}

void frmInvoiceDosBased::Print()
{
    // The hourglass while the printout is written.
    const WaitCursor wait;
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(frmInvoice::Caption);
        return;
    }
    const ProgramState& s = State();
    PlainTextInvoice::GetDosPrint(s.CompanyConnection, s.Company, s.CompanyName,
        SerialRange::Number(txtFrom->text()).toDouble(), SerialRange::Number(txtTo->text()).toDouble());
}
