#pragma once

#include <QString>
#include <QStringList>

class DatePicker;
class QWidget;

// The rule each date box declares (DatePicker::Rule): the name its refusals give it and the dates
// it takes. A date inside the open company's year, as the box is checked; outside it `outOfRange`
// (the document's own message, "Date (Bill) Out Of Range...") refuses it.
void DateInYear(DatePicker* box, const QString& name, const QString& outOfRange);
// Every real date.
void AnyDate(DatePicker* box, const QString& name);
// What the window's date boxes (shown, or on a page of its tabs) hold as typed that is no date,
// each box's refusal once: Save, Update and Reports refuse it, as no document can see it.
QStringList TypedDateRefusals(const QWidget* form);
