#pragma once

#include "common/OnLineModes.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The entry reports of the lot register: the lot register in lines (report file 122) and the
// dispatch lines (124, or 206 with the bill details), each straight from its saved query
// through a selection formula. These are the texts the two windows hand the report engine:
// formulas, sort fields and the lists of their boxes.
namespace LotEntryReports {

const QString InQuery = QStringLiteral("qry_DygIIFmt1LotRegInEntryReport");
const QString OutQuery = QStringLiteral("qry_DygIIFmt1InvoiceEntryReport");
const QString InReportFile = QStringLiteral("\\RPTFiles\\122.rpt");

// The sort options of the in-entry report and of the out-entry report.
enum class InSort { PartyWise, DateWise, LotNoWise, ItemWise };
enum class OutSort { ChallanWise, DateWise, PartyWise, LotNoWise, ItemWise };
// The out-entry report's "OutStanding Payments".
enum class Payment { Pending, Cleared, Both };

// The party lists: the distinct party names of each query, by name.
QStringList InParties(const Database& db);
QStringList OutParties(const Database& db);
// The firm list: every firm by name.
QStringList Firms(const Database& db);
// The names of the parties that a header table's PartyCode names, by name.
QStringList PartiesOf(const Database& db, const QString& headers);

// The distinct lot numbers of the in lines that begin with the typed text (its wildcards
// matched as themselves), by lot number.
QStringList InLots(const Database& db, const QString& typed);

// The lot clause (GetSelectiveData): each chosen lot compared with " = " under the mode
// "Selected", joined by " or ", else with " <> ", joined by " and ". Empty without lots.
QString LotClause(const QStringList& lots, const QString& selectionMode);

// The in-entry report's selection formula: the lot clause, the party and the period of
// challan dates.
QString InSelection(const QString& lotClause, const QString& party, const QDate& from, const QDate& to);
// Its sub-header: the party, the sort's text and the period.
QString InSubHeader(const QString& party, InSort sort, const QDate& from, const QDate& to);
// Its six sort fields, "+{qry_DygIIFmt1LotRegInEntryReport.PartyName}" ... (the lot issue
// report names the same columns of its own query)
QStringList InSortFields(InSort sort, const QString& query = InQuery);

// The out-entry report's selection formula: firm, party, payment state and the period of
// dispatch dates.
// The lot receive report selects the same columns of its own query.
QString OutSelection(const QString& firm, const QString& party, Payment payment, const QDate& from,
    const QDate& to, const QString& query = OutQuery);
// Its sub-header; only the Party Wise one names the payment state.
QString OutSubHeader(const QString& party, OutSort sort, Payment payment, const QDate& from, const QDate& to);
// Its seven sort fields.
QStringList OutSortFields(OutSort sort, const QString& query = OutQuery);
// "\RPTFiles\206.rpt" with the bill details, else "\RPTFiles\124.rpt".
QString OutReportFile(bool billDetails);

// The on-line grid's rows of the in-entry report's choices: the party's lines (every party's
// when empty) of the period of challan dates in the report's order, one row per line; the lot
// issue register lists the same columns of its own query.
OnLineQuery InLines(
    const QString& party, InSort sort, const QDate& from, const QDate& to, const QString& query = InQuery);
// Those of the out-entry report: the select list over the query, the party's lines of the
// period of invoice dates in the report's order; firm and payments do not narrow the grid.
OnLineQuery OutLines(const QString& selectList, const QString& party, OutSort sort, const QDate& from,
    const QDate& to, const QString& query = OutQuery);

// Pieces of the formulas: "{q.Column}"; "({q.Column} in Date (yyyy,MM,dd) to Date (yyyy,MM,dd))";
// "({q.Column} = 'text')" with the text's quotes doubled; "+{q.Column}" for each column.
QString Field(const QString& query, const QString& column);
QString Period(const QString& query, const QString& column, const QDate& from, const QDate& to);
QString Equals(const QString& query, const QString& column, const QString& text);
QStringList SortFields(const QString& query, const QStringList& columns);

} // namespace LotEntryReports
