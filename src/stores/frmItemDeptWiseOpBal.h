#pragma once

#include "common/LineColumns.h"
#include "common/MasterFormHost.h"
#include "stores/ItemDeptOpeningStock.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class ItemDetailsPanel;
class MasterFormProtocol;
class QLineEdit;
class QPushButton;

// "Departmen Wise Item Opening Balance": one entry per item and department, its dated opening
// quantities typed line by line under the grid. The rules and writes are ItemDeptOpeningStock's.
class frmItemDeptWiseOpBal : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmItemDeptWiseOpBal();

    QLineEdit* txtSrNo;
    QLineEdit* txtItemCode;
    QLineEdit* txtItemName;
    QPushButton* cmdGetItemName;
    QLineEdit* txtDeptCode;
    QLineEdit* txtDeptName;
    QPushButton* cmdGetDeptName;
    DatePicker* dtOpDt;
    QLineEdit* txtOpQty;
    QLineEdit* txtRemarks;
    FlexGrid* MSHFlexGrid1;
    ItemDetailsPanel* Lines;

    MasterFormProtocol& Protocol() { return *protocol_; }
    // The entry as the window shows it, lines as the grid holds them.
    ItemDeptOpeningStock Entry() const;
    // The grid's columns: a mark, then the line's number, date, quantity and remarks.
    static const LineTable<ItemDeptOpeningStock::Line>& LineGrid();
    // The editing entry of the report: shows the entry of the serial.
    bool FindRecordFromOnLine(const QString& serial);

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    const DocumentStamp* ShownStamp() const override { return &shown_; }
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    void BuildLayout(QWidget* buttons, QWidget* panelButtons);
    std::vector<ItemDeptOpeningStock::Line> GridLines() const;

    MasterFormProtocol* protocol_ = nullptr;
    // The shown entry's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
