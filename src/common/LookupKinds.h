#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// Every lookup kind as data: what the lookup dialog lists for it, how typing filters it, how a
// chosen row is found, which master its New button opens and how the dialog is laid out.
struct LookupKindDef {
    enum class Layout { Normal, Account, Wide, Lot, JobworkLot, Company };
    // StartFirst: every name holding the text, those that begin with it first (the kinds no
    // written list gives a match to).
    enum class Match { Prefix, Contains, StartFirst, None };
    enum class NewGate { AtReadAccess, Never, Always };
    enum class Source { Company, CompanyList };
    enum class Finding { ByName, Company, FromCells };
    enum class NewStep { None, PressNew, ShowOnly };
    // The row the list starts on (the one Down from the filter box goes to).
    enum class Start { FirstRow, OpenCompany };

    QString Kind;
    QString Family;
    QString Caption; // "" keeps "Select For......."
    Layout Layout_ = Layout::Normal;
    Match Match_ = Match::Prefix;
    NewGate Gate = NewGate::AtReadAccess;
    Source Source_ = Source::Company;
    Finding Find = Finding::ByName;
    Start StartsOn = Start::FirstRow;
    // The grid cell a kind that takes its values from the cells reads the code from.
    int CodeColumn = 1;
    // Bound parameters: :filter (the LIKE pattern of the typed text), :start (the pattern of names
    // that begin with it) and :party.
    QString ListSql;
    QString FilterSql;
    // The caller's box that gives :party ("frmLotReceiveEntry", "txtPartyCode").
    QString PartyForm;
    QString PartyBox;
    std::vector<int> WidthsTwips; // per listed column; fewer means the rest keep theirs
    // Listed figures, by column: the list reads them as they are stored and hands them on so, and
    // shows each with at least these places (a rate of 0.875 listed "0.875", never "0.88").
    QMap<QString, int> Figures;
    QStringList Titles; // column titles where the list's column names are not fit to be read
    int RightAlignedColumn = -1;
    // New: the master window, the count that tells whether it has rows, and what New does there.
    QString NewMaster;
    QString NewCountSql;
    NewStep New = NewStep::None;
};

namespace LookupKinds {

// The definition of a kind (case-sensitive), or nullptr for a kind the dialog has no list for.
const LookupKindDef* Find(const QString& kind);
const std::vector<LookupKindDef>& All();
// The LIKE pattern of a typed text: its own % and _ escaped with '\', then the match's wildcards.
QString Pattern(const QString& typed, LookupKindDef::Match match);
// A kind's match over its filter's rows: the kinds the written lists leave without one match the
// start of the name first and then anywhere.
void MatchStartFirst(LookupKindDef& kind, const QString& column);

} // namespace LookupKinds
