#pragma once

#include "common/TableMasterForm.h"

class PhotoFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The item master: items with their group, unit, default rates, opening stock and one picture
// kept in ItemImages. Saving a new item also writes its placeholder stock lines.
class frmItemMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmItemMaster();

    QLineEdit* txtCode;
    QLineEdit* txtName;
    QLineEdit* txtGrpCode;
    QLineEdit* txtGrpName;
    QPushButton* cmdGroup;
    QLineEdit* txtUnit;
    QLineEdit* txtSalRate;
    QLineEdit* txtPurRate;
    QLineEdit* txtOpQty;
    QLineEdit* txtOpPics;
    QLineEdit* txtOpItmWt;
    PhotoFrame* Photo;
    // The photo frame's parts.
    QLabel* picItem; // the picture box
    QLabel* imgItem; // the picture inside it
    QLabel* lblNA;
    QPushButton* cmdBrowse;
    QPushButton* cmdRemove;
    QPushButton* cmdSaveAllcmp;

    // The picture name that Save and Update write into ImagePath ("" for none).
    QString CurrentPictureName() const;

    // The group lookup's choice: the group's code and name, then on to the sale rate.
    void GroupChosen(const QString& code);
    void CopyItemNameToAllCompany();

    // MasterFormHost
    void ClearForNew() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteFailed() override;
    void AfterSave() override;
    void AfterUpdate() override;
    void ButtonsChanged(bool addState) override;
    void ShowReports() override;

protected:
    void AfterWriteNew(const Database& db, const Value& key) override;
    void AfterWriteDelete(const Database& db, const Value& key) override;
    void RowShown(const FieldValues& row) override;

private:
    QLineEdit* txtImageName; // the current picture name, written with the row
    QString returnKind_; // the lookup kind that opened this new entry (the sale entry's item)
};
