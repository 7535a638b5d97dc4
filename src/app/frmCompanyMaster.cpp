/*
 * Runs the window of the company list, where companies are browsed, added, changed, backed up,
 * updated and opened with a password. A MasterFormProtocol object keeps the current row and the
 * add or browse state, and the window answers it with the list's keys, the filling of the boxes,
 * the rules and the state of the other controls. The list connection and the opened company both
 * live in State(), and the connection must be open before this window is created, since the
 * constructor already reads the list. Opening a company runs from the password through the
 * structure check to the database, and only then may the window close.
 */
#include "app/frmCompanyMaster.h"

#include "app/CompanyList.h"
#include "app/CompanyListMaintenance.h"
#include "app/CompanyListRecovery.h"
#include "app/CompanyOpening.h"
#include "app/frmProcessbar.h"
#include "app/mdimain.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DataSourceRegistry.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("Company Master");
// The caption "New &Upd&ate" would give the button two access keys, the first of them the
// Update button's: it keeps the second.
const QString NewUpdateCaption = QStringLiteral("Ne&w Update");

// Fetched from State() at each call and not kept in the window, because the start-up code closes
// and reassigns this connection at every change of company.
const Database& List()
{
    return State().CompanyListConnection;
}
} // namespace

// Builds the controls, gives the protocol its buttons and rules, and loads the list last, when
// everything that showing a row touches already exists.
frmCompanyMaster::frmCompanyMaster()
    : txtCompanyName(new QLineEdit(this))
    , txtFolderName(new QLineEdit(this))
    , dtFrom(new DatePicker(this))
    , dtTo(new DatePicker(this))
    , txtCompanyPassword(new QLineEdit(this))
    , lblPassword(new QLabel(QStringLiteral("Password :"), this))
    , Command1(new QPushButton(QStringLiteral("Co&mpany Type"), this))
    , fraCompanyType(new QGroupBox(QStringLiteral("Company Type"), this))
    , optAdvanced(new QRadioButton(QStringLiteral("Acc&ount"), fraCompanyType))
    , Command2(new QPushButton(QStringLiteral("&Backup"), this))
    , cmdNewUpdate(new QPushButton(NewUpdateCaption, this))
    , fraBackup(new QGroupBox(QStringLiteral("Backup"), this))
    , txtBackupFolder(new QLineEdit(fraBackup))
    , cmdChooseFolder(new QPushButton(QStringLiteral("..."), fraBackup))
    , cmdBackup(new QPushButton(QStringLiteral("Start &Backup"), fraBackup))
    , Command3(new QPushButton(QStringLiteral("&Close"), fraBackup))
{
    setObjectName(QStringLiteral("frmCompanyMaster"));
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    setWindowTitle(QStringLiteral("          Company Master"));
    txtCompanyName->setObjectName(QStringLiteral("txtCompanyName"));
    txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo->setObjectName(QStringLiteral("dtTo"));
    txtCompanyPassword->setObjectName(QStringLiteral("txtCompanyPassword"));
    txtCompanyPassword->setEchoMode(QLineEdit::Password);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    cmdNewUpdate->setObjectName(QStringLiteral("cmdNewUpdate"));
    optAdvanced->setObjectName(QStringLiteral("optAdvanced"));

    MasterFormProtocol::Options o;
    o.Title = Title;
    o.SearchKind = QStringLiteral("CompanyMaster");
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::HeldRows, o);
    // The password that opens a company and the folder a backup goes to are no part of its row.
    protocol_->LeaveOut(txtCompanyPassword);
    protocol_->LeaveOut(txtBackupFolder);
    // A refused Save leaves the keys in the box its message names.
    const QString folderRules[] = { QStringLiteral("Folder Name Not Entered..."),
        QStringLiteral("Cannot Enter More Than 15 Characters..."),
        QStringLiteral("Cannot Enter This Character..."), CompanyListRows::FolderTaken };
    // The protocol is given the message text itself as the link to a box. A rule reworded where it
    // is produced has to be reworded here too, or its refusal no longer finds its box.
    std::vector<std::pair<QString, QWidget*>> named {
        { QStringLiteral("FROM Date Cannot Be Greater Than TO Date..."), dtFrom->Editor() },
        { QStringLiteral("Company Name Not Entered..."), txtCompanyName }
    };
    for (const QString& rule : folderRules)
        named.emplace_back(rule, txtFolderName);
    protocol_->NameFields(std::move(named));
    // The definitions are addressed by position, for example 0 for a new company, 1 for Save and 2
    // for Update. A change in the order of the default buttons would therefore move these captions
    // and actions to other buttons.
    auto defs = MasterFormProtocol::DefaultButtons();
    // The second, inert Refresh takes the R no Reports holds here.
    defs[5].Caption = QStringLiteral("&Refresh");
    defs[5].Inert = true;
    defs[9].Caption = QStringLiteral("&Delete");
    defs[9].Inert = true;
    defs[0].Action = [this] {
        AddRecord();
        FieldOrder::FocusIfAble(txtCompanyName);
    };
    defs[1].Action = [this] { SaveRecord(); };
    defs[2].Action = [this] { UpdateRecord(); };
    defs[6].Action = [this] { RefreshList(); };
    // Every button of the array first puts the company type away.
    for (const int index : { 3, 4, 7, 8, 10 })
        defs[size_t(index)].Action = [this, index] {
            CloseCompanyType();
            // The index is captured by value, so each button keeps its own number after the loop
            // has ended. The default case stands for 10, the search.
            switch (index) {
            case 3:
                protocol_->MovePrevious();
                break;
            case 4:
                protocol_->MoveNext();
                break;
            case 7:
                protocol_->MoveFirst();
                break;
            case 8:
                protocol_->MoveLast();
                break;
            default:
                protocol_->SearchRecord();
                break;
            }
        };
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    // The array's Exit button serves as Enter here. Its existing connections are dropped before
    // the new one is made, since otherwise one click would do both. From here on
    // protocol_->cmdExit means the button that opens a company.
    QPushButton* enter = protocol_->cmdExit;
    enter->setText(QStringLiteral("&Enter"));
    enter->disconnect();
    Connect(enter, &QPushButton::clicked, this, [this] { GuardUi(Title, [this] { EnterCompany(); }); });

    // Layout: the company's fields, the password frame, the command array.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Company Name :"), this), 0, 0);
    fields->addWidget(txtCompanyName, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Folder Name :"), this), 1, 0);
    fields->addWidget(txtFolderName, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("From :"), this), 2, 0);
    fields->addWidget(dtFrom, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("To :"), this), 2, 2);
    fields->addWidget(dtTo, 2, 3);
    auto* passwordFrame = new QGroupBox(QStringLiteral("Enter Password"), this);
    auto* passwordRow = new QHBoxLayout(passwordFrame);
    passwordRow->addWidget(lblPassword);
    passwordRow->addWidget(txtCompanyPassword, 1);
    passwordRow->addWidget(enter);
    (new QVBoxLayout(fraCompanyType))->addWidget(optAdvanced);
    auto* grid = new QGridLayout(buttons);
    AddProtocolButtons(grid, *protocol_, 6);
    auto* others = new QHBoxLayout;
    others->addWidget(Command1);
    others->addWidget(Command2);
    others->addWidget(cmdNewUpdate);
    txtBackupFolder->setObjectName(QStringLiteral("txtBackupFolder"));
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    cmdChooseFolder->setObjectName(QStringLiteral("cmdChooseFolder"));
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* backupRow = new QHBoxLayout(fraBackup);
    backupRow->addWidget(new QLabel(QStringLiteral("Folder :"), fraBackup));
    backupRow->addWidget(txtBackupFolder, 1);
    backupRow->addWidget(cmdChooseFolder);
    backupRow->addWidget(cmdBackup);
    backupRow->addWidget(Command3);
    fraBackup->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(fraCompanyType);
    layout->addWidget(fraBackup);
    layout->addWidget(passwordFrame);
    layout->addWidget(buttons);
    layout->addLayout(others);
    fraCompanyType->hide();
    setMinimumWidth(620);
    // Tab follows the screen: the password and Enter beside it, the command rows, the buttons
    // under them.
    SetTabChain({ txtCompanyPassword, enter });
    SetTabChain({ protocol_->cmd[MasterFormProtocol::Search], Command1, Command2, cmdNewUpdate });

    // In this window Command1 is enabled only by ClearForNew, when no first company type is known,
    // so the group cannot be unfolded while companies are being browsed.
    Connect(Command1, &QPushButton::clicked, this, [this] {
        fraCompanyType->setVisible(true);
        FitToContents(this);
    });
    Connect(Command2, &QPushButton::clicked, this, [this] {
        // The frame's first control takes the focus before the buttons go grey, so that it
        // never passes through a button that starts work.
        fraBackup->show();
        FitToContents(this);
        FieldOrder::FocusIfAble(txtBackupFolder);
        // The array can have empty slots, hence the test. With these buttons and Enter disabled,
        // the shown company cannot be changed through them while the frame is open, and
        // StartBackup works on the company that is shown.
        for (QPushButton* b : protocol_->cmd)
            if (b)
                b->setEnabled(false);
        protocol_->cmdExit->setEnabled(false);
        Command2->setEnabled(false);
    });
    Connect(Command3, &QPushButton::clicked, this, [this] {
        fraBackup->hide();
        // Command2 and Enter went grey together with the array, and ButtonsChanged is the place
        // that enables them. The state is therefore put back through the protocol and not button
        // by button.
        ListButtons();
        FitToContents(this);
        // Back to where the list waits: its password (never a button that starts work).
        if (!FieldOrder::FocusIfAble(txtCompanyPassword))
            FieldOrder::FocusIfAble(protocol_->cmdExit);
    });
    Connect(cmdChooseFolder, &QPushButton::clicked, this, [this] {
        FileRequest r;
        r.Type = FileRequest::Kind::Folder;
        r.Title = QStringLiteral("Backup");
        r.Folder = txtBackupFolder->text();
        // An empty answer means that no folder was chosen, and the one already typed stays.
        const QString chosen = Dialogs().ChooseFile(r);
        if (!chosen.isEmpty())
            txtBackupFolder->setText(chosen);
    });
    Connect(cmdBackup, &QPushButton::clicked, this, [this] { GuardUi(Title, [this] { StartBackup(); }); });
    Connect(cmdNewUpdate, &QPushButton::clicked, this, [this] { GuardUi(Title, [this] { NewUpdate(); }); });
    // A valid From date brings its own To date with it, and an invalid one leaves To alone. Code
    // that sets both dates must set From first, or this handler may replace the To date it has
    // just set.
    Connect(dtFrom, &DatePicker::ValueChanged, this, [this](const QDate& from) {
        if (from.isValid())
            dtTo->SetValue(CompanyList::ToDateFor(from));
    });
    txtFolderName->installEventFilter(this);
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ txtCompanyName, txtFolderName, dtFrom->Editor(), dtTo->Editor() });
    keys.SetEnterStep(txtCompanyPassword, [enter] { FieldOrder::FocusIfAble(enter); });

    // Loading: the list brought up to date with the folders on disk, then shown.
    try {
        // A failure here is told but does not stop the window: it goes on to Open() with the list
        // as it stands.
        CompanyList::RefreshCompanyFolders(List());
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, Title);
    }
    // The folder name identifies the row, so it can be typed only for a new company. Its enabled
    // state also serves as the sign of a new entry in CheckRules and in the event filter. These
    // controls are disabled before Open(), so that the state set while opening is the one that
    // lasts.
    txtFolderName->setEnabled(false);
    Command1->setEnabled(false);
    optAdvanced->setEnabled(false);
    protocol_->Open();
    State().MessageSeparator = Separators::Entry;
}

