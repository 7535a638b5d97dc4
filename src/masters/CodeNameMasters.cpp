/*
 * Supplies the fixed values that turn one code-and-name window into seven different masters. Each
 * function fills a CodeNameMasterDef inside a lambda that initialises a function-local static, so
 * the definition is built on the first call and later calls return the same object. Callers may
 * therefore hold the reference for the life of the program, as CodeNameMasterForm does with its
 * def_ member. A field that a function does not set keeps the default written in the struct, so a
 * missing line below is a choice of that default. The table, filter and delete guards travel in
 * the nested Table part, and the rest is wording and switches for the window.
 */
#include "masters/CodeNameMasters.h"

#include "db/References.h"

namespace CodeNameMasters {

// KeyList is left false, so this master works on held rows instead of opening empty. It is the
// only definition here that filters its table.
const CodeNameMasterDef& TaxTypes()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmSalePurchaseTaxMaster");
        d.Caption = QStringLiteral("Sale / Purchase Tax Master");
        d.Table.Table = QStringLiteral("tbl_SalePurchaseTaxMaster");
        // Code 0 is the "no tax type" that bills carry; it is neither shown nor counted.
        d.Table.Filter = QStringLiteral("Code > 0");
        // Bills name their tax type too: a deleted one would drop out of the tax summaries.
        d.Table.Guards = References::DeleteGuards(References::Master::TaxType);
        // Replaces the plain "Code :" label; the other masters here keep that default.
        d.CodeLabel = QStringLiteral("Tax / Form Code :");
        d.NameLabel = QStringLiteral("Tax / Form Name :");
        d.NameRequired = QStringLiteral("Tax / Form Name Not Entered...");
        d.Title = QStringLiteral("Sale / Purchase Tax Master");
        // Differs from Title only in having no spaces around the slash. Left empty, it would fall
        // back to Title.
        d.ValidationTitle = QStringLiteral("Sale/Purchase Tax Master");
        // Has to come after Title is set, since it copies the value at this moment. Left empty,
        // the end-of-list boxes would carry the program's title instead.
        d.EndTitle = d.Title;
        // Turned off for this master alone; the other six keep the default of true.
        d.NothingToDeleteOnNo = false;
        d.SearchKind = QStringLiteral("SalPurTaxMst");
        d.ReportKind = QStringLiteral("SalePurTaxMaster");
        // The ampersand makes P the shortcut letter, the same one the default "&Previous" gives,
        // so only the visible text gets shorter.
        d.PreviousCaption = QStringLiteral("&Prv.");
        return d;
    }();
    return def;
}

// Like the tax types, this master uses held rows, and it keeps the default labels "Code :" and
// "Name :".
const CodeNameMasterDef& Narrations()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmNarrationMaster");
        d.Caption = QStringLiteral("Narration Master");
        d.Table.Table = QStringLiteral("tbl_NarrationMaster");
        d.Table.Guards = References::DeleteGuards(References::Master::Narration);
        d.NameRequired = QStringLiteral("Narration Not Entered...");
        // Two narrations may carry the same text, so here only the code tells rows apart. The
        // other definitions keep the default, which refuses a name already taken.
        d.UniqueName = false;
        d.Title = QStringLiteral("Narration Master");
        d.SearchKind = QStringLiteral("NarrationMaster");
        d.ReportKind = QStringLiteral("NarrationMaster");
        // Gives the window its twelfth button, cmd(11), which stays disabled in every state. No
        // other definition here asks for it.
        d.TreeButton = true;
        return d;
    }();
    return def;
}

const CodeNameMasterDef& DocumentTypes()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmInvoiceDocumentTypeMaster");
        d.Caption = QStringLiteral("Invoice Document Type Master");
        // Selects the variant that opens empty, unlike the tax types and narrations above.
        d.KeyList = true;
        d.Table.Table = QStringLiteral("tbl_InvoiceDocumentTypeMaster");
        d.Table.Guards = References::DeleteGuards(References::Master::DocumentType);
        d.NameLabel = QStringLiteral("Invoice Document Type Name :");
        d.NameRequired = QStringLiteral("Name Not Entered...");
        // ReportKind is not set in this definition, and an empty one means the Reports button does
        // nothing.
        d.Title = QStringLiteral("Invoice Document Type Master");
        d.SearchKind = QStringLiteral("InvDocTypeMaster");
        return d;
    }();
    return def;
}

