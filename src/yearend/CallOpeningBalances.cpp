/*
 * Brings last year's masters, opening balances and opening bills into the open company. Run finds
 * and opens last year's database read-only, then works in one transaction on the open one: masters
 * first, then whichever balances, quantities and bill books are ticked. Codes may differ between
 * the two companies, so accounts, items, parties and agents are matched by name, and the later
 * steps rely on the masters already being in place. What cannot be brought is mostly gathered as
 * text lines in leftOut, which Run returns. Each book is deleted and rewritten, with its cleared
 * marks and recorded receipts saved beforehand and reattached afterwards.
 */
#include "yearend/CallOpeningBalances.h"

#include "common/ClearedMarks.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/LedgerRows.h"
#include "db/OtherCompanyRights.h"
#include "finalaccounts/OutStandingFill.h"
#include "masters/AccountMaster.h"
#include "yearend/OpeningBillsFromOutstanding.h"
#include "yearend/YearEnd.h"

#include <QFileInfo>

#include <algorithm>

namespace CallOpeningBalances {

namespace {

// Answers a reference, so that SetStepHook can assign through it. The function's own static is
// created on first use and then shared by the whole process.
StepHook& Hook()
{
    static StepHook hook;
    return hook;
}

// Calls the hook, if one is set, just before the named stage starts, with names such as "masters"
// or "marks OpSales". Nothing is caught here, so an exception from the hook leaves Run before
// tx.Commit() is reached.
void Step(const QString& name)
{
    if (Hook())
        Hook()(name);
}

// The first of the open company's rows of that name, as a search from the first row finds it.
Value CodeByName(const Database& db, const QString& table, const QString& name)
{
    Statement st = db.Query(QStringLiteral("SELECT Code FROM ") + table
            + QStringLiteral(" WHERE Name = ? ORDER BY rowid LIMIT 1"),
        name);
    // No row gives a null Value, which callers test with IsNull to tell that the name is absent.
    return st.Step() ? st.Column(0) : Value();
}

QString NameByCode(const Database& db, const QString& table, const Value& code)
{
    Statement st = db.Query(QStringLiteral("SELECT Name FROM ") + table
            + QStringLiteral(" WHERE Code = ? ORDER BY rowid LIMIT 1"),
        code);
    return st.Step() ? st.Column(0).ToText() : QString();
}

// A main group or group whose name the open company lacks keeps its code: answers false, with
// the line for the closing box, when that code already names another there.
bool CodeFree(const Database& open, const QString& table, const QString& what, const QString& name,
    const Value& code, QStringList& leftOut)
{
    const QString other = NameByCode(open, table, code);
    // Counts rows instead of testing the name found, since a row with an empty name still occupies
    // the code.
    if (open.Scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE Code = ?"), code)
            .ToInt()
        == 0)
        return true;
    leftOut << QStringLiteral("%1 %2 : its code %3 is already used here by %4.")
                   .arg(what, name, code.ToText(), other);
    return false;
}

// New main groups keep last year's code. If last year has 7 as Assets and 7 is Loans here, Assets
// is not added and the line reads "Main group Assets : its code 7 is already used here by Loans."
void AddMainGroups(const Database& open, const Database& previous, QStringList& leftOut)
{
    const QString table = QStringLiteral("tbl_MainGroupMaster");
    Statement st
        = previous.Query(QStringLiteral("SELECT Code, Name FROM tbl_MainGroupMaster ORDER BY rowid"));
    while (st.Step()) {
        const QString name = st.GetText(QStringLiteral("Name"));
        const Value code = st.Column(QStringLiteral("Code"));
        // CodeFree must come last: it writes to leftOut, and the earlier tests keep blank names
        // and names already present from being reported. A name that last year holds twice is
        // added once, because the second row finds the first one inserted.
        if (name.trimmed().isEmpty() || !CodeByName(open, table, name).IsNull()
            || !CodeFree(open, table, QStringLiteral("Main group"), name, code, leftOut))
            continue;
        open.Execute(
            QStringLiteral("INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES (?, ?)"), code, name);
    }
}

// Works as AddMainGroups does, keeping the code, but also translates the link to the main group.
// It therefore needs AddMainGroups to have run, or a newly added main group would not be found by
// name.
void AddGroups(const Database& open, const Database& previous, QStringList& leftOut)
{
    const QString table = QStringLiteral("tbl_GroupMaster");
    Statement st = previous.Query(QStringLiteral(
        "SELECT g.Code, g.Name, g.Category, g.MainGroupCode, "
        "(SELECT m.Name FROM tbl_MainGroupMaster AS m WHERE m.Code = g.MainGroupCode) AS MainGroupName "
        "FROM tbl_GroupMaster AS g ORDER BY g.rowid"));
    while (st.Step()) {
        const QString name = st.GetText(QStringLiteral("Name"));
        const Value code = st.Column(QStringLiteral("Code"));
        if (name.trimmed().isEmpty() || !CodeByName(open, table, name).IsNull()
            || !CodeFree(open, table, QStringLiteral("Group"), name, code, leftOut))
            continue;
        // Its main group by name, as every master here; a main group left out leaves it without.
        Value mainGroup = st.Column(QStringLiteral("MainGroupCode"));
        // The name is null when last year's group points to no existing main group; its
        // MainGroupCode is then copied as it stands.
        if (!st.IsNull(QStringLiteral("MainGroupName"))) {
            const Value there = CodeByName(
                open, QStringLiteral("tbl_MainGroupMaster"), st.GetText(QStringLiteral("MainGroupName")));
            mainGroup = there.IsNull() ? Value(QString()) : there;
        }
        // After every group of the open company (none: the column's default).
        const Value last = open.Scalar(QStringLiteral("SELECT max(Sequence) FROM tbl_GroupMaster"));
        open.Execute(
            QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) "
                           "VALUES (?, ?, ?, ?, coalesce(?, 0))"),
            code, name, st.Column(QStringLiteral("Category")), mainGroup,
            last.IsNull() ? Value() : Value(last.ToInt() + 1));
    }
}

