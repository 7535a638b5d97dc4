#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What was received or paid against each sale, purchase or general purchase bill in a period of
// payment dates: the detailed report reads the bill type's saved query (one row per amount
// adjusted), the summary a table of one row per party and bill. The rules of the bill-wise
// payment window without its widgets.
namespace BillWisePayments {

enum class Bill { Sale, Purchase, GenPurchase };

struct BillType {
    QString Query; // qry_SaleBillWisePaymentReports ...
    QString Type; // "SAL", "PUR", "GPR"
    QString OpeningType; // "OpSales", "OpPurchase", "OpGenPur"
    QString ReportKind; // the multiple-selection list of its parties
    QString SubHeaderLead; // "Sale Bill Wise Payment Reports From "
    QString DetailFile; // "\RPTFILES\177.rpt"
};
const BillType& Of(Bill bill);

const QString Table = QStringLiteral("tbl_TempBillWisePaymentReports");
const QString SummaryFile = QStringLiteral("\\RPTFILES\\180.rpt");

// The agents of the bill type's payments, by name (the general purchase list repeats a name per
// row, as it always has).
QStringList Agents(const Database& db, Bill bill);

// The report's selection formula. `parties` is the party list over the report's AccName field
// ("" for all parties); `agent` the agent's name ("" for none), compared exactly.
QString Selection(Bill bill, bool summary, const QString& parties, const QString& agent, const QDate& from,
    const QDate& to);
// The field the party list compares: the query's AccName, or the table's for the summary (the
// list puts a blank after it).
QString PartyField(Bill bill, bool summary);

// Filltbl_TempBillWisePaymentReports: empties the table and writes one row per party and bill
// with the amounts adjusted in the period, their sum and the bill's balance. Answers the rows.
// The caller holds the transaction.
int Fill(const Database& db, Bill bill, const QDate& from, const QDate& to);

} // namespace BillWisePayments
