#pragma once

#include "db/CompanyIdentity.h"
#include "db/MasterTable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The rows of the company list (tbl_CompanyMaster of dlf.Zorb), and every write of them with the
// rules each writer keeps:
// - FolderName is unique (without regard to case). A row whose folder is missing is marked "NO"
//   and hidden, never deleted; a writer of a new row of that folder first removes the "NO" row
//   (a new company when asked, the year end without a question).
// - A new company takes the list's one administrator password, read from its oldest row.
// - The year end's new row stays hidden and claimed by its maker (MadeBy) until its folder is in
//   place; another run leaves a claimed row alone while its maker may still be at work.
// - A row shown once is the company's: its maker's claim ends there, and it is never dropped.
// - After each change the list is copied beside itself (its last good copy) and each shown
//   company's row into its own folder; each company's database keeps its name, year and password
//   hashes, so that a lost or damaged list can be put back or its companies listed again, as
//   protected as they were.
// Readers elsewhere read the shown rows through Shown (the lookups' lists through ShownRows).
class CompanyListRows {
public:
    explicit CompanyListRows(const Database& list);

    // The condition of the shown rows, the ones whose folder is there: the only rows any list,
    // lookup or copy of companies reads.
    inline static const QString ShownRows = QStringLiteral("FolderExists = 'YES'");

    // A shown row: its folder (trimmed), name and year, and every column as stored.
    struct Company {
        QString Folder;
        QString Name;
        QDate From;
        QDate To;
        FieldValues Columns;
    };
    enum class Order {
        Listing, // the company list's order: the latest year first, then name and folder
        Folder,
        Added, // as the rows were added
    };
    // What a reader asks of the shown rows; names and folders compare without regard to case.
    struct Filter {
        std::optional<QString> Folder; // only this folder (trimmed)
        std::optional<QString> ExceptFolder; // all but this folder (trimmed)
        std::optional<QDate> YearFrom; // only the years that start on this date
        std::optional<QString> Name; // only the companies of this name
    };
    std::vector<Company> Shown(const Filter& filter = {}, Order order = Order::Listing) const;
    // The shown row of a folder.
    std::optional<Company> ShownCompany(const QString& folder) const;

    inline static const QString LotRegisterType = QStringLiteral("LOTREGISTER");
    inline static const QString FolderTaken = QStringLiteral("This Folder Name Already Exists...");
    // Another run (at this or another workstation) is making a company of the same folder name.
    inline static const QString LostRace
        = QStringLiteral("Another Year End Is Creating A Company With This Folder Name...");
    inline static const QString OpenCompanyMissing
        = QStringLiteral("Current Company Not Found In The Company List...");
    // The kind of the work folder ("<maker>.<kind>") in which the maker of a claimed row prepares
    // its company.
    inline static const QString ClaimWorkKind = QStringLiteral("yearend");

    // The columns of a company's settings, the only ones WriteSettings takes from its caller.
    static const QStringList& SettingsColumns();
    // The letterhead text to print for a column of a company's row: a line a new company still
    // holds as its placeholder ("ADD1", "ADD2", "CITY", "BusinessType", "Terms") is no line, nor a
    // number it holds as "0" until one is typed (Phone, GSTNo, CSTNo, PANNo, TDSNo).
    static QString LetterheadText(const QString& column, const QString& value);
    // A folder or file of that name in the program folder, in any letter case.
    static bool FolderOnDisk(const QString& folder);
    // The year end's dates: one calendar year on, 29 February giving 28 February.
    static QDate NextYear(const QDate& date);

    // The list's one administrator password (its hash; "" before any is set): the one every row
    // holds alike. Rows that differ (companies listed again, each with its own) make the list have
    // none: a row added later can never be the one checked, nor one company's password give another.
    QString AdministratorPassword() const;
    bool HasShownRow(const QString& folder) const;
    // A row of the folder's name whose folder is missing.
    bool HasHiddenRow(const QString& folder) const;
    // Any row of that folder name, shown or hidden.
    bool RowExists(const QString& folder) const;

    // Marks every row "YES" or "NO" by whether its folder exists; a row shown ends the claim of the
    // year end that made it. This is the list's upkeep, not a company's settings: it is never
    // refused, whatever the access of the open company.
    void MarkFolders() const;

    struct NewCompany {
        QString Name;
        QString Folder;
        QDate From;
        QDate To;
        bool LotRegister = true;
        QDate Today; // the dates of the tax numbers
    };
    // The row of a new company (its folder is made by the caller), with the list's administrator
    // password and the table's defaults for the columns not named. `replaceHidden` removes a
    // hidden row of that folder first; a shown one, or a hidden one kept, refuses it (DbError
    // FolderTaken).
    void AddCompany(const NewCompany& company, bool replaceHidden) const;
    // Name, year and type of a shown company; the profile type goes back to "(NONE)". A company
    // that is not shown (any more) writes nothing: RecordChangedError.
    void UpdateCompany(const QString& folder, const QString& name, const QDate& from, const QDate& to,
        bool lotRegister) const;

