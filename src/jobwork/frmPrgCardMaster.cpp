/*
 * Builds the entry window for program cards and hooks it into the shared master-form protocol,
 * which drives the virtual methods here. The constructor binds boxes to columns, so a row is
 * written from whatever the boxes hold at that moment. A write therefore runs PhotoToRow first,
 * which stores the photo and puts its names into the boxes, and then ends in AfterSave,
 * AfterUpdate or WriteFailed, which settle the photo. The names before the write and photoToRow_
 * are the state these steps share.
 */
#include "jobwork/frmPrgCardMaster.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/PhotoFrame.h"
#include "common/WindowParts.h"
#include "common/frmFullScreenImg.h"
#include "common/frmPrgCardMasterPrint.h"
#include "db/ProgramState.h"
#include "jobwork/ProgramCardMaster.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Caption for the guards, the photo frame and the protocol; the window's own title bar reads
// Program Card Master instead.
const QString Title = QStringLiteral("Design Master");
// Ties the Search button to the return handler registered at the end of the constructor. Both must
// use the same kind, or a choice would not reach FindRecord.
const QString SearchKind = QStringLiteral("PrgCardMasterSearch");

// The Qt parent owns the box, so nothing here deletes it.
QLineEdit* Box(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

frmPrgCardMaster::frmPrgCardMaster()
{
    setObjectName(QStringLiteral("frmPrgCardMaster"));
    setWindowTitle(QStringLiteral("Program Card Master"));

    txtSrNo = Box(this, QStringLiteral("txtSrNo"));
    // The serial is the row's key and is not typed: read-only stops editing, and NoFocus keeps Tab
    // and clicks out of the box.
    txtSrNo->setReadOnly(true);
    txtSrNo->setFocusPolicy(Qt::NoFocus);
    txtDesignNo = Box(this, QStringLiteral("txtDesignNo"));
    txtPcs = Box(this, QStringLiteral("txtPcs"));
    txtStitches = Box(this, QStringLiteral("txtStitches"));
    txtStitches->setAlignment(Qt::AlignRight);
    txtCut = Box(this, QStringLiteral("txtCut"));
    txtNiddle = Box(this, QStringLiteral("txtNiddle"));
    txtBottomPaper = Box(this, QStringLiteral("txtBottomPaper"));
    txtBobinEnd = Box(this, QStringLiteral("txtBobinEnd"));
    fraHead = new QGroupBox(QStringLiteral("Head Position"), this);
    fraHead->setObjectName(QStringLiteral("fraHead"));
    txtFabrics = Box(fraHead, QStringLiteral("txtFabrics"));
    // The index is the number in the box's name and in its column: i = 2 makes txt2, kept in
    // txtHead[2] and bound to Head2. Slots 0 and 1 stay null, so a loop over the heads must start
    // at 2.
    for (int i = 2; i <= 9; ++i)
        txtHead[i] = Box(fraHead, QStringLiteral("txt%1").arg(i));
    txtRemarks = Box(this, QStringLiteral("txtRemarks"));
    txtLocation = Box(this, QStringLiteral("txtLocation"));
    txtLocation->setReadOnly(true);
    txtLocation->setFocusPolicy(Qt::NoFocus);
    txtImageNo = Box(this, QStringLiteral("txtImageNo"));
    // Never seen, but bound to ImagePath: it carries the stored photo's name between the row,
    // PhotoToRow and ShowFullPicture.
    txtImageNo->hide();

    Photo = new PhotoFrame(
        QStringLiteral("Photo"), PictureStore(ProgramCardMaster::PictureFolder), Title, 3000, this);
    Photo->cmdBrowse->setText(QStringLiteral("&Browse"));
    Photo->cmdRemove->setText(QStringLiteral("&Remove"));
    auto* zoom = new QLabel(QStringLiteral("Db Click for Zoom Photo"), Photo);
    zoom->setAlignment(Qt::AlignCenter);
    Photo->layout()->addWidget(zoom);

    MasterFormProtocol::Options o;
    o.Title = Title;
    o.EndTitle = QString();
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.NothingToDeleteOnNo = true;
    using K = FieldBinding::Kind;
    // The serial is missing here because Init takes its box separately as the key. Stitches is
    // bound as an integer, which is why eventFilter puts a 0 into that box when it is left empty.
    std::vector<FieldBinding> fields {
        { QStringLiteral("DesignNo"), txtDesignNo },
        { QStringLiteral("Pcs"), txtPcs },
        { QStringLiteral("Stitches"), txtStitches, K::Integer, 0, QString() },
        { QStringLiteral("Cut"), txtCut },
        { QStringLiteral("Niddle"), txtNiddle },
        { QStringLiteral("BottomPaper"), txtBottomPaper },
        { QStringLiteral("BobinEnd"), txtBobinEnd },
        { QStringLiteral("Fabrics"), txtFabrics },
    };
    for (int i = 2; i <= 9; ++i)
        fields.push_back({ QStringLiteral("Head%1").arg(i), txtHead[i] });
    fields.push_back({ QStringLiteral("Remarks"), txtRemarks });
    // These two bindings are how the photo's name and path reach the row; PhotoToRow fills both
    // boxes just before the write.
    fields.push_back({ QStringLiteral("ImagePath"), txtImageNo });
    fields.push_back({ QStringLiteral("ImageFullPath"), txtLocation });
    Init(ProgramCardMaster::Table(), txtSrNo, std::move(fields), MasterFormProtocol::Variant::HeldRows, o);
    SetRequired({ { txtDesignNo, QStringLiteral("Design No. Not Entered...") } });

    auto defs = MasterFormProtocol::DefaultButtons();
    defs[MasterFormProtocol::Reports].Caption = QStringLiteral("&Card Print");
    defs[MasterFormProtocol::Reports].Action = [this] { GuardUi(Title, [this] { CardPrint(); }); };
    defs[MasterFormProtocol::Search].Action = [] { GuardUi(Title, [] { Lookup::Show(SearchKind); }); };
    auto* buttons = new QWidget(this);
    // Has to come before the loops below, which place the buttons that it puts into cmd.
    protocol_->CreateButtons(buttons, defs);
    auto* preview = new QGroupBox(QStringLiteral("Preview"), buttons);
    auto* moves = new QHBoxLayout(preview);
    // Adding the four move buttons to this layout also makes the Preview box their parent.
    for (int i : { MasterFormProtocol::First, MasterFormProtocol::Previous, MasterFormProtocol::Next,
             MasterFormProtocol::Last })
        moves->addWidget(protocol_->cmd[size_t(i)]);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    for (int i : { MasterFormProtocol::New, MasterFormProtocol::Save, MasterFormProtocol::Update,
             MasterFormProtocol::Delete, MasterFormProtocol::Refresh, MasterFormProtocol::Reports,
             MasterFormProtocol::Search })
        buttonRow->addWidget(protocol_->cmd[size_t(i)]);
    buttonRow->addWidget(preview);
    buttonRow->addWidget(protocol_->cmdExit);

    auto* heads = new QGridLayout(fraHead);
    // The captions count against the box numbers: box 7 stands under 1, box 6 under 2, and so on
    // to box 2 under 6, so caption plus index is always 8. Boxes 9 and 8 are both headed Sequence.
    // Change a caption together with its box, or values land in the wrong Head column.
    const std::pair<const char*, QLineEdit*> headLabels[] = { { "Fabrics", txtFabrics },
        { "Sequence", txtHead[9] }, { "Sequence", txtHead[8] }, { "1", txtHead[7] }, { "2", txtHead[6] },
        { "3", txtHead[5] }, { "4", txtHead[4] }, { "5", txtHead[3] }, { "6", txtHead[2] } };
    int column = 0;
    for (const auto& [text, box] : headLabels) {
        auto* l = new QLabel(QString::fromLatin1(text), fraHead);
        l->setAlignment(Qt::AlignCenter);
        heads->addWidget(l, 0, column);
        box->setMinimumWidth(Twips(700));
        // The column moves on only after the box is placed, so the caption in row 0 and its box in
        // row 1 share a column.
        heads->addWidget(box, 1, column++);
    }

    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[]
        = { { "Code :", txtSrNo }, { "Program No. :", txtDesignNo }, { "PCS :", txtPcs },
              { "Stitches :", txtStitches }, { "Cut :", txtCut }, { "Bottom Paper :", txtBottomPaper },
              { "Bobin End :", txtBobinEnd }, { "Niddle : ", txtNiddle } };
    int row = 0;
    for (const auto& [text, box] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(text), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    txtDesignNo->setMinimumWidth(Twips(3000));
    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(Photo, 0, Qt::AlignTop);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Remarks :"), this), 0, 0);
    bottom->addWidget(txtRemarks, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Image Path:"), this), 1, 0);
    bottom->addWidget(txtLocation, 1, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(fraHead);
    page->addLayout(bottom);
    page->addWidget(buttons);

    // Enter: program number, pieces, stitches, cut, bottom paper, bobbin end, needle, fabrics,
    // the heads from 9 down to 2, remarks, then Save or Update.
    std::vector<QWidget*> order { txtDesignNo, txtPcs, txtStitches, txtCut, txtBottomPaper, txtBobinEnd,
        txtNiddle, txtFabrics };
    // Counting down follows the boxes from left to right as laid out above.
    for (int i = 9; i >= 2; --i)
        order.push_back(txtHead[i]);
    order.push_back(txtRemarks);
    protocol_->Keyboard().SetOrder(order);
    // Tab goes the same way, through the photo's buttons beside the boxes before the heads under them.
    std::vector<QWidget*> tabs = order;
    // Works on a copy, so Enter still goes from txtNiddle straight to txtFabrics while Tab stops
    // at Browse and Remove in between.
    tabs.insert(std::find(tabs.begin(), tabs.end(), txtFabrics), { Photo->cmdBrowse, Photo->cmdRemove });
    SetTabChain(tabs.data(), tabs.size());

    // The stitches box: 0 is emptied for typing and an empty box becomes 0. What it holds is read
    // when the box is left (a text that is no number is refused then, with its message).
    txtStitches->installEventFilter(this);
    Connect(
        Photo, &PhotoFrame::PictureClicked, this, [this] { GuardUi(Title, [this] { ShowFullPicture(); }); });
    // Shows the picked file's path until a write replaces it with the stored one. With no file
    // chosen the path stays as it was.
    Connect(Photo->cmdBrowse, &QPushButton::clicked, this, [this] {
        if (!Photo->ChosenFile.isEmpty())
            txtLocation->setText(QDir::toNativeSeparators(Photo->ChosenFile));
    });
    // Clears the path only; txtImageNo keeps its name until PhotoToRow takes over the frame's
    // current one.
    Connect(Photo->cmdRemove, &QPushButton::clicked, this, [this] { txtLocation->clear(); });
    // The Code of the choice is a program number, not a serial, so FindRecord has to look the
    // serial up.
    Lookup::RegisterReturn(
        SearchKind, [this](const Lookup::Choice& c) { FindRecord(c.Code); }, this);

    // Comes last, so that the bindings, buttons, photo frame and handlers are in place before the
    // protocol starts to use them.
    protocol_->Open();
}

// Entering the box with 0 empties it, while 1200 stays for editing. Leaving it empty puts 0 back,
// and leaving it with a number rewrites it as a whole number. Text such as abc meets neither
// branch and stays as typed, for the binding to refuse.
bool frmPrgCardMaster::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txtStitches) {
            const QString text = txtStitches->text();
            const auto number = Rounding::Decimal::FromText(text);
            if (event->type() == QEvent::FocusIn && number && number->IsZero())
                txtStitches->clear();
            else if (LeftForTheWindow(event) && (number || text.trimmed().isEmpty()))
                // Shown as the whole number it is stored as.
                txtStitches->setText(text.trimmed().isEmpty() ? QStringLiteral("0") : FormatWhole(text));
        }
        // The event is passed on in every case: the code above changes the text but does not
        // consume the event.
        return TableMasterForm::eventFilter(watched, event);
    });
}

