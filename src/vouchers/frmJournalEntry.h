#pragma once

#include "common/DrillDown.h"
#include "common/LineColumns.h"
#include "common/MasterFormHost.h"
#include "db/DocumentStamp.h"
#include "platform/Money.h"
#include "vouchers/JournalVoucher.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class MasterFormProtocol;
class QLabel;
class QLineEdit;
class QPushButton;

// Journal vouchers: one main account on one side against lines of other accounts. The voucher,
// its rules and its posting are in JournalVoucher; this window maps its boxes and line grid to
// it and keeps the keyboard order of the entry.
class frmJournalEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmJournalEntry();
    ~frmJournalEntry() override;

    QLineEdit *txtSrNo, *txtType;
    DatePicker* DTPicker1;
    QLineEdit *txtMainCode, *txtMainName;
    QPushButton* cmdGetPartyName;
    QLineEdit *txtDebitMainAmt, *txtCreditMainAmt;
    QLineEdit* txtCurBal;
    QLabel* lblStatus;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit *txtDbTotal, *txtCrTotal;
    QLineEdit* txtDiscr;
    QPushButton* cmdNarrationDescription;
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *editor_; }

    // The main account's current balance into txtCurBal and its side into lblStatus.
    void GetPartyCurBalance();
    // Both columns' totals with the main account's amounts, into txtDbTotal and txtCrTotal.
    void GridTotals();
    // The main account's amount on one side and the lines' column of that side.
    Money SideTotal(const QLineEdit* mainAmount, int column) const;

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
    void AfterSave() override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;
    std::optional<Value> FindDocument(const QString& number) override;
    // The line grid's columns: what each shows and how its cells are read into the lines.
    static const LineTable<JournalVoucher::Line>& LineGrid();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void SetKeyboardOrder();
    void RegisterLookups();
    // The voucher as the window shows it, the empty last line left out.
    JournalVoucher FromWindow() const;
    // Enter in a main amount box: a nonzero amount puts the main account on that side and starts
    // the lines.
    void MainAmountEnter(QLineEdit* box, QLineEdit* other, bool debit);
    void StartLines();
    // The journal's own Enter in the line editor; false leaves the column to the editor.
    bool LineEnter(int column);
    // The amount column the main account's side closes to the lines.
    int LockedColumn() const;
    bool MainOnBothSides() const;
    void DropTrailingEmptyLine();

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* editor_ = nullptr;
    int narrationRow_ = -1; // the line whose Description the narration list fills
    DrillDown::Receiver drill_;
    // The shown voucher's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
