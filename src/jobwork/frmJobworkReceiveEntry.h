#pragma once

#include "common/EntryFormMembers.h"
#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "jobwork/JobworkReceipt.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class QLineEdit;
class QPushButton;

// Receipts of finished goods back from a job worker with his invoice: the lines taken from his
// pending lots with their balance, charged to an expense book.
class frmJobworkReceiveEntry : public QWidget, public DocumentFormMembers<JobworkReceipt> {
    Q_OBJECT
public:
    frmJobworkReceiveEntry();

    enum Column {
        ColRowNo = 0,
        ColDummy,
        ColLotNo,
        ColGreyItem,
        ColBalPics,
        ColRecPics,
        ColFnshItemCode,
        ColFnshItemName,
        ColRecFnshPics,
        ColDtls,
        ColRate,
        ColJobAmt,
        ColRemarks,
    };
    // The line grid's columns: the row number, then the cells of a receipt line.
    static const LineTable<JobworkReceipt::Line>& LineGrid();

    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    QLineEdit* txtInvoiceNo;
    DatePicker* dtInvoiceDt;
    QLineEdit* txtJobworkCode;
    QLineEdit* txtJobworkName;
    QPushButton* cmdGetJobworkName;
    QLineEdit* txtBookCode;
    QLineEdit* txtBookName;
    QPushButton* cmdGetBookName;
    QLineEdit* txtRemarks;
    QLineEdit* txtAddLessNarration;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit* txtTotRecdGreyMtrs;
    QLineEdit* txtTotRecdFnshMtrs;
    QLineEdit* txtTotItemAmt;

    // Enabled while a stored receipt is shown.
    QPushButton* cmdMakeBill;

    GridEntryEditor& Lines() { return *lines_; }

    // The shared members.
    bool ValidateGrid();
    void GridTotals();
    void ClearGrid();
    // The general purchase bill of the receipt on show, opened in the purchase window.
    void MakeBill();

    void JobworkChosen(const Lookup::Choice& choice);
    void BookChosen(const Lookup::Choice& choice);
    void LotChosen(const Lookup::Choice& choice);

    JobworkReceipt Document() const override;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeyBoxSet() override;
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    bool EnterStep(int column);
    // The lot list of the shown receipt's job worker.
    void FillLotList();
    // Item and balance of every line orange: the box never stays there.
    void PaintRows();
    void JobworkerButtonFollowsSerial();
    void ToTheLines();
    // After the job worker and the book: the header's remarks.
    void PastTheLookups();
    bool HasUnsavedInput() const override;

    GridEntryEditor* lines_ = nullptr;
};
