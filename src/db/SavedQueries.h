#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>

// The saved queries: SQL files compiled into the program (src/db/queries/qry_X.sql), so every
// company, old or new, runs the program's current queries. A file declares the columns that
// hold money (whole ten-thousandths) or dates where SQLite cannot tell them by type (a column read
// straight from a MONEY or DATE column is known by its type; a computed one must be declared):
//   -- money: Amount, InvoiceAmt
//   -- dates: BillDate
// A query may read a parameterised one by name when it says so; it then runs with that query's
// parameters (qry_TrialBalanceSheetUpto):
//   -- reads: qry_TrialBalanceUpto
// Queries that share WITH tables without reading one another (each keeps its own parameters and
// filters) take them from a part, queries/parts/<name>.sql, whose text stands where the line
//   -- with: OutStandingAsOn
// stands (qry_OutStandingBillsRecPay).
// A test runs every query on a company with rows in every table and fails on a money column
// that reaches the output undeclared (tests/db/SavedQueryMoneyTest.cpp).
// A query may read another one by name (the views are made in the order they need): queries
// that share a body read it from one query and keep a fixed filter of their own
// (qry_OpBillWisePending). Two things to keep in mind there: a view column read through
// UNION ALL loses its declared type when the other parts compute it (keep the part with the
// plain columns first in the query itself), and a filter on a GROUP BY column compared without
// case (COLLATE NOCASE) is applied only after the grouping of every row, so filter on a column
// of ordinary comparison instead (tests/db/SavedQueryResultsTest.cpp keeps their results).
namespace SavedQueries {
QStringList Names();
bool Exists(const QString& name);
// The query's SQL ("" when unknown).
QString Sql(const QString& name);
// True when the query takes parameters (":From", "?"); those run by name, not as views.
bool IsParameterised(const QString& name);
QStringList MoneyColumns(const QString& name);
QStringList DateColumns(const QString& name);
// Makes every parameterless query a TEMP VIEW of the connection under its name (once per
// connection). Answers the names that could not be made.
QStringList CreateViews(const Database& db);
// Makes only the views that the query reads, directly or through other views (those first), on
// a connection that reads nothing else: a run over another company's database needs no more.
void CreateViewsRead(const Database& db, const QString& name);
// The same and then the parameterless query's own view: a connection that reads that query alone.
void CreateView(const Database& db, const QString& name);
} // namespace SavedQueries

// A saved query prepared for its parameters to be bound: SavedQuery(db, "qry_X").Bind(":From", d).
// DbError when there is no such query.
Statement SavedQuery(const Database& db, const QString& name);
