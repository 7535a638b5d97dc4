#pragma once

#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormHost.h"
#include "common/MasterFormProtocol.h"
#include "lotregister/LotInChallan.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class QLineEdit;
class QPushButton;

// The lot register in: challans of grey lots that parties send in, one line per lot round.
class frmDygIIFmt1LotRegisterInEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmDygIIFmt1LotRegisterInEntry();

    // The grid's columns.
    enum Column {
        ColRowNo = 0,
        ColItemCode,
        ColItemName,
        ColLotNo,
        ColCut,
        ColPics,
        ColDesignNo,
        ColRate,
        ColAmount,
        ColLotPaltiNo,
        ColRemarks,
    };

    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    DatePicker* dtChallanDt;
    QLineEdit* txtPartyCode;
    QLineEdit* txtPartyName;
    QPushButton* cmdGetPartyName;
    QLineEdit* txtRemarks;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit* txtTotTakas;
    QLineEdit* txtTotMtrs;
    QLineEdit* txtTotAmt;
    QLineEdit* txtLotPaltiNo;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *lines_; }

    // The shared members.
    void AddRecord();
    void SaveRecord();
    void UpdateRecord();
    void DeleteRecord();
    bool ValidateRecord();
    bool ValidateGrid();
    bool VerifyTable();
    void LoadRecord();
    void NavigateRecordSet();
    QString ConfirmNotSaved();
    void GridTotals();
    void ClearGrid();
    void FillTheRowNo();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();
    // The finder of the on-line search grid: loads the challan of the serial; an empty serial
    // closes the window (asking first about an unsaved entry).
    void FindRecordFromOnLine(const QString& serial);

    // The lookup dialog's answers.
    void PartyChosen(const Lookup::Choice& choice);
    void ItemChosen(const Lookup::Choice& choice);
    void ItemSkipped();

    // The fields and grid as a challan.
    LotInChallan Document() const;

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QStringList FailedGuards(const Value& key) override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool EnterStep(int column);
    void LotNoEntered();
    void AmountEntered();
    void AssignLotPaltiNo(int row);
    void ShowPalti();
    bool HasUnsavedInput() const;
    QString Cell(int row, int column) const;

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* lines_ = nullptr;
};
