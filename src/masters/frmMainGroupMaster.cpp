/*
 * Runs the main group form, where both code and name are typed, and offers a rebuild of all main
 * groups from the groups. Ordinary entry goes through the shared protocol; after a save the group
 * is copied to the companies of the same year, unless the account master's group lookup opened the
 * form. The rebuild starts from a small frame in the corner, whose mouse events arrive through
 * eventFilter. It passes a write check, a question and a backup offer before it touches the data,
 * and closes the form when done.
 */
#include "masters/frmMainGroupMaster.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/OfferBackup.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "masters/CopyGroupsToSameYearCompanies.h"
#include "masters/MainGroupMaster.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString MainGroupMasterTitle = MainGroupMaster::Title;
} // namespace

frmMainGroupMaster::frmMainGroupMaster()
    : txtCode(new QLineEdit(this))
    , txtName(new QLineEdit(this))
    , fraRepair(new QFrame(this))
{
    setObjectName(QStringLiteral("frmMainGroupMaster"));
    setWindowTitle(QStringLiteral("Main Group Master"));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName->setObjectName(QStringLiteral("txtName"));
    fraRepair->setObjectName(QStringLiteral("fraRepair"));
    fraRepair->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the Window colour that the handler below gives it.
    fraRepair->setAutoFillBackground(true);
    // The frame is placed by hand and belongs to no layout, so the top margin set further down has
    // to leave room for it.
    fraRepair->setGeometry(Twips(120), Twips(120), Twips(375), Twips(255));
    // A QFrame has no clicked signal, so the form watches its events instead.
    fraRepair->installEventFilter(this);

    MasterFormProtocol::Options o;
    o.Title = MainGroupMasterTitle;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.CloseAfterSaveKinds = { QStringLiteral("AccountMasterGroup") };
    Init(MainGroupMaster::Definition(), txtCode, { { QStringLiteral("Name"), txtName } },
        MasterFormProtocol::Variant::HeldRows, o);
    SetRequired({ { txtCode, QStringLiteral("Code Not Entered...") },
        { txtName, QStringLiteral("Name Not Entered...") } });
    SetUniqueKey(QStringLiteral("Code Already Exists..."));
    CheckOnLeave(txtCode, { QStringLiteral("Code Already Exists...") });
    CheckOnLeave(txtName,
        { QStringLiteral("Main Group Name Already Exists..."), MainGroupMasterTitle, MsgIcon::Critical });

    auto defs = MasterFormProtocol::DefaultButtons();
    defs[MasterFormProtocol::Reports].Inert = true;
    defs[MasterFormProtocol::Search].Inert = true;
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Main Group Code :"), this), 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Main Group Name :"), this), 1, 0);
    fields->addWidget(txtName, 1, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    txtCode->setMaximumWidth(120);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    // `i` is the next free place in a grid six wide: 8 would put Exit in row 1, column 2.
    const int i = AddProtocolButtons(grid, *protocol_, 6);
    grid->addWidget(protocol_->cmdExit, i / 6, i % 6);
    auto* layout = new QVBoxLayout(this);
    // Room above the fields for the repair frame in the corner.
    layout->setContentsMargins(Twips(120), Twips(120) + Twips(255) + 6, Twips(120), Twips(120));
    layout->addLayout(fields);
    layout->addWidget(buttons);
    resize(560, 210);

    protocol_->Keyboard().SetOrder({ txtCode, txtName });
    Connect(txtName, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only the capitals, nothing else in the box; once red it stays red.
        if (text != QStringLiteral("QUDL") || armed_)
            return;
        armed_ = true;
        // The palette is copied, changed and set again, because a widget's own palette cannot be
        // changed in place.
        QPalette p = fraRepair->palette();
        p.setColor(QPalette::Window, Qt::red);
        fraRepair->setPalette(p);
    });

    protocol_->Open();
}

bool frmMainGroupMaster::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Acts when the left button is released over the watched frame and ends the event there.
        // Everything else goes on to the base form's filter, which must still see its own events.
        if (watched == fraRepair && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            GuardUi(MainGroupMasterTitle, [this] { RebuildMainGroups(); });
            return true;
        }
        return TableMasterForm::eventFilter(watched, event);
    });
}

void frmMainGroupMaster::RebuildMainGroups()
{
    if (!CheckWriteAccess(MainGroupMasterTitle))
        return;
    if (!Confirm(QStringLiteral("Every Group Will Become Its Own Main Group, And Every Other Main Group "
                                "(6000 And 6500 Too) Will Be Removed. Rebuild The Main Groups...?"),
            MainGroupMasterTitle))
        return;
    // The last of three gates: a false answer here, like a failed write check or a No before it,
    // leaves with the main groups unchanged.
    if (!OfferBackup(State().CompanyListConnection, State().Company.CompanyFolderName, MainGroupMasterTitle,
            QStringLiteral("\r\nThe Main Groups Were Not Changed...")))
        return;
    // Database errors are caught here so that the message can add that the main groups were not
    // changed. Other exceptions pass on to the guard around the call in eventFilter.
    try {
        MainGroupMaster::RebuildFromGroups(State().CompanyConnection);
    } catch (const DbError& e) {
        Dialogs().Message(DatabaseFaults::BoxFor(e,
            DatabaseFaults::Told(e, DatabaseFaults::WorkNotDone)
                + QStringLiteral("\r\nThe Main Groups Were Not Changed..."),
            MainGroupMasterTitle));
        // After a failure the form stays open; only a finished rebuild reaches the close below.
        return;
    }
    // The form was filled before the rebuild, so it closes rather than go on showing main groups
    // that may be gone.
    FrameOf(this)->close();
}

void frmMainGroupMaster::AfterSave()
{
    // A main group added from the account master's lookup is saved in this company alone; from
    // anywhere else it is copied as well.
    if (State().Params.LookupKind != QStringLiteral("AccountMasterGroup"))
        CopyGroupNameToAllCompany();
}

void frmMainGroupMaster::CopyGroupNameToAllCompany()
{
    // Code and name come from the boxes, the code trimmed and the name as typed, so the boxes must
    // still show the saved group when this runs.
    CopyMainGroupToSameYearCompanies(
        CopyMasterToSameYearCompanies::OriginOf(State()), txtCode->text().trimmed(), txtName->text());
}

void frmMainGroupMaster::ButtonsChanged(bool addState)
{
    // The code is the row's key: it can be typed for a new main group and is locked while a stored
    // one is shown.
    txtCode->setEnabled(addState);
}

QWidget* frmMainGroupMaster::FirstField()
{
    // The code is typed by hand in this form, so a new entry begins there and not at the name.
    return txtCode;
}