// Taken over unchanged from last year's account. AddAccounts uses this one array both to name the
// columns and to bind their values, so the two orders cannot drift apart; a name added here must
// be a column of tbl_AccountMaster in both companies.
const char* const CopiedColumns[]
    = { "Add1", "Add2", "Add3", "Pin", "Phone", "ContactPerson", "QbyPartyCode", "PANNo", "TDSNo", "LSTNo",
          "LSTDate", "CSTNo", "CSTDate", "ExciseNo", "ExciseDate", "InterestRate", "Remarks" };

// Unlike groups, a new account does not keep last year's code but draws a fresh one, so nothing
// later may carry a code across without going through the name. An account already here by name is
// left untouched, details included.
void AddAccounts(const Database& open, const Database& previous, QStringList& leftOut)
{
    QStringList columns { QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("GrpCode"),
        QStringLiteral("SalePurchaseTaxCode") };
    for (const char* c : CopiedColumns)
        columns << QString::fromLatin1(c);
    columns << QStringLiteral("OpBal");
    QStringList marks;
    // One mark for each column: 4 leading, 17 copied and OpBal make 22. The Bind calls below must
    // follow the same order.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    Statement insert = open.Prepare(QStringLiteral("INSERT INTO tbl_AccountMaster (") + columns.join(u',')
        + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    // Prepared once and run for each account, so each use ends with Reset before the next Bind.
    Statement byName = open.Prepare(QStringLiteral("SELECT 1 FROM tbl_AccountMaster WHERE Name = ? LIMIT 1"));
    Statement tax
        = open.Prepare(QStringLiteral("SELECT count(*) FROM tbl_SalePurchaseTaxMaster WHERE Code = ?"));

    // The name test also drops null names, because in SQL a comparison with null is not true.
    Statement st = previous.Query(
        QStringLiteral("SELECT a.*, (SELECT g.Name FROM tbl_GroupMaster AS g WHERE g.Code = a.GrpCode) AS "
                       "GroupName FROM tbl_AccountMaster AS a WHERE a.Name <> '' ORDER BY a.rowid"));
    while (st.Step()) {
        const QString name = st.GetText(QStringLiteral("Name"));
        // Also sees the accounts inserted earlier in this loop, so a name that occurs twice last
        // year gives one account, from its first row.
        byName.Bind(1, name);
        const bool there = byName.Step();
        byName.Reset();
        if (there)
            continue;
        // The group is sought by name because a group that was already here may have another code
        // than last year's. An account without a group here is not added, and its bills are later
        // left out too unless an account of that name exists.
        const Value group = st.IsNull(QStringLiteral("GroupName"))
            ? Value()
            : CodeByName(open, QStringLiteral("tbl_GroupMaster"), st.GetText(QStringLiteral("GroupName")));
        if (group.IsNull()) {
            leftOut << QStringLiteral("Account %1 : its group %2 cannot be had here.")
                           .arg(name,
                               st.IsNull(QStringLiteral("GroupName"))
                                   ? st.GetText(QStringLiteral("GrpCode"))
                                   : st.GetText(QStringLiteral("GroupName")));
            continue;
        }
        // Last year's tax code is kept only when this company's tax master holds the same code; a
        // blank or unknown one becomes 1.
        const Value taxCode = st.Column(QStringLiteral("SalePurchaseTaxCode"));
        bool known = false;
        if (!taxCode.ToText().trimmed().isEmpty()) {
            tax.Bind(1, taxCode.ToInt());
            known = tax.Step() && tax.Column(0).ToInt() > 0;
            tax.Reset();
        }
        // Drawn inside the run's transaction: no other workstation gets the same code.
        const int64_t code
            = std::max(open.Scalar(QStringLiteral("SELECT max(Code) FROM tbl_AccountMaster")).ToInt(),
                  AccountMaster::LastSystemCode)
            + 1;
        int i = 0;
        insert.Bind(++i, code);
        insert.Bind(++i, name);
        insert.Bind(++i, group);
        insert.Bind(++i, known ? taxCode.ToInt() : int64_t(1));
        for (const char* c : CopiedColumns)
            insert.Bind(++i, st.Column(QString::fromLatin1(c)));
        // Last year's balance is not copied with the account; it comes from GetAccOpeningBalances,
        // and only when that option is ticked.
        insert.Bind(++i, Money());
        insert.Exec();
        insert.Reset();
        LedgerRows::AddPlaceholder(open, code);
    }
}

