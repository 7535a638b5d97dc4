#pragma once

#include "common/ReportRunner.h"
#include "common/TableMasterForm.h"

class DatePicker;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The ledger accounts of the open company: parties, books, banks, expenses, taxes, agents. The
// table, its rules and guards, the placeholder ledger row and the envelope's settings are in
// AccountMaster; this window maps its boxes to them.
class frmAccountMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmAccountMaster();

    QLineEdit *txtCode, *txtName, *txtOriginalName;
    QLineEdit *txtGrpCode, *txtGrpName;
    QPushButton* cmdGroup;
    QLineEdit *txtSalePurTaxCode, *txtSalePurTaxName;
    QPushButton* cmdRefBy;
    QLineEdit *txtInvSupplierTypeCode, *txtInvSupplierTypeName;
    QPushButton* cmdInvSupplierType;
    QLineEdit *txtAdd1, *txtAdd2, *txtAdd3, *txtPin, *txtPhone, *txtEmail, *txtContactPerson;
    QLineEdit *txtPANNo, *txtTDSNo;
    QLineEdit* txtLSTNo;
    DatePicker* dtLSTDate;
    QLineEdit* txtCSTNo;
    DatePicker* dtCSTDate;
    QLineEdit* txtExciseNo;
    DatePicker* dtExciseDate;
    QLineEdit* txtOpAmt;
    QRadioButton *optDebit, *optCredit;
    QLineEdit *txtInterestRate, *txtRemarks;
    QPushButton *cmdEnvelope, *cmdAddToAll, *cmdUpdateToAll;
    ReportRunner CrystalReport1;

    // Enter on an empty filter of the tax list: on to the first address line.
    void JumpToNextField();
    // The copies into the other companies of the year (every Save, "Add to All", "Update t&o All").
    void CopyAccountNameToAllCompany();
    void UpdateAccountNameToAllCompany();
    // "&Envelope": the shown account's envelope in the preview.
    void PrintEnvelope();
    // For the employee master, which fills a new account and places the window.
    void PlaceAt(int left, int top);

protected:
    void ExtraRules(QStringList& failed) override;
    void ClearForNew() override;
    void RowShown(const FieldValues& row) override;
    void ButtonsChanged(bool addState) override;
    void AfterSave() override;
    QString DeleteRefusal(const Value& key) override;
    void ShowReports() override;
    void AfterWriteNew(const Database& db, const Value& key) override;
    void AfterWriteUpdate(const Database& db, const Value& key) override;
    void AfterWriteDelete(const Database& db, const Value& key) override;

private:
    void BuildLayout();
    void SetKeyboardOrder();
    void RegisterLookups();
    void TickOnEnter(QLineEdit* number, DatePicker* date, QWidget* otherwise);
    void CopyToOthers(bool update);
};
