#pragma once

#include "common/OnLineModes.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts the opening mill lots report hands the report engine over
// qry_ClothTdgOpLotsWithMillMstReport: its file, sub-header, sort fields and selection formula,
// and the lists of the particulars it may be limited to.
namespace OpeningMillLotsReport {

enum class Order { ChallanDate, Mill, Weaver, Item, OurLotNo, MillLotNo };
enum class Particular { ChallanNo, Mill, Weaver, Item, OurLotNo, MillLotNo };

inline const QString Query = QStringLiteral("qry_ClothTdgOpLotsWithMillMstReport");
// Its own file: the department-wise opening stock report prints file 55 over other columns.
inline const QString ReportFile = QStringLiteral("\\RPTFiles\\55M.rpt");

// The particular text, " (From <from> to <to>" in the short date format and the order's ending.
QString SubHeader(const QString& particular, const QDate& from, const QDate& to, Order order);
// "+{qry_ClothTdgOpLotsWithMillMstReport.<column>}" from field 0 on, in the order's sequence.
QStringList SortFields(Order order);
// The challan dates in the period, and before them the chosen particular, quoted.
QString Selection(Particular particular, const QString& text, const QDate& from, const QDate& to);
// The distinct values of the particular's column in its order; the weaver, our lot and mill lot
// lists leave out empty values.
QStringList ParticularList(const Database& db, Particular particular);
// The on-line grid: each line of the period and particular with its entry's serial, in the
// report's order.
OnLineQuery OnLineLines(
    Particular particular, const QString& text, const QDate& from, const QDate& to, Order order);

} // namespace OpeningMillLotsReport
