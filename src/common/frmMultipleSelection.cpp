/*
 * Lets the user tick several names for a report and leaves the result in State().Selection. The
 * report kind in State().Params picks the title, the query and which of two result sets is
 * written, so it must be set before the dialog is constructed. all_ keeps the full list as first
 * read and ticked_ the names chosen so far; List1 shows only a part of them at a time, so results
 * are built from these two and not from the visible rows. Closing with Exit writes the names and
 * the mode, then accepts.
 */
#include "common/frmMultipleSelection.h"

#include "common/GuardedSlots.h"
#include "common/LookupKinds.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Second sends the result to the second set of selection fields, so that a report asking for two
// lists keeps both answers.
struct KindList {
    const char* Title;
    const char* Sql; // :filter is the LIKE pattern of the typed text
    bool Second;
};

// The doubled backslash reaches SQL as a single one. It is the escape character with which the
// pattern can hold a literal % or _.
const char* const Accounts
    = "SELECT Name FROM tbl_AccountMaster WHERE Code > 0 AND Name LIKE :filter ESCAPE '\\' ORDER BY Name";
const char* const Items
    = "SELECT Name FROM tbl_ItemMaster WHERE Code > 0 AND Name LIKE :filter ESCAPE '\\' ORDER BY Name";

// Looks a report kind up in a table built once, on the first call. An unknown kind returns false
// and leaves out as it was. Kinds can work in pairs: AccountFigMonthlySelGroups fills the first
// result set and AccountFigMonthlySelAccounts the second.
bool KindOf(const QString& kind, KindList& out)
{
    static const std::map<QString, KindList> kinds = [] {
        std::map<QString, KindList> m;
        const KindList groups { "Group List",
            "SELECT Name FROM tbl_GroupMaster WHERE Name LIKE :filter ESCAPE '\\' ORDER BY Name", false };
        m[QStringLiteral("AccountMaster")] = groups;
        m[QStringLiteral("AccountFigMonthlySelGroups")] = groups;
        m[QStringLiteral("ItemMaster")] = { "Item Group List",
            "SELECT Name FROM tbl_ItemGroupMaster WHERE Name LIKE :filter ESCAPE '\\' ORDER BY Name", false };
        for (const char* k : { "AmountSelectionRange", "DateWiseBalance", "InterestCalculation",
                 "PurchaseSummaryReport", "SaleSummaryReport", "PurchaseSummaryWithItemReport",
                 "SaleSummaryWithItemReport", "SaleBookReport", "PurchaseBookReport", "ReturnSaleBookReport",
                 "ReturnPurchaseBookReport", "GeneralPurchaseBookReport", "OutStandingDueMonthly" })
            m[QString::fromLatin1(k)] = { "Account List", Accounts, false };
        m[QStringLiteral("AccountFigMonthlySelAccounts")] = { "Account List", Accounts, true };
        m[QStringLiteral("ItemDateWiseBalance")] = { "Item List", Items, false };
        m[QStringLiteral("ItemLedgerReport")] = { "Item List", Items, false };
        // The same report without SelItem lists accounts into the first set, so its items go to
        // the second.
        m[QStringLiteral("PurchaseSummaryWithItemReportSelItem")] = { "Item List", Items, true };
        m[QStringLiteral("SaleSummaryWithItemReportSelItem")] = { "Item List", Items, true };
        // DISTINCT gives a party one line however many rows the view holds for it.
        m[QStringLiteral("SaleBillWisePaymentReport")] = { "Party List",
            "SELECT DISTINCT AccName FROM qry_OpPlusSalesBillWise WHERE AccCode > 0 AND AccName LIKE :filter "
            "ESCAPE '\\' ORDER BY AccName",
            false };
        m[QStringLiteral("PurBillWisePaymentReport")] = { "Party List",
            "SELECT DISTINCT AccName FROM qry_OpPlusPurchaseBillWise WHERE AccCode > 0 AND AccName LIKE "
            ":filter ESCAPE '\\' ORDER BY AccName",
            false };
        m[QStringLiteral("GenPurBillWisePaymentReport")] = { "Party List",
            "SELECT DISTINCT AccName FROM qry_OpPlusGenPurchaseBillWise WHERE AccCode > 0 AND AccName LIKE "
            ":filter ESCAPE '\\' ORDER BY AccName",
            false };
        return m;
    }();
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        return false;
    out = it->second;
    return true;
}

} // namespace