// Appends its message to the list instead of stopping, so it can be shown with other failed rules.
// The card's own serial goes along with the number to tell it from other cards.
void frmPrgCardMaster::ExtraRules(QStringList& failed)
{
    // Checked also for an empty number: a card stored without one makes it taken.
    if (ProgramCardMaster::ProgramNoTaken(State().CompanyConnection, txtDesignNo->text(), txtSrNo->text()))
        failed << QStringLiteral("This Design No. Already Exists...");
}

// Turns a program number into a serial for the protocol. If several cards carry the number, the
// lowest serial wins, since only the first row is read; if none does, the card on show stays.
void frmPrgCardMaster::FindRecord(const QString& programNo)
{
    GuardUi(Title, [&] {
        Statement st = State().CompanyConnection.Query(
            QStringLiteral("SELECT SrNo FROM tbl_ProgramCardMaster WHERE DesignNo = ? ORDER BY SrNo"),
            Value(programNo.trimmed()));
        if (st.Step())
            protocol_->FindChosen(st.GetText(QStringLiteral("SrNo")));
    });
    // Stands outside the guarded block and its row test, so the lookup kind is cleared whether or
    // not a card was found.
    State().Params.LookupKind.clear();
}

void frmPrgCardMaster::CardPrint()
{
    // The card shown, while it is stored, or nothing.
    Protocol().ActOnStored([this] { frmPrgCardMasterPrint::Open(txtSrNo->text(), txtLocation->text()); });
}