// The keys the protocol moves through are folder names, read from the list again at each call, so
// a company added or hidden meanwhile is taken into account.
std::vector<Value> frmCompanyMaster::ReadKeys()
{
    return CompanyList::Folders(List());
}

void frmCompanyMaster::ClearForNew()
{
    txtCompanyName->clear();
    txtFolderName->clear();
    txtCompanyPassword->clear();
    const QDate from = CompanyList::ProposedFromDate(Clock::Today());
    dtFrom->SetValue(from);
    // To is set outright and not left to the From picker's signal, which need not come when the
    // proposed date is the one already shown.
    dtTo->SetValue(CompanyList::ToDateFor(from));
    fraCompanyType->hide();
    // The type of a new company follows the list's first company: every company this program
    // makes is "LOTREGISTER".
    const QString first = State().FirstCompanyType;
    // With no first type the choice is open and preset. With "ACCOUNT" it is set and locked. With
    // another type neither branch runs, and the option keeps the state the last shown row gave it.
    if (first.isEmpty()) {
        Command1->setEnabled(true);
        optAdvanced->setEnabled(true);
        optAdvanced->setChecked(true);
    } else if (first == QStringLiteral("ACCOUNT")) {
        optAdvanced->setChecked(true);
        optAdvanced->setEnabled(false);
    }
}

