#pragma once

#include "bills/BillEntryWindow.h"
#include "bills/PurchaseBill.h"
#include "common/LineColumns.h"

// What the purchase bill and purchase challan windows share over the bill window: the party and
// agent with their balances, the line editor and its ten-column grid of purchase lines with their
// totals, the VAT and additional-VAT accounts, the transporter and the due date, with their keys,
// lookups and focus-loss rules. Each window keeps its header, the layout of its tax page, its
// document and its own accounts.
class PurchaseEntryWindow : public BillEntryWindow {
    Q_OBJECT
public:
    ~PurchaseEntryWindow() override;

    // The public members the lookup dialog calls (the shared ones are the bill window's).
    void FindRecordItem(const QString& tag);
    // The last rate of the chosen item for the party, in Label73.
    virtual void LastPurRate() = 0;
    // The line grid's columns: what each shows and how its cells are read into the lines.
    static const LineTable<PurchaseBill::Line>& LineGrid();

    // Header.
    QLineEdit* txtType = nullptr;
    QLineEdit* txtPartyCurBal = nullptr;
    QLabel* lblPartyStatus = nullptr;
    QLineEdit* txtAgentCurBal = nullptr;
    QLabel* lblAgentStatus = nullptr;

    // First tab: the lines.
    QLineEdit* txtItmCode = nullptr;
    QLineEdit* txtItmName = nullptr;
    QPushButton* cmdGetItemName = nullptr;
    QLineEdit* txtPieces = nullptr;
    QLineEdit* txtItmWt = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtItmAmt = nullptr;
    QLineEdit* txtDescription = nullptr;
    QPushButton* cmdNarrationDescription = nullptr;
    QLabel* Label73 = nullptr;
    QLineEdit* txtPiecesTot = nullptr;
    QLineEdit* txtQtyTot = nullptr;
    QLineEdit* txtAmtTot = nullptr;

    // Second tab: the taxes and totals.
    QLineEdit* txtBillAmtSub = nullptr;
    QLineEdit* txtPurchaseTaxCode = nullptr;
    QLineEdit* txtPurchaseTaxName = nullptr;
    QPushButton* cmdGetSTName = nullptr;
    QLineEdit* txtStPer = nullptr;
    QLineEdit* txtStAmt = nullptr;
    QLineEdit* txtPurchaseATaxCode = nullptr;
    QLineEdit* txtPurchaseATaxName = nullptr;
    QPushButton* cmdGetASTName = nullptr;
    QLineEdit* txtAStPer = nullptr;
    QLineEdit* txtAStAmt = nullptr;
    QLineEdit* txtBillAmtTot = nullptr;

    // Third tab: transporter.
    QPushButton* cmdNarrationTransporter = nullptr;
    QLineEdit* txtDueDate = nullptr;

    // MasterFormHost
    void AfterSave() override;
    void AfterUpdate() override;

protected:
    explicit PurchaseEntryWindow(Setup setup);

    // How a window lays out its line editor.
    struct LinesLook {
        QString ItemCaption; // before the item
        bool ButtonFirst = false; // "..." before the item's name
        int NumberWidth = 0; // the number boxes' widest, 0: as wide as they lay out
        QString LastRate; // what Label73 shows at first
        int GridHeight = 150; // the grid's lowest
    };
    QWidget* BuildLinesPage(const LinesLook& look);
    // The protocol's buttons in one row, `leading` first, the moves in a "Preview" frame
    // (maxWidth > 0: no button wider).
    void AddButtonRow(QVBoxLayout* root, std::initializer_list<int> leading, int maxWidth = 0);
    // A tax account row: its "..." and name (the code kept without being shown), its percent and
    // amount, from `column` on; the caption, when there is one, stands before.
    struct TaxBoxes {
        QLineEdit*& Code;
        QLineEdit*& Name;
        QPushButton*& Get;
        QLineEdit*& Percent;
        QLineEdit*& Amount;
    };
    void AddTaxRow(QGridLayout* grid, int row, const QString& caption, bool buttonFirst, TaxBoxes boxes,
        const char* codeName, const char* nameName, const char* getName, const char* perName,
        const char* amountName, const QString& amountCaption);

    // The transporter with its narration from `row` on, the due days and due date under it.
    void AddTransporterRows(QGridLayout* grid, int row);

    // The line editor's rules and the boxes shared by both windows: their number formats, the
    // sub-total that follows the lines, the item's rate proposal, the due date, the focus-loss
    // steps and the agent's Clear. `afterLines` takes the focus when no other line is added (the
    // second tab's first field).
    void SetUpLineBoxes(QWidget* afterLines);
    // The Enter steps of the tab bar, the line editor and the tax rows.
    void SetUpLineKeys();
    // The lookups of the party, the agent, the taxes, the item and the narrations of the
    // transporter and the remarks, under the window's lookup name ("PurchaseEntry").
    void SetUpLineLookups(const QString& name);

    // A new document: the line boxes and the grid emptied, the item weight kept.
    void ClearLines();
    // The party and the agent with their balances emptied.
    void ClearPartyAndAgent();
    // A stored document's lines in the grid, the line boxes emptied.
    void ShowStoredLines(const std::vector<PurchaseBill::Line>& lines);
    // A stored tax: without an account its name is empty and its percent "0" (and its amount when
    // `zeroWithoutAccount`).
    static void ShowTax(int64_t code, const QString& name, double per, Money amount, QLineEdit* codeBox,
        QLineEdit* nameBox, QLineEdit* perBox, QLineEdit* amountBox, bool zeroWithoutAccount);
    // The end of a stored document's showing: the accounts' names and balances, the stored total
    // standing over the worked-out one.
    void FinishShowing(const BillDocument& shown);

    // The taxes, totals and lines as shown.
    // Made for PurchaseBill and PurchaseChallan.
    template <class Document> void ReadLinesAndTaxes(Document& d, Figures which = Figures::Held) const;

    // The ten-column grid of purchase lines.
    enum PurchaseColumn {
        PurMark = 0,
        PurCode,
        PurName,
        PurDescription,
        PurPieces,
        PurItemWt,
        PurQuantity,
        PurRate,
        PurAmount,
        PurRowNo
    };
    void ShowPurchaseLines(const std::vector<PurchaseBill::Line>& lines);
    std::vector<PurchaseBill::Line> PurchaseGridLines() const;

    void ShowDueDate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window's own box left by the user (the shared ones are handled before).
    virtual void OwnFieldLeft(QObject* /*watched*/) { }

private:
    void SetUpPurchaseLines();
    void ItemNameChanged();
    // A tax's amount from its percent and the sub-total as the boxes hold them.
    QString TaxAmountOf(const QLineEdit* percent) const;
    void TaxPercentLeft(QLineEdit* percent);

    QWidget* afterLines_ = nullptr;
};
