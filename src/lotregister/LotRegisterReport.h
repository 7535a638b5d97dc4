#pragma once

#include "lotregister/LotRegisterFill.h"

#include <QStringList>

// What sets the lot register report and the lot issue and receive register apart (their
// caption, query, report files and the editing-entry button), and the rules both windows share:
// the choice and palti lists, the sub-header and the report file of a sorting.
struct LotRegisterReport {
    enum class Sorting { PartyWise, DateWise, ItemWise, LotWise };

    QString Name; // the window's name
    QString Caption;
    QString Query;
    // Party Wise detail and summary, Lot Wise, Item Wise, Date Wise.
    QString PartyDetailFile, PartySummaryFile, LotWiseFile, ItemWiseFile, DateWiseFile;
    bool EditingEntry = false; // the lot register's "&Editing Entry" button, without action

    static const LotRegisterReport& Register();
    static const LotRegisterReport& IssueReceive();

    // The Party Wise question and its box title.
    static const QString DetailQuestion; // "Detail = Yes / Summary = No ?"
    static const QString DetailTitle; // "Detail / Summary"
    static const QString InvalidEntry; // "Invalid Entry..."

    // The report file of a sorting ("118.rpt"); `detail` is the Party Wise answer.
    QString ReportFile(Sorting sorting, bool detail) const;

    // The choice list of an option: parties and groups as this register's query names them, lot
    // numbers of the lot register in, design numbers of this register's inward lines; in order,
    // empty names left out.
    QStringList ChoiceList(const Database& db, LotRegisterFill::Choice choice) const;
    // The paltis of a lot of the lot register in, in order; none for an empty lot number.
    static QStringList PaltiList(const Database& db, const QString& lotNo);

    // Formula 1's text: the choice, " (From " the dates ")" and the rounds shown.
    static QString SubHeader(
        const QString& choiceText, const QDate& from, const QDate& to, LotRegisterFill::Rounds rounds);
};
