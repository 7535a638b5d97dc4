/*
 * Builds the window that merges one master entry into another, and runs the merge. The kind of
 * master is read from the program state and settles the caption, the lookup and the rules used by
 * MergeMasters. Both names come from one lookup, with MergeSide in the shared state telling which
 * side a choice belongs to; beam numbers are typed instead. Merge becomes available once both
 * names are filled, and StartMerge then validates, offers a backup, asks and merges, leaving the
 * window empty for the next pair.
 */
#include "yearend/frmMerge.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/OfferBackup.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString MergeNotRun = QStringLiteral("\r\nThe Merge Was Not Run...");
} // namespace

frmMerge::frmMerge()
{
    // MergeKind must be set before the window is made, as it is read once here. A name that
    // KindNamed does not know falls back to accounts.
    kind_ = MergeMasters::KindNamed(State().Params.MergeKind).value_or(MergeMasters::Kind::Accounts);
    setObjectName(QStringLiteral("frmMerge"));
    setWindowTitle(MergeMasters::Caption(kind_));
    State().MessageSeparator = QStringLiteral("\r\n\n");
    auto* title = TitleLabel(this, MergeMasters::Caption(kind_));

    auto* frame = Named(new QGroupBox(QStringLiteral("Select Name"), this), "FrameSelectName");
    txtExistingCode = Named(new QLineEdit(frame), "txtExistingCode");
    txtExistingName = Named(new QLineEdit(frame), "txtExistingName");
    txtReplaceCode = Named(new QLineEdit(frame), "txtReplaceCode");
    txtReplaceName = Named(new QLineEdit(frame), "txtReplaceName");
    cmdExisting = EnterButton(frame, QStringLiteral("..."), "cmdExisting");
    cmdReplace = EnterButton(frame, QStringLiteral("..."), "cmdReplace");
    // Wide enough for four dots plus 16 pixels, so the three-dot caption has room and the buttons
    // stay small.
    for (QPushButton* b : { cmdExisting, cmdReplace })
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    for (QLineEdit* box : { txtExistingCode, txtExistingName, txtReplaceCode, txtReplaceName })
        ShowOnly(box);
    const bool beam = kind_ == MergeMasters::Kind::LoomsBeamNo;
    if (beam) {
        // Beam numbers are typed: nothing lists them.
        for (QLineEdit* box : { txtExistingName, txtReplaceName }) {
            // Takes back what ShowOnly did to the two name boxes: they can be typed in, take focus
            // by click or Tab, and look like ordinary fields. The code boxes stay for show, so for
            // beams the names carry the merge.
            box->setReadOnly(false);
            box->setFocusPolicy(Qt::StrongFocus);
            box->setPalette(QApplication::palette(box));
            box->setAutoFillBackground(false);
        }
        // Hidden, not deleted: the connections and the lookup's return below still refer to both
        // buttons.
        cmdExisting->hide();
        cmdReplace->hide();
    }
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Existing Code :"), frame), 0, 0);
    grid->addWidget(txtExistingCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Existing Name :"), frame), 1, 0);
    grid->addWidget(txtExistingName, 1, 1);
    grid->addWidget(cmdExisting, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Replace Code :"), frame), 2, 0);
    grid->addWidget(txtReplaceCode, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Replace Name :"), frame), 3, 0);
    grid->addWidget(txtReplaceName, 3, 1);
    grid->addWidget(cmdReplace, 3, 2);
    txtExistingName->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 25);

    cmdMerge = EnterButton(this, QStringLiteral("&Merge"), "cmdMerge");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    // Stays off until the text handler below finds both names filled.
    cmdMerge->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMerge);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(frame);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    // With the other kinds nothing is typed, so there are no fields for Enter to walk through.
    if (beam)
        keys->SetOrder({ txtExistingName, txtReplaceName });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdMerge); });
    // The cast gives both branches a common type; a QLineEdit pointer and a QPushButton pointer
    // would not convert to each other.
    setFocusProxy(beam ? static_cast<QWidget*>(txtExistingName) : cmdExisting);

    Lookup::RegisterReturn(
        MergeMasters::LookupKind(kind_),
        [this](const Lookup::Choice& c) {
            // One return serves both buttons. Any side other than "Existing" fills the replace
            // boxes, with the code set before the name, so the code is there when the name's
            // change enables Merge.
            const bool existing = State().Params.MergeSide == QStringLiteral("Existing");
            (existing ? txtExistingCode : txtReplaceCode)->setText(c.Code);
            (existing ? txtExistingName : txtReplaceName)->setText(c.Name);
            // Leads the user on: after the existing name to the replace button, after the replace
            // name to Merge.
            FieldOrder::FocusIfAble(existing ? cmdReplace : cmdMerge);
        },
        this);
    // Merge comes alive once both names are there; emptying one does not put it out.
    for (QLineEdit* box : { txtExistingName, txtReplaceName })
        Connect(box, &QLineEdit::textChanged, this, [this] {
            if (!txtExistingName->text().isEmpty() && !txtReplaceName->text().isEmpty())
                cmdMerge->setEnabled(true);
        });
    Connect(cmdExisting, &QPushButton::clicked, this, [this] { GetCodeAndName(QStringLiteral("Existing")); });
    Connect(cmdReplace, &QPushButton::clicked, this, [this] { GetCodeAndName(QStringLiteral("Replace")); });
    Connect(cmdMerge, &QPushButton::clicked, this, [this] { StartMerge(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// The side has to be stored before the lookup opens, since the return handler reads it when the
// choice arrives.
void frmMerge::GetCodeAndName(const QString& side)
{
    State().Params.MergeSide = side;
    Lookup::Show(MergeMasters::LookupKind(kind_));
}

// Checks both entries against the open company and gathers the messages for StartMerge to show. It
// also changes the window: it may empty the existing side and switch Merge off.
bool frmMerge::ValidateRecord()
{
    const MergeMasters::Check c = MergeMasters::Validate(State().CompanyConnection, kind_,
        { txtExistingCode->text(), txtExistingName->text() },
        { txtReplaceCode->text(), txtReplaceName->text() });
    validationMessage_.clear();
    for (const QString& m : c.Messages)
        validationMessage_ += m + State().MessageSeparator;
    if (c.ClearExisting) {
        txtExistingCode->clear();
        txtExistingName->clear();
    }
    // After a refusal Merge stays off until a name changes while both are filled, so the same
    // refused pair cannot simply be sent again.
    if (!c.Messages.isEmpty())
        cmdMerge->setEnabled(false);
    return c.Messages.isEmpty();
}

// Runs the gates in order: write access, validation, backup, question. A return at any of them
// leaves the masters unmerged.
void frmMerge::StartMerge()
{
    if (!CheckWriteAccess(MergeMasters::Title))
        return;
    if (!ValidateRecord()) {
        MsgBox(validationMessage_, MsgButtons::Ok, MsgIcon::Critical, MergeMasters::Title);
        return;
    }
    if (!OfferBackup(State().CompanyListConnection, State().Company.CompanyFolderName, MergeMasters::Title,
            MergeNotRun))
        return;
    const QString question
        = MergeMasters::Question(txtExistingName->text(), txtReplaceName->text(), State().MessageSeparator);
    // Any answer but Yes ends here with the boxes still filled.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, MergeMasters::Title, 2) != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        MergeMasters::Merge(State().CompanyConnection, kind_,
            { txtExistingCode->text(), txtExistingName->text() },
            { txtReplaceCode->text(), txtReplaceName->text() });
    } catch (const DbError& e) {
        // The cursor is restored before the fault is told. The names and the Merge button stay as
        // they were, so the merge can be tried again.
        QApplication::restoreOverrideCursor();
        DatabaseFaults::Tell(e, QStringLiteral("The Merge Was Not Made"), MergeMasters::Title);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Emptying the boxes fires the text handler, but the existing name is cleared before the
    // replace name, so the two are not both filled and Merge stays off until a new pair is
    // entered.
    cmdMerge->setEnabled(false);
    for (QLineEdit* box : { txtExistingCode, txtExistingName, txtReplaceCode, txtReplaceName })
        box->clear();
}
