#pragma once

#include "common/MasterFormHost.h"
#include "common/TypedChanges.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class FieldOrder;
class QEvent;
class GridEntryEditor;
class QPushButton;
class QTimer;
class QWidget;

// The one way masters and entry windows add, save, change, delete, browse and find rows: the
// command-button array, the add and browse states, the public operations and their questions
// and messages. Two variants: held rows (re-read before every move and change, like AllowLan /
// ReOpenRecSet) and key list (the ordered keys re-opened before every move, NavigateRecordSet).
// Every write runs in one transaction, is refused with "Read" access, and never overwrites a
// row changed elsewhere since it was read.
class MasterFormProtocol : public QObject {
    Q_OBJECT
public:
    enum class Variant { HeldRows, KeyList };
    enum Index {
        New = 0,
        Save,
        Update,
        Previous,
        Next,
        Delete,
        Refresh,
        First,
        Last,
        Reports,
        Search,
        Extra
    };

    // The texts and deviations of one window.
    struct Options {
        QString Title; // title word of validation and denial boxes ("Account Master")
        QString ValidationTitle; // when the validation box has another title
        QString GuardTitle; // when the denial box has another title
        QString Confirm = QStringLiteral("Are you sure..?"); // or "Are You Sure..?"
        QString FirstRecord = QStringLiteral("This is first record...");
        QString LastRecord = QStringLiteral("This is Last record...");
        QString EndTitle; // title of the end-of-list boxes; "" = the program's title
        QString Unsaved
            = QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?");
        bool NothingToDeleteOnNo = false; // "Nothing To Delete.." after No to the delete question
        bool GuardsBeforeConfirm = false; // the delete guards refuse before the delete question
        bool UnsavedWhenSaveEnabled = false; // an unsaved entry is told by Save being enabled
        int OpenInAddStateBelow = 1; // open in the add state with fewer rows than this (accounts: 2)
        // Masters: the lookup kind of Search; the choice comes back through FindRecord.
        QString SearchKind;
        // Documents: the input box of Search and its not-found message.
        QString SearchPrompt;
        QString SearchNotFound;
        // Documents numbered by text (bill numbers such as "A-12"): any typed text is searched
        // for; otherwise only a number is.
        bool SearchByText = false;
        // After a save the window closes while LookupKind still holds one of these kinds.
        QStringList CloseAfterSaveKinds;
        // Held rows: a re-read that finds no row left while a stored row is shown says it was
        // deleted elsewhere and the window closes; false keeps the window open.
        bool CloseWhenEmptied = false;
        // A delete ends in a new entry instead of showing the next row.
        bool NewAfterDelete = false;
        // The window's own text for a shown row deleted elsewhere (error icon); "" for the
        // standard one.
        QString RowGone;
        // The hourglass shows while a command of the button array runs.
        bool BusyCursor = false;
    };

    // Per-button deviations: left out, another caption, another action, never enabled.
    struct ButtonDef {
        bool Present = true;
        QString Caption;
        std::function<void()> Action; // replaces the protocol's own
        bool Inert = false; // does nothing and is disabled whenever buttons are set
    };

    MasterFormProtocol(QWidget* form, MasterFormHost* host, Variant variant, Options options);

    // Makes the cmd array (children of `parent`) and cmdExit ("E&xit", closes the window); Esc
    // that no control takes closes the window too.
    void CreateButtons(QWidget* parent, std::array<ButtonDef, 12> defs = DefaultButtons());
    static std::array<ButtonDef, 12> DefaultButtons();
    std::array<QPushButton*, 12> cmd {};
    QPushButton* cmdExit = nullptr;

    // The window's load step: rows shown (held rows) or a new entry (key list). Rows a lock held
    // elsewhere kept out are told, and the window opens on a new entry without what it proposes
    // there; as soon as the lock goes, while nothing is typed into that entry, the step runs
    // again. A window opened to show one stored document (a drill-down's serial as the start
    // key) shows that document or does not open: a start not stored is told (NotStored), one
    // that no longer stands as the opener's line showed it (`shown`, asked in the read that shows
    // it) is told as changed by another user, and a lock that keeps the rows out is told; none
    // leaves another document or a new entry in its place.
    using Shown = std::function<bool(const Database&)>;
    void Open(const std::optional<Value>& start = std::nullopt, const Shown& shown = {});
    // The load step is waiting for a lock held elsewhere to go.
    bool ReadingAgain() const;

