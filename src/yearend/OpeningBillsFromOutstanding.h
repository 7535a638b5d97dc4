#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Bill-wise opening bills made from a book's outstanding bills: the rows of
// tbl_TempOutStandingSalPur as the outstanding fill left them become one document per party of
// the book, one line per row, the bill number prefixed "Op ".
namespace OpeningBillsFromOutstanding {

struct Row {
    int64_t AccCode = 0;
    Value AgentCode;
    QString InvoiceNo;
    Value InvoiceDate, DueDate;
    std::optional<Money> InvoiceAmt; // on a bill's first row only
    Value RecPayDate;
    std::optional<Money> RecPayAmt;
};

// The outstanding rows of a connection's table by party, then in their order.
std::vector<Row> Read(const Database& db);

// Writes the documents of `book` ("OpSales", "OpPurchase" or "OpGenPur") into `target`: parties
// numbered on from the book's highest serial in ascending code, lines numbered from 1 per party,
// an empty amount stored as 0, each header with the sums of its lines. Answers the documents
// written.
int Write(const Database& target, const QString& book, const std::vector<Row>& rows);

} // namespace OpeningBillsFromOutstanding
