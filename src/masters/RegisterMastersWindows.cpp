/*
 * Ties the names of the master windows to functions that fetch them, so that a window can be
 * opened by a name held as text. Each function answers the address of the window Forms::Get gives
 * for its class. A name has to be registered before Forms::HasFactory and Forms::GetByName are
 * asked for it.
 */
#include "masters/RegisterMastersWindows.h"

#include "masters/frmAccountMaster.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmDygIIFmt1ItemStyleMaster.h"
#include "masters/frmFirmMaster.h"
#include "masters/frmGroupMaster.h"
#include "masters/frmGroupSequenceMaster.h"
#include "masters/frmInvoiceDocumentTypeMaster.h"
#include "masters/frmInvoiceSupplierTypeMaster.h"
#include "masters/frmItemGroupMaster.h"
#include "masters/frmItemMaster.h"
#include "masters/frmMainGroupMaster.h"
#include "masters/frmNarrationMaster.h"
#include "masters/frmSalePurchaseTaxMaster.h"
#include "masters/frmStyleMaster.h"
#include "platform/Forms.h"

void RegisterMastersWindows()
{
    // The text and the class are joined only here, and the compiler does not compare them: after
    // renaming a window, change both. frmAccountMaster also sets this same text as its object
    // name, and ShowMasterReports shows why that matters: it finds loaded windows by comparing
    // object names with the registered name.
    Forms::RegisterFactory(
        QStringLiteral("frmAccountMaster"), [] { return &Forms::Get<frmAccountMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmItemMaster"), [] { return &Forms::Get<frmItemMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemGroupMaster"), [] { return &Forms::Get<frmItemGroupMaster>(); });
    // frmMasterReports is not among the names in this function; until it has a factory,
    // ShowMasterReports returns without opening anything.
    Forms::RegisterFactory(QStringLiteral("frmFirmMaster"), [] { return &Forms::Get<frmFirmMaster>(); });
    // Groups, main groups and their report order.
    Forms::RegisterFactory(QStringLiteral("frmGroupMaster"), [] { return &Forms::Get<frmGroupMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmMainGroupMaster"), [] { return &Forms::Get<frmMainGroupMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmGroupSequenceMaster"), [] { return &Forms::Get<frmGroupSequenceMaster>(); });
    // The code-and-name masters, reached through the lookup dialog's New.
    Forms::RegisterFactory(
        QStringLiteral("frmSalePurchaseTaxMaster"), [] { return &Forms::Get<frmSalePurchaseTaxMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmNarrationMaster"), [] { return &Forms::Get<frmNarrationMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmInvoiceDocumentTypeMaster"),
        [] { return &Forms::Get<frmInvoiceDocumentTypeMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmInvoiceSupplierTypeMaster"),
        [] { return &Forms::Get<frmInvoiceSupplierTypeMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmDeptMaster"), [] { return &Forms::Get<frmDeptMaster>(); });
    // The job types of the lot register and their rates by item.
    Forms::RegisterFactory(QStringLiteral("frmStyleMaster"), [] { return &Forms::Get<frmStyleMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1ItemStyleMaster"),
        [] { return &Forms::Get<frmDygIIFmt1ItemStyleMaster>(); });
}
