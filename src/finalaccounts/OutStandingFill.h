#pragma once

#include "db/OtherCompanyRights.h"
#include "masters/CopyMasterToSameYearCompanies.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The one fill of tbl_TempOutStandingSalPur: the rows of a book's outstanding query, one table
// row per query row in query order, numbered from 1, the bill's amounts on its first row only.
// A row starts a new bill when its party, type, serial or number differs from the row before, so
// an opening bill and a bill of the year that share a number stay two bills.
namespace OutStandingFill {

enum class Book { Sales, Purchase, GrPur };

inline const QString Table = QStringLiteral("tbl_TempOutStandingSalPur");
inline const QString InUseColumn = QStringLiteral("TempOutStandingSalPur");

// The query of the book and the names of its receipt or payment columns.
struct BookQuery {
    QString Query;
    QString TotalColumn; // TotBillWiseRecAmt or TotBillWisePaidAmt
    QString DateColumn; // RecDate or PaidDate
    QString AmountColumn; // RecAmt or PaidAmt
    QString Book; // the query's :Book, which spares it the other books' bills
};
const BookQuery& QueryOf(Book book);

// The query's four parameters.
struct Limits {
    QDate RecPayUpTo; // receipts and payments counted up to it
    QDate BillUpTo; // bills dated up to it
    QDate DueUpTo; // bills due up to it
    Money AboveBalance; // bills whose final balance is above it
};
// The due date that lets every bill through, and the threshold that takes every bill.
inline const QDate NoDueLimit = QDate(2200, 12, 31);
Money AllBills();

// Appends the rows of `book` that `source` gives to `target`'s table, numbered from 1, with
// `companyName`, and AboveBillDays the days from the bill's date to `today`, or to the as-on date
// (RecPayUpTo) when that is earlier (kept empty when `today` is not valid). Answers the rows
// written. DbError when a statement fails; the caller's transaction decides what stays.
int Append(const Database& source, const Database& target, Book book, const Limits& limits,
    const QString& companyName, const QDate& today);

// The fill of the open company's report: the table emptied and filled from `db` itself, all in
// one transaction (a failure leaves the table as it was). Answers the rows written.
int Fill(const Database& db, Book book, const Limits& limits, const QString& companyName, const QDate& today);

// A company of the list that takes part in the report across the companies of the year.
struct Company {
    QString FolderName;
    QString CompanyName;
};
// The companies of the open company's year, the open one among them, a company named "FACTORY"
// left out. DbError when the company list cannot be read.
std::vector<Company> YearCompanies(const CopyMasterToSameYearCompanies::Origin& open);

struct MultiOutcome {
    int Rows = 0;
    // A line per company that added nothing because it could not be read: "NAME (FOLDER) : why".
    QStringList LeftOut;
};
// The same fill over `companies`: each company's rows read through a read-only connection of its
// own (the open company, `openFolder`, through `db`), each company's rows numbered from 1 and
// named with its CompanyName. A company read without the rights to it, or that cannot be opened,
// brought up to date or whose query fails adds no row and is named in LeftOut; the others are
// kept.
MultiOutcome FillMulti(const Database& db, const std::vector<Company>& companies, const QString& openFolder,
    Book book, const Limits& limits, const QDate& today, OtherCompanyRights& rights);
// The folders of the companies, for OtherCompanyRights::AskFirst.
QStringList FoldersOf(const std::vector<Company>& companies);

} // namespace OutStandingFill
