#pragma once

#include "db/CompanyListRows.h"
#include "db/MasterTable.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The company list (tbl_CompanyMaster of dlf.Zorb) as its window sees it: which companies there
// are, new companies made from the template, and changes of a company's name, year and type. The
// rows are written by CompanyListRows, which keeps the list's rules.
namespace CompanyList {

const QString CompanyTypeLotRegister = CompanyListRows::LotRegisterType;

struct NewCompany {
    QString Name;
    QString Folder;
    QDate From;
    QDate To;
    bool LotRegister = true; // the "Account" option
};

// Marks every row "YES" or "NO" by whether its folder exists. Rows of missing folders are kept
// (a share that is offline for a moment must not lose its companies) and only hidden.
void RefreshCompanyFolders(const Database& list);
// Folder names of the shown rows, newest year first, then by name and folder.
std::vector<Value> Folders(const Database& list);
std::optional<FieldValues> Read(const Database& list, const QString& folder);
// The CompanyType of the first row of the list ("" when it is empty).
QString FirstCompanyType(const Database& list);
// The list's one administrator password (its hash; "" before any is set, or while its rows hold
// different ones): CompanyListRows::AdministratorPassword.
QString AdministratorPassword(const Database& list);

// 1 April of this year from April on, else of the year before.
QDate ProposedFromDate(const QDate& today);
// One year less a day after the start.
QDate ToDateFor(const QDate& from);

// The messages of the validation, in order ("" entries never).
QStringList Validate(const Database& list, const QString& name, const QString& folder, const QDate& from,
    const QDate& to, bool newCompany);
// A row of the folder's name whose folder is missing (a new company replaces it, when asked).
bool HasHiddenRow(const Database& list, const QString& folder);
// Any row of that folder name, shown or hidden (the folder box's check on leaving).
bool RowExists(const Database& list, const QString& folder);

// Makes the folder and its database from the template, then writes the row with the list's
// administrator password; on any failure nothing is left (no row, no folder). `replaceHidden`
// removes a hidden row of the same folder first. Answers "" or the reason.
QString Create(const Database& list, const NewCompany& company, bool replaceHidden, const QDate& today);
// Name, year and type of a company; the profile type goes back to "(NONE)".
void Update(const Database& list, const QString& folder, const QString& name, const QDate& from,
    const QDate& to, bool lotRegister);

} // namespace CompanyList
