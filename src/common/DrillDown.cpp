/*
 * Opens an entry window on a document and hands it the serial without either side calling the
 * other. Open leaves the kind and a raised flag in State().Params, the serial in the opener's tag
 * and the line's question in PendingShown, and then makes the window. Receiver::Take, run while
 * that window loads, collects them and remembers the opener for ReturnFocus. Whatever was not
 * collected is cleared when Open returns, so everything has to be set before the window is made.
 */
#include "common/DrillDown.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace DrillDown {
namespace {

const char* const TagProperty = "Tag";

const std::array<OpenerDef, 3>& Openers()
{
    // Def falls back on the first row. The order in which flags are looked at comes from the list
    // given to Take, not from here.
    static const std::array<OpenerDef, 3> openers { {
        { Opener::OnLineReport, &FormParameters::OpenedFromOnLineReport, QStringLiteral("frmOnlineReport"),
            QStringLiteral("MSHFlexGrid1") },
        { Opener::TreeView, &FormParameters::OpenedFromTreeView, QStringLiteral("frmAccountTreeView"),
            QStringLiteral("MSHFlexGrid1") },
        { Opener::SearchPanel, &FormParameters::OpenedFromSearchPanel, QStringLiteral("frmSearchPanel"),
            QString() },
    } };
    return openers;
}

const QString Yes = QStringLiteral("YES");

// What the line being opened showed, for the window loading now; empty outside an opening.
Shown& PendingShown()
{
    // One slot for the whole program: the second Open fills it, Take moves it out.
    static Shown pending;
    return pending;
}

} // namespace

const OpenerDef& Def(Opener opener)
{
    for (const OpenerDef& d : Openers())
        if (d.Kind == opener)
            return d;
    return Openers()[0];
}

namespace {

struct Kind {
    QString Type;
    Target To;
};

const std::vector<Kind>& Kinds()
{
    using FP = FormParameters;
    const QString cashBank = QStringLiteral("frmCashBankEntry");
    const QString sale = QStringLiteral("frmSaleEntry");
    const QString purchase = QStringLiteral("frmPurchaseEntry");
    // Types that share a window differ in the kind value: CIR and CEP both open frmCashBankEntry,
    // with CashBankBook set to "CashReceipts" or "CashPayments". JOU has no kind, so Open leaves
    // the parameters' kinds alone for it.
    static const std::vector<Kind> kinds {
        { QStringLiteral("CIR"), { cashBank, &FP::CashBankBook, QStringLiteral("CashReceipts"), 0 } },
        { QStringLiteral("CEP"), { cashBank, &FP::CashBankBook, QStringLiteral("CashPayments"), 0 } },
        { QStringLiteral("BSB"), { cashBank, &FP::CashBankBook, QStringLiteral("SlipBook"), 0 } },
        { QStringLiteral("BCB"), { cashBank, &FP::CashBankBook, QStringLiteral("ChequeBook"), 0 } },
        { QStringLiteral("SAL"), { sale, &FP::SaleEntryKind, QStringLiteral("Credit"), 150 } },
        { QStringLiteral("RSL"), { sale, &FP::SaleEntryKind, QStringLiteral("ReturnSales"), 150 } },
        { QStringLiteral("PUR"), { purchase, &FP::PurchaseEntryKind, QStringLiteral("Pur"), 150 } },
        { QStringLiteral("RPR"),
            { purchase, &FP::PurchaseEntryKind, QStringLiteral("ReturnPurchase"), 150 } },
        { QStringLiteral("GPR"), { purchase, &FP::PurchaseEntryKind, QStringLiteral("GenPur"), 0 } },
        { QStringLiteral("JOU"), { QStringLiteral("frmJournalEntry"), nullptr, QString(), 0 } },
    };
    return kinds;
}

} // namespace

QStringList Types()
{
    QStringList types;
    for (const Kind& k : Kinds())
        types << k.Type;
    return types;
}

std::optional<Target> TargetForType(const QString& type)
{
    // Blanks and case do not count: " sal " finds SAL.
    const QString t = type.trimmed().toUpper();
    for (const Kind& k : Kinds())
        if (k.Type == t)
            return k.To;
    return std::nullopt;
}

QWidget* LoadedWindow(const QString& name)
{
    for (QWidget* w : Forms::Loaded())
        if (w
            && (w->objectName().compare(name, Qt::CaseInsensitive) == 0
                || QString::fromLatin1(w->metaObject()->className()).compare(name, Qt::CaseInsensitive) == 0))
            return w;
    return nullptr;
}

