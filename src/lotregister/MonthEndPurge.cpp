/*
 * Deletes the fully dispatched lot rounds received up to a date, together with their dispatch
 * lines. The first marking step writes the cleared rounds to a temporary table, and both line
 * tables are marked from that one list, so they lose the same rounds. The deletes then go by the
 * mark alone, headers without lines follow, and the remaining headers are totalled again. The
 * steps depend on this order and on sharing one connection, because a temporary table is visible
 * only to the connection that made it.
 */
#include "lotregister/MonthEndPurge.h"

#include "lotregister/Dispatch.h"
#include "platform/Formats.h"

const QString MonthEndPurge::Title = QStringLiteral("Month End Processing");
const QString MonthEndPurge::FirstQuestion
    = QStringLiteral("Are Your Sure That You Want To Run MONTH END...");

namespace {

// The rounds the purge found cleared, for the marking of both line tables.
const QString Cleared = QStringLiteral("temp.tbl_MonthEndClearedRounds");

} // namespace

QString MonthEndPurge::SecondQuestion(const QString& separator)
{
    return QStringLiteral(
               "MONTH END Once Run, Cannot be Reveresed. Be Sure That You Have Copied This Complete "
               "Program In Another Location.")
        + separator + FirstQuestion;
}

QString MonthEndPurge::DoneMessage(const QDate& upTo)
{
    return QStringLiteral("Month End has been Sucessfully Completed and All Cleared Lots (Upto ")
        + Formats::FormatShortDate(upTo) + QStringLiteral(") Have Been Deleted...");
}

MonthEndPurge::Result MonthEndPurge::Run(const Database& db, const QDate& upTo)
{
    Result r;
    // An immediate transaction takes SQLite's write lock at the start, so no other connection can
    // add a dispatch between judging the rounds and deleting them.
    Transaction tx(db, Transaction::Kind::Immediate);
    r.Rounds = MarkClearedLotsInLotRegIn(db, upTo);
    MarkClearedLotsInInvoice(db);
    r.InLines = DeleteMarkedLotRegInLines(db);
    r.DispatchLines = DeleteMarkedInvoiceLines(db);
    // Headers can be judged empty only once the marked lines are gone.
    r.InChallans = DeleteEmptyLotRegInMan(db);
    r.Dispatches = DeleteEmptyInvoiceMan(db);
    // Totals come last, so that they count the remaining lines only and no work goes into headers
    // about to be deleted.
    RetotalLotRegInMan(db);
    RetotalInvoiceMan(db);
    Dispatch::ComingFromMonthEnd(db);
    db.ExecScript(QStringLiteral("DROP TABLE IF EXISTS ") + Cleared);
    tx.Commit();
    return r;
}

// A round received at 100 is cleared with 100 or 104 dispatched and stays with 99. The date
// compared is that of the in challan, not of the dispatch.
int64_t MonthEndPurge::MarkClearedLotsInLotRegIn(const Database& db, const QDate& upTo)
{
    // A table left on this connection is dropped first, or the CREATE would fail. NOCASE makes
    // "A1" and "a1" one key here, and as the list's column stands on the left of the later
    // comparisons, they ignore case as well.
    db.ExecScript(QStringLiteral("DROP TABLE IF EXISTS ") + Cleared + QStringLiteral(";CREATE TABLE ")
        + Cleared
        + QStringLiteral(
            " (LotNo TEXT COLLATE NOCASE, LotPaltiNo INTEGER, PRIMARY KEY (LotNo, LotPaltiNo))"));
    // A round with nothing dispatched has no total and never qualifies.
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO ") + Cleared
            + QStringLiteral(" (LotNo, LotPaltiNo) SELECT DISTINCT LotNo, LotPaltiNo "
                             "FROM qry_DygIIFmt1LotRegisterReport "
                             "WHERE TotLotWiseDespGreyMtrs >= InMtrs AND InChallanDate <= ?"),
        upTo);
    // Marks are only ever set inside this transaction; any found now are not this run's and
    // are emptied, so that only the rounds judged cleared now are deleted.
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET MarkDeleteForMonthEnd = '' "
                              "WHERE MarkDeleteForMonthEnd <> ''"));
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET MarkDeleteForMonthEnd = 'YES' "
                              "WHERE EXISTS (SELECT 1 FROM ")
        + Cleared
        + QStringLiteral(" AS c WHERE c.LotNo = tbl_DygIIFmt1LotRegInTrn.LotNo "
                         "AND c.LotPaltiNo = tbl_DygIIFmt1LotRegInTrn.LotPaltiNo)"));
    // Counts the listed rounds, not the marked lines.
    return db.Scalar(QStringLiteral("SELECT count(*) FROM ") + Cleared).ToInt();
}

