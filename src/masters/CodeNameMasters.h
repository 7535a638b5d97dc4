#pragma once

#include "db/MasterTable.h"

// The four small masters of a code and a name (tax types, narrations, document and supplier
// types): one layout and one flow, told apart by these values.
struct CodeNameMasterDef {
    QString Form;
    QString Caption;
    bool KeyList = false; // the key-list variant (opens empty); else held rows
    MasterTable::TableDef Table; // rows shown, delete guards and their lines
    QString CodeLabel = QStringLiteral("Code :");
    QString NameLabel = QStringLiteral("Name :");
    QString NameRequired; // the empty-name rule's message
    bool UniqueName = true;
    QString NameTaken = QStringLiteral("This Name Already Exists...");
    // A row that may never be deleted (the default of its kind) and the reason shown, before
    // the guards' reasons.
    int64_t ReservedKey = 0; // 0: none
    QString ReservedReason;
    QString Title; // title of the denial and end-of-list boxes
    QString ValidationTitle; // "" = Title
    QString EndTitle; // "" = the program's title
    bool NothingToDeleteOnNo = true;
    QString SearchKind;
    QString ReportKind; // "" = Reports does nothing
    QString PreviousCaption = QStringLiteral("&Previous");
    bool TreeButton = false; // cmd(11) "Tr&ee", disabled in every state
    QString TitleLabel; // a heading above the boxes, or none
    // The questions and end-of-list texts, where the member has its own.
    QString Confirm = QStringLiteral("Are you sure..?");
    QString FirstRecord = QStringLiteral("This is first record...");
    QString LastRecord = QStringLiteral("This is Last record...");
};

namespace CodeNameMasters {
const CodeNameMasterDef& TaxTypes();
const CodeNameMasterDef& Narrations();
const CodeNameMasterDef& DocumentTypes();
const CodeNameMasterDef& SupplierTypes();
// The job types of the lot register, with their job-work and employee rates.
const CodeNameMasterDef& JobTypes();
// The departments that hold opening stock of items.
const CodeNameMasterDef& Departments();
// The kinds of employee; code 1 is the default type.
const CodeNameMasterDef& EmployeeTypes();
} // namespace CodeNameMasters