// Goes by the stored name, which a newly browsed file does not change until it is written.
void frmPrgCardMaster::ShowFullPicture()
{
    Forms::Get<frmFullScreenImg>().ShowPicture(frmFullScreenImg::ProgramCardFolder, txtImageNo->text());
}

// The photo frame is not a bound field, so the base class cannot empty it along with the boxes.
void frmPrgCardMaster::ClearForNew()
{
    TableMasterForm::ClearForNew();
    Photo->ClearPic();
    txtLocation->clear();
}

// The order matters. The old names are kept before anything changes, and the flag is set only
// after Upload returns: if Upload throws, the boxes are still untouched and WriteFailed has
// nothing to restore. The new name is read after Upload, because the row must hold the name the
// photo was stored under.
void frmPrgCardMaster::PhotoToRow()
{
    imageNoBefore_ = txtImageNo->text();
    locationBefore_ = txtLocation->text();
    Photo->Upload();
    photoToRow_ = true;
    txtImageNo->setText(Photo->CurrentName());
    txtLocation->setText(ProgramCardMaster::FullPathOf(Photo->CurrentName()));
}

// The photo goes first, because the base class writes the row from the bound boxes.
Value frmPrgCardMaster::WriteNew(const Database& db)
{
    PhotoToRow();
    return TableMasterForm::WriteNew(db);
}