void frmCompanyMaster::CloseCompanyType()
{
    // Visibility is read before the group is hidden. Afterwards it would be false in every case
    // and the window would never be refitted to its smaller contents.
    const bool shown = fraCompanyType->isVisible();
    fraCompanyType->hide();
    Command1->setEnabled(false);
    if (shown)
        FitToContents(this);
}

void frmCompanyMaster::AddRecord()
{
    // The group is put away before the protocol starts the new entry. ClearForNew may enable
    // Command1 for that entry, and the reverse order would disable it again at once.
    CloseCompanyType();
    protocol_->AddRecord();
}

void frmCompanyMaster::ShowRecord(const Value& key)
{
    const auto row = CompanyList::Read(List(), key.ToText());
    // A row that has left the list since its key was read changes nothing: the boxes keep what
    // they showed.
    if (!row)
        return;
    txtCompanyName->setText(row->value(QStringLiteral("CompanyName")).ToText());
    txtFolderName->setText(row->value(QStringLiteral("FolderName")).ToText());
    // From goes before To, because a change of From proposes a To date. In this order the stored
    // To date is the one that remains.
    dtFrom->SetValue(row->value(QStringLiteral("FromDate")).ToDate());
    dtTo->SetValue(row->value(QStringLiteral("ToDate")).ToDate());
    // The password box is emptied with every row shown, so that what was typed for one company is
    // not tried on the next by Enter, Update or a backup.
    txtCompanyPassword->clear();
    // Whatever its caption says, the checked option stands for the lot register type, and
    // SaveRecord passes it on as company.LotRegister.
    optAdvanced->setChecked(
        row->value(QStringLiteral("CompanyType")).ToText() == CompanyList::CompanyTypeLotRegister);
    // A company shown in the list waits for its password (also after a new one was saved), the
    // keys in its box whichever button or lookup showed it.
    if (!protocol_->IsAddState()) {
        lblPassword->setEnabled(true);
        txtCompanyPassword->setEnabled(true);
        // While the constructor is loading the list the window is not visible yet, and no focus is
        // asked for.
        if (isVisible())
            FieldOrder::FocusIfAble(txtCompanyPassword);
    }
}

