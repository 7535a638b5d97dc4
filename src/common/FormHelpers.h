#pragma once

#include <QColor>
#include <QString>

class QMdiArea;
class QWidget;

// The focus colour: pure green.
const QColor FocusColour(0, 255, 0);

// Paints the named control of the form green and gives the control that was green before its
// normal colour back. Members of a control array share one name and carry their index in the
// "ControlIndex" property; of the array "cmd" only the given index turns green.
void HighlightFocusedControl(QWidget* form, const QString& name, int index = 0);
// Gives a control of an array its name and index.
void SetControlIndex(QWidget* control, const QString& arrayName, int index);
bool IsHighlighted(const QWidget* control);

// The main window's client area, where child windows live.
void SetMainArea(QMdiArea* area);
QMdiArea* MainArea();
// Places a child window in the middle of the client area, `offsetTwips` up and to the left
// (the sale and purchase entries use 150). A window larger than the area gets a negative place.
void CentreInMainWindow(QWidget* form, int offsetTwips = 0);
// Closes every open window but the first one opened (the main window).
void UnloadAllForms();