// Same order as for a new card: the name and path must be in their boxes before the row is
// rewritten.
void frmPrgCardMaster::WriteUpdate(const Database& db, const Value& key)
{
    PhotoToRow();
    TableMasterForm::WriteUpdate(db, key);
}

void frmPrgCardMaster::WriteFailed()
{
    // The row did not land: neither does its photo, and the boxes show what they showed.
    Photo->WriteFailed();
    // A write can fail before PhotoToRow has kept any names. The kept ones may then belong to an
    // earlier write, and restoring them would put another card's photo on this one.
    if (photoToRow_) {
        txtImageNo->setText(imageNoBefore_);
        txtLocation->setText(locationBefore_);
    }
    photoToRow_ = false;
}

// Dropping the flag ends the write, so a later failure cannot bring the old names back. The focus
// then goes to New, ready for the next card.
void frmPrgCardMaster::AfterSave()
{
    photoToRow_ = false;
    Photo->WriteDone();
    FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::New]);
}

// Settles the photo as AfterSave does, but leaves the focus where it is.
void frmPrgCardMaster::AfterUpdate()
{
    photoToRow_ = false;
    Photo->WriteDone();
}

void frmPrgCardMaster::RowShown(const FieldValues& row)
{
    const QString name = row.value(QStringLiteral("ImagePath")).ToText().trimmed();
    // The path is worked out from the photo's name, not read from the row's ImageFullPath, so it
    // replaces whatever path was stored with the card.
    txtLocation->setText(ProgramCardMaster::FullPathOf(name));
    if (!Photo->ShowStored(name))
        MsgBox(QStringLiteral("Image file not found."), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("Not Found"));
}
