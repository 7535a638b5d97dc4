/*
 * Lets the user choose sale bills of a period and previews them together. FillList reads the bills
 * between the two dates into listed_ and shows them in List1, row for row. Print collects the
 * selected rows, checks that those bills still stand as listed, and hands their serials to
 * frmInvocieMulti as a selection formula. The row number links List1 to listed_, so the two are
 * refilled together and List1 must not be sorted or filtered on its own.
 */
#include "bills/frmMultiBillPrinting.h"

#include "bills/InvoicePrint.h"
#include "bills/MultiBillList.h"
#include "bills/frmInvocieMulti.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

const QString frmMultiBillPrinting::Caption = QStringLiteral("Multi Sale Bill Printing");

namespace {

constexpr int SerialRole = Qt::UserRole;

} // namespace

frmMultiBillPrinting::frmMultiBillPrinting()
    : Frame1(new QGroupBox(QStringLiteral("Date Selection"), this))
    , dtFrom(NamedDate(Frame1, "dtFrom"))
    , dtTo(NamedDate(Frame1, "dtTo"))
    , Frame2(new QGroupBox(QStringLiteral("Select Sale Bill No"), this))
    , List1(new QListWidget(Frame2))
    , cmdReport(EnterButton(this, QStringLiteral("&Print"), "cmdReport"))
    , cmdExit(EnterButton(this, QStringLiteral("E&xit"), "cmdExit"))
{
    setObjectName(QStringLiteral("frmMultiBillPrinting"));
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    setWindowTitle(Caption);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List1->setObjectName(QStringLiteral("List1"));
    // In this mode a click switches one row on or off and leaves the others as they are, with no
    // Ctrl key needed.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumSize(Twips(3000), Twips(3000));

    auto* dates = new QGridLayout(Frame1);
    int col = 0;
    for (auto [picker, text] : { std::pair { dtFrom, "From :" }, std::pair { dtTo, "To :" } }) {
        auto* label = new QLabel(QString::fromLatin1(text), Frame1);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(picker->Editor());
        dates->addWidget(label, 0, col++);
        dates->addWidget(picker, 0, col++);
    }
    auto* list = new QVBoxLayout(Frame2);
    list->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), List1 });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });

    // Both dates are set before ValueChanged is connected below, so the list is filled once here
    // and not once more for each date.
    const CompanyContext& c = State().Company;
    dtFrom->SetValue(c.CompanyFromDate);
    dtTo->SetValue(c.CompanyToDate);
    GuardUi(Caption, [this] { FillList(); });

    for (DatePicker* d : { dtFrom, dtTo })
        Connect(d, &DatePicker::ValueChanged, this, [this] { GuardUi(Caption, [this] { FillList(); }); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { GuardUi(Caption, [this] { Print(); }); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

void frmMultiBillPrinting::FillList()
{
    List1->clear();
    listed_ = MultiBillList::Bills(State().CompanyConnection, dtFrom->Value(), dtTo->Value());
    for (const MultiBillList::Bill& b : listed_) {
        // The visible text is the bill number; the serial that the report selects by travels with
        // the row under SerialRole.
        auto* item = new QListWidgetItem(b.BVNo, List1);
        item->setData(SerialRole, QVariant::fromValue<qlonglong>(b.SerialNo));
    }
    // NoUpdate makes the first row current for the keyboard without selecting it; otherwise the
    // first bill would be printed without having been chosen.
    if (List1->count() > 0)
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

std::vector<int64_t> frmMultiBillPrinting::GetSelectiveData()
{
    SelectionResults& r = State().Selection;
    // Element 0 is an empty filler so that the bill numbers start at 1: with two bills chosen the
    // list has three elements and SelectedItemCount is 2.
    r.SelectedItems = QStringList { QString() };
    std::vector<int64_t> serials;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* item = List1->item(i);
        if (!item->isSelected())
            continue;
        r.SelectedItems << item->text();
        serials.push_back(item->data(SerialRole).toLongLong());
    }
    r.SelectedItemCount = int(serials.size());
    return serials;
}

void frmMultiBillPrinting::Print()
{
    const std::vector<int64_t> serials = GetSelectiveData();
    if (serials.empty()) {
        MsgBox(QStringLiteral("No Bills Selected..."), MsgButtons::Ok, MsgIcon::Information, Caption);
        List1->setFocus();
        return;
    }
    // These are copies, so they outlast the FillList below, which replaces listed_ and empties the
    // selection.
    std::vector<MultiBillList::Bill> chosen;
    for (int i = 0; i < List1->count() && size_t(i) < listed_.size(); ++i)
        if (List1->item(i)->isSelected())
            chosen.push_back(listed_[size_t(i)]);
    // The list may have been on screen for a while, so the chosen bills are checked against the
    // database just before printing.
    if (!MultiBillList::StandAsListed(State().CompanyConnection, chosen)) {
        MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, Caption);
        FillList();
        // What was chosen stays chosen where it is still the bill listed.
        for (int i = 0; i < List1->count() && size_t(i) < listed_.size(); ++i) {
            // Bills are matched by what Listed() gives, not by row, since the rows may have moved.
            // If A and B were chosen and B has since gone, A is selected again wherever it now
            // stands and B's old row gains nothing.
            const ListedBill now = listed_[size_t(i)].Listed();
            List1->item(i)->setSelected(std::any_of(chosen.begin(), chosen.end(),
                [&now](const MultiBillList::Bill& b) { return b.Listed() == now; }));
        }
        List1->setFocus();
        return;
    }
    frmInvocieMulti::PrintSelection(InvoicePrint::SerialsSelection(serials));
}
