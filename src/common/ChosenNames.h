#pragma once

#include "platform/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

class QObject;
struct SelectionResults;

// The names ticked for a report and whether the report covers only them ("Selected") or every
// name but them (any other mode), as one condition: SQL with the names bound as parameters for
// the fills, and the selection formula text the report files take. Nothing ticked gives an empty
// condition, which means that nothing is built.
class ChosenNames {
public:
    ChosenNames() = default;
    ChosenNames(QStringList names, const QString& mode);
    // Elements 1 to SelectedItemCount of the first set, or of the second set.
    static ChosenNames FromSelection(const SelectionResults& s);
    static ChosenNames FromSecondSelection(const SelectionResults& s);
    // The same, when `window`'s own multiple selection made the set; nothing otherwise.
    static ChosenNames FromSelection(const SelectionResults& s, const QObject* window);
    static ChosenNames FromSecondSelection(const SelectionResults& s, const QObject* window);

    const QStringList& Names() const { return names_; }
    bool IsEmpty() const { return names_.isEmpty(); }
    // Only the names (the mode "Selected"), rather than all but them.
    bool OnlyThese() const { return onlyThese_; }

    // "column IN (?, ?)" or "column NOT IN (?, ?)", the names appended to `params`; "" when
    // nothing is ticked. `column` is the caller's own text, never the user's.
    QString Sql(const QString& column, std::vector<Value>& params) const;
    // field  = 'A' or field  = 'B', or field  <> 'A' and field  <> 'B': each name quoted as a
    // formula literal; "" when nothing is ticked.
    QString Formula(const QString& field) const;

private:
    QStringList names_;
    bool onlyThese_ = true;
};