QString frmCompanyMaster::KeyBoxText() const
{
    // The folder box names the row; in new-company mode there is no row yet.
    return protocol_->IsAddState() ? QString() : txtFolderName->text();
}

void frmCompanyMaster::SetKeyBox(const Value& key)
{
    txtFolderName->setText(key.ToText());
}

// Takes the folder from the protocol's current key and not from the text box, so that an action
// applies to the row being shown. An empty answer means there is no such row, and StartBackup and
// NewUpdate then do nothing.
QString frmCompanyMaster::ShownFolder() const
{
    return protocol_->CurrentKey().ToText();
}

QStringList frmCompanyMaster::CheckRules()
{
    // The last argument tells the rules whether this is a new company. The folder box is enabled
    // in add state and disabled otherwise, so an update passes false for the same fields.
    return CompanyList::Validate(List(), txtCompanyName->text(), txtFolderName->text(), dtFrom->Value(),
        dtTo->Value(), txtFolderName->isEnabled());
}

// Keeps the controls outside the array in step with the protocol's state. A new entry has no
// company to open or back up, so Enter, the password and Backup are off and the folder name is
// open; browsing reverses this. The company type is only ever closed here, because opening it
// depends on the first type and belongs to ClearForNew.
void frmCompanyMaster::ButtonsChanged(bool addState)
{
    protocol_->cmdExit->setEnabled(!addState);
    Command2->setEnabled(!addState);
    txtFolderName->setEnabled(addState);
    lblPassword->setEnabled(!addState);
    txtCompanyPassword->setEnabled(!addState);
    if (!addState) {
        Command1->setEnabled(false);
        optAdvanced->setEnabled(false);
    }
}

QWidget* frmCompanyMaster::FirstField()
{
    return txtCompanyName;
}

// Tries the gentler outcomes first: a company already in the folder is offered for listing again,
// then the entry is validated, then a row whose folder is missing may be replaced. Only after that
// is a company created. A refusal on the way returns with the entry still in the boxes.
void frmCompanyMaster::SaveRecord()
{
    CloseCompanyType();
    // The folder holds a company that the list lost: listed again rather than refused.
    if (CompanyListRecovery::OfferToListAgain(
            List(), txtFolderName->text(), dtFrom->Value(), dtTo->Value())) {
        // Copied before RefreshList, which shows the first company and so overwrites the folder
        // box.
        const QString folder = txtFolderName->text().trimmed();
        CompanyList::RefreshCompanyFolders(List());
        protocol_->MarkShown(); // the typed entry became the listed company: nothing is dropped
        RefreshList();
        // The typed name may differ in case from the listed one. With "abc" typed and "ABC" in the
        // list the comparison matches, and the search is made with the list's own spelling.
        for (const Value& f : ReadKeys())
            if (f.ToText().compare(folder, Qt::CaseInsensitive) == 0)
                protocol_->FindRecord(f.ToText());
        DataSourceRegistry::CreateOdbcDsn(ShownFolder());
        FieldOrder::FocusIfAble(txtCompanyPassword);
        return;
    }
    if (!protocol_->ValidateOrSay())
        return;
    const QString folder = txtFolderName->text().trimmed();
    bool replace = false;
    if (CompanyList::HasHiddenRow(List(), folder)) {
        // A company whose folder went missing keeps its row; a new one of that name takes its place.
        if (!Confirm(QStringLiteral("A company with the folder name \"%1\" is in the company list, but its "
                                    "folder is missing.\n"
                                    "Replace it with the new company?")
                         .arg(folder),
                Title))
            return;
        // Reached only after the user agreed, so Create is never asked by this method to replace a
        // row without that answer.
        replace = true;
    }
    CompanyList::NewCompany company;
    company.Name = txtCompanyName->text();
    company.Folder = folder;
    company.From = dtFrom->Value();
    company.To = dtTo->Value();
    company.LotRegister = optAdvanced->isChecked();
    // Create reports failure as text, and an empty text means success. On failure nothing below
    // runs, so no data source is made and the entry can be corrected and saved again.
    const QString error = CompanyList::Create(List(), company, replace, Clock::Today());
    if (!error.isEmpty()) {
        MsgBox(error, MsgButtons::Ok, MsgIcon::Critical, Title);
        return;
    }
    // The list is refreshed first, so that the new company is among the keys when the protocol
    // looks for it.
    CompanyList::RefreshCompanyFolders(List());
    // The first company type stays as it was read at start-up, so a second new company of this
    // run gets the same choice of type.
    protocol_->FindRecord(folder);
    ListButtons();
    DataSourceRegistry::CreateOdbcDsn(folder);
    // The new company opens with its empty password: Enter waits. Once the list has an
    // administrator password, the password box stays open for it (empty, the company opens at
    // "Write").
    const bool typed = !CompanyList::AdministratorPassword(List()).isEmpty();
    // This must come after the row is shown and the buttons are reset, because ShowRecord and
    // ButtonsChanged both enable the password box. When it ends up disabled it cannot take the
    // focus, and Enter gets it.
    lblPassword->setEnabled(typed);
    txtCompanyPassword->setEnabled(typed);
    if (!FieldOrder::FocusIfAble(txtCompanyPassword))
        FieldOrder::FocusIfAble(protocol_->cmdExit);
}

