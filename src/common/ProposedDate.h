#pragma once

#include <QDate>
#include <QString>

struct CompanyContext;
class Database;
class Value;

// The date a new document or a report proposes lies inside the open company's year, so that
// Save and Reports are not refused for a date nobody typed.
namespace ProposedDate {

// Today while it is inside the year. Outside it: `latest` (the book's latest document, or the
// document a bill is made from) when that is inside the year, else the year's last day when
// today is past it, its first day when today is before it.
QDate Within(const CompanyContext& company, const QDate& today, const QDate& latest = {});
// The date moved into the year: the nearer end of it when it lies outside.
QDate InYear(const CompanyContext& company, const QDate& date);

// The date of the latest document (highest SrNo) of a table, of one type when given; invalid
// when the table has none.
QDate Latest(const Database& db, const QString& table, const QString& dateColumn,
    const QString& typeColumn = {}, const Value* type = nullptr);

// The company's proposal for a new document of a table (and type) of its database, read from
// the clock.
QDate ForDocument(const CompanyContext& company, const Database& db, const QString& table,
    const QString& dateColumn, const QString& typeColumn = {}, const Value* type = nullptr);
// The company's proposal where a report's date is today.
QDate Today(const CompanyContext& company);

} // namespace ProposedDate
