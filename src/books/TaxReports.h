#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The sales-tax side of the bills: the period's bills summed by tax type or listed, and the
// monthly report that puts each bill's amount or quantity in the column of its tax name. The
// rules of the two tax windows without their widgets.
namespace TaxReports {

enum class Side { Sale, Purchase };
// The purchase books a purchase report covers.
enum class Books { Purchase, GenPurchase, Both };

struct Kind {
    QString Key; // ReportKind
    QString Caption;
    Side BillSide = Side::Sale;
    bool Monthly = false;
};
// The kind of that key; nullptr for one the windows do not know.
const Kind* FindKind(const QString& key);

const QString SummaryInUse = QStringLiteral("TempSalePurchaseTaxSummaryInUse");
const QString SummaryTable = QStringLiteral("tbl_TempSalePurchaseTaxSummary");
const QString MonthlyInUse = QStringLiteral("TempSalePurchaseTaxMonthly");
const QString MonthlyTable = QStringLiteral("tbl_TempSalePurchaseTaxMonthly");
constexpr int MaxTaxNames = 8;
const QString TooManyTaxNames
    = QStringLiteral("There Are More Than 8 TaxNames And Since It Will No Fit In The "
                     "Report, The Report Cannot Be Generated...");

// Filltbl_TempSalePurchaseTaxSummary: the period's bills summed per tax type, by its name; a bill
// whose tax type is gone is summed under an empty name. Answers the rows.
int FillSummary(const Database& db, Side side, Books books, const QDate& from, const QDate& to);
// The detailed report's selection formula.
QString DetailedSelection(Side side, Books books, const QDate& from, const QDate& to);

// FillTaxNames: the period's tax names in order (sale: the job-work bills alone).
QStringList TaxNames(const Database& db, Side side, Books books, const QDate& from, const QDate& to);
// Filltbl_TempSaleTaxMonthly / Filltbl_TempPurchaseTaxMonthly: one row per bill, its amount (or
// quantity) also in the column of its tax name among `names`. Answers the rows.
int FillMonthly(const Database& db, Side side, Books books, bool quantity, const QDate& from, const QDate& to,
    const QStringList& names);
// Formula n + 2 of the monthly report: "TaxNameField<n>", nineteen dots and the name of slot n.
QString TaxNameFieldText(const QStringList& names, int n);
QString MonthlySubHeaderMain(Side side, bool quantity, bool summary);

} // namespace TaxReports
