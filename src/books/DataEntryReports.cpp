/*
 * Holds the settings that make one report window behave as a ledger, cash book, bank book or
 * journal, and answers its lists and report file. Find looks a kind up by its key in a table built
 * once by MakeKinds. The account lists are read afresh from the database on each call, and
 * ReportFile works from its flags alone.
 */
#include "books/DataEntryReports.h"

#include "common/LookupKinds.h"

#include <array>

namespace DataEntryReports {

namespace {

// Sets just what differs from the defaults in Kind, so changing a default there changes the kinds
// that do not assign that field.
std::array<Kind, 4> MakeKinds()
{
    Kind ledger;
    ledger.Key = LedgerReport;
    ledger.Caption = QStringLiteral("Ledger Reports");
    ledger.AccountList = true;
    ledger.NeedsNames = true;
    ledger.SubHeaderMain = QStringLiteral("Ledger Reports");

    Kind cash;
    cash.Key = CashEntry;
    cash.Caption = QStringLiteral("Cash Book Reports");
    cash.WidthTwips = 7000;
    cash.Sorting = false;
    cash.CashAccount = true;
    cash.SubHeaderMain = QStringLiteral("Cash Book");
    cash.SubHeaderLead = QStringLiteral("CASH IN HAND ");

    // Reached only when another window changed the kind: the bank book has a window of its own.
    Kind bank;
    bank.Key = BankEntry;
    bank.Caption = QStringLiteral("Bank Book Reports");
    bank.WidthTwips = 6775;
    bank.NeedsNames = true;
    bank.SubHeaderMain = QStringLiteral("Bank Book");

    Kind journal;
    journal.Key = JournalReport;
    journal.Caption = QStringLiteral("Journal Reports");
    journal.WidthTwips = 6775;
    journal.Sorting = false;
    journal.PageWise = false;
    journal.PrintDays = false;
    journal.Builds = false;
    journal.SubHeaderMain = QStringLiteral("Journal Reports");
    journal.Journal = true;
    return { ledger, cash, bank, journal };
}

// Takes over a statement already bound but not yet stepped; no rows give an empty list.
QStringList FirstColumn(Statement st)
{
    QStringList out;
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

} // namespace

const Kind* Find(const QString& key)
{
    static const std::array<Kind, 4> kinds = MakeKinds();
    // The loop must go by reference: the address returned has to be that of the static element,
    // which outlives the call, not of a loop copy.
    for (const Kind& k : kinds)
        if (k.Key == key)
            return &k;
    return nullptr;
}

QStringList Groups(const Database& db)
{
    return FirstColumn(db.Query(QStringLiteral("SELECT Name FROM tbl_GroupMaster ORDER BY Name")));
}

QStringList Accounts(const Database& db, const QString& group, const QString& filter)
{
    // The pattern is bound as a value, and the ESCAPE character in both queries has to match the
    // one Pattern puts before wildcards.
    const QString like = LookupKinds::Pattern(filter, LookupKindDef::Match::Prefix);
    if (group.isEmpty())
        return FirstColumn(
            db.Query(QStringLiteral("SELECT AccountName FROM qry_AccountMasterGroupReport1 "
                                    "WHERE AccountName LIKE ? ESCAPE '\\' ORDER BY AccountName"),
                like));
    // Values bind in the order of the question marks, group then pattern; both are strings, so
    // swapping them would still compile.
    return FirstColumn(
        db.Query(QStringLiteral("SELECT AccountName FROM qry_AccountMasterGroupReport1 WHERE "
                                "GroupName = ? AND AccountName LIKE ? ESCAPE '\\' ORDER BY AccountName"),
            group, like));
}

QString ReportFile(bool journal, bool dateWiseNewPage, bool pageWiseAccount, bool bookDetails)
{
    // The journal ignores pageWiseAccount, and the ledger files below ignore bookDetails.
    if (journal) {
        if (dateWiseNewPage)
            return bookDetails ? QStringLiteral("78.rpt") : QStringLiteral("79.rpt");
        return bookDetails ? QStringLiteral("77.rpt") : QStringLiteral("76.rpt");
    }
    // Tested first, so a page per date wins when both page options are set: the answer is 82.rpt,
    // not 81.rpt.
    if (dateWiseNewPage)
        return QStringLiteral("82.rpt");
    return pageWiseAccount ? QStringLiteral("81.rpt") : QStringLiteral("80.rpt");
}

} // namespace DataEntryReports