    // The protocol's operations.
    void AddRecord();
    void SaveRecord();
    void UpdateRecord();
    void DeleteRecord();
    bool ValidateRecord();
    // ValidateRecord, its refusal shown (unless the window is closing) with the keys left in the box it
    // names.
    bool ValidateOrSay();
    bool VerifyTable();
    void LoadRecord();
    void FindRecord(const QString& tag);
    // A finder's choice (the Search lookup, an on-line grid's Edit): the entry shown is left as a
    // move leaves it, typed changes asked about first, and the chosen one shown.
    void FindChosen(const QString& tag);
    // The finder of the on-line search grid for documents keyed by a serial: shows the
    // document of the serial. An empty serial closes the window; one not stored is told "This
    // SrNo. Does Not Exists..."; a document being entered (unsavedInput) is dropped only after
    // the question. True when the serial's document is shown.
    bool ShowFromSearch(const QString& serial, const QString& title,
        const std::function<bool(qlonglong)>& exists, const std::function<bool()>& unsavedInput);
    // What the opener's line showed of the document the next ShowFromSearch is asked for: that
    // document is shown only while it still stands so, asked in the read that shows it;
    // otherwise "This Record Has Been Changed By Another User. Please Refresh..." is told and the
    // entry shown stays. Asked once; nothing (the default) asks nothing.
    void ExpectShown(Shown shown) { expected_ = std::move(shown); }
    // A step on the entry shown as it is stored (a print of it): `act` runs once the entry's
    // stored rows are found, in one read, to stand as they were shown (the host's ShownStamp, or
    // for a window that keeps none its key among the rows). One changed or deleted at another
    // workstation since is told as a write's refusal is (Refresh, or the gone entry leaves the
    // screen) and nothing runs. A new entry has nothing stored: `act` runs. False when refused.
    bool ActOnStored(const std::function<void()>& act);
    // Leaving the entry (Refresh, a close): as ConfirmLeaving. A new entry nothing was typed or
    // chosen into leaves without a question, whatever the window proposed in it.
    QString ConfirmNotSaved();
    // The entry's fields differ from how they were last shown, loaded or written: typed or chosen
    // changes that leaving the entry would drop.
    bool HasTypedChanges() const;
    // Leaving the entry shown, new or stored (a move, a reload, a close): typed changes are asked
    // about first with the unsaved-entry question; "YES" or "NO".
    QString ConfirmLeaving();
    // The fields as they stand now count as the entry shown (a window that fills them itself).
    void MarkShown();
    // What the window filled into the new entry since it was shown (a bill made from another
    // document) is the user's to lose: leaving it asks, as typed changes do.
    void MarkFilled() { changes_->MarkTyped(); }
    // A box that is no part of the entry (a finder's): what is typed there is never asked about.
    void LeaveOut(QWidget* box);
    // Re-reads the rows and finds the shown one; false when it was deleted elsewhere (the first
    // row is then current). A database error is thrown: it ends the step that asked.
    bool AllowLan();
    void ReOpenRecSet();
    void NavigateRecordSet();
    void MovePrevious();
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    void RefreshRecords();
    void SearchRecord();
    void AddButtons();
    void BrowseButtons();

    // The row shown is still in the table; else the user is told, the first row is shown and
    // the answer is false.
    bool ShownRowStillThere();
    // What a window asked to show a serial that is not stored says.
    static const QString NotStored;
    // What a move or a re-read says of a shown row another workstation deleted.
    static const QString DeletedElsewhere;
    // A refusal told by a step of the window (a write, Make Bill): when it is the one of the entry
    // shown changed or deleted at another workstation ("This Record Has Been Changed By Another
    // User. Please Refresh..."), Refresh is enabled to show the entry as it stands now, and an
    // entry gone leaves the screen at once (the first entry shows, or a new one).
    void TellRefusal(const QString& text, MsgIcon icon, const QString& title);
    // The window may close: typed changes, in a new entry or a stored one, are asked about first.
    bool CanClose();
    // The window asks CanClose before it closes (Exit, Esc, its frame's close, the main window's
    // area closing it), unless it closes because its rows are gone; No keeps it open with its
    // entry.
    void AskBeforeClosing();
    // The answer of a window that asks CanClose itself to the unload of every window
    // (QueryUnloadEvent): typed changes are asked about, No ignores the query.
    void AnswerUnload(QEvent* query);
    bool IsAddState() const { return addState_; }
    // The button does nothing here and is never lit.
    bool IsInert(int index) const { return buttons_[size_t(index)].Inert; }
    // The window is closing because its rows are gone (CloseWhenEmptied).
    bool IsClosing() const { return closing_; }
    bool IsNewEntry() const;
    // The key of the row shown (NULL for a new entry).
    const Value& CurrentKey() const { return current_; }
    QString ValidationMessage;
    // The boxes that rules' messages name (a message, or its start for messages that go on
    // with a row or a value): after a refusal the keys go to the first one named.
    void NameFields(std::vector<std::pair<QString, QWidget*>> fields);
    // The columns of a line grid that rules' messages name, by their start; a message that
    // goes on with "Row No. = n" names that line's cell, else the first line's. Added to those
    // named before.
    void NameCells(GridEntryEditor* lines, const std::vector<std::pair<QString, int>>& columns);