QWidget* Open(Opener from, QWidget* opener, const Target& target, const QString& serial)
{
    // Asked before anything is closed or set, so an unknown window name leaves an open entry and
    // the parameters as they were.
    if (!Forms::HasFactory(target.Window))
        return nullptr;
    if (QWidget* open = LoadedWindow(target.Window)) {
        // The target reads its document only while it loads: it starts afresh.
        Forms::Unload(open);
        // The old pointer is only compared, never followed, since the window may be gone by now.
        // Still finding it means the closing was refused.
        if (LoadedWindow(target.Window) == open)
            return nullptr;
    }
    ProgramState& s = State();
    if (target.Kind)
        s.Params.*(target.Kind) = target.KindValue;
    // Take reads the tag from the loaded window named in Def(from), so the opener passed here has
    // to be that window.
    if (opener)
        opener->setProperty(TagProperty, serial);
    QString& flag = s.Params.*(Def(from).Flag);
    flag = Yes;
    // The flag speaks only to the window loading now: one that did not take it, or did not open
    // (its document gone, or kept out by a lock), must not leave it for a window opened later by
    // other means.
    const std::unique_ptr<QString, void (*)(QString*)> lowered(&flag, [](QString* f) { f->clear(); });
    QWidget* form = nullptr;
    try {
        // The target's load, and with it Take, runs inside this call.
        form = Forms::GetByName(target.Window);
    } catch (const WindowNotOpened&) {
        // The target told why.
        if (Forms::Loading())
            throw;
        return nullptr;
    }
    // Offset 0 is the middle; the 150 twips of sales and purchases are 10 pixels at 96 dpi.
    if (form) {
        ShowChild(form);
        CentreInMainWindow(form, target.OffsetTwips);
    }
    return form;
}

QWidget* Open(Opener from, QWidget* opener, const QString& type, const QString& serial)
{
    const auto target = TargetForType(type);
    if (!target)
        return nullptr;
    return Open(from, opener, *target, serial);
}

QWidget* Open(Opener from, QWidget* opener, const QString& type, const QString& serial, const Shown& shown,
    bool* changed)
{
    // Cleared first, so that an unknown type or a refused closing answers false.
    if (changed)
        *changed = false;
    if (!shown)
        return Open(from, opener, type, serial);
    // The target may keep what it took: the answer goes to a place of its own, not to this frame.
    const auto refused = std::make_shared<bool>(false);
    PendingShown() = [shown, refused](const Database& db) {
        const bool stands = shown(db);
        *refused = !stands;
        return stands;
    };
    // Without this, a question the target did not take would be handed to the next drill-down,
    // about another document.
    const std::unique_ptr<Shown, void (*)(Shown*)> forgotten(&PendingShown(), [](Shown* s) { *s = nullptr; });
    QWidget* form = Open(from, opener, type, serial);
    // Stays false when the question was never asked, so nullptr with false means the window did
    // not open for some other reason.
    if (changed)
        *changed = *refused;
    return form;
}

std::optional<QString> Receiver::Take()
{
    return Take({ Opener::OnLineReport, Opener::TreeView, Opener::SearchPanel });
}

std::optional<QString> Receiver::Take(const std::vector<Opener>& order)
{
    // The former opening is forgotten first, so a window loaded by other means gives no focus
    // back. A second call in one load would find the flag emptied and lose the opener: call it
    // once.
    from_.reset();
    shown_ = nullptr;
    for (const Opener o : order) {
        const OpenerDef& d = Def(o);
        QString& flag = State().Params.*(d.Flag);
        if (flag != Yes)
            continue;
        flag.clear();
        from_ = d.Kind;
        // Null when the opener used an Open without a question; moving it out leaves the slot
        // empty for the next opening.
        shown_ = std::exchange(PendingShown(), nullptr);
        // The opener stays remembered even if its window is no longer loaded, but there is then no
        // serial to give.
        if (QWidget* w = LoadedWindow(d.Window))
            return w->property(TagProperty).toString().trimmed();
        return std::nullopt;
    }
    return std::nullopt;
}

void Receiver::ReturnFocus() const
{
    if (!from_)
        return;
    const OpenerDef& d = Def(*from_);
    if (d.Grid.isEmpty())
        return;
    // Looked up again by name, because the opener may have been closed since Take.
    QWidget* opener = LoadedWindow(d.Window);
    if (!opener)
        return;
    QPointer<QWidget> grid = opener->findChild<QWidget*>(d.Grid);
    if (!grid)
        return;
    QPointer<QWidget> form = opener;
    // Held by QPointer and copied into the lambda: it runs a second time from the event loop, when
    // either widget may be gone.
    auto focus = [form, grid] {
        if (!form || !grid)
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(form)))
            if (QMdiArea* area = sub->mdiArea())
                area->setActiveSubWindow(sub);
        grid->setFocus(Qt::OtherFocusReason);
    };
    focus();
    // The main window activates another child once the closing one is gone; take it back then.
    QTimer::singleShot(0, grid, focus);
}

} // namespace DrillDown