// The open company's code of each of `previous`'s codes, through the names; a code whose name
// the open company lacks is left out.
template <typename T>
std::vector<std::pair<int64_t, T>> ByName(const Database& open, const Database& previous,
    const QString& table, const std::vector<std::pair<int64_t, T>>& rows)
{
    Statement name = previous.Prepare(QStringLiteral("SELECT Name FROM ") + table
        + QStringLiteral(" WHERE Code = ? ORDER BY rowid LIMIT 1"));
    Statement code = open.Prepare(QStringLiteral("SELECT Code FROM ") + table
        + QStringLiteral(" WHERE Name = ? ORDER BY rowid LIMIT 1"));
    // If 205 is Freight last year and Freight is 318 here, a figure under 205 comes out under 318.
    // The order of the rows is kept.
    std::vector<std::pair<int64_t, T>> out;
    for (const auto& [previousCode, figure] : rows) {
        name.Bind(1, previousCode);
        const QString n = name.Step() ? name.Column(0).ToText() : QString();
        name.Reset();
        if (n.isEmpty())
            continue;
        code.Bind(1, n);
        if (code.Step())
            out.emplace_back(code.Column(0).ToInt(), figure);
        code.Reset();
    }
    return out;
}

// What differs between the three bill books: the Type under which their rows are stored, the book
// read from last year, how many days past the year's end the due date limit lies, and the word
// used in messages.
struct BookStep {
    QString Type;
    OutStandingFill::Book Book;
    int DueDays;
    QString Word;
};

BookStep BookOf(const QString& type)
{
    using OutStandingFill::Book;
    if (type == QStringLiteral("OpSales"))
        return { type, Book::Sales, 8000, QStringLiteral("Sale") };
    if (type == QStringLiteral("OpPurchase"))
        return { type, Book::Purchase, 2000, QStringLiteral("Purchase") };
    // Any other type ends here; from Run that is "OpGenPur".
    return { type, Book::GrPur, 2000, QStringLiteral("General purchase") };
}

// A cleared mark of an opening bill: the party's bill of that number. Suppliers number their own
// bills, so a number alone would mark another party's bill as well. A mark the vouchers set comes
// back as theirs, to follow them still.
struct ClearedMark {
    int64_t PartyCode = 0;
    QString BillNo;
    QString By;
};

