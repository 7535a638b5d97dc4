#pragma once

#include "common/LineColumns.h"
#include "common/MasterFormHost.h"
#include "yearend/OpeningBills.h"

#include <QWidget>

class FlexGrid;
class GridEntryEditor;
class MasterFormProtocol;
class QLabel;
class QLineEdit;
class QPushButton;

// The bills pending for a party when the books were opened, in the book the menu chose (job
// work, purchase or general purchase). The document, its rules and its writes are in
// OpeningBills; this window maps its boxes and line grid to it.
class frmOpSalPurBillWisePendingEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    enum Column {
        ColRowNo = 0,
        ColAgentCode,
        ColAgentName,
        ColBillNo,
        ColBillDate,
        ColDueDate,
        ColBillAmt,
        ColRecPayDate,
        ColRecPayAmt,
        ColRemarks
    };

    frmOpSalPurBillWisePendingEntry();

    QLabel* lblTitle;
    QLineEdit *txtSrNo, *txtType, *txtPartyCode, *txtPartyName, *txtRemarks;
    QPushButton* cmdGetPartyName;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit *txtTotPartyAmt, *txtTotRecPayAmt;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *editor_; }

    // The lookup dialog's choice of Search: the party's document in this book.
    void FindRecordSearch(const QString& tag);
    void GridTotals();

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
    QStringList FailedGuards(const Value& key) override;
    QWidget* FirstField() override;
    // The line grid's columns: what each shows and which field of a line it holds.
    static const LineTable<OpeningBills::Line>& LineGrid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout(QWidget* buttons);
    void RegisterLookups();
    // Caption, title and book from the menu's choice.
    void ApplyBook();
    OpeningBills FromWindow() const;

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* editor_ = nullptr;
    // The shown document's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
