#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct OnLineQuery;

// The registers of what the lot issue, lot receive, job-work send and job-work receive entries
// store, each straight from its saved query through a selection formula: the texts the report
// windows hand the report engine, the lists of their boxes and the on-line grid's queries.
// The lot issue and receive reports share their orders and texts with the lot register's
// entry reports (LotEntryReports).
namespace JobworkEntryReports {

const QString IssueQuery = QStringLiteral("qry_LotIssueEntryReport");
const QString ReceiveQuery = QStringLiteral("qry_LotReceiveEntryReport");
const QString IssueReportFile = QStringLiteral("\\RPTFiles\\181.rpt");
const QString ReceiveReportFile = QStringLiteral("\\RPTFiles\\182.rpt");

// The party lists: the distinct party names of each query, by name.
QStringList IssueParties(const Database& db);
QStringList ReceiveParties(const Database& db);

// The lot issue report's selection: the chosen party exactly (all when empty) and the period of
// challan dates.
QString IssueSelection(const QString& party, const QDate& from, const QDate& to);

// One order of a job-work register: its option, the sub-header's closing text, the sort
// columns, the report files by type and the on-line grid's order.
struct RegisterSorting {
    QString Name; // the option's object name
    QString Caption;
    QString Ending;
    QStringList Columns;
    QString Detailed, Summary;
    QStringList OnLineOrder;
};

// One particular of a job-work register: its option, the list of its values and the column the
// selection (and the on-line grid) compares the chosen value with.
struct RegisterParticular {
    QString Name;
    QString Caption;
    QString ListSql;
    QString Column;
};

struct RegisterDef {
    QString Caption; // the window's and its title label's
    QString Query;
    QString DateColumn;
    QString OnLineKey;
    QString EntryWindow;
    QString DateFrame;
    std::vector<RegisterSorting> Sortings; // the first is the default
    std::vector<RegisterParticular> Particulars;
    int DefaultParticular = 0;
};

const RegisterDef& SendRegister();
const RegisterDef& ReceiveRegister();

// The particular's values (every date), in the list's order.
QStringList ParticularList(const Database& db, const RegisterParticular& particular);
// "SubHeader" text: the particular's value, " (From ", the dates and the order's ending.
QString RegisterSubHeader(
    const QString& value, const QDate& from, const QDate& to, const RegisterSorting& sorting);
QStringList RegisterSortFields(const RegisterDef& def, const RegisterSorting& sorting);
// "({q.Column} = 'value') and ({q.Date} in Date (...) to Date (...))", the value's quotes
// doubled; the period alone without a value.
QString RegisterSelection(const RegisterDef& def, const RegisterParticular& particular, const QString& value,
    const QDate& from, const QDate& to);

// The on-line grid's rows of a register's choices: one per line, the serial first.
OnLineQuery RegisterLines(const RegisterDef& def, const RegisterSorting& sorting,
    const RegisterParticular& particular, const QString& value, const QDate& from, const QDate& to);

} // namespace JobworkEntryReports
