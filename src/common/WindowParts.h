#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class DatePicker;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class MasterFormProtocol;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// Small pieces the windows are built of.

// Gives a control its name: tests, the focus colour and the keyboard order find it by it.
template <typename T> T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A named button that Enter presses while it has the focus.
QPushButton* EnterButton(QWidget* parent, const QString& caption, const char* name);

// A named date box whose editor carries the same name.
DatePicker* NamedDate(QWidget* parent, const char* name);

// The bold, centred title over a window's boxes ("lblTitle").
QLabel* TitleLabel(QWidget* parent, const QString& text = QString());

// The buttons of a key-list entry window, children of `buttons`: New to Search in two rows with
// Exit, the moves in the frame "Preview" beside them and the window's own button (Print,
// Challan), if any, last.
void LayOutEntryButtons(QWidget* buttons, MasterFormProtocol& protocol, QPushButton* own);
// The row of `buttons`: New to Search `perRow` to a row in the grid answered, where the window
// puts Exit and its own buttons, and the moves in the frame "Preview" at the right.
QGridLayout* EntryButtonGrid(QWidget* buttons, MasterFormProtocol& protocol, int perRow);
// The buttons the protocol made, in its order, `perRow` to a row of `grid`: answers how many, so
// that the window puts Exit or its own buttons after them.
int AddProtocolButtons(QGridLayout* grid, MasterFormProtocol& protocol, int perRow);
// The foot of a master window's page: the moves in the frame "Preview", children of `form`, then
// a row of New to Search and Exit.
void AddMasterButtonRows(QVBoxLayout* page, QWidget* form, MasterFormProtocol& protocol);

// A caption, right-aligned, with its control (or row of controls) in the next column, `span`
// columns wide.
void AddField(QGridLayout* grid, const QString& caption, QWidget* control, int row, int col, int span = 1);
void AddField(QGridLayout* grid, const QString& caption, QLayout* controls, int row, int col, int span = 1);
// A box taking the width its buttons leave, the buttons after it.
QHBoxLayout* BoxWithButtons(QWidget* box, std::initializer_list<QWidget*> buttons);

// A button alone in a frame of its own, both named: the frame "Reports" round "&Reports".
QGroupBox* ButtonFrame(QWidget* parent, const QString& caption, const char* frameName, QPushButton*& button,
    const QString& buttonCaption, const char* buttonName);
// The frames (or other controls) side by side at the right of their row, in the order given.
QHBoxLayout* RightRow(std::initializer_list<QWidget*> frames);

// Enter in the control (whatever the modifiers: the keypad's Enter too) runs the step instead
// of anything else the key would do there.
void OnEnter(QWidget* control, std::function<void()> step);

// A box filled by the window or a lookup, never typed: read-only, passed over by Tab, shaded.
void ShowOnly(QLineEdit* box);

// A box of an account's balance: wide enough for the largest amount there is, so that a figure
// never shows cut.
void BalanceBox(QLineEdit* box);

// The period of a report window: a frame "dtFrom" "From :" ... "To :" "dtTo" (or the window's
// own labels, such as "As On :").
struct PeriodFrame {
    QGroupBox* Frame;
    DatePicker* From;
    DatePicker* To;
};
PeriodFrame MakePeriodFrame(QWidget* parent, const QString& caption, const char* name = "FrameDate",
    const QString& fromLabel = QStringLiteral("From :"), const QString& toLabel = QStringLiteral("To :"));

// A frame of exclusive options side by side, each made, named and stored in its pointer; with
// `columns`, that many to a row, spread over the frame's width.
struct FrameChoice {
    QRadioButton*& Button;
    QString Caption;
    const char* Name;
};
QGroupBox* ChoiceFrame(QWidget* parent, const QString& caption, const char* name,
    std::initializer_list<FrameChoice> choices, int columns = 0);

// Tab goes through the controls in this order; a date picker's box brings the picker with it.
void SetTabChain(std::initializer_list<QWidget*> controls);
void SetTabChain(QWidget* const* controls, size_t count);

// The frame of a document's lines ("Frame1"): the grid over a row "Totals :" of the total boxes
// at its right, each `totalWidth` wide.
QGroupBox* LinesFrame(QWidget* parent, const QString& caption, QWidget* grid,
    std::initializer_list<QLineEdit*> totals, int totalWidth);

// An option alone in its frame ("All Parties"): a click on it leaves it ticked, and only the focus
// entering `clearer` (the button that makes a choice of names instead) unticks it.
void LoneOption(QRadioButton* option, QWidget* clearer);
// Unticks an option that stays exclusive, which a click or setChecked(false) cannot.
void ClearOption(QRadioButton* option);

// The frame of a report window's lone option for every party ("optAllParty") beside the button
// "&Selective Parties" that opens the multiple selection ("cmdSelectiveParty"); entering the
// button takes the choice away from the option.
QGroupBox* PartiesFrame(QWidget* parent, const QString& caption, const QString& allCaption,
    QRadioButton*& all, QPushButton*& select);

// A report window's frame "Online Editing" with its button "&Online Editing" ("cmdOnline"), or the
// window's own caption for it (such as "&Editing Entry").
QGroupBox* OnlineFrame(
    QWidget* parent, QPushButton*& cmdOnline, const QString& caption = QStringLiteral("&Online Editing"));

// "&Reports" and "E&xit" at the right of their row ("cmdReport", "cmdExit").
QHBoxLayout* ReportButtons(QWidget* parent, QPushButton*& cmdReport, QPushButton*& cmdExit);
// The same row with a button of the given caption at its left ("cmdOnline"), made first so that
// Tab reaches it before the other two.
QHBoxLayout* ReportButtons(QWidget* parent, const QString& leftCaption, QPushButton*& cmdOnline,
    QPushButton*& cmdReport, QPushButton*& cmdExit);
// The same row with a frame at its left (the window's Online Editing), made before; the two
// buttons stand at the frame's foot.
QHBoxLayout* ReportButtons(QWidget* parent, QWidget* left, QPushButton*& cmdReport, QPushButton*& cmdExit);
