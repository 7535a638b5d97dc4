#pragma once

#include "platform/Value.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// How a window or a grid column asks for a pick from a list: it names the lookup kind, the
// lookup dialog lists the kind's rows without waiting, and the choice comes back through the
// handler registered for that kind (writing into the caller's boxes or cells, or calling its
// FindRecord). Enter on an empty filter runs the kind's skip step instead.
namespace Lookup {

// The row the user chose: its code (the dialog's tag), its name and the other listed columns.
struct Choice {
    QString Code;
    QString Name;
    QMap<QString, Value> Columns;
    // A listed column's text, found by name without regard to case; "" when not listed.
    QString Text(const QString& column) const;
    // A listed figure as a box or cell that takes it shows it: whole, with at least `decimals`
    // places (FigureText); "" when not listed or no number.
    QString Figure(const QString& column, int decimals) const;
};

using Handler = std::function<void(const Choice&)>;
using SkipStep = std::function<void()>;

// Registers what a kind does with a choice and with Enter on an empty filter. Registering again
// replaces; with an owner the registration goes when the owner is destroyed.
void RegisterReturn(const QString& kind, Handler handler, QObject* owner = nullptr);
void RegisterSkip(const QString& kind, SkipStep step, QObject* owner = nullptr);
bool HasReturn(const QString& kind);
// The kinds whose choices go to `window` or one of its children (registered with it as owner).
QStringList KindsReturningTo(const QObject* window);
// Calls `chosen` each time a choice is about to be handed to a handler registered with `window`,
// or one of its children, as owner: the window hears that the user chose something into it.
void WatchChoices(QObject* window, std::function<void()> chosen);

// Sets LookupKind and opens the lookup list of the kind without waiting; with a filter, the list
// opens on the rows it lets through, the filter standing in the list's box as if typed there.
void Show(const QString& kind, const QString& filter = {});
// The filter the list opened last was given ("" for none).
QString OpeningFilter();
// Hands a choice to the kind's handler (called by the dialog); false when the kind has none.
bool Deliver(const QString& kind, const Choice& choice);
// Runs the kind's skip step (Enter on an empty filter); false when the kind has none.
bool Skip(const QString& kind);

// What opens the list: the lookup dialog in the program, a scripted stand-in in tests.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void Open(const QString& kind) = 0;
};
void SetPresenter(std::unique_ptr<Presenter> presenter);
Presenter* CurrentPresenter();

// Forgets every registration (a test's clean start).
void Reset();

} // namespace Lookup
