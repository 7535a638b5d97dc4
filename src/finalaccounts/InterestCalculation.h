#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>

class ChosenNames;

// Simple interest on the day-end balances of every account or of chosen ones over a period, at
// one yearly rate, without its window: each stretch between two dates on which an account moved
// becomes one row of tbl_TempInterestCalculation, and the texts of report 52.
class InterestCalculation {
public:
    static const QString Caption; // "Interest Calculation Report"
    static const QString Table; // tbl_TempInterestCalculation
    static const QString InUseColumn; // TempInterestCalculation
    static const QString Query; // qry_InterestCal
    static const QString ReportFile; // \RPTFILES\52.rpt

    struct Options {
        const ChosenNames* Names = nullptr; // none: every account
        QDate From, To;
        double Rate = 0; // percent a year
    };

    // Empties the table and writes one row per row of the query in the period, under the caller's
    // claim and transaction. Chosen accounts without a ticked name write nothing. Answers the rows.
    static int Filltbl_TempInterestCalculation(const Database& db, const Options& options);

    // Days x balance x rate / 100 / 365, unrounded; a credit balance gives a negative amount.
    static double InterestAmt(int days, Money balance, double rate);
    // "05-04-10   To   12-04-10".
    static QString FromToDateStr(const QDate& start, const QDate& end);
    // "From <from> to <to>   (Interest = <rate text>%)".
    static QString SubHeader(const QDate& from, const QDate& to, const QString& rateText);
};