// Checks in order that the row still exists, that the typed password allows changes and that the
// new values keep the rules, and asks the user only when all three hold.
void frmCompanyMaster::UpdateRecord()
{
    CloseCompanyType();
    if (!protocol_->ShownRowStillThere())
        return;
    if (!MayChange())
        return;
    if (!protocol_->ValidateOrSay())
        return;
    if (Confirm(QStringLiteral("Are you sure..?"), QStringLiteral("Update Current Company"))) {
        // Looked up a second time, because the row may have gone while the question stood open.
        if (!protocol_->ShownRowStillThere())
            return;
        try {
            // The shown folder only selects the row. Name, dates and type are the values passed to
            // be written, so an update does not rename the folder.
            CompanyList::Update(List(), ShownFolder(), txtCompanyName->text(), dtFrom->Value(), dtTo->Value(),
                optAdvanced->isChecked());
            // The company as written is the one shown: a move drops nothing.
            protocol_->MarkShown();
        } catch (const DbError& e) {
            DatabaseFaults::Tell(e, DatabaseFaults::EntryNotUpdated, Title);
        }
    }
    CompanyList::RefreshCompanyFolders(List());
}

bool frmCompanyMaster::MayChange()
{
    // A company's name, year and type are its settings: changed with the password that would
    // open it for writing, never by whoever sits at the list.
    const auto row = CompanyList::Read(List(), ShownFolder());
    // A row that can no longer be read is treated like a wrong password: both leave access without
    // a value, and the change is refused.
    const auto access = row ? CompanyRights::AccessRightFor(txtCompanyPassword->text(), *row) : std::nullopt;
    if (!access) {
        RefuseAt(txtCompanyPassword, QStringLiteral("Password Does Not Tally..."), MsgIcon::Information,
            QStringLiteral("Password"));
        return false;
    }
    // Read is the one level turned away. Access is known to hold a value here, so the comparison
    // is between levels.
    if (access == CompanyRights::Level::Read) {
        MsgBox(ReadOnlyRefusal, MsgButtons::Ok, MsgIcon::Information, Title);
        return false;
    }
    return true;
}

void frmCompanyMaster::ListButtons()
{
    protocol_->BrowseButtons();
}

void frmCompanyMaster::RefreshList()
{
    CloseCompanyType();
    protocol_->AllowLan();
    const auto folders = ReadKeys();
    // An empty list has no row to show, so the window goes straight to a new entry. Otherwise the
    // first company is shown and the buttons return to browsing.
    if (folders.empty()) {
        AddRecord();
        return;
    }
    protocol_->MoveFirst();
    ListButtons();
    // The keys wait in the shown company's password, as when the list opens, never on a button
    // that starts work.
    FieldOrder::FocusIfAble(txtCompanyPassword);
}

bool frmCompanyMaster::CheckFolderOnLeave()
{
    const QString folder = txtFolderName->text();
    // A name of 15 characters passes and one of 16 is refused, in line with the message.
    if (folder.size() >= 16) {
        MsgBox(QStringLiteral("Cannot Enter More Than 15 Characters..."), MsgButtons::Ok, MsgIcon::Critical,
            Title);
        return false;
    }
    // The name is looked up only while Save is enabled, that is, while an entry can be saved. A
    // row whose folder is missing does not count as taken, because SaveRecord offers to replace
    // it.
    if (protocol_->cmd[MasterFormProtocol::Save]->isEnabled() && CompanyList::RowExists(List(), folder)
        && !CompanyList::HasHiddenRow(List(), folder)) {
        MsgBox(QStringLiteral("This Folder Already Exists / Or Has Been Created Earlier..."), MsgButtons::Ok,
            MsgIcon::None, Title);
        return false;
    }
    return true;
}

