#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The merge of one master record (the existing one) into another (the replace one): every stored
// reference to the existing code is rewritten to the replace code, in one transaction, and the
// existing record goes. Also the change of a beam number, which has no master.
namespace MergeMasters {

enum class Kind { Accounts, ItemsGroups, Items, LoomsBeamNo, Groups, SalePurchaseTax };

const QString Title = QStringLiteral("Merge");

// The kind a menu item names ("Accounts", "ItemsGroups", ...).
std::optional<Kind> KindNamed(const QString& name);
QString Caption(Kind kind);
QString LookupKind(Kind kind);

struct Reference {
    QString Table;
    QString Column;
};
// Every column declared to hold the kind's code (db/References.h), the ones its delete guards
// read among them: the documents and masters of the system and the tables no window maintains.
std::vector<Reference> References(Kind kind);

struct Choice {
    QString Code;
    QString Name;
};

struct Check {
    QStringList Messages; // in order; none when the merge may go on
    bool ClearExisting = false; // the existing record may not be merged at all
};
// The guards, in their order.
Check Validate(const Database& db, Kind kind, const Choice& existing, const Choice& replace);

// "Please note that all the DATAS of <existing> will be MERGED into <replace>." and the question.
QString Question(const QString& existingName, const QString& replaceName, const QString& separator);

// The merge in one BEGIN IMMEDIATE transaction: the guards again (a failure throws DbError with
// their messages), every reference rewritten, the openings added to the replace record's, the
// existing record's placeholders and master row deleted last.
void Merge(const Database& db, Kind kind, const Choice& existing, const Choice& replace);

// Called before each statement with its text; a test fails one by throwing from it.
void SetStatementHook(std::function<void(const QString&)> hook);

} // namespace MergeMasters
