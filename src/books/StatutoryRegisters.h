#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The VAT purchase register of form 201B and the TDS details report: printed straight from their
// saved queries, the rows chosen by the selection formula. Their texts without the widgets.
namespace StatutoryRegisters {

const QString VATQuery = QStringLiteral("qry_VATPurchaseBook");
const QString TDSQuery = QStringLiteral("qry_TDSDetailsReport");

// Form 201B: the invoice dates of the period.
QString VATSelection(const QDate& from, const QDate& to);

enum class TDSOrder { InvoiceDate, InvoiceNo, Party };
struct TDSOrderSettings {
    QString Text; // "(Invoice Date Wise)   "
    QStringList SortFields; // sort fields 0, 1, 2
    QString File;
};
const TDSOrderSettings& Settings(TDSOrder order);

// "SubHeader" text: the parties, the order and the period.
QString TDSSubHeader(bool allParties, TDSOrder order, const QDate& from, const QDate& to);
// The bills of the type ("SAL" or "GPR") and period; `parties` the party condition ("" for all).
QString TDSSelection(const QString& type, const QString& parties, const QDate& from, const QDate& to);
// The field the party condition compares (the condition puts a blank after it).
QString TDSPartyField();

} // namespace StatutoryRegisters
