#pragma once

#include <QStringList>

class QEvent;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// What the ledger and bank book windows' account list and choices do alike.
namespace LedgerChoices {

// The names to tick: the frame "Select List" ("FrameList") with the filter box "txt1" over the
// list "List1", and "Report On" ("FrameReportOn") with "optSelected" and "optNotSelected".
struct AccountList {
    QGroupBox* Frame;
    QLineEdit* Filter;
    QListWidget* List;
    QGroupBox* ReportOn;
};
AccountList MakeAccountList(QWidget* parent, QRadioButton*& selected, QRadioButton*& notSelected);
// The window's page: the title over the choices (`left`, with `buttons` at its foot) and the list
// over its Report On, taking the width left; in `listPane` when given (a pane the window hides).
void LayOutPage(QWidget* form, QLabel* title, QVBoxLayout* left, QHBoxLayout* buttons,
    const AccountList& accounts, QWidget* listPane = nullptr);

// The ledger's print choices, each Yes or No: "Book Details:-", "Print Days", "Page Wise Account"
// and "Date Wise New Page", made, named and stored in the window's pointers.
struct BookChoices {
    QGroupBox*& FrameDetail;
    QRadioButton*& optDetailYes;
    QRadioButton*& optDetailNo;
    QGroupBox*& FrameWeek;
    QRadioButton*& optWeekYes;
    QRadioButton*& optWeekNo;
    QGroupBox*& FramePageWise;
    QRadioButton*& optNewAccNewPageYes;
    QRadioButton*& optNewAccNewPageNo;
    QGroupBox*& FrameNewPage;
    QRadioButton*& optNewPageYes;
    QRadioButton*& optNewPageNo;
};
// Lays them two a row in `grid` from `row`: details and days, then page wise and new page.
void AddBookChoices(QWidget* parent, QGridLayout* grid, int row, const BookChoices& c);

// The filter box's keys: Down goes into the list, Escape closes the window. True when taken.
bool FilterKey(QWidget* form, QListWidget* list, QEvent* event);
// The list holds these names, none ticked; the shared selection count goes back to 0.
void FillList(QListWidget* list, const QStringList& names);
// The names the list shows, in order.
QStringList ListedNames(const QListWidget* list);
// The ticked names, in list order, into the shared selection results.
void ReturnSelectedItems(const QListWidget* list);
// "Report On": the shared selection mode.
void SetSelectionMode(bool selected);
// Reaching "Date Wise New Page": a page per date prints the days; without one they are left out.
void NewPageFocus(bool newPage, QGroupBox* frameWeek, QRadioButton* weekYes, QRadioButton* weekNo);
// Two exclusive options with neither chosen.
void ClearBoth(QRadioButton* a, QRadioButton* b);

} // namespace LedgerChoices
