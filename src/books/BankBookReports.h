#pragma once

#include "books/LedgerBuild.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the bank book window does by its choices, without its widgets: the accounts it lists, the
// ledger it builds for a book type, the names text of the two-sided book and the voucher lists'
// report files and selections.
namespace BankBookReports {

const QString BankEntry = QStringLiteral("BankEntry");
const QString LedgerReport = QStringLiteral("LedgerReport");
const QString BankGroup = QStringLiteral("2500");

// The window's caption and title: "Bank Book Reports" for "BankEntry", else "Bank Reports".
QString Caption(const QString& kind);

// The accounts of the list beginning with `filter`, by name: the bank accounts (group 2500), or
// every account when the window opened as "LedgerReport". Codes 0 and below are never listed.
QStringList Accounts(const Database& db, const QString& kind, const QString& filter);

// "Select Book Type".
enum class Book { Cheque, Slip, Both };

// The ledger rows the book takes: the cheque book's (BCB), the slip book's (BSB), or every row
// of the bank accounts, placeholders included.
QStringList Types(Book book);

// The ledger of the bank book: the ticked names (every account for "All Parties"), the book's
// rows and the bank book's clean-up.
LedgerBuild::Options LedgerOptions(Book book, bool allParties, const ChosenNames& names, const QDate& from,
    const QDate& to, bool printDays, bool bookDetails);

// The names text of the two-sided book's PartyNames formula: "--" before each name, its blanks
// trimmed ("--A--B").
QString PartyNames(const QStringList& names);

// The voucher list of a book: its saved query and report file (170 slip, 171 cheque, 172 both).
QString VoucherQuery(Book book);
QString VoucherReport(Book book);

// The voucher list's selection: the period's vouchers of the ticked banks ("" names for every
// bank), and of the serial range when `bySerial` (the boxes' numbers, never their text).
QString VoucherSelection(Book book, const QDate& from, const QDate& to, const ChosenNames& banks,
    bool bySerial, const QString& fromSrNo, const QString& toSrNo);

} // namespace BankBookReports
