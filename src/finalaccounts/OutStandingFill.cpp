/*
 * Copies the rows of a book's outstanding query into the temporary table that the outstanding
 * reports print from. Append does the copying between a source and a target database and leaves
 * transactions to its callers. Fill empties the table and calls it once, with the same database on
 * both sides; FillMulti empties the table once and calls it for each company of a list. There
 * every company has a transaction of its own inside the outer one, so one that cannot be read is
 * undone and noted while the rest go on.
 */
#include "finalaccounts/OutStandingFill.h"

#include "db/DatabaseFaults.h"
#include "db/OtherCompanyRights.h"
#include "db/SavedQueries.h"
#include "masters/CopyMasterToSameYearCompanies.h"

#include <QHash>
#include <array>

namespace OutStandingFill {

// The rows are found by the value of Book, so they must stay in the order Sales, Purchase, GrPur.
const BookQuery& QueryOf(Book book)
{
    static const std::array<BookQuery, 3> books { {
        { QStringLiteral("qry_OutStandingSalesReport"), QStringLiteral("TotBillWiseRecAmt"),
            QStringLiteral("RecDate"), QStringLiteral("RecAmt"), QStringLiteral("sales") },
        { QStringLiteral("qry_OutStandingPurchaseReport"), QStringLiteral("TotBillWisePaidAmt"),
            QStringLiteral("PaidDate"), QStringLiteral("PaidAmt"), QStringLiteral("purchase") },
        { QStringLiteral("qry_OutStandingGenPurchaseReport"), QStringLiteral("TotBillWisePaidAmt"),
            QStringLiteral("PaidDate"), QStringLiteral("PaidAmt"), QStringLiteral("genpur") },
    } };
    return books[size_t(book)];
}

Money AllBills()
{
    // minus one thousand million rupees
    return Money::FromUnits(-int64_t(1000000000) * 10000);
}

// Both statements that read run on the source and the insert runs on the target, which may be
// another database. Limits and book are bound by name, the inserted values by position.
int Append(const Database& source, const Database& target, Book book, const Limits& limits,
    const QString& companyName, const QDate& today)
{
    const BookQuery& q = QueryOf(book);
    Statement st = SavedQuery(source, q.Query);
    st.Bind(QStringLiteral(":RecPayUpTo"), limits.RecPayUpTo);
    st.Bind(QStringLiteral(":BillUpTo"), limits.BillUpTo);
    st.Bind(QStringLiteral(":DueUpTo"), limits.DueUpTo);
    st.Bind(QStringLiteral(":AboveBalance"), limits.AboveBalance);
    st.Bind(QStringLiteral(":Book"), q.Book);
    Statement insert = target.Prepare(QStringLiteral("INSERT INTO ") + Table
        + QStringLiteral(
            " (TempTableRowNo, SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, "
            "AgentCode, AgentName, CompanyName, InvoiceAmt, TotBillWiseRecPayAmt, "
            "TotBillWiseBalAmt, RecPayDate, RecPayAmt, LedgerBal, MarkOutStandingCleared, "
            "AboveBillDays, RefBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The party's ref-by name, so that the report can pick a party's bills by it.
    Statement refBy
        = source.Prepare(QStringLiteral("SELECT RefBy FROM qry_AccountMasterReport WHERE Code = ?"));
    // Remembers the ref-by name per account code, so a party with many bills is looked up once. A
    // party without a row is remembered too, as an empty value.
    QHash<int64_t, Value> refByOf;
    // A report as on a past date ages its bills to that date, not to today.
    const QDate ageTo = today.isValid() && limits.RecPayUpTo.isValid() && limits.RecPayUpTo < today
        ? limits.RecPayUpTo
        : today;
    int rows = 0;
    // The key of the row before. These are still empty on the first row, which is why the test
    // below asks for rows == 0 first.
    Value party, type, serial, number;
    while (st.Step()) {
        const Value accCode = st.Column(QStringLiteral("AccCode"));
        const Value billType = st.Column(QStringLiteral("Type"));
        const Value srNo = st.Column(QStringLiteral("SrNo"));
        const Value invoiceNo = st.Column(QStringLiteral("InvoiceNo"));
        // Only neighbouring rows are compared, so the query must deliver the rows of a bill
        // together; a bill split up would have its amounts written twice. Type is compared without
        // regard to case.
        const bool first = rows == 0 || accCode != party
            || billType.ToText().compare(type.ToText(), Qt::CaseInsensitive) != 0 || srNo != serial
            || invoiceNo != number;
        party = accCode;
        type = billType;
        serial = srNo;
        number = invoiceNo;
        const QDate invoiceDate = st.GetDate(QStringLiteral("InvoiceDate"));
        // A bill of 1 April aged to 30 April gives 29 days. The figure is negative for a bill
        // dated after the ageing date and empty when either date is invalid.
        const Value days
            = ageTo.isValid() && invoiceDate.isValid() ? Value(invoiceDate.daysTo(ageTo)) : Value();
        const int64_t code = accCode.ToInt();
        if (!refByOf.contains(code)) {
            refBy.Bind(1, accCode);
            refByOf.insert(code, refBy.Step() ? refBy.Column(0) : Value());
            // Ends the lookup so that the statement can be bound to the next party's code.
            refBy.Reset();
        }
        // A bill of 1000 with receipts of 400 and 300 takes two rows. The first carries 1000 and
        // the second leaves it empty, so adding up the column gives 1000 and not 2000.
        const auto onFirst = [&](const QString& column) { return first ? st.Column(column) : Value(); };
        // The twenty values must follow the column list of the insert one for one. The count still
        // excludes this row, so adding 1 numbers the first row 1.
        insert.BindAll(rows + 1, srNo, billType, st.Column(QStringLiteral("InvoiceDate")),
            st.Column(QStringLiteral("DueDate")), invoiceNo, accCode, st.Column(QStringLiteral("AccName")),
            st.Column(QStringLiteral("AgentCode")), st.Column(QStringLiteral("AgentName")), companyName,
            onFirst(QStringLiteral("InvoiceAmt")), onFirst(q.TotalColumn),
            onFirst(QStringLiteral("ToTreatFinalBillWiseBalAmt")), st.Column(q.DateColumn),
            st.Column(q.AmountColumn), st.Column(QStringLiteral("LedgerBal")),
            st.Column(QStringLiteral("MarkOutStandingCleared")), days, refByOf.value(code));
        insert.Exec();
        insert.Reset();
        ++rows;
    }
    return rows;
}

int Fill(const Database& db, Book book, const Limits& limits, const QString& companyName, const QDate& today)
{
    UnguardedWrites report(db);
    Transaction tx(db);
    // Emptying and filling share the transaction, so an exception from Append leaves before the
    // commit and the old rows are not lost.
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    const int rows = Append(db, db, book, limits, companyName, today);
    tx.Commit();
    return rows;
}

std::vector<Company> YearCompanies(const CopyMasterToSameYearCompanies::Origin& open)
{
    std::vector<Company> out;
    using CopyMasterToSameYearCompanies::OpenCompany;
    for (const auto& c : CopyMasterToSameYearCompanies::SameYearCompanies(open, OpenCompany::Kept)) {
        // The whole name has to match, apart from case and outer blanks: " factory " is left out,
        // "FACTORY 2" stays in.
        if (c.CompanyName.trimmed().compare(QStringLiteral("FACTORY"), Qt::CaseInsensitive) == 0)
            continue;
        out.push_back({ c.FolderName, c.CompanyName });
    }
    return out;
}

QStringList FoldersOf(const std::vector<Company>& companies)
{
    QStringList folders;
    for (const Company& c : companies)
        folders << c.FolderName;
    return folders;
}

MultiOutcome FillMulti(const Database& db, const std::vector<Company>& companies, const QString& openFolder,
    Book book, const Limits& limits, const QDate& today, OtherCompanyRights& rights)
{
    MultiOutcome outcome;
    // Faults are told against the open company, `db`; each company is named in its own.
    DatabaseFaults::OpenCompany open { db.Path(), {} };
    // The name stays empty when the open folder is not in the list.
    for (const Company& company : companies)
        if (company.FolderName.trimmed().compare(openFolder.trimmed(), Qt::CaseInsensitive) == 0)
            open.Name = company.CompanyName.trimmed();
    UnguardedWrites report(db);
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    for (const Company& company : companies) {
        QString why;
        try {
            // Undoes the rows of a company that fails halfway without touching those already
            // added. It is destroyed before a catch block runs, so the undoing precedes the note
            // in LeftOut.
            Transaction one(db);
            if (company.FolderName.trimmed().compare(openFolder.trimmed(), Qt::CaseInsensitive) == 0) {
                outcome.Rows += Append(db, db, book, limits, company.CompanyName, today);
            } else {
                // The path is asked for first, so a company refused at this point is never opened.
                // The views are created before Append because Append prepares its queries on this
                // connection.
                const QString path = rights.PathToRead(company.FolderName);
                Database other = Database::Open(path, Database::Mode::ReadOnly);
                SavedQueries::CreateViews(other);
                outcome.Rows += Append(other, db, book, limits, company.CompanyName, today);
            }
            one.Commit();
            // Skips the note below, which is reached only after one of the two exceptions caught
            // here. An exception of another kind leaves the function before the outer commit.
            continue;
        } catch (const CompanyRefused& e) {
            why = e.Reason();
        } catch (const DbError& e) {
            why = DatabaseFaults::Why(e, DatabaseFaults::ReportNotMade, company.CompanyName, open);
        }
        outcome.LeftOut << company.CompanyName.trimmed() + QStringLiteral(" (") + company.FolderName.trimmed()
                + QStringLiteral(") : ") + why;
    }
    // Commits even when every company was left out; the table is then empty and LeftOut names them
    // all.
    tx.Commit();
    return outcome;
}

} // namespace OutStandingFill
