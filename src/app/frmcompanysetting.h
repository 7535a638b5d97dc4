#pragma once

#include "app/CompanySettings.h"

#include <QWidget>
#include <array>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TypedChanges;

// The settings of a company of the list. Changes reach the open company at its next opening.
class frmcompanysetting : public QWidget {
    Q_OBJECT
public:
    frmcompanysetting();

    QTabWidget* SSTab1;
    // Shown for a company other than the open one: its rights, typed to change its settings.
    QGroupBox* fraCompanyPassword;
    QLineEdit* txtCompanyPassword;
    QLineEdit *txtAdd1, *txtAdd2, *txtCity, *txtPhone, *txtBusType;
    QPlainTextEdit* txtTerms;
    QLineEdit *txtGST, *txtCST, *txtPANNo, *txtTDSNo;
    DatePicker *dtGST, *dtCST;
    QLineEdit *txtPurQtyUnit, *txtPurRateUnit, *txtPurPiecesUnit;
    QLineEdit *txtSalesQtyUnit, *txtSalesRateUnit, *txtSalesPiecesUnit;
    QRadioButton *optItemMaster, *optAccItemRateMaster;
    QRadioButton *optDiscountYes, *optDiscountNo;
    QRadioButton *optPercentYes, *optPercentNo;

    // One frame per access level: its password, retype and button.
    struct PasswordFrame {
        QLabel* Label;
        QLineEdit* Password;
        QLabel* RetypeLabel;
        QLineEdit* Retype;
        QPushButton* Change;
    };
    std::array<PasswordFrame, 3> Passwords; // Read only, Read/Write, Administrator
    QLabel* lblOpenLevels; // which levels open without a password, or through another's
    QPushButton* cmdApply; // cmd(2)
    QPushButton* cmdClose;
    QString ValidationMessage;

    // The lookup's choice: the company of this folder.
    void FindRecord(const QString& folder);
    void LoadRecord();
    bool ValidateRecord();
    void UpdateRecord();
    void ChangePassword(CompanyRights::Level level);
    QString ShownFolder() const { return folder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetFrame(CompanyRights::Level level);
    CompanySettings::Changes Collect() const;
    // The settings are typed over what was shown.
    bool SettingsTyped() const;
    QString folder_;
    FieldValues shownColumns_; // the settings as shown
    FieldValues allowed_; // each level being changed, as it stood when its change was allowed
    // The rights of what was typed to allow each level's change: never the text itself.
    std::array<std::optional<CompanyRights::Level>, 3> held_;
    // The companies an administrator password changed while the list has none is for.
    std::optional<std::vector<CompanyListRows::Company>> administratorFor_;
    TypedChanges* changes_;
    QWidget* refusedAt_ = nullptr; // the box the first refusal of the last validation names
    bool tellingMismatch_ = false; // the retype box's mismatch is being told
};