    struct Settings {
        FieldValues Columns; // of SettingsColumns only
        std::optional<QString> WriteHash;
        std::optional<QString> ReadHash;
        std::optional<QString> AdministratorHash; // for every row of the list
        // Only the rows of these folders take it (the list has no administrator password of its
        // own); none: every row.
        std::optional<QStringList> AdministratorFolders;
    };
    // The settings of one company and the passwords changed, in one transaction; with settings
    // written the profile type goes back to "(NONE)". A company no longer in the list writes
    // nothing: RecordChangedError.
    void WriteSettings(const QString& folder, const Settings& settings) const;

    // The last good copy of the list, beside it.
    static QString LastGoodCopyPath();
    // A company's row as its own folder keeps it.
    static QString FolderRowPath(const QString& folder);
    // Writes the last good copy of the list (only of a sound list) and each shown company's row
    // into its folder. Done by every writer here once its change is committed (not while a
    // transaction of the caller is still open); a copy that cannot be written is logged and never
    // undoes the change.
    void KeepCopies() const;

    // The name, year and password hashes of a company's row, as its own database keeps them.
    static CompanyIdentity IdentityOf(const Company& company);
    // Writes them into the company's own database, from which a lost list is rebuilt: after each
    // change of them, and at the starts of a program that keeps them until each company has them.
    // A database that cannot take them now (busy, damaged, of an older structure) is written at its
    // next opening or the next start: false then, the reason logged. A company of CompaniesToKeep
    // leaves that list once the transaction that writes them has committed, never before.
    bool KeepInCompany(const QString& folder) const;
    // The same for every shown company (the list's one administrator password changed).
    void KeepInEveryCompany() const;
    // The companies listed before their databases kept their name, year and passwords, and not
    // written since: each start writes them, until one has written each.
    QStringList CompaniesToKeep() const;

    // A company folder as it would be listed again.
    struct FolderCompany {
        QString Folder;
        FieldValues Row; // columns of the list but the passwords
        // The folder kept its row and its database bears it out (the same company and year): the
        // row's settings are taken, never its passwords.
        bool KeptRow = false;
        // The folder kept a row that its database does not bear out (or says nothing to): what the
        // row says, for the user; nothing of it is taken.
        bool RowNotBelieved = false;
        QString RowName;
        QDate RowFrom, RowTo;
        // The password hashes its own database keeps; nothing when it does not say.
        std::optional<CompanyIdentity::Passwords> Hashes;
    };
    // Folders of the program folder with a valid name and a company database but no row in the
    // list (shown or hidden), by name.
    QStringList UnlistedFolders() const;
    // What the folder tells of its company: its name and year from its own database (else the
    // folder's name, and the year of its ledger or the year from `from` to `to`), its terms and
    // password hashes, and the settings of the row the folder kept when the database bears that
    // row out. Throws DbError when its database cannot be read.
    static FolderCompany ReadFolder(const QString& folder, const QDate& from, const QDate& to);
    // The list's administrator password that a company listed again takes: the list's, or for an
    // empty list its last good copy's; "" when neither has one. Read once before companies are
    // listed again together: one listed a moment ago never hands its own to the next.
    QString AdministratorToList() const;
    // The password hashes the folder's company is listed with: its read and write passwords as its
    // database keeps them, else NULL (no password of its own opens it: only the administrator's);
    // the list's administrator password, or where the list has none, the one its own database
    // keeps (none, "", when it named none; NULL, closed, when it does not say), never another
    // company's.
    CompanyIdentity::Passwords PasswordsToList(
        const FolderCompany& company, const QString& listAdministrator) const;
    CompanyIdentity::Passwords PasswordsToList(const FolderCompany& company) const;
    // Lists the folder's company again with those passwords, in one transaction, and writes them
    // into its database only when it kept none: a password it keeps is never written over. Throws
    // DbError (FolderTaken when a row of that name is there).
    void ListAgain(const FolderCompany& company, const QString& listAdministrator) const;
    void ListAgain(const FolderCompany& company) const;

    // The number of the company's last zip backup, an empty one counting as 0.
    int LastBackupNo(const QString& folder) const;
    void KeepBackupNo(const QString& folder, int number) const;

    // The year end's new row. The name is free for a run: no shown row or folder of it, and no
    // hidden row of a run that may still be making it. Throws DbError with FolderTaken or LostRace.
    void CheckNameFree(const QString& newFolder) const;
    // Every column of the open company's shown row, with the new folder, dates one year on, backup
    // number 0, hidden and claimed by this program. A hidden row of that name left by a run that
    // has ended goes first.
    void ClaimNextYearRow(const QString& openFolder, const QString& newFolder) const;
    // This program's claimed row shown (or found shown by a refresh of the list, once its folder
    // took the name); 0 rows when it is no longer there.
    int ShowClaimedRow(const QString& newFolder) const;
    // Only this program's claimed row: another run's row of the name is that run's to remove.
    void DropClaimedRow(const QString& newFolder) const;
    // The hidden rows claimed by runs that have ended (a year end killed before its row was
    // shown), from the list and so from its last good copy; a row whose folder is there is left
    // for the marks to show, and a row once shown holds no claim. The list's upkeep: never
    // refused. Answers how many went.
    int DropLeftClaims() const;

private:
    const Database& list_;
};
