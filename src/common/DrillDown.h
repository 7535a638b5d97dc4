#pragma once

#include "db/FormParameters.h"

#include <functional>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;
class QWidget;

// Opening the document behind a row of another window (the on-line ledger, the account tree,
// the search panel) in its own entry window, on that very document. The opener puts the
// document's serial into its own tag, raises its drill-down flag and shows the entry window;
// the entry window, while it loads, takes the serial from the opener whose flag is "YES" and
// empties the flag, and when it closes gives the focus back to the opener's grid.
namespace DrillDown {

enum class Opener { OnLineReport, TreeView, SearchPanel };

struct OpenerDef {
    Opener Kind;
    QString FormParameters::*Flag;
    QString Window; // the opener window's name: "frmOnlineReport", "frmAccountTreeView", "frmSearchPanel"
    QString Grid; // the grid that takes the focus back ("" when none does)
};
const OpenerDef& Def(Opener opener);

// The window that opens a document of a ledger type, with the kind it is opened under and its
// place (twips up and left of the middle).
struct Target {
    QString Window;
    QString FormParameters::*Kind = nullptr;
    QString KindValue;
    int OffsetTwips = 0;
};
// The target of a type code (CIR, CEP, BSB, BCB, SAL, RSL, PUR, RPR, GPR, JOU); nullopt for the
// others (placeholder rows open nothing).
std::optional<Target> TargetForType(const QString& type);
// The type codes that open a document, in the order above.
QStringList Types();

// What the opener's line showed of its document, asked by the window that shows it inside the
// read that loads it: true while the document of the serial still stands as the line showed it.
// The serial of a document deleted elsewhere is drawn again by the next document of its kind,
// which may be another party's: the serial alone does not name the line's document.
using Shown = std::function<bool(const Database&)>;

// The opener side: an open target window is closed first (its unsaved question may refuse,
// and then nothing opens); then the kind, the opener's flag and its tag are set and the target
// is shown and placed. The flag is raised only while the target loads and shows. A target that
// cannot show the document (deleted elsewhere, or kept out by a lock) tells why and does not
// open. Answers the window shown, or nullptr.
QWidget* Open(Opener from, QWidget* opener, const Target& target, const QString& serial);
QWidget* Open(Opener from, QWidget* opener, const QString& type, const QString& serial);
// The same for a line that tells what it showed: the target shows the serial's document only
// while it stands as `shown` asks, and otherwise says it was changed at another workstation and
// does not open. `changed` is set then, so that the opener lists its lines again.
QWidget* Open(Opener from, QWidget* opener, const QString& type, const QString& serial, const Shown& shown,
    bool* changed);

// A loaded window by its name (object name or class name), or nullptr.
QWidget* LoadedWindow(const QString& name);

// The receiving side, kept by each receiving window.
class Receiver {
public:
    // In the load step: the serial in the tag of the opener whose flag is "YES" (the on-line
    // ledger, then the account tree, then the search panel); that flag is emptied and the opener
    // remembered. nullopt when the window was not opened by a drill-down.
    std::optional<QString> Take();
    // The same, the openers looked at in the window's own order (the journal window looks at the
    // search panel before the account tree).
    std::optional<QString> Take(const std::vector<Opener>& order);
    std::optional<Opener> From() const { return from_; }
    // What the opener's line showed of the document of the serial taken (nothing to ask when the
    // opener told nothing): for the window's load of that document.
    const Shown& ShownAs() const { return shown_; }
    // After the window has closed: the focus back to the opener's grid (the on-line ledger's
    // and the account tree's; the search panel takes none).
    void ReturnFocus() const;

private:
    std::optional<Opener> from_;
    Shown shown_;
};

} // namespace DrillDown
