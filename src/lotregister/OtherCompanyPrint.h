#pragma once

#include "db/CompanyContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the print of a bill made in another company hands report file 117: that company's row of
// the company list (its letterhead), the formulas mixing it with the open company's tax numbers
// and units, the connect string of that company's database and the selection of the one bill.
namespace OtherCompanyPrint {

const QString NotMatch = QStringLiteral("Firm Name and Company Name Not Match........");

struct CompanyRow {
    QString FolderName;
    QString Add1, Add2, City, BusinessType, Phone, PANNo, TDSNo;
};

// The company of the list named `firmName` whose year starts on `from` (rows whose folder exists
// only). Exactly one row must answer, and it must be the billing folder's, or one company's bill
// would print under another's letterhead; nullopt otherwise.
std::optional<CompanyRow> Find(
    const Database& list, const QDate& from, const QString& firmName, const QString& billingFolder);

// The 18 formulas, slot 0 first: the firm name and the row's letterhead, the open company's CST,
// GST and units, both party options "YES", the row's business type, phone, PAN and TDS numbers.
QStringList Formulas(const CompanyRow& row, const QString& firmName, const CompanyContext& open);

// "DSN=<its folder>;DBQ=<its database>;PWD=<password>".
QString ConnectString(const CompanyRow& row, const QString& password);

// "{qry_Invoice.SerialNo} = " and the serial (a number; 0 for anything else).
QString Selection(const QString& serial);

} // namespace OtherCompanyPrint
