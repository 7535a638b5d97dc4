#pragma once

#include "common/ChosenNames.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>

// The sale and purchase books: every line of the period's bills of one type, grouped by the book
// account the bill is booked to, the first line of each bill carrying what the bill is worth to
// the party and what it brings to its book. The rules of the book window without its widgets.
namespace SalePurBook {

const QString Table = QStringLiteral("tbl_TempSalePurBook");
const QString InUseColumn = QStringLiteral("TempSalePurBookInUse");

struct Kind {
    QString Key; // ReportKind
    QString Caption; // the window's caption and title
    QString SubHeader; // formula SubHeaderMain and the plain-text heading
    QString Type; // the bills' type
    bool Sale = false; // tbl_SalMan/tbl_SalTrn rather than the purchase tables
    int64_t DefaultBook = 0; // 0: none (the general purchase book)
    bool GeneralPurchase() const { return DefaultBook == 0; }
};

// The kind of that key; nullptr for one the window does not know.
const Kind* FindKind(const QString& key);

// What a bill's amounts are worked out from. Percentages p (TDS on sale bills, excise on
// purchase bills), s (sales tax) and d (discount); a is the add/less amount.
struct BillFigures {
    Money Gross; // G: the sum of the bill's line amounts
    double TaxPer = 0; // p
    double STPer = 0; // s
    double DisPer = 0; // d
    Money AddLess; // a
    int DiscountOption = 1; // 1 basic, 2 basic discounted, 3 full amount; others count as 1
};

struct BillAmounts {
    Money Party; // PartyAmt
    Money Book; // SaleAmt
};

// The party and book amounts by the bill's discount option, exact up to the formula's own
// rounding to four decimals (half to even); the book amount, which the formula leaves unrounded,
// is rounded so only where it is stored.
BillAmounts Amounts(const BillFigures& bill);
// Companies that keep their bills' amounts as stored: the party amount is the invoice amount,
// the book amount the invoice amount less the excise amounts.
bool UsesStoredAmounts(const QString& companyType);
BillAmounts StoredAmounts(Money invoiceAmt, Money exciseAmt, Money exciseSEDAmt);

// Which books and parties the book covers.
struct Filter {
    QDate From, To;
    // A name here: only the book account of that name; else AllBooks or the chosen books.
    QString DefaultBookName;
    bool AllBooks = false;
    ChosenNames Books;
    bool AllParties = true;
    ChosenNames Parties;
    QString CompanyType;
};

// Filltbl_TempSalePurBook: empties the table and writes the lines of the kind's bills, ordered by
// book name, date, effective bill number and item. A missing item, group, party or book leaves
// its name empty; the line stays. Answers the lines written. The caller holds the transaction.
int Fill(const Database& db, const Kind& kind, const Filter& filter);

// The report file's choices.
struct FileChoice {
    bool PartyAmount = true;
    bool Pieces = true;
    bool WindowsPrint = true;
    bool ExpenseHead = true; // the general purchase book's "Expense Head Required"
    QString CompanyType;
    QString ProfileType;
};

enum class Question {
    None,
    NewFormat, // "New Format?", title "New / Old Format", default Yes
    PurchaseRate, // "Purchase Rate Required?", title "Report", default No
};

// The question asked before the report file is chosen, if any.
Question QuestionFor(const Kind& kind, const FileChoice& choice);
// "\RPTFILES\n.rpt"; `yes` is the answer to the question (ignored when there is none).
QString ReportFile(const Kind& kind, const FileChoice& choice, bool yes = false);

} // namespace SalePurBook
