#pragma once

#include "bills/BillDocument.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/MasterFormHost.h"
#include "masters/ItemRates.h"
#include "platform/Forms.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class DatePicker;
class FlexGrid;
class ItemDetailsPanel;
class MasterFormProtocol;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// What the sale and purchase bill windows share: the header's account picks with their balances,
// the line panel's rules, the total that follows the amounts, the dates that follow the bill
// date, the bill list, deletes and search through the document's tables, the drill-down that
// opened the window and the book report. Each window builds its own controls (under the names
// below where they are the same) and plugs in its kind, rules and writes; the purchase bill and
// challan windows share more through PurchaseEntryWindow.
class BillEntryWindow : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    ~BillEntryWindow() override;

    MasterFormProtocol& Protocol() { return *protocol_; }

    // The public members other windows and the lookup dialog call.
    void AddRecord();
    QString ConfirmNotSaved();
    // An account chosen in the lookup dialog, written where LookupTarget says.
    void FindRecord(const QString& tag);
    // The lookup was skipped: the focus moves on from the target.
    void JumpToNextField();
    // The balance of the party, agent or book named by LookupTarget.
    void GetCurBalance();
    // The names of the header's accounts and the balances of those that show one.
    void DisplayName();
    void GridDimAndTitle();
    void ClearGrid();
    void GridTotals();
    void BlankGridTextBoxes();
    bool ValidateGrid();
    // The total recomputed from the amounts shown that stand.
    void RecalcBillTotal();
    // The total box and the amounts it follows.
    QLineEdit* TotalBox() const { return total_; }
    const std::vector<QLineEdit*>& TotalAmounts() const { return amounts_; }
    // Every percent box whose amount follows it (PercentFollows), with that amount box.
    const std::vector<std::pair<QLineEdit*, QLineEdit*>>& Percents() const { return percents_; }
    // The percent box holds a percent of this document: typed or passed through on it, or shown
    // with a stored document; not a proposal carried from an earlier one.
    bool PercentConfirmed(const QLineEdit* percent) const;
    // The step a made or pre-filled bill adds to its save, run inside the save's transaction;
    // empty once saved, or after New or another bill is shown.
    const std::function<void(const Database&, int64_t)>& PendingSaveStep() const { return saveStep_; }

    QString LookupTarget;
    QString Tag;
    QString GridValidationMessage;

    // Controls every bill window has under these names.
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSrNo = nullptr;
    QLineEdit* txtBillNo = nullptr;
    DatePicker* dtBillDt = nullptr;
    QLineEdit* txtPartyCode = nullptr;
    QLineEdit* txtPartyName = nullptr;
    QPushButton* cmdGetPartyName = nullptr;
    QLineEdit* txtAgentCode = nullptr;
    QLineEdit* txtAgentName = nullptr;
    QPushButton* cmdGetAgentName = nullptr;
    QPushButton* cmdClearAgent = nullptr;
    QLineEdit* txtBookCode = nullptr;
    QLineEdit* txtBookName = nullptr;
    QPushButton* cmdGetBookName = nullptr;
    QTabWidget* SSTab1 = nullptr;
    FlexGrid* MSHFlexGrid1 = nullptr;
    ItemDetailsPanel* Lines = nullptr;
    QLineEdit* txtTDSCode = nullptr;
    QLineEdit* txtTDSName = nullptr;
    QLineEdit* txtTDSPer = nullptr;
    QLineEdit* txtTDSAmt = nullptr;
    QLineEdit* txtFreightAmt = nullptr;
    QLineEdit* txtDisAmt = nullptr;
    QLineEdit* txtChlNo = nullptr;
    DatePicker* dtChlDt = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    DatePicker* dtOrdDt = nullptr;
    QLineEdit* txtLRNo = nullptr;
    DatePicker* dtLRDt = nullptr;
    QLineEdit* txtTpt = nullptr;
    QLineEdit* txtDueDays = nullptr;

    // MasterFormHost: the bills of the window's type in the document's tables.
    std::vector<Value> ReadKeys() override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QString DeleteQuestion(const Value& key) override;
    std::optional<Value> FindDocument(const QString& number) override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    struct Setup {
        QString Title; // of every box the window shows ("Sale Entry")
        BillDocument::Tables Store;
        QString PaymentsQuestion; // the second delete question
        bool PlainBalances = false; // balances shown unformatted instead of "#0.00"
        bool BusyCursor = false; // the hourglass while a command of the button array runs
    };
    explicit BillEntryWindow(Setup setup);

    // The window's document type and the kind of its book report.
    virtual QString DocumentType() const = 0;
    virtual QString BookReportKind() const = 0;
    // The total the amounts give, each as it stands (Figures::Standing).
    virtual Money ComputedTotal() const = 0;
    // Which figure a box gives: the one it holds (what Save and its rules judge), or the one that
    // stands, which for a figure below 0 the box refuses (HeldNegativeRefusal) is the last figure
    // the box held that it takes: what totals and the amounts that follow a percent work with,
    // so that a refused figure changes nothing shown until it is mended.
    enum class Figures { Held, Standing };
    Money FigureOf(const QLineEdit* box, Figures which) const;
    // The close is asked about (closes: it goes ahead).
    virtual void Closing(bool /*closes*/) { }

    // Where a header account answer goes and what follows it.
    struct AccountTarget {
        QLineEdit* Code = nullptr; // nullptr: only the name is written
        QLineEdit* Name = nullptr;
        QLineEdit* Balance = nullptr; // nullptr: no balance shown
        QLabel* Status = nullptr;
        QWidget* Next = nullptr; // focus after a choice
        QWidget* Skip = nullptr; // focus when the lookup is skipped
        std::function<void(const BillDocument::Account&)> Picked; // after the choice is written
    };
    void AddAccountTarget(const QString& target, AccountTarget account);
    // Lookup kinds whose choices come back through FindRecord and whose skips through
    // JumpToNextField.
    void RegisterAccountKinds(const QStringList& kinds);
    void AskLookup(const QString& kind, const QString& target);
    // Shows an account in its target's boxes: code, name and balance (the defaults of a new bill).
    void ShowAccount(const QString& target, int64_t code);
    void ShowBalance(int64_t code, QLineEdit* box, QLabel* word);

    // The lines' rules (quantity, amount, item), where New puts the focus and where the focus goes
    // after a line is replaced (Update).
    ItemDetailsPanel::Hooks LineHooks(
        QLineEdit* quantity, QLineEdit* amount, QLineEdit* itemCode, QWidget* itemButton);
    // The total box recomputes when one of the amounts changes (not when a zero box is only
    // emptied for typing: a typed total stands until an amount really changes).
    void TotalFollows(QLineEdit* total, std::vector<QLineEdit*> amounts);
    // Where a percent is set (its box enabled and not 0), its amount follows every change of the
    // percent and of the boxes its base is made of (the sub-total the lines give, other amounts a
    // percent works out), as `amountOf` works it out. An amount typed where no percent is set
    // stays as typed, and one typed over the percent's amount stays until the percent itself
    // changes; a document shown keeps its stored amounts.
    void PercentFollows(QLineEdit* percent, QLineEdit* amount, std::vector<QLineEdit*> base,
        std::function<QString()> amountOf);
    // The amount box holds a figure the user typed over its percent's amount, which stands.
    static bool TypedAmountStands(const QLineEdit* amount);
    // A new document's percents, carried from an earlier one (the latest bill's TDS, octroi and
    // sales tax; the VAT a purchase keeps shown), are proposals: no amount follows from one until
    // the user confirms it on this document by typing into its box or passing through it, and
    // until then its amount stays 0, as the total, the print and the ledger show it. Every
    // ClearForNew ends with it; a stored document shown has its percents as its own.
    void ProposeCarriedPercents();
    // The agent's Clear button; Enter on it goes on to the items as well.
    void SetUpClearAgent(QLineEdit* balance, QLabel* word);

    // The boxes the rules' messages name, where the keys go after a refusal: the header's that
    // every bill window shares, then the window's own.
    void NameRuleFields(std::vector<std::pair<QString, QWidget*>> own);

    // The bill date was left: the challan, order and L.R. dates take it; the due date follows.
    void BillDateLeft();
    virtual void ShowDueDate() { }
    // The bill date plus the due days.
    QDate DueDate() const;

    // The load step: the list of the window's bills, on the drill-down's bill when one opened
    // the window (the first bill when it is gone).
    void OpenBills();
    void ShowHeader(const BillDocument& b);
    void ReadHeader(BillDocument& b, Figures which = Figures::Held) const;

    // The tabs under the header, each page built as it is added.
    void AddTabs(QVBoxLayout* root, const std::vector<std::pair<QString, std::function<QWidget*()>>>& pages);
    // The line editor's five buttons in a column.
    QVBoxLayout* LineButtons();
    // Enter in each field moves the focus to the next one.
    void Chain(std::initializer_list<QWidget*> fields);
    // The button asks the lookup of the kind for the target (empty: the target stays).
    void AskOn(QPushButton* button, const QString& kind, const QString& target);
    // An item chosen in the lookup, written into its code and name boxes; `then` follows when
    // the item is found.
    void ShowItem(const QString& tag, QLineEdit* code, QLineEdit* name, const std::function<void()>& then);
    // The line's rate box proposes the rate of its item for the party as the company takes rates
    // (ItemRates), and the proposal follows each of them while the box holds it: another party
    // chosen proposes that party's rate (nothing of his own: 0) into a box that holds the
    // proposal or nothing. A rate typed, or a line's own rate shown, stays. `lastRate` shows
    // the party's last rate for the item, again when another party is chosen.
    void RateFollows(
        ItemRates::Side side, QLineEdit* itemCode, QLineEdit* rate, std::function<void()> lastRate);
    // The item's default rate for the shown party, when there is one, into the rate box, unless
    // the user typed a rate there: when an item is chosen, the same one too.
    void ProposeRate();
    // The grid holding the rows of cells (one blank line row when there is none).
    void FillGrid(const std::vector<QStringList>& rows);

    void FocusTo(QWidget* control);
    void FocusSaveOrUpdate();
    const QString& BoxTitle() const { return setup_.Title; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    // Small pieces the windows build with.
    static const Database& Db();
    static QString CodeText(int64_t code);
    static QString Plain(double value);
    static bool Left(QEvent* event);
    static QLineEdit* Box(QWidget* parent, const char* name, bool enabled = true);
    static QPushButton* Button(QWidget* parent, const char* name, const QString& caption);
    static DatePicker* Date(QWidget* parent, const char* name);
    static QLabel* Caption(QWidget* parent, const QString& text);
    // A box with its "..." button on its right.
    static QHBoxLayout* WithButton(QLineEdit* box, QPushButton* button);
    // Amount boxes: right-aligned, of one width.
    static void AmountBoxes(std::initializer_list<QLineEdit*> boxes, int width);
    // The sub-total (worked out, never typed) and the total in bold.
    static void SubTotalAndTotal(QLineEdit* subTotal, QLineEdit* total);
    // Opens the window afresh, after `prepare` (the kind it loads with): an unsaved document
    // already in it is asked about first, and when the user keeps it nothing is opened (nullptr).
    template <class Window> static Window* OpenAfresh(const std::function<void()>& prepare)
    {
        if (Forms::IsLoaded<Window>()) {
            Forms::Unload<Window>();
            if (Forms::IsLoaded<Window>())
                return nullptr;
        }
        prepare();
        auto& form = Forms::Get<Window>();
        ShowChild(&form);
        CentreInMainWindow(&form);
        return &form;
    }
    // A header account row in columns 0 to 6: the caption, the code (shown, never typed), the
    // name, the "..." button and, in columns 5 and 6, the balance and its status word.
    struct AccountBoxes {
        QLineEdit* Code;
        QLineEdit* Name;
        QPushButton* Get;
        QLineEdit* Balance;
        QLabel* Status;
        // Hands the boxes to the window's members of the row.
        void Into(
            QLineEdit*& code, QLineEdit*& name, QPushButton*& get, QLineEdit*& balance, QLabel*& status) const
        {
            code = Code;
            name = Name;
            get = Get;
            balance = Balance;
            status = Status;
        }
    };
    static AccountBoxes AccountRow(QGridLayout* grid, int row, QWidget* caption, const char* codeName,
        const char* nameName, const char* getName, const char* balanceName, const char* statusName);

    // The new bill's serial, after the pending step has run for it: the step lands with the bill
    // or not at all.
    Value SavedWithStep(const Database& db, int64_t srNo) const;

    MasterFormProtocol* protocol_ = nullptr;
    // The shown bill's stored rows, as loaded or last written (ShowHeader keeps them).
    DocumentStamp shown_;
    std::function<void(const Database&, int64_t)> saveStep_;
    DrillDown::Receiver drill_;
    bool loading_ = false;

private:
    std::vector<Money> Amounts() const;
    void AmountChanged();

    Setup setup_;
    std::map<QString, AccountTarget> targets_;
    // The line's rate and what the program last proposed there, while the box still holds it.
    struct RateProposal {
        ItemRates::Side Side = ItemRates::Side::Sale;
        QLineEdit* ItemCode = nullptr;
        QLineEdit* Rate = nullptr;
        QString Proposed;
        bool Holds = false;
    } rate_;
    void ConfirmPercent(QLineEdit* percent);
    std::vector<std::pair<QLineEdit*, QLineEdit*>> percents_;
    std::set<const QLineEdit*> proposed_; // percents carried, not yet confirmed on this document
    QLineEdit* total_ = nullptr;
    std::vector<QLineEdit*> amounts_;
    std::vector<Money> amountsSeen_;
    // The last figure each amount box held that it takes.
    std::map<const QLineEdit*, Money> standing_;
};
