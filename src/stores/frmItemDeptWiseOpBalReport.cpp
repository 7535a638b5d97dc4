/*
 * Runs the report on department opening balances for a chosen item, a chosen department, both or
 * neither. The choices come from lookups and stay in two pairs of display-only boxes, which are
 * the window's only record of them. Report() builds the sub-header and the selection formula from
 * the two codes; the names are there for the user to read. A separate path, Editing Entry, looks
 * up a stored entry and opens it in the frmItemDeptWiseOpBal window.
 */
#include "stores/frmItemDeptWiseOpBalReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/WindowParts.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "stores/ItemDeptOpBalReport.h"
#include "stores/frmItemDeptWiseOpBal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ItemDeptWiseOpBalReportCaption = QStringLiteral("Dept. Item Wise Op. Bal.Report");
// These kinds differ from the ones in the entry window, so with both windows open a choice made
// for one does not fill the boxes of the other.
const QString ItemDeptWiseOpBalReportItemKind = QStringLiteral("ItemDeptWiseOpBalReportItem");
const QString ItemDeptWiseOpBalReportDeptKind = QStringLiteral("ItemDeptWiseOpBalReportDept");
const QString OnLineKind = QStringLiteral("ItemDeptWiseOpBalReportOnLine");

// A frame of a code box, a name box, the lookup button and the clear button.
QGroupBox* ChoiceFrame(QWidget* parent, const QString& title, const char* name, const QString& nameLabel,
    QLineEdit* code, QLineEdit* text, QPushButton* select, QPushButton* clear)
{
    auto* frame = Named(new QGroupBox(title, parent), name);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Code :"), frame), 0, 0, Qt::AlignRight);
    // The boxes and buttons were created as children of the window; adding them to this layout
    // makes the frame their parent.
    grid->addWidget(code, 0, 1);
    grid->addWidget(new QLabel(nameLabel, frame), 0, 2, Qt::AlignRight);
    grid->addWidget(text, 0, 3);
    grid->addWidget(select, 0, 4);
    grid->addWidget(clear, 0, 5);
    // Spare width goes to the name box; the code box and the two buttons keep fixed widths.
    grid->setColumnStretch(3, 1);
    code->setFixedWidth(Twips(1000));
    text->setMinimumWidth(Twips(4200));
    for (QPushButton* b : { select, clear })
        b->setFixedWidth(Twips(450));
    // Filled by the lookup, emptied by the clear button, never typed.
    for (QLineEdit* box : { code, text })
        ShowOnly(box);
    return frame;
}

} // namespace

