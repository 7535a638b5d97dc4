#pragma once

#include "db/CompanyContext.h"
#include "platform/Database.h"

#include <QString>

// The name and address heading a bill, challan or lot issue print: the company's own, or a
// firm's when the print names one. Everything else on the print (phone, business type, tax
// numbers, the "For" line) stays the company's.
struct Letterhead {
    QString Title;
    QString Add1;
    QString Add2;
    QString City;

    // The company's letterhead: the name panel 4 of the status bar shows and its address.
    static Letterhead Company(const CompanyContext& company, const QString& companyName);
    // Firm `firmCode`'s name, address lines and city; 0, or a firm without a row in the firm
    // master, gives the company's letterhead.
    static Letterhead For(
        const Database& db, int64_t firmCode, const CompanyContext& company, const QString& companyName);
};