frmMultipleSelection::frmMultipleSelection(QWidget* parent)
    : QDialog(parent)
    , txt1(new QLineEdit(this))
    , List1(new QListWidget(this))
    , Check1(new QCheckBox(QStringLiteral("&Display Selected Items Only"), this))
    , optSelected(new QRadioButton(QStringLiteral("&Selected"), this))
    , optNotSelected(new QRadioButton(QStringLiteral("&Not Selected"), this))
    , lblTitle(new QLabel(this))
    , cmdExit(new QPushButton(QStringLiteral("E&xit"), this))
{
    setWindowTitle(QStringLiteral("Multiple Selection"));
    setModal(true);
    txt1->setObjectName(QStringLiteral("txt1"));
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(txt1);
    auto* list = new QGroupBox(QStringLiteral("Select List"), this);
    (new QVBoxLayout(list))->addWidget(List1);
    layout->addWidget(list, 1);
    auto* display = new QGroupBox(QStringLiteral("Display Items"), this);
    (new QVBoxLayout(display))->addWidget(Check1);
    layout->addWidget(display);
    auto* reportOn = new QGroupBox(QStringLiteral("Report On"), this);
    auto* options = new QHBoxLayout(reportOn);
    options->addWidget(optSelected);
    options->addWidget(optNotSelected);
    layout->addWidget(reportOn);
    layout->addWidget(cmdExit);

    // For an unknown kind sql_ stays empty, Names then returns nothing without touching the
    // database, and the dialog opens with an empty list.
    KindList kind { nullptr, nullptr, false };
    if (KindOf(State().Params.ReportKind, kind)) {
        lblTitle->setText(QString::fromLatin1(kind.Title));
        sql_ = QString::fromLatin1(kind.Sql);
        second_ = kind.Second;
    }
    optSelected->setChecked(true);
    txt1->installEventFilter(this);
    Connect(txt1, &QLineEdit::textChanged, this, &frmMultipleSelection::FillList);
    Connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // Keep the ticks of the names shown; names filtered away keep theirs.
        for (int i = 0; i < List1->count(); ++i) {
            const QString name = List1->item(i)->text();
            const bool on = List1->item(i)->isSelected();
            if (on && !ticked_.contains(name))
                ticked_ << name;
            else if (!on)
                ticked_.removeAll(name);
        }
    });
    Connect(Check1, &QCheckBox::toggled, this, &frmMultipleSelection::DisplaySelectedOnly);
    Connect(cmdExit, &QPushButton::clicked, this, &frmMultipleSelection::ExitWithSelection);
    // Needs sql_ from above. The empty filter reads the whole list, whose order Ticked later uses.
    // A failed read is remembered in unread_, because a constructor cannot refuse to open the
    // dialog; exec does that.
    try {
        all_ = Names(QString());
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, windowTitle());
        unread_ = true;
    }
    ShowNames(all_);
}

// Answers as if cancelled, without showing the dialog, when the list could not be read.
int frmMultipleSelection::exec()
{
    return unread_ ? int(QDialog::Rejected) : QDialog::exec();
}

// Runs the kind's query with the filter as a prefix pattern. A DbError passes through to the
// caller, so each caller has to catch it.
QStringList frmMultipleSelection::Names(const QString& filter) const
{
    QStringList names;
    if (sql_.isEmpty())
        return names;
    Statement st = State().CompanyConnection.Prepare(sql_);
    st.Bind(QStringLiteral(":filter"), LookupKinds::Pattern(filter, LookupKindDef::Match::Prefix));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

void frmMultipleSelection::FillList()
{
    QStringList names;
    try {
        names = Names(txt1->text());
    } catch (const DbError& e) {
        // Told once; the names listed stay.
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, windowTitle());
        return;
    }
    ShowNames(names);
}

void frmMultipleSelection::ShowNames(const QStringList& names)
{
    // Signals are off while the rows are rebuilt, so the handler that updates ticked_ does not run
    // over a half-filled list.
    const QSignalBlocker block(List1);
    List1->clear();
    for (const QString& n : names) {
        auto* item = new QListWidgetItem(n, List1);
        // The item must already belong to List1 for this to take effect, which is why it is
        // created with the list as its parent.
        item->setSelected(ticked_.contains(n));
    }
}

QStringList frmMultipleSelection::Ticked() const
{
    // Every ticked name, also those a filter hides now, in the order of the whole list.
    QStringList names;
    // Walking all_ and not ticked_ gives list order instead of click order: with A, B, C listed
    // and C ticked before A, the result is A, C.
    for (const QString& n : all_)
        if (ticked_.contains(n))
            names << n;
    return names;
}

// Names start at index 1 behind an empty entry 0, and the count leaves that entry out: two ticked
// names give three entries and a count of 2. Readers must loop from 1 to the count. The parent
// widget is recorded as the window the selection was made for.
void frmMultipleSelection::ReturnSelectedItems()
{
    SelectionResults& s = State().Selection;
    const QStringList names = Ticked();
    QStringList& items = second_ ? s.SelectedItems2 : s.SelectedItems;
    items = QStringList { QString() } + names;
    (second_ ? s.SelectedItemCount2 : s.SelectedItemCount) = int(names.size());
    (second_ ? s.MadeBy2 : s.MadeBy) = parentWidget();
}

void frmMultipleSelection::ExitWithSelection()
{
    ReturnSelectedItems();
    (second_ ? State().Selection.SelectionMode2 : State().Selection.SelectionMode)
        = optSelected->isChecked() ? QStringLiteral("Selected") : QStringLiteral("NotSelected");
    accept();
}

// The selection is returned first because the short list below is built from the returned items,
// so it also shows ticked names that the filter hides. Switching off goes through FillList, which
// applies the text in txt1 again.
void frmMultipleSelection::DisplaySelectedOnly(bool on)
{
    ReturnSelectedItems();
    const SelectionResults& s = State().Selection;
    const QStringList& items = second_ ? s.SelectedItems2 : s.SelectedItems;
    const int count = second_ ? s.SelectedItemCount2 : s.SelectedItemCount;
    if (on) {
        const QSignalBlocker block(List1);
        List1->clear();
        // Starts at 1 to pass over the empty first entry.
        for (int i = 1; i <= count && i < items.size(); ++i)
            (new QListWidgetItem(items[i], List1))->setSelected(true);
        return;
    }
    FillList();
}

// Down moves from the filter box into the list, and both keys handled here are consumed so that
// the box does not act on them too.
bool frmMultipleSelection::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txt1 && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down) {
                List1->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                reject(); // nothing returned
                return true;
            }
        }
        return false;
    });
}

void frmMultipleSelection::keyPressEvent(QKeyEvent* event)
{
    Guarded(this, [&] {
        // Esc anywhere closes without returning; Enter does not close the dialog by itself.
        if (event->key() == Qt::Key_Escape) {
            reject();
            return;
        }
        // QDialog would answer Enter by clicking its default button, here cmdExit, and so finish
        // the selection while the user is still typing a filter. With the focus on cmdExit itself,
        // the button handles Enter before it gets here.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return;
        QDialog::keyPressEvent(event);
    });
}