frmItemDeptWiseOpBalReport::frmItemDeptWiseOpBalReport()
{
    setObjectName(QStringLiteral("frmItemDeptWiseOpBalReport"));
    setWindowTitle(ItemDeptWiseOpBalReportCaption);

    txtItemCode = Named(new QLineEdit(this), "txtItemCode");
    txtItemName = Named(new QLineEdit(this), "txtItemName");
    cmdSelectItem = EnterButton(this, QStringLiteral("..."), "cmdSelectItem");
    cmdClearItem = EnterButton(this, QStringLiteral("..."), "cmdClearItem");
    txtDeptCode = Named(new QLineEdit(this), "txtDeptCode");
    txtDeptName = Named(new QLineEdit(this), "txtDeptName");
    cmdSelectDept = EnterButton(this, QStringLiteral("..."), "cmdSelectDept");
    cmdClearDept = EnterButton(this, QStringLiteral("..."), "cmdClearDept");
    // Both buttons of a frame carry the same "..." caption, so the tooltip is what tells the clear
    // button from the lookup button.
    cmdClearItem->setToolTip(QStringLiteral("All Items"));
    cmdClearDept->setToolTip(QStringLiteral("All Departments"));
    // ChoiceFrame takes the pointers as they are now, so the boxes and buttons have to be created
    // first.
    auto* item = ChoiceFrame(this, QStringLiteral("Select Item "), "FrameItem", QStringLiteral("Item Name :"),
        txtItemCode, txtItemName, cmdSelectItem, cmdClearItem);
    auto* dept = ChoiceFrame(this, QStringLiteral("Select Department "), "FrameDept",
        QStringLiteral("Department Name :"), txtDeptCode, txtDeptName, cmdSelectDept, cmdClearDept);

    // cmdReport, cmdOnline and cmdExit get their buttons inside these calls, so the tab chain and
    // the click handlers must follow.
    auto* buttons = RightRow({ ButtonFrame(this, QStringLiteral("Reports"), "FrameReports", cmdReport,
                                   QStringLiteral("&Reports"), "cmdReport"),
        OnlineFrame(this, cmdOnline, QStringLiteral("&Editing Entry")),
        ButtonFrame(
            this, QStringLiteral("Exit"), "FrameExit", cmdExit, QStringLiteral("E&xit"), "cmdExit") });
    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, ItemDeptWiseOpBalReportCaption));
    page->addWidget(item);
    page->addWidget(dept);
    page->addLayout(buttons);

    SetTabChain({ cmdSelectItem, cmdClearItem, cmdSelectDept, cmdClearDept, cmdReport, cmdOnline, cmdExit });

    Connect(
        cmdSelectItem, &QPushButton::clicked, this, [] { Lookup::Show(ItemDeptWiseOpBalReportItemKind); });
    // The focus moves from the item to the department button and from there to Reports, so a full
    // choice can be made in one run from the keyboard.
    Lookup::RegisterReturn(
        ItemDeptWiseOpBalReportItemKind,
        [this](const Lookup::Choice& c) {
            txtItemCode->setText(c.Code.trimmed());
            txtItemName->setText(c.Name);
            FieldOrder::FocusIfAble(cmdSelectDept);
        },
        this);
    Connect(
        cmdSelectDept, &QPushButton::clicked, this, [] { Lookup::Show(ItemDeptWiseOpBalReportDeptKind); });
    Lookup::RegisterReturn(
        ItemDeptWiseOpBalReportDeptKind,
        [this](const Lookup::Choice& c) {
            txtDeptCode->setText(c.Code.trimmed());
            txtDeptName->setText(c.Name);
            FieldOrder::FocusIfAble(cmdReport);
        },
        this);
    // Code and name are cleared together. The report goes by the code alone, so a name left behind
    // would show a choice that no longer applies.
    Connect(cmdClearItem, &QPushButton::clicked, this, [this] {
        txtItemCode->clear();
        txtItemName->clear();
    });
    Connect(cmdClearDept, &QPushButton::clicked, this, [this] {
        txtDeptCode->clear();
        txtDeptName->clear();
    });
    Connect(cmdOnline, &QPushButton::clicked, this, [] { Lookup::Show(OnLineKind); });
    // The chosen entry opens in the entry window, centred.
    Lookup::RegisterReturn(
        OnLineKind,
        [](const Lookup::Choice& c) {
            // The cast gives null if no window comes back or it is of another class; the choice is
            // then dropped without a message.
            auto* entry = qobject_cast<frmItemDeptWiseOpBal*>(
                Forms::GetByName(QStringLiteral("frmItemDeptWiseOpBal")));
            if (!entry)
                return;
            ShowChild(entry);
            CentreInMainWindow(entry);
            // The code chosen in this lookup is the serial of the entry, passed on as text. The
            // window is shown first, and the entry is then loaded into it.
            entry->FindRecordFromOnLine(c.Code);
        },
        this);
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Uses the codes and not the names, and is called from the Prepare step of Report().
void frmItemDeptWiseOpBalReport::GetSubHeader()
{
    CrystalReport1.SetFormula(1, QStringLiteral("SubHeader"),
        ItemDeptOpBalReport::SubHeader(txtItemCode->text(), txtDeptCode->text()));
}

// The job has no Validate step: there are no dates to compare, and the codes can only come from a
// lookup or be empty.
void frmItemDeptWiseOpBalReport::Report()
{
    ReportJob job;
    job.Caption = ItemDeptWiseOpBalReportCaption;
    // Captures only the window, so the codes are read when this step runs.
    job.Prepare = [this](ReportRunner& r) {
        r.SetReportFile(QStringLiteral("55.rpt"));
        GetSubHeader();
        // Built from the same two codes as the sub-header, so the heading and the selected rows
        // describe the same choice.
        r.Control.SelectionFormula = ItemDeptOpBalReport::Selection(txtItemCode->text(), txtDeptCode->text());
    };
    CrystalReport1.Run(job);
}