// Needs the list left by MarkClearedLotsInLotRegIn and does not judge the rounds again. Old marks
// are emptied first, since the delete takes every line marked 'YES'.
void MonthEndPurge::MarkClearedLotsInInvoice(const Database& db)
{
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrn SET MarkDeleteForMonthEnd = '' "
                              "WHERE MarkDeleteForMonthEnd <> ''"));
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrn SET MarkDeleteForMonthEnd = 'YES' "
                              "WHERE EXISTS (SELECT 1 FROM ")
        + Cleared
        + QStringLiteral(" AS c WHERE c.LotNo = tbl_DygIIFmt1InvoiceTrn.LotNo "
                         "AND c.LotPaltiNo = tbl_DygIIFmt1InvoiceTrn.LotPaltiNo)"));
}

int64_t MonthEndPurge::DeleteMarkedLotRegInLines(const Database& db)
{
    return db.Execute(
        QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInTrn WHERE MarkDeleteForMonthEnd = 'YES'"));
}

int64_t MonthEndPurge::DeleteMarkedInvoiceLines(const Database& db)
{
    return db.Execute(
        QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrn WHERE MarkDeleteForMonthEnd = 'YES'"));
}

// Takes any in challan without lines, whether this run emptied it or it had none before.
int64_t MonthEndPurge::DeleteEmptyLotRegInMan(const Database& db)
{
    return db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInMan WHERE NOT EXISTS "
                                     "(SELECT 1 FROM tbl_DygIIFmt1LotRegInTrn AS t "
                                     "WHERE t.SrNo = tbl_DygIIFmt1LotRegInMan.SrNo)"));
}

int64_t MonthEndPurge::DeleteEmptyInvoiceMan(const Database& db)
{
    // The taka rows go first because their serials are found through the headers; with the headers
    // deleted, this query would no longer find them.
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo IN "
                              "(SELECT m.SrNo FROM tbl_DygIIFmt1InvoiceMan AS m WHERE NOT EXISTS "
                              "(SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn AS t WHERE t.SrNo = m.SrNo))"));
    return db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan WHERE NOT EXISTS "
                                     "(SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn AS t "
                                     "WHERE t.SrNo = tbl_DygIIFmt1InvoiceMan.SrNo)"));
}

void MonthEndPurge::RetotalLotRegInMan(const Database& db)
{
    // A challan with lines of 100 and 50 whose first line was purged now totals 50. A header for
    // which the totals query has no row keeps its old figures.
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInMan SET TotalTakas = q.SrNoWiseTotTaka, "
                              "TotalMtrs = q.SrNoWiseTotMtrs, TotalAmt = q.SrNoWiseTotAmt "
                              "FROM qry_DygIIFmt1LotRegInTrnSrNoWiseTotal AS q "
                              "WHERE q.SrNo = tbl_DygIIFmt1LotRegInMan.SrNo"));
}

void MonthEndPurge::RetotalInvoiceMan(const Database& db)
{
    // Works as RetotalLotRegInMan does, for the dispatch's metres, grey and job amounts.
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET TotalDespatchMtrs = q.SrNoWiseTotDespMtrs, "
                              "TotalGreyMtrs = q.SrNoWiseGreyMtrs, TotalGreyAmt = q.SrNoWiseGreyAmt, "
                              "TotalJobAmt = q.SrNoWiseJobAmt "
                              "FROM qry_DygIIFmt1InvoiceTrnSrNoWiseTotal AS q "
                              "WHERE q.SrNo = tbl_DygIIFmt1InvoiceMan.SrNo"));
}