bool frmCompanyMaster::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txtFolderName) {
            if (event->type() == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                // Only printable characters are tested. Backspace and most control combinations
                // carry no text or an unprintable character and must get through, or the box could
                // not be edited. Pasted text does not arrive as single keys and is left to the
                // rules at Save.
                if (!text.isEmpty() && text[0].isPrint() && !Paths::IsFolderCharacter(text[0])) {
                    MsgBox(QStringLiteral("Cannot Enter This Character..."), MsgButtons::Ok,
                        MsgIcon::Information, Title);
                    // Answering true swallows the key press, so the refused character never
                    // reaches the box.
                    return true;
                }
            } else if (event->type() == QEvent::FocusOut && txtFolderName->isEnabled()) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Losing the focus to another window or a popup is not leaving the field, so the
                // name is not checked then. After a refusal the focus is given back by a queued
                // call, because Qt is still moving it while this event is handled.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                    && !CheckFolderOnLeave())
                    QMetaObject::invokeMethod(
                        txtFolderName, [this] { txtFolderName->setFocus(); }, Qt::QueuedConnection);
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Opens the shown company in a fixed order: password, structure, context, database, main window.
// Until the database is open, each way out leaves this window where it was, so the user can try
// again or choose another company.
void frmCompanyMaster::EnterCompany()
{
    // Cleared before anything is checked, so that a refused password leaves no right behind from a
    // company opened earlier.
    State().Company.AccessRight.reset();
    const QString folder = ShownFolder();
    const auto row = CompanyList::Read(List(), folder);
    if (!row)
        return;
    const auto access = CompanyRights::AccessRightFor(txtCompanyPassword->text(), *row);
    if (!access) {
        RefuseAt(txtCompanyPassword, QStringLiteral("Password Does Not Tally..."), MsgIcon::Information,
            QStringLiteral("Password"));
        return;
    }
    if (!UpToDate(folder, access))
        return;
    // From here on State().Company describes the company being opened, so a later exit that does
    // not open it has to go through notOpened.
    CompanyOpening::FillContext(*row, *row, *access);
    CompanyOpening::Opened opened;
    // Closes the company before its context is replaced as a whole. The one setting that does not
    // belong to the company is carried across the reset.
    const auto notOpened = [] {
        CompanyOpening::CloseCompany();
        const QString challanSetting = State().Company.ChallanBillNoSame; // from config.ini, kept
        State().Company = CompanyContext {};
        State().Company.ChallanBillNoSame = challanSetting;
    };
    try {
        opened = CompanyOpening::OpenCompany(folder);
    } catch (const DbError& e) {
        notOpened();
        MsgBox(CompanyListMaintenance::Explain(e, folder), MsgButtons::Ok, MsgIcon::Critical, Title);
        return;
    }
    // The user stopped its check: back at the list, nothing written.
    if (opened.Check == CompanyOpening::Integrity::Stopped) {
        notOpened();
        return;
    }
    mdimain& main = Forms::Get<mdimain>();
    main.SetPanelText(4, State().CompanyName);
    main.SetPanelText(5, CompanyOpening::YearText());
    // Nothing typed opened it below the level a password would: the status bar says at which.
    const QString level = CompanyOpening::LevelText(txtCompanyPassword->text(), access);
    main.SetPanelText(1, level);
    main.ApplyCompanyMenus();
    // closeEvent refuses to close the window without this flag, so it is set just before the close
    // and only once the company is open.
    mayClose_ = true;
    FrameOf(this)->close();
    main.ShowShortcutList();
    // A damaged company is opened all the same, and the user is told once the main window is
    // ready. This message takes the place of the one about read-only opening, so at most one of
    // them appears.
    if (opened.Check == CompanyOpening::Integrity::Damaged)
        MsgBox(CompanyOpening::DamagedText(opened.Fault), MsgButtons::Ok, MsgIcon::Critical, Title);
    else if (!level.isEmpty() && State().Company.IsReadOnly())
        MsgBox(CompanyOpening::OpenedReadOnlyText(), MsgButtons::Ok, MsgIcon::Information,
            QStringLiteral("Password"));
}

void frmCompanyMaster::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // The list closes only by opening a company, or with every window as the program ends:
        // without it there is nothing to work in.
        if (!mayClose_ && !Forms::AgreedToUnload(this)) {
            event->ignore();
            return;
        }
        event->accept();
    });
}

