/*
 * Links the name of each bill window, as text, to a factory that hands out that window. The
 * factories only wrap Forms::Get, so nothing here builds a window by itself; that is left to the
 * moment a factory is run.
 */
#include "bills/RegisterBillsWindows.h"

#include "bills/frmChallanEntry.h"
#include "bills/frmChallanReports.h"
#include "bills/frmInvocieMulti.h"
#include "bills/frmInvoice.h"
#include "bills/frmInvoiceDosBased.h"
#include "bills/frmMultiBillPrinting.h"
#include "bills/frmPurchaseEntry.h"
#include "bills/frmSaleEntry.h"
#include "platform/Forms.h"

// Each text repeats its class name letter for letter, frmInvocieMulti included. The compiler
// checks the class but not the text, so renaming a window means changing both.
void RegisterBillsWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmSaleEntry"), [] { return &Forms::Get<frmSaleEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmPurchaseEntry"), [] { return &Forms::Get<frmPurchaseEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmInvoice"), [] { return &Forms::Get<frmInvoice>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmInvoiceDosBased"), [] { return &Forms::Get<frmInvoiceDosBased>(); });
    Forms::RegisterFactory(QStringLiteral("frmInvocieMulti"), [] { return &Forms::Get<frmInvocieMulti>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmMultiBillPrinting"), [] { return &Forms::Get<frmMultiBillPrinting>(); });
    Forms::RegisterFactory(QStringLiteral("frmChallanEntry"), [] { return &Forms::Get<frmChallanEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmChallanReports"), [] { return &Forms::Get<frmChallanReports>(); });
}
