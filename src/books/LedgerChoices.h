#pragma once

#include <QStringList>

class QEvent;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QWidget;

// What the ledger and bank book windows' account list and choices do alike.
namespace LedgerChoices {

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
