#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>

// What the ledger, cash book and journal report window does by the report kind it opened with,
// and the lists it offers: the rules of the window without its widgets.
namespace DataEntryReports {

struct Kind {
    QString Key; // ReportKind
    QString Caption; // the window's caption and title label
    int WidthTwips = 0; // the window's width; 0 keeps the width of its whole layout
    bool AccountList = false; // the account list and "All Parties" are offered
    bool Sorting = true; // the "Select Sorting" frame is enabled
    bool PageWise = true; // the "Page Wise Account" frame is enabled
    bool PrintDays = true; // the "Print Days" frame is enabled with Yes chosen
    bool Builds = true; // the ledger table is written before printing
    bool CashAccount = false; // the ledger of the cash account alone
    bool NeedsNames = false; // "No Parties Selected..." without a ticked name (or "All Parties")
    QString SubHeaderMain; // "" for none
    QString SubHeaderLead; // put before "From ... to ..."
    bool Journal = false; // the journal report files over qry_JournalReport
};

const QString LedgerReport = QStringLiteral("LedgerReport");
const QString CashEntry = QStringLiteral("CashEntry");
const QString BankEntry = QStringLiteral("BankEntry");
const QString JournalReport = QStringLiteral("JournalReport");

// The kind of that key; nullptr for a kind the window does not know (it then builds nothing and
// prints the table as it stands).
const Kind* Find(const QString& key);

// The account groups, by name.
QStringList Groups(const Database& db);
// The names of the accounts that begin with `filter`, of the group when one is given, by name.
QStringList Accounts(const Database& db, const QString& group, const QString& filter);

// The report file: the journal's by Date Wise New Page and Book Details (78, 79, 77, 76), the
// ledger's 82 for a page per date, else 81 for a page per account, else 80.
QString ReportFile(bool journal, bool dateWiseNewPage, bool pageWiseAccount, bool bookDetails);

// The condition text of the ticked names as the window keeps it (PartyCondition).
const QString NameField = QStringLiteral("tbl_AccountMaster.Name");
const QString NoPartiesSelected = QStringLiteral("No Parties Selected...");

} // namespace DataEntryReports