// Must run before CallBook deletes the book, as the marks live in the rows deleted. The answer
// carries the party with each bill number, and RestoreClearedBillMarks works from it, not from the
// temporary table.
std::vector<ClearedMark> KeepClearedBillMarks(const Database& open, const QString& book)
{
    // Cleared for all books, so afterwards the table holds only the numbers of the book called
    // last.
    open.Execute(QStringLiteral("DELETE FROM tbl_TempOpSalPurClearedBill"));
    open.Execute(
        QStringLiteral("INSERT INTO tbl_TempOpSalPurClearedBill (Type, BillNo, MarkOutStandingCleared) "
                       "SELECT ?, BillNo, 'Yes' FROM tbl_OpSalPurBillWisePendingTrn "
                       "WHERE Type = ? AND MarkOutStandingCleared = 'Yes' ORDER BY rowid"),
        book, book);
    std::vector<ClearedMark> marks;
    // Grouping gives one mark for a bill spread over several rows. The max prefers a filled
    // MarkClearedBy: rows holding an empty text and BySettlement yield BySettlement.
    Statement st
        = open.Query(QStringLiteral("SELECT m.PartyCode, t.BillNo, max(coalesce(t.MarkClearedBy, '')) "
                                    "FROM tbl_OpSalPurBillWisePendingTrn AS t "
                                    "JOIN tbl_OpSalPurBillWisePendingMan AS m "
                                    "ON m.SrNo = t.SrNo AND m.Type = t.Type "
                                    "WHERE t.Type = ? AND t.MarkOutStandingCleared = 'Yes' "
                                    "GROUP BY m.PartyCode, t.BillNo"),
            book);
    while (st.Step())
        marks.push_back({ st.Column(0).ToInt(), st.Column(1).ToText(), st.Column(2).ToText() });
    return marks;
}

// Finds the bills by party and number, since the rewritten documents may have other serials. A
// mark whose bill did not come again updates no row and so disappears.
void RestoreClearedBillMarks(const Database& open, const QString& book, const std::vector<ClearedMark>& marks)
{
    // The numbered parameters follow the order of BindAll, not their place in the text: ?1 book,
    // ?2 bill number, ?3 party, ?4 who set the mark.
    Statement st = open.Prepare(QStringLiteral(
        "UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes', MarkClearedBy = ?4 "
        "WHERE Type = ?1 AND BillNo = ?2 AND SrNo IN (SELECT SrNo FROM "
        "tbl_OpSalPurBillWisePendingMan WHERE Type = ?1 AND PartyCode = ?3)"));
    for (const ClearedMark& m : marks) {
        st.BindAll(book, m.BillNo, m.PartyCode, m.By);
        st.Exec();
        st.Reset();
    }
    // A mark the vouchers set follows the bill's balance as brought again.
    Statement bills
        = open.Query(QStringLiteral("SELECT DISTINCT SrNo, BillNo FROM tbl_OpSalPurBillWisePendingTrn "
                                    "WHERE Type = ? AND MarkClearedBy = ?"),
            book, ClearedMarks::BySettlement);
    // The bills are gathered first and the query is closed by the empty Statement below, so that
    // FollowBalance does not work on the database while this query is still reading the rows.
    std::vector<ClearedMarks::Bill> settled;
    while (bills.Step())
        settled.push_back({ book, bills.Column(0).ToInt(), bills.Column(1).ToText() });
    bills = Statement();
    for (const ClearedMarks::Bill& b : settled)
        ClearedMarks::FollowBalance(open, b);
}

// The book's documents by party, before it is written again.
std::vector<std::pair<int64_t, int64_t>> SerialsOfParties(const Database& open, const QString& book)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    Statement st = open.Query(
        QStringLiteral("SELECT SrNo, PartyCode FROM tbl_OpSalPurBillWisePendingMan WHERE Type = ?"), book);
    while (st.Step())
        out.emplace_back(st.Column(0).ToInt(), st.Column(1).ToInt());
    return out;
}

