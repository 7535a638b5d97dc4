#pragma once

#include "common/TableMasterForm.h"

class DatePicker;
class PhotoFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Employee Master": the house's employees with their addresses, reference person, bank and PF
// details, salary per day, opening advance, joining and leaving dates and a photo kept in
// Images. The table, its date rules and guards are in EmployeeMaster.
class frmEmployeeMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmEmployeeMaster();

    QLineEdit *txtCode, *txtName, *txtEmployeeTypeCode, *txtEmployeeTypeName;
    QPushButton* cmdGetEmployeeTypeName;
    QLineEdit *txtAdd1, *txtAdd2, *txtAdd3, *txtCity, *txtPhone;
    QLineEdit *txtVillageAdd1, *txtVillageAdd2, *txtVillageAdd3, *txtVillageCity, *txtVillagePhone;
    QLineEdit *txtProofID, *txtEducation;
    QLineEdit *txtRefrenceName, *txtRefrenceAdd1, *txtRefrenceAdd2, *txtRefrenceAdd3, *txtRefrenceCity,
        *txtRefrencePhone;
    QLineEdit *txtBankName, *txtAccountNo, *txtBranch, *txtIFSC, *txtPFNo;
    QLineEdit *txtSalaryPerDay, *txtOpUpar;
    DatePicker *dtJoiningDt, *dtLeavingDt;
    QPlainTextEdit* txtMemo;
    PhotoFrame* Photo;
    QLineEdit* txtLocation;
    QPushButton *cmdPrint, *cmdCreateAccMst;

    // The type lookup's choice: code and name, then on to the first address line.
    void TypeChosen(const QString& code);
    // "Create Account Master": the shown employee handed to the account master as a new account.
    void CreateAccountMaster();
    // "Print Biodata": the shown employee's details with the stored photo.
    void PrintBiodata();

    // MasterFormHost
    void ClearForNew() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteFailed() override;
    void AfterSave() override;
    void AfterUpdate() override;
    void ShowReports() override;

protected:
    void ExtraRules(QStringList& failed) override;
    void RowShown(const FieldValues& row) override;

private:
    void SetPictureColumns();
    QLineEdit* txtImagePath; // the current picture name, written with the row
    QLineEdit* txtImageFullPath; // the location box's path, written with the row
};
