#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QEvent;
class QTableView;
class QWidget;

// What the user typed or chose into a window since its entry was last shown (boxes, lists,
// dates, options, check boxes, the cells of its grids, a lookup's choice), and the unsaved-entry
// question that every road out of the entry asks before it drops them. Only what the user did
// counts: a box the window fills or reformats by itself drops nothing.
class TypedChanges : public QObject {
    Q_OBJECT
public:
    // A box's text with its cursor and selection (the cursor at `Anchor` to `Position`).
    struct BoxState {
        QPointer<QWidget> Box;
        QString Text;
        int Anchor = -1;
        int Position = -1;
    };

    static QString Question();
    static QString QuestionTitle();

    // `question` is the window's own text of the question, when it has one.
    explicit TypedChanges(QWidget* form, QString question = Question());

    // The fields as they stand now are the entry shown: nothing typed.
    void MarkShown();
    // Something the user did that no field's signal tells (a value written into grid cells from
    // a menu, lines filled from another document) counts as typed.
    void MarkTyped() { typed_ = true; }
    // A box that is no part of the entry (a finder's, a filter's): what is typed there is never
    // asked about.
    void LeaveOut(QWidget* box);
    // A column of a grid that only marks where the user is (a chosen line's "***"): what it holds
    // is no part of the entry.
    void LeaveOutColumn(const QTableView* grid, int column);
    // The field (and the fields inside it) as it stands now is how the entry shows it: the window
    // has put there what it shows (a line of its grid shown in the boxes, the boxes emptied for
    // the next line), which drops nothing typed.
    void Reshown(const QWidget* field);

    // The fields differ from how they were last shown, and the user typed or chose something.
    bool HasChanges() const;
    // The unsaved-entry question; true for Yes. No gives the keys back to the box or cell that
    // held them before the way out was taken (a button pressed by its key or a click takes them
    // on its way), its text and cursor as they stood, so what is typed next goes on there.
    bool Ask();
    // Nothing typed would be dropped, or the user answered Yes.
    bool MayLeave() { return !HasChanges() || Ask(); }
    // Every window is to close (QueryUnloadEvent): typed changes are asked about, the window
    // brought to the front; No ignores the query.
    void AnswerUnload(QEvent* query);

    // Where the keys stand in the window in front (the control, a box's text as the user left it
    // and its cursor), taken before every window is asked in turn (each with an entry comes to the
    // front for its question, and a box left that way takes its own form); GiveBack, once one of
    // them kept the program, brings that window to the front again with the keys where they were.
    class KeysInFront {
    public:
        KeysInFront();
        void GiveBack() const;

    private:
        QPointer<QWidget> window_;
        BoxState state_;
    };

    // Esc that no control of the window takes closes the window, as Exit does.
    void CloseOnEsc();
    // Every close of the window (Exit, Esc, its frame's close, Ctrl+F4, the main window's area
    // closing it) asks MayLeave first, unless `goesAnyway` says it must go; No keeps the window
    // open with what was typed.
    void AskBeforeClosing(std::function<bool()> goesAnyway = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchTyping();
    // Buttons and boxes of the window followed for where the keys were before a way out.
    void WatchKeys();
    static BoxState StateOf(QWidget* box);
    static void Restore(const BoxState& state);
    // The control that held the keys before the way out now asked about, and how it stood.
    BoxState KeysBeforeLeaving() const;
    void GiveKeysBack(const BoxState& state);
    void FocusChanged(QWidget* now);

    QWidget* form_;
    QString question_;
    QHash<const QObject*, QString> shown_; // each field's value as last shown
    bool typed_ = false;
    bool firstShown_ = false;
    QSet<const QObject*> watched_;
    QSet<const QObject*> leftOut_;
    QHash<const QObject*, QSet<int>> leftOutColumns_;
    bool escCloses_ = false;
    bool askBeforeClosing_ = false;
    std::function<bool()> goesAnyway_;
    QSet<const QObject*> keysWatched_;
    QPointer<QWidget> keys_; // the control of the window that holds the keys, or held them last
    QPointer<QWidget> pressing_, pressingFrom_; // a button taking the keys by its key or a click
    QPointer<QWidget> pressed_, pressedFrom_; // such a button holds the keys; where they were
    BoxState left_; // the box the keys left last, as it stood then
    BoxState restore_; // the box given the keys back, until they arrive there
};