void frmCompanyMaster::StartBackup()
{
    const QString folder = ShownFolder();
    if (folder.isEmpty())
        return;
    cmdBackup->setText(QStringLiteral("Wait..."));
    // The guard puts the caption back on each return below, including those after a refusal, a
    // stop or an error.
    const auto restore = qScopeGuard([this] { cmdBackup->setText(QStringLiteral("Start &Backup")); });
    if (!Confirm(QStringLiteral("...Are You Sure?"), QStringLiteral(" Current Company BackUp")))
        return;
    switch (CompanyListMaintenance::CheckBackupFolder(txtBackupFolder->text())) {
    case CompanyListMaintenance::BackupFolder::Root:
        MsgBox(QStringLiteral("Cannot Save In The Root Folder Of Any Drive"), MsgButtons::Ok,
            MsgIcon::Critical, QStringLiteral("BackUp"));
        return;
    case CompanyListMaintenance::BackupFolder::Missing:
        MsgBox(QStringLiteral("Choose an existing folder for the backup."), MsgButtons::Ok, MsgIcon::Critical,
            QStringLiteral("BackUp"));
        return;
    case CompanyListMaintenance::BackupFolder::Usable:
        break;
    }
    // A protected company's password, when the list's box does not hold one, is asked once, before
    // anything is read.
    CompanyListMaintenance::BackupRights rights;
    rights.Typed = txtCompanyPassword->text();
    rights.Ask = [](const QString& company) {
        return Dialogs().Password(
            CompanyListMaintenance::BackupPrompt(company), CompanyListMaintenance::BackupTitle);
    };
    // A large company takes a while: its progress shows from the first step of the work, the
    // program keeps painting, and the backup may be stopped.
    frmProcessbar progress;
    // The progress window and the busy cursor wait for the first progress report, so a backup
    // refused before any work shows neither of them.
    bool shown = false;
    const auto result = CompanyListMaintenance::ZipBackup(
        List(), folder, txtBackupFolder->text(), rights, [this, &progress, &shown](int percent) {
            if (!shown) {
                shown = true;
                progress.ShowAt(Forms::IsLoaded<mdimain>() ? &Forms::Get<mdimain>() : window(), true);
                QApplication::setOverrideCursor(Qt::BusyCursor);
            }
            // The answer goes back into ZipBackup, and this is how a stop asked for in the
            // progress window reaches the work.
            return progress.Advance(percent);
        });
    // Override cursors are stacked in Qt, so one is taken off only if the callback has put one on.
    if (shown)
        QApplication::restoreOverrideCursor();
    progress.close();
    if (result.Refused) {
        MsgBox(result.Error, MsgButtons::Ok, MsgIcon::Information, CompanyListMaintenance::BackupTitle);
        return;
    }
    if (result.Stopped) {
        MsgBox(QStringLiteral("The backup was stopped; nothing was written."), MsgButtons::Ok,
            MsgIcon::Information, QStringLiteral("BackUp"));
        return;
    }
    // An error without a path ends the backup here. An error that comes with a path is told first,
    // and the method then goes on to say where the backup is.
    if (!result.Error.isEmpty()) {
        MsgBox(result.Error, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("BackUp"));
        if (result.Path.isEmpty())
            return;
    }
    if (!result.CompactionError.isEmpty())
        MsgBox(result.CompactionError, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("BackUp"));
    MsgBox(QStringLiteral("This Company Has been Successfully BackedUp At:- ") + result.Path, MsgButtons::Ok,
        MsgIcon::Information, QStringLiteral("BackUp Current Company"));
}

// Answers true only when the marks were cleared, and the callers go on with their update only
// then. An access without a value, as after a wrong password, never equals the administrator level
// and is turned away too.
bool frmCompanyMaster::OfferToClearMarkers(
    const QString& folder, const QStringList& markers, std::optional<CompanyRights::Level> access)
{
    // Only the administrator may say that the programs named are gone.
    if (access != CompanyRights::Level::Administrator || markers.isEmpty())
        return false;
    if (!Confirm(
            QStringLiteral(
                "The company is marked open by: %1\nIf none of these programs is running any more, clear "
                "the marks and go on?")
                .arg(markers.join(QStringLiteral(", "))),
            Title))
        return false;
    // Only the marks named in the question are cleared. One set while the question stood open is
    // not among them and stays.
    for (const QString& m : markers)
        PresenceMarker::Clear(Paths::CompanyFolder(folder), m);
    return true;
}

