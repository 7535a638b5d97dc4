#pragma once

#include "common/MasterFormHost.h"
#include "common/ReportRunner.h"
#include "stores/ItemConsumptionBill.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class MasterFormProtocol;
class QLineEdit;
class QPushButton;

// Item consumption bills: a header (serial, bill number, date, remarks) over a grid of the
// parties' challans, items, cuts, pieces and quantities. The bill, its rules and its writes are
// in ItemConsumptionBill; this window maps its boxes and line grid to it and keeps the keyboard
// order of the entry.
class frmItemConsumptionEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    // Grid columns.
    enum Column {
        ColRowNo = 0,
        ColChallanNo,
        ColChallanDate,
        ColItemCode,
        ColItemName,
        ColPartyCode,
        ColPartyName,
        ColCut,
        ColPics,
        ColQty,
        ColRemarks
    };

    frmItemConsumptionEntry();

    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    DatePicker* dtInvoiceDt;
    QLineEdit* txtRemarks;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QPushButton* cmdInvoice;
    ReportRunner CrystalReport1;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *editor_; }

    // Print: the shown bill through its report file.
    void PrintBill();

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
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;
    std::optional<Value> FindDocument(const QString& number) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(QWidget* buttons);
    void SetKeyboardOrder();
    void RegisterLookups();
    // The bill as the window shows it.
    ItemConsumptionBill FromWindow() const;
    ItemConsumptionBill::Line LineAt(int row) const;
    // The window's own Enter in the line editor; false leaves the column to the editor.
    bool LineEnter(int column);

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* editor_ = nullptr;
    // The shown bill's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