// What this year's vouchers recorded against an opening bill follows it into the party's document
// as written again, so that the bill keeps its receipts or payments: rows naming a number the
// new document does not hold stay as they were.
void FollowReceipts(
    const Database& open, const QString& book, const std::vector<std::pair<int64_t, int64_t>>& before)
{
    // Through negative serials first, so that two documents trading serials do not meet.
    for (const auto& [old, party] : before) {
        // The party's document as written again, the lowest serial if there are several. Null
        // means that the party has none now, and its recorded rows are left alone.
        const Value now = open.Scalar(QStringLiteral("SELECT min(SrNo) FROM tbl_OpSalPurBillWisePendingMan "
                                                     "WHERE Type = ? AND PartyCode = ?"),
            book, party);
        if (now.IsNull() || now.ToInt() == old)
            continue;
        // If party A goes from 1 to 2 and party B from 2 to 1, A's rows become -2 and B's -1, and
        // the final sign change gives 2 and 1. Writing 2 directly would let B's turn pick up A's
        // rows as well.
        open.Execute(QStringLiteral("UPDATE tbl_OutStandingRecPay SET SalPurSrNo = ?1 WHERE SalPurType = ?2 "
                                    "AND SalPurSrNo = ?3 AND BillNo IN (SELECT BillNo FROM "
                                    "tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ?4 AND Type = ?2)"),
            -now.ToInt(), book, old, now);
        open.Execute(QStringLiteral("UPDATE tbl_CashBankEntryTrn SET SalPurSrNo = ?1 WHERE SalPurType = ?2 "
                                    "AND SalPurSrNo = ?3 AND InvoiceNo IN (SELECT BillNo FROM "
                                    "tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ?4 AND Type = ?2)"),
            -now.ToInt(), book, old, now);
    }
    // Runs only after every party has been moved, and turns the negative serials of this book
    // positive again.
    open.Execute(QStringLiteral("UPDATE tbl_OutStandingRecPay SET SalPurSrNo = -SalPurSrNo "
                                "WHERE SalPurType = ? AND SalPurSrNo < 0"),
        book);
    open.Execute(QStringLiteral("UPDATE tbl_CashBankEntryTrn SET SalPurSrNo = -SalPurSrNo "
                                "WHERE SalPurType = ? AND SalPurSrNo < 0"),
        book);
}

// Last year's rows of the book, their party and agent taken to the open company's accounts of
// the same names. A bill whose party has no account here is left out, one whose agent has none
// comes without its agent; both are listed.
void CollectBills(const Database& open, const Database& previous, const BookStep& b, const QDate& openTo,
    QStringList& leftOut)
{
    const QString table = OutStandingFill::Table;
    open.Execute(QStringLiteral("DELETE FROM ") + table);
    const OutStandingFill::Limits limits { openTo, openTo, openTo.addDays(b.DueDays), Money() };
    // The rows arrive with last year's codes beside the names; the codes mean nothing here until
    // the update below replaces them.
    OutStandingFill::Append(previous, open, b.Book, limits, QString(), QDate());
    {
        // Must come before the update, because a party without a name is reported by last year's
        // AccCode, which the update overwrites. Grouping gives one line for a bill that has
        // several rows.
        Statement st = open.Query(QStringLiteral("SELECT InvoiceNo, AccCode, AccName FROM ") + table
            + QStringLiteral(
                " AS t WHERE NOT EXISTS (SELECT 1 FROM main.tbl_AccountMaster AS a WHERE a.Name = "
                "t.AccName) GROUP BY InvoiceNo, AccCode, AccName ORDER BY min(TempTableRowNo)"));
        while (st.Step()) {
            const QString party = st.GetText(QStringLiteral("AccName"));
            leftOut << QStringLiteral("%1 bill %2 of %3 : no account of that name here.")
                           .arg(b.Word, st.GetText(QStringLiteral("InvoiceNo")),
                               party.isEmpty()
                                   ? QStringLiteral("account ") + st.GetText(QStringLiteral("AccCode"))
                                   : party);
        }
        // Asks that the party exist here, so a bill already listed as left out is not listed again
        // for its agent.
        st = open.Query(QStringLiteral("SELECT InvoiceNo, AccName, AgentName FROM ") + table
            + QStringLiteral(
                " AS t WHERE trim(coalesce(AgentName, '')) <> '' AND NOT EXISTS (SELECT 1 FROM "
                "main.tbl_AccountMaster AS a WHERE a.Name = t.AgentName) AND EXISTS (SELECT 1 FROM "
                "main.tbl_AccountMaster AS a WHERE a.Name = t.AccName) GROUP BY InvoiceNo, AccName, "
                "AgentName "
                "ORDER BY min(TempTableRowNo)"));
        while (st.Step())
            leftOut << QStringLiteral("%1 bill %2 of %3 : agent %4 has no account here; brought without it.")
                           .arg(b.Word, st.GetText(QStringLiteral("InvoiceNo")),
                               st.GetText(QStringLiteral("AccName")),
                               st.GetText(QStringLiteral("AgentName")));
    }
    // Of several accounts with one name the first row counts, as in CodeByName. An unknown party
    // gets a null AccCode, which marks the row for the delete below; a blank or unknown agent gets
    // 0 and the bill stays.
    open.Execute(QStringLiteral("UPDATE ") + table
        + QStringLiteral(
            " SET AccCode = (SELECT a.Code FROM main.tbl_AccountMaster AS a WHERE a.Name = AccName ORDER BY "
            "a.rowid LIMIT 1), AgentCode = CASE WHEN trim(coalesce(AgentName, '')) = '' THEN 0 ELSE "
            "coalesce((SELECT a.Code FROM main.tbl_AccountMaster AS a WHERE a.Name = AgentName ORDER BY "
            "a.rowid "
            "LIMIT 1), 0) END"));
    open.Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE AccCode IS NULL"));
}

} // namespace