void frmCompanyMaster::NewUpdate()
{
    const QString folder = ShownFolder();
    if (folder.isEmpty())
        return;
    const QStringList others = CompanyListMaintenance::OthersUsing(folder);
    if (!others.isEmpty()) {
        MsgBox(QStringLiteral("Update can't start because Current Company is already running."),
            MsgButtons::Ok, MsgIcon::Information);
        // The right is worked out from the password now in the box. Without an administrator's
        // password there the notice above is the end of it.
        const auto row = CompanyList::Read(List(), folder);
        const auto access
            = row ? CompanyRights::AccessRightFor(txtCompanyPassword->text(), *row) : std::nullopt;
        if (!OfferToClearMarkers(folder, others, access))
            return;
    }
    QWidget* main = Forms::IsLoaded<mdimain>() ? &Forms::Get<mdimain>() : nullptr;
    // The update reports its steps in the main window's title, so the title is kept here and put
    // back at the end. With no main window loaded the caption is empty, and setCaption only lets
    // pending events run.
    const QString caption = main ? main->windowTitle() : QString();
    auto setCaption = [main](const QString& text) {
        if (main)
            main->setWindowTitle(text);
        // Lets the windows repaint during the work but holds back keys and clicks, so that no
        // second action can start in the middle of an update.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    cmdNewUpdate->setText(QStringLiteral("Wait...."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The progress callback always answers true, so this update cannot be stopped from here. An
    // empty text from the call means success.
    const QString error = CompanyListMaintenance::NewUpdate(folder, setCaption, [](int) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        MsgBox(QStringLiteral("Thank you! Update successfully completed! to ") + txtCompanyName->text()
                + QStringLiteral(", Please Update More Pending Company"),
            MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Update successfully completed"));
    else
        MsgBox(error);
    setCaption(caption);
    cmdNewUpdate->setText(NewUpdateCaption);
}

// Answers true only when the company's structure is current or has just been made so. A newer one
// is refused; an older one must be intact, agreed to by the user and free of other programs before
// it is updated. A false answer comes with a message, unless the user stopped the check or
// declined the update.
bool frmCompanyMaster::UpToDate(const QString& folder, std::optional<CompanyRights::Level> access)
{
    CompanyListMaintenance::Structure structure = CompanyListMaintenance::Structure::Current;
    try {
        structure = CompanyListMaintenance::StructureOf(folder);
    } catch (const DbError& e) {
        MsgBox(CompanyListMaintenance::Explain(e, folder), MsgButtons::Ok, MsgIcon::Critical, Title);
        return false;
    }
    if (structure == CompanyListMaintenance::Structure::Newer) {
        // Opening it would run this program's windows against a structure it does not know.
        try {
            // Building this message can itself fail on the database, hence a handler of its own.
            MsgBox(CompanyListMaintenance::NewerCompany(folder), MsgButtons::Ok, MsgIcon::Critical, Title);
        } catch (const DbError& e) {
            MsgBox(CompanyListMaintenance::Explain(e, folder), MsgButtons::Ok, MsgIcon::Critical, Title);
        }
        return false;
    }
    if (structure == CompanyListMaintenance::Structure::Current)
        return true;
    // A damaged company is never updated: every page is read before the question, the progress
    // showing on a large company.
    QString fault;
    // Has three outcomes: no value when the user stopped the check, false for a damaged file and
    // true for an intact one. That is why the empty case is tested before the value is read.
    std::optional<bool> intact;
    try {
        intact = CompanyOpening::CheckFile(
            Paths::CompanyDatabase(folder), CompanyOpening::CheckShownAfterMs, &fault);
    } catch (const DbError& e) {
        MsgBox(CompanyListMaintenance::Explain(e, folder), MsgButtons::Ok, MsgIcon::Critical, Title);
        return false;
    }
    if (!intact)
        return false; // stopped: back at the list, nothing written
    if (!*intact) {
        // The message names the company as the list does, or by its folder when the row cannot be
        // found.
        const auto row = CompanyList::Read(List(), folder);
        MsgBox(CompanyOpening::DamagedNotUpdatedText(
                   row ? row->value(QStringLiteral("CompanyName")).ToText() : folder, folder, fault),
            MsgButtons::Ok, MsgIcon::Critical, Title);
        return false;
    }
    // No window may run against tables or columns the company lacks.
    if (!Confirm(
            QStringLiteral("This company was made by an older version of the program and needs the structure "
                           "update (New Update) before it opens.\nUpdate it now?"),
            Title))
        return false;
    // Looked up after the question and not before it, so that a program that opened the company in
    // the meantime is noticed.
    const QStringList others = CompanyListMaintenance::OthersUsing(folder);
    // With no other program the right side is not evaluated and nothing is asked. Otherwise the
    // update goes on only if an administrator has the marks cleared.
    if (!others.isEmpty() && !OfferToClearMarkers(folder, others, access)) {
        MsgBox(QStringLiteral("Update can't start because Current Company is already running."),
            MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    const QString error = CompanyListMaintenance::UpdateBeforeOpening(folder);
    if (!error.isEmpty()) {
        MsgBox(error, MsgButtons::Ok, MsgIcon::Critical, Title);
        return false;
    }
    return true;
}
