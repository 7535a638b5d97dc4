#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The rules of the agent (brokerage) report without its window: the agent and book lists, the
// sub-header, and the selection formula and report file of the item-wise and bill-wise reports.
namespace AgentWiseSale {

inline const QString ItemQuery = QStringLiteral("qry_AgentWiseSaleReport");
inline const QString BillQuery = QStringLiteral("qry_SaleSummaryReport");
inline const QString InvalidAgent = QStringLiteral("Invalid Agent...");
inline const QString InvalidBook = QStringLiteral("Invalid Book...");

enum class Wise { Item, Bill };

// The agents and the books of the sale bills, in name order.
QStringList Agents(const Database& db);
QStringList Books(const Database& db);

// "Agent : A  Book : B   (From 01/04/2026 to 31/03/2027)".
QString SubHeader(const QString& agent, const QString& book, const QDate& from, const QDate& to);

// The sales of the period of the agent and book chosen (names of their lists); an empty box
// takes every one, bills without an agent too. The bill-wise report keeps the sale bills, not
// their returns.
QString SelectionFormula(
    Wise wise, const QString& agent, const QString& book, const QDate& from, const QDate& to);

// "\RPTFILES\11.rpt" item-wise, "\RPTFILES\12.rpt" bill-wise.
QString ReportFile(Wise wise);

} // namespace AgentWiseSale