const CodeNameMasterDef& SupplierTypes()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmInvoiceSupplierTypeMaster");
        d.Caption = QStringLiteral("Invoice Supplier Type Master");
        // The supplier types follow the document types field for field: key-list variant, own name
        // label, and no ReportKind, so Reports does nothing.
        d.KeyList = true;
        d.Table.Table = QStringLiteral("tbl_InvoiceSupplierTypeMaster");
        d.Table.Guards = References::DeleteGuards(References::Master::SupplierType);
        d.NameLabel = QStringLiteral("Invoice Supplier Type Name :");
        d.NameRequired = QStringLiteral("Name Not Entered...");
        d.Title = QStringLiteral("Invoice Supplier Type Master");
        d.SearchKind = QStringLiteral("InvSupplierTypeMaster");
        return d;
    }();
    return def;
}

// The form, table, search and report identifiers say "Style" while the caption and labels say "Job
// Type". The identifiers are what the stored data and lookups go by, so rewording the visible
// texts must leave them alone.
const CodeNameMasterDef& JobTypes()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmStyleMaster");
        d.Caption = QStringLiteral("Job Type Master");
        // Copies Caption, so it must stay below that line. This is the only definition here with a
        // heading above the boxes.
        d.TitleLabel = d.Caption;
        d.KeyList = true;
        d.Table.Table = QStringLiteral("tbl_DygIIFmt1StyleMaster");
        // The lot receive entry reads its lines joined to the job types by code, and codes are
        // drawn again after a delete: its lines keep their job type as the others do.
        d.Table.Guards = References::DeleteGuards(References::Master::JobType);
        d.NameLabel = QStringLiteral("Job Type Name :");
        d.NameRequired = QStringLiteral("Name Not Entered...");
        // The message boxes are titled "Style Master", although the window's caption and heading
        // read "Job Type Master".
        d.Title = QStringLiteral("Style Master");
        d.SearchKind = QStringLiteral("DygIIFmt1StyleMaster");
        d.ReportKind = QStringLiteral("DygIIFmt1StyleMaster");
        d.PreviousCaption = QStringLiteral("&Prv.");
        // This and the two texts after it replace the struct's default wording; the other masters
        // keep the defaults.
        d.Confirm = QStringLiteral("Are You Sure?");
        d.FirstRecord = QStringLiteral("You are already on the first record...");
        d.LastRecord = QStringLiteral("You are already on the last record...");
        return d;
    }();
    return def;
}

// Sets no ReportKind, so Reports does nothing here, as with the document and supplier types.
const CodeNameMasterDef& Departments()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmDeptMaster");
        d.Caption = QStringLiteral("Department Master");
        d.KeyList = true;
        d.Table.Table = QStringLiteral("tbl_DeptMaster");
        // Department codes are drawn again after a delete: an opening stock entry left naming a
        // deleted department would come to name the next one saved.
        d.Table.Guards = References::DeleteGuards(References::Master::Department);
        d.NameLabel = QStringLiteral("Department Name :");
        d.NameRequired = QStringLiteral("Name Not Entered...");
        d.Title = QStringLiteral("Department Master");
        d.SearchKind = QStringLiteral("DeptMaster");
        return d;
    }();
    return def;
}

const CodeNameMasterDef& EmployeeTypes()
{
    static const CodeNameMasterDef def = [] {
        CodeNameMasterDef d;
        d.Form = QStringLiteral("frmEmployeeTypeMaster");
        d.Caption = QStringLiteral("Employee Type Master");
        d.KeyList = true;
        d.Table.Table = QStringLiteral("tbl_EmployeeTypeMaster");
        d.Table.Guards = References::DeleteGuards(References::Master::EmployeeType);
        d.NameRequired = QStringLiteral("Name Not Entered...");
        // Shown when the name is already in use, in place of the general "This Name Already
        // Exists...".
        d.NameTaken = QStringLiteral("This Employee Type Already Exists...");
        // Code 1 can never be deleted. This is tested before the delete guards, so the reason
        // below is given even when no other row refers to the type. A value of 0 would mean that
        // no row is reserved.
        d.ReservedKey = 1;
        d.ReservedReason = QStringLiteral("This Is The Default Record. Cannot Be Deleted...");
        d.Title = QStringLiteral("Employee Type Master");
        d.SearchKind = QStringLiteral("EmployeeTypeMaster");
        d.ReportKind = QStringLiteral("EmployeeTypeMaster");
        return d;
    }();
    return def;
}

} // namespace CodeNameMasters
