#pragma once

#include "db/OtherCompanyRights.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The trial balance as on a date of the open company and of the companies of its multi-company
// list, gathered into tbl_TempMultiTrialBalanceUpto with the folder each row comes from.
namespace MultiTrialBalance {

inline const QString Caption = QStringLiteral("Trial Balance Report (Multi)");
inline const QString Table = QStringLiteral("tbl_TempMultiTrialBalanceUpto");
inline const QString InUseColumn = QStringLiteral("TempMultiTrialBalanceUpto");
inline const QString ListTitle = QStringLiteral("Multi-Company Reports");
inline const QString ListNotDefined = QStringLiteral(
    "Multi-Company List Not Defined In Company Master Information & Thus Cannot View Multi-Company Reports");

// The folders of the open company's list in name order.
QStringList ListedFolders(const Database& db);

struct LeftOut {
    QString Folder;
    QString Reason;
};

// Under the caller's claim, in the caller's transaction: the table emptied, the open company's
// rows (`ownFolder`), then each listed company's in name order. A listed company is read after
// its folder name is checked, with the rights to read it, and its database brought up to this
// program's structure; one that cannot be read adds no row and is answered with its reason.
std::vector<LeftOut> MultiUptoTrialBalance(
    const Database& db, const QString& ownFolder, const QDate& asOn, OtherCompanyRights& rights);

// The information box's text naming the companies left out ("" for none).
QString LeftOutMessage(const std::vector<LeftOut>& left);

// The company list window: the other companies of the company list whose folders exist, by
// folder (name in the list), and which of them the open company lists.
struct Candidate {
    QString FolderName;
    QString CompanyName;
    bool Listed = false;
};
std::vector<Candidate> Candidates(const Database& db, const Database& companyList, const QString& ownFolder);
// Replaces the open company's list in one transaction (a write: refused under "Read" access).
void SaveList(const Database& db, const QStringList& folders);

} // namespace MultiTrialBalance