    // Keyboard order; after the last field the focus goes to Save, else Update.
    FieldOrder& Keyboard() { return *keyboard_; }
    void FocusNewOrFirst();
    // Save, else Update: where the focus goes when the fields or lines are done.
    void FocusSaveOrUpdate();

    const Options& Texts() const { return options_; }
    Variant Kind() const { return variant_; }

private:
    void Clicked(int index);
    // Tab goes through the buttons as the window shows them.
    void ButtonsAsShown();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What a button's step leaves undone when the database fails it ("The Entry Was Not Saved").
    static QString NotDone(int index);
    void OpenRows(const std::optional<Value>& start, const Shown& shown);
    // The window opened to show one document is not opened: its load ends, or a window already
    // shown closes.
    void NotOpened();
    // The load step again once the company can be read, unless the user has taken the entry
    // over meanwhile.
    void OpenWhenReadable();
    void OpenIfReadable();
    // What follows a write that landed (the window's after-step, the row shown next): a database
    // failure there is told as the entry not shown, never as the write not done.
    void AfterWrite(const std::function<void()>& then);
    void ShowAfterDelete(int at);
    void Run(int index);
    void ReRead();
    void Step(int delta);
    void MoveToEnd(bool last);
    void ShowKey(const Value& key);
    int IndexOfCurrent() const;
    // Runs the write in one BEGIN IMMEDIATE transaction; a refusal, a row changed elsewhere, a
    // busy or failing database roll it back whole and are shown (a database's failure as
    // `notDone` and its cause). False when nothing was written.
    bool RunWrite(const QString& notDone, const std::function<void(const Database&)>& write);
    struct WriteRefused {
        QString Text;
        QString Title;
        std::function<void()> KeysTo;
    };
    // Where the keys go for the first of the messages that names a box or a line's cell, if any.
    std::function<void()> NamedField(const QStringList& messages) const;
    // A box or a line's cell named by its own name at the start of the message.
    std::function<void()> NamedByItsName(const QString& message) const;
    // The refusal's box, then the keys to what it names.
    static void Refuse(const QString& text, const QString& title, const std::function<void()>& keysTo);
    void RecheckRules();
    // The window's document held from the checks of one save or update to its write.
    class HeldDocument {
    public:
        explicit HeldDocument(MasterFormHost* host)
            : host_(host)
        {
            host_->HoldDocument();
        }
        ~HeldDocument() { host_->ReleaseDocument(); }
        HeldDocument(const HeldDocument&) = delete;
        HeldDocument& operator=(const HeldDocument&) = delete;

    private:
        MasterFormHost* host_;
    };
    // The window's refusal and the delete guards, each shown when it refuses.
    bool DeleteAllowed();
    // "Deletion Denied..." and a line per failed guard, naming what holds the record.
    QString DeniedText() const;
    void ShowEnd(bool first);
    QString TitleFor(const QString& specific) const;

    // After a write refused for a row changed at another workstation, Refresh is enabled to
    // load that row again.
    void OfferRefresh();
    // What follows a refusal of the entry as changed elsewhere: Refresh, or the gone entry left.
    void AfterChangedElsewhere();
    // The row shown is among the rows read again (a new entry always is).
    bool RowStillThere();
    // The row shown is gone: the first row, or a new entry, takes its place.
    void LeaveGoneRow();
    // The re-read before a move: a shown row deleted elsewhere is told and left for the first
    // row (or a new entry), from which the move goes on. False when the window closes instead.
    bool ReReadForMove();
    bool MayLeave() { return ConfirmLeaving() == QStringLiteral("YES"); }
    // The unsaved-entry question; true for Yes.
    bool AskUnsaved();

    QWidget* form_;
    MasterFormHost* host_;
    Variant variant_;
    Options options_;
    std::array<ButtonDef, 12> buttons_ {};
    std::vector<Value> keys_;
    Value current_;
    bool addState_ = true;
    bool closing_ = false;
    bool stale_ = false; // the row shown was refused as changed elsewhere: Refresh reloads it
    QTimer* openAgain_ = nullptr; // looks for the lock to go
    Shown expected_; // what the opener of the next ShowFromSearch showed
    QStringList failed_; // the messages of the rules that failed last
    std::vector<std::pair<QString, QWidget*>> ruleFields_;
    struct RuleCell {
        GridEntryEditor* Lines;
        QString Text;
        int Column;
    };
    std::vector<RuleCell> ruleCells_;
    FieldOrder* keyboard_;
    TypedChanges* changes_; // what was typed or chosen since the entry was shown
};

// The text of a key as the key box shows it.
QString KeyText(const Value& key);
