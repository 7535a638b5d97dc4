#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// The table of modes of the on-line search grid (frmOnLine). A report window with an "&Editing
// Entry" button sets OnLineMode to its key and opens the grid; the key's mode builds the grid's
// query from that report's current choices and names the entry window a row opens, with its
// finder. Each subsystem registers the modes of its own reports, so the grid links none of them.
struct OnLineQuery {
    QString Sql;
    std::vector<Value> Params;
    // Columns the grid formats as money or dates where the database cannot tell them.
    QStringList MoneyColumns;
    QStringList DateColumns;
};

struct OnLineMode {
    QString Key;
    // The query of the calling report's current choices; read once, when the grid loads.
    std::function<OnLineQuery()> Query;
    // The window a row opens (by its registered name) and its place: twips up and to the left
    // of the centre of the main window.
    QString EntryWindow;
    int OffsetTwips = 0;
    // Called on the shown entry window with the row's serial ("" for a row of an empty grid);
    // true when the window shows that row's document (a serial gone has been told).
    std::function<bool(QWidget* entry, const QString& serial)> Find;
};

namespace OnLineModes {

// A mode registered again under the same key replaces the first.
void Register(const OnLineMode& mode);
const OnLineMode* Find(const QString& key);
// The keys registered.
QStringList Keys();
void Clear();

// The query of the reports that filter by a party and a period: the select list over the
// source, its rows of the party (all when empty) whose date column lies in the period, in the
// order of the columns (none: no order). Party and dates are bound.
OnLineQuery PartyPeriod(const QString& selectList, const QString& source, const QString& partyColumn,
    const QString& party, const QString& dateColumn, const QDate& from, const QDate& to,
    const QStringList& orderColumns);

// The query of the reports that filter by a particular choice and a period: the select list over
// `from` (a saved query or joins), its rows whose `column` (the one the report's particular option
// picks; "" when none is chosen) equals the value, when both are given, and whose date column lies
// in the period, in the order of the columns (none: no order). Column names are written whole
// ("qry_X.ChallanNo", "tbl_ItemMaster.Name"); the value and the dates are bound.
OnLineQuery ParticularPeriod(const QString& selectList, const QString& from, const QString& column,
    const QString& value, const QString& dateColumn, const QDate& fromDate, const QDate& toDate,
    const QStringList& orderColumns);

} // namespace OnLineModes