// Replaces the hook for the whole process; an empty one turns the calls off.
void SetStepHook(StepHook hook)
{
    Hook() = std::move(hook);
}

// An empty list means that the selection fits. Names are compared without regard to case or outer
// spaces, while both dates must lie exactly one year back: a year from 1 April to 31 March expects
// the same days a year earlier. Run does not call this, so acting on the messages is up to the
// caller.
QStringList CheckSelectedCompany(const CompanyYear& open, const CompanyYear& previous)
{
    QStringList messages;
    if (previous.CompanyName.trimmed().compare(open.CompanyName.trimmed(), Qt::CaseInsensitive) != 0)
        messages << QStringLiteral("Selected Company's Name is Different...");
    if (previous.From != open.From.addYears(-1))
        messages << QStringLiteral("Selected FROM Date Appears the be WRONG...");
    if (previous.To != open.To.addYears(-1))
        messages << QStringLiteral("Selected TO Date Appears the be WRONG...");
    return messages;
}

// Compares the folder names as text only; Run compares the actual database files again, which also
// catches two spellings of one place.
QStringList ValidateRecord(const QString& openFolder, const QString& previousFolder)
{
    QStringList messages;
    if (previousFolder.trimmed().isEmpty())
        messages << QStringLiteral("Folder Name Not Entered...");
    else if (previousFolder.trimmed().compare(openFolder.trimmed(), Qt::CaseInsensitive) == 0)
        messages << QStringLiteral(
            "Cannot Call Opening Balances from the Same Company (Same Financial Year)...");
    return messages;
}

// The order matters: groups look up their main group by name in the open company, and accounts
// their group, so each level must be there before the next.
void CheckAllAccountGroupAndName(const Database& open, const Database& previous, QStringList& leftOut)
{
    AddMainGroups(open, previous, leftOut);
    AddGroups(open, previous, leftOut);
    AddAccounts(open, previous, leftOut);
}

// Figures are read under last year's codes and moved to this company's by name. Run calls it after
// the masters, so accounts just added receive their balance too.
void GetAccOpeningBalances(const Database& open, const Database& previous)
{
    // The year end's own figures, so that a call right after it writes what it wrote.
    YearEnd::SetAccOpeningBalances(open,
        ByName(
            open, previous, QStringLiteral("tbl_AccountMaster"), YearEnd::GetAccOpeningBalances(previous)));
}

// No items are added by the masters step, so an item whose name is missing here is dropped, and
// without a line in leftOut.
void GetItemOpeningBalances(const Database& open, const Database& previous)
{
    YearEnd::SetItemOpeningBalances(open,
        ByName(open, previous, QStringLiteral("tbl_ItemMaster"), YearEnd::GetItemOpeningBalances(previous)));
}

