#pragma once

#include "common/MasterFormProtocol.h"
#include "db/CompanyRights.h"

#include <QWidget>

#include <optional>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The company list: shows the companies one at a time, makes new companies from the template,
// changes a company's name, year and type, and opens a company with its password.
class frmCompanyMaster : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmCompanyMaster();

    QLineEdit* txtCompanyName;
    QLineEdit* txtFolderName;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QLineEdit* txtCompanyPassword;
    QLabel* lblPassword;
    QPushButton* Command1; // "Company Type"
    QGroupBox* fraCompanyType;
    QRadioButton* optAdvanced; // "Account"
    QPushButton* Command2; // "Backup"
    QPushButton* cmdNewUpdate;
    // The "Backup" frame: the chosen folder, "Start &Backup" and "&Close".
    QGroupBox* fraBackup;
    QLineEdit* txtBackupFolder;
    QPushButton* cmdChooseFolder;
    QPushButton* cmdBackup;
    QPushButton* Command3;
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    std::array<QPushButton*, 12>& cmd() { return protocol_->cmd; }
    QPushButton* cmdExit() { return protocol_->cmdExit; }

    // The protocol's members with this window's own steps.
    void AddRecord();
    void SaveRecord();
    void UpdateRecord();
    void LoadRecord() { protocol_->LoadRecord(); }
    void FindRecord(const QString& tag) { protocol_->FindRecord(tag); }
    void RefreshList();
    // "&Enter": the password's access level, the company context and the opening.
    void EnterCompany();
    // The zip backup of the shown company into the chosen folder.
    void StartBackup();
    // "New Update": the shown company brought to the template's structure.
    void NewUpdate();
    // The folder shown (the list's current row).
    QString ShownFolder() const;
    // The list may close now (the program is ending).
    void PermitClose() { mayClose_ = true; }

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database&) override { return {}; }
    void WriteUpdate(const Database&, const Value&) override { }
    void WriteDelete(const Database&, const Value&) override { }
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ListButtons();
    // Hides the "Company Type" frame and disables its button, as every button of the array does.
    void CloseCompanyType();
    // Offers the structure update of a company made by an older version; true when it may open.
    bool UpToDate(const QString& folder, std::optional<CompanyRights::Level> access);
    // The typed password gives write access to the shown company; else the refusal is told.
    bool MayChange();
    // Markers of programs the administrator says are gone may be cleared.
    bool OfferToClearMarkers(
        const QString& folder, const QStringList& markers, std::optional<CompanyRights::Level> access);
    bool CheckFolderOnLeave();
    MasterFormProtocol* protocol_;
    bool mayClose_ = false;
};
