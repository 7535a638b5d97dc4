#pragma once

#include "common/LineColumns.h"
#include "common/MasterFormHost.h"
#include "yearend/OpeningMillLots.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class MasterFormProtocol;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Opening Mills Lots Master": the grey lots lying at mills when the books were opened, one
// entry per challan with its takas. The entry, its rules, lock and writes are in OpeningMillLots;
// this window maps its boxes and line grid to it.
class frmOpLotsWithJobworkMaster : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    enum Column {
        ColRowNo = 0,
        ColDummy,
        ColTakaNo,
        ColTotGreyMtrs,
        ColRecGreyMtrs,
        ColRecFnshMtrs,
        ColDesignNo,
        ColOurLotNo,
        ColMillLotNo,
        ColRemarks
    };

    frmOpLotsWithJobworkMaster();

    QLineEdit *txtSrNo, *txtChallanNo;
    DatePicker* dtChallanDt;
    QLineEdit *txtMillCode, *txtMillName, *txtWeaverCode, *txtWeaverName, *txtItemCode, *txtItemName;
    QPushButton *cmdGetMillName, *cmdGetWeaverName, *cmdClearWeaverName, *cmdGetItemName;
    QLineEdit* txtRemarks;
    QRadioButton *optSingleLot, *optMultipleLot;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit *txtTotGreyMtrs, *txtTotRecGreyMtrs, *txtTotRecFnshMtrs;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *editor_; }

    // The on-line search grid's choice: the entry of the serial.
    bool FindRecordFromOnLine(const QString& tag);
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
    static const LineTable<OpeningMillLots::Line>& LineGrid();
    void ShowReports() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(QWidget* buttons);
    void RegisterLookups();
    OpeningMillLots FromWindow() const;
    bool LineEnter(int column);

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* editor_ = nullptr;
    // The shown entry's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