// Replaces one opening book completely. Marks and serials are read before the deletes, receipts
// are moved once the new documents exist, and marks come last, so that those following a balance
// are judged with the receipts already on their new serials.
void CallBook(const Database& open, const Database& previous, const QString& book, const QDate& openTo,
    QStringList& leftOut)
{
    const BookStep b = BookOf(book);
    Step(QStringLiteral("marks ") + book);
    const std::vector<ClearedMark> marks = KeepClearedBillMarks(open, book);
    Step(QStringLiteral("bills ") + book);
    CollectBills(open, previous, b, openTo, leftOut);
    const auto serials = SerialsOfParties(open, book);
    open.Execute(QStringLiteral("DELETE FROM tbl_OpSalPurBillWisePendingMan WHERE Type = ?"), book);
    open.Execute(QStringLiteral("DELETE FROM tbl_OpSalPurBillWisePendingTrn WHERE Type = ?"), book);
    OpeningBillsFromOutstanding::Write(open, book, OpeningBillsFromOutstanding::Read(open));
    FollowReceipts(open, book, serials);
    Step(QStringLiteral("restore ") + book);
    RestoreClearedBillMarks(open, book, marks);
}

// Throws CompanyRefused when last year's company is not listed, may not be read or is the open
// one, all before anything is written. Otherwise it returns the lines on what was left out; an
// empty list means that nothing was reported.
QStringList Run(const Database& open, const Database& list, const QDate& openTo,
    const QString& previousFolder, const Options& options, const OtherCompanyRights::Ask& askRights)
{
    const QString folder = previousFolder.trimmed();
    Step(QStringLiteral("previous"));
    const auto row = CompanyListRows(list).ShownCompany(folder);
    if (!row)
        throw CompanyRefused(folder + QStringLiteral(" : It is not in the company list."));
    const QString name = row->Name.trimmed();
    QString path;
    try {
        // Last year's company is never the open one: its rights are judged as any other's.
        OtherCompanyRights rights(list, QString(), askRights, OtherCompanyRights::Work::Read);
        path = rights.PathToRead(folder);
    } catch (const CompanyRefused& e) {
        // Puts the company's name and folder before the reason, as the reason alone would not say
        // which company was refused.
        throw CompanyRefused(name + QStringLiteral(" (") + folder + QStringLiteral(") : ") + e.Reason());
    }
    // Canonical paths resolve links and relative parts, so the open company is recognised even
    // when reached by another route.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(open.Path()).canonicalFilePath())
        throw CompanyRefused(
            QStringLiteral("Cannot Call Opening Balances from the Same Company (Same Financial Year)..."));
    const Database previous = CompanyFiles::OpenCompanyDatabase(path, Database::Mode::ReadOnly);
    // Every figure from one moment of last year's company.
    Transaction read(previous);
    QStringList leftOut;
    // Immediate takes the write lock at once instead of at the first write, so names and highest
    // codes read here still hold when the new rows go in. All steps share this transaction, and a
    // failure in any of them leaves before the commit.
    Transaction tx(open, Transaction::Kind::Immediate);
    Step(QStringLiteral("masters"));
    CheckAllAccountGroupAndName(open, previous, leftOut);
    if (options.AccOpBal) {
        Step(QStringLiteral("balances"));
        GetAccOpeningBalances(open, previous);
    }
    if (options.ItemOpBal) {
        Step(QStringLiteral("quantities"));
        GetItemOpeningBalances(open, previous);
    }
    // The texts are the Type values stored with the bills and the ones BookOf tells apart. A book
    // that is not ticked keeps its present bills, marks and receipts.
    const std::pair<bool, const char*> books[] = { { options.SaleBills, "OpSales" },
        { options.PurchaseBills, "OpPurchase" }, { options.GenPurBills, "OpGenPur" } };
    for (const auto& [ticked, book] : books)
        if (ticked)
            CallBook(open, previous, QString::fromLatin1(book), openTo, leftOut);
    Step(QStringLiteral("commit"));
    // The open company is committed first, as only it was changed; the second commit merely ends
    // the reading of last year's.
    tx.Commit();
    read.Commit();
    return leftOut;
}

} // namespace CallOpeningBalances
