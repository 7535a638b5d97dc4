/*
 * Runs the design card window: a header, a grid of program card lines each drawn with its picture,
 * and a photo of the design itself. The constructor wires up a protocol object for buttons and
 * record moves, a grid editor for the cells and a photo frame; the protocol calls back through the
 * MasterFormHost methods. Document() reads the screen into a DesignCard, which supplies totals,
 * messages and writes, and ShowRecord puts a loaded card back on the screen. Both kinds of save
 * store the photo first, then write the card. shown_ carries the stamp of the stored rows from a
 * load or write to the next update or delete.
 */
#include "jobwork/frmDesignCardMaster.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/PhotoFrame.h"
#include "common/PictureStore.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "common/frmDesignCardPrint.h"
#include "common/frmFullScreenImg.h"
#include "db/ProgramState.h"
#include "jobwork/ProgramCardMaster.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lookup column and the handler registered for its return both go by this text, so
// ProgramChosen is reached only while the two agree.
const QString ProgramKind = QStringLiteral("DesignCardProgramNo");
// Every line's height, which its picture fills.
constexpr int DesignLineTwips = 2000;

// Asks the program state at each call and keeps nothing, so the window follows whichever company
// connection is held there at the time.
const Database& Db()
{
    return State().CompanyConnection;
}

} // namespace

frmDesignCardMaster::frmDesignCardMaster()
{
    setObjectName(QStringLiteral("frmDesignCardMaster"));
    setWindowTitle(QStringLiteral("Design Card Master"));

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    ShowOnly(txtSrNo);
    txtDesignNo = Named(new QLineEdit(this), "txtDesignNo");
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtLocation = Named(new QLineEdit(this), "txtLocation");
    ShowOnly(txtLocation);
    txtImageNo = Named(new QLineEdit(this), "txtImageNo");
    txtImageNo->hide();

    Photo = new PhotoFrame(
        QStringLiteral("Photo"), PictureStore(DesignCard::PictureFolder), DesignCard::Title, 3000, this);
    Photo->cmdBrowse->setText(QStringLiteral("&Browse"));
    Photo->cmdRemove->setText(QStringLiteral("&Remove"));
    auto* zoom = new QLabel(QStringLiteral("Db Click for Zoom Photo"), Photo);
    zoom->setAlignment(Qt::AlignCenter);
    Photo->layout()->addWidget(zoom);

    auto* fraLines = new QGroupBox(QStringLiteral("Program Details"), this);
    MSHFlexGrid1 = Named(new FlexGrid(fraLines), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");
    txtStitches = Named(new QLineEdit(this), "txtStitches");
    ShowOnly(txtStitches);
    txtStitches->setAlignment(Qt::AlignRight);
    txtCost = Named(new QLineEdit(this), "txtCost");
    ShowOnly(txtCost);
    txtCost->setAlignment(Qt::AlignRight);

    MasterFormProtocol::Options o;
    o.Title = DesignCard::Title;
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    // The protocol is needed by the button layout, the field and cell names and the Enter steps
    // below, so it is created before any of them.
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::KeyList, o);
    protocol_->AskBeforeClosing();
    auto defs = MasterFormProtocol::DefaultButtons();
    defs[MasterFormProtocol::Reports].Caption = QStringLiteral("&Card Print");
    defs[MasterFormProtocol::Reports].Action
        = [this] { GuardUi(DesignCard::Title, [this] { CardPrint(); }); };
    // Nothing lists design cards.
    defs[MasterFormProtocol::Search].Inert = true;
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);

    using K = GridEntryEditor::Column::Kind;
    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, DesignCard::LineTitle, ColProgramNo);
    // The eight entries stand in the order of the Column enum, ColRowNo to ColPath, and LineGrid()
    // lists its columns in that order too. A column added, removed or moved has to change in all
    // three places, since cells are addressed by position.
    std::vector<GridEntryEditor::Column> editing {
        { {}, 0, K::RowNo },
        { {}, 0, K::Lookup, ProgramKind, 2, false, false, Qt::AlignLeft },
        { {}, 0, K::Text, {}, 2, false, false, Qt::AlignRight },
        { {}, 0, K::Text, {}, 2, false, false, Qt::AlignRight },
        { {}, 0, K::Numeric, {}, 2 },
        { {}, 0, K::Text, {}, 2, false, false, Qt::AlignRight },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
    };
    // Stitches, cut and amount keep their text as typed, and are read as numbers: the totals,
    // the amount and the stored line (a program card's cut is shown as that card has it).
    for (int c : { ColStitches, ColCut, ColAmount })
        editing[size_t(c)].Number = true;
    editing[size_t(ColRate)].MaxDecimals = RatePlaces;
    // The list is moved away here, so any setting on a single column, such as Number or
    // MaxDecimals above, has to be made before this call.
    lines_->SetColumns(LineGrid(), std::move(editing));
    protocol_->NameFields({ { QStringLiteral("Design No. Not Entered..."), txtDesignNo },
        { QStringLiteral("This Design No. Already Exists..."), txtDesignNo } });
    protocol_->NameCells(lines_,
        { { QStringLiteral("Design No."), ColProgramNo }, { QStringLiteral("This Design No."), ColProgramNo },
            { QStringLiteral("Stitches Not Entered..."), ColStitches },
            { QStringLiteral("Rate Not Entered..."), ColRate },
            { QStringLiteral("Amount Not Entered..."), ColAmount } });
    // Builds a whole card from the grid each time and lets it do the adding, so the two boxes show
    // the sums the card itself would report.
    lines_->Totals = [this] {
        const DesignCard c = Document();
        txtStitches->setText(c.TotalStitches());
        txtCost->setText(c.TotalCost());
    };
    lines_->GridRules
        = [this](QStringList& messages) { messages << Document().GridMessages(MSHFlexGrid1->Row() - 1); };
    // The amount follows the rate and the cut, whichever changes, a program card's cut too.
    lines_->Follows({ ColRate, ColCut }, { ColAmount }, [this](int row, int) {
        // Overwrites whatever the amount cell holds, so an amount typed by hand stands only until
        // the line's rate or cut next changes.
        MSHFlexGrid1->SetTextMatrix(
            row, ColAmount, DesignCard::LineAmount(Cell(row, ColRate), Cell(row, ColCut)));
    });
    // A typed cut works the amount out again; the amount ends the line, as typed; the picture
    // and its name are never walked into.
    lines_->EnterStep = [this](int column) {
        // Returning true says the key has been dealt with here; false leaves the column to the
        // editor's usual step.
        if (column == ColCut) {
            // When the commit is refused the box does not move on, and true is still returned so
            // that the usual step does not run after the refusal.
            if (lines_->CommitCell(MSHFlexGrid1->Row(), ColCut, txtGridTextBox->text()))
                lines_->MoveTextBoxToNextCol();
            return true;
        }
        if (column != ColAmount)
            return false;
        // The text goes straight into the cell without CommitCell, and has to be there before
        // FinishLine closes the line.
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), ColAmount, txtGridTextBox->text());
        lines_->FinishLine();
        return true;
    };
    lines_->AfterLastLine = [this] { FieldOrder::FocusIfAble(txtRemarks); };
    // Line heights go back to the default whenever the grid's rows are made again.
    Connect(MSHFlexGrid1->Model(), &QAbstractItemModel::modelReset, this, [this] { ResizeRow(); });

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("SrNo: "), this), 0, 0);
    header->addWidget(txtSrNo, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Design No. :"), this), 1, 0);
    header->addWidget(txtDesignNo, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Remarks :"), this), 2, 0);
    header->addWidget(txtRemarks, 2, 1);
    header->addWidget(new QLabel(QStringLiteral("Image Path:"), this), 3, 0);
    header->addWidget(txtLocation, 3, 1);
    txtSrNo->setFixedWidth(Twips(1200));
    txtDesignNo->setMinimumWidth(Twips(3000));

    auto* gridPage = new QVBoxLayout(fraLines);
    gridPage->addWidget(MSHFlexGrid1, 1);
    MSHFlexGrid1->setMinimumSize(Twips(8800), Twips(5000));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Totals Stitches:"), this));
    totals->addWidget(txtStitches);
    totals->addWidget(new QLabel(QStringLiteral("Totals Cost:"), this));
    totals->addWidget(txtCost);
    txtStitches->setFixedWidth(Twips(1400));
    txtCost->setFixedWidth(Twips(1600));
    gridPage->addLayout(totals);

    using P = MasterFormProtocol;
    auto* preview = new QGroupBox(QStringLiteral("Preview"), buttons);
    auto* moves = new QHBoxLayout(preview);
    for (int i : { P::First, P::Previous, P::Next, P::Last })
        moves->addWidget(protocol_->cmd[size_t(i)]);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search })
        buttonRow->addWidget(protocol_->cmd[size_t(i)]);
    buttonRow->addWidget(preview);
    buttonRow->addWidget(protocol_->cmdExit);

    // The photo stands beside the lines rather than above them, so that the window fits a
    // screen 768 pixels high.
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraLines, 1);
    middle->addWidget(Photo, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addLayout(middle, 1);
    page->addWidget(buttons);

    // Enter: the design number goes into the lines; remarks to Save, else Update.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetEnterStep(txtDesignNo, [this] {
        lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColProgramNo);
        // BeginAt loads the cell's text into the box, so clearing has to come after it; the box
        // then stands empty for a new program number.
        txtGridTextBox->clear();
    });
    keys.SetEnterStep(txtRemarks, [this] { protocol_->FocusSaveOrUpdate(); });
    SetTabChain({ txtDesignNo, txtRemarks, MSHFlexGrid1, Photo->cmdBrowse, Photo->cmdRemove });

    Connect(Photo, &PhotoFrame::PictureClicked, this,
        [this] { GuardUi(DesignCard::Title, [this] { ShowFullPicture(); }); });
    // Reads what the frame has chosen, so the frame must have handled the click first. Qt calls
    // slots in the order they were connected, and the frame was built earlier in this constructor.
    // With no file chosen the path box is left as it is.
    Connect(Photo->cmdBrowse, &QPushButton::clicked, this, [this] {
        if (!Photo->ChosenFile.isEmpty())
            txtLocation->setText(QDir::toNativeSeparators(Photo->ChosenFile));
    });
    // Only the path box is emptied here. The stored name in txtImageNo stays until the card is
    // written.
    Connect(Photo->cmdRemove, &QPushButton::clicked, this, [this] { txtLocation->clear(); });
    Lookup::RegisterReturn(
        ProgramKind, [this](const Lookup::Choice& c) { ProgramChosen(c); }, this);

    // Opening comes last because the protocol may then call host methods such as ClearForNew or
    // ShowRecord, which use the boxes, the grid rules and the photo frame set up above.
    protocol_->Open();
}

QString frmDesignCardMaster::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

// The table is built on the first call and then shared by all windows of this class. Each column
// may name the line member it carries, and both Document() and ShowRecord go through it, so
// reading and showing cannot drift apart. The path column has width 0: the picture's name travels
// with the line without taking room on the screen.
const LineTable<DesignCard::Line>& frmDesignCardMaster::LineGrid()
{
    using L = DesignCard::Line;
    // The cells stay texts: the card reads its numbers as it stores them. The design column
    // shows the line's picture, no text.
    static const LineTable<L> table({
        { QString(), 400 },
        { QStringLiteral("Program No"), 1100, false, &L::ProgramNo },
        { QStringLiteral("Stitches"), 1100, true, &L::Stitches },
        { QStringLiteral("Cut"), 1100, true, &L::Cut },
        { QStringLiteral("Rate"), 1100, true, &L::Rate },
        { QStringLiteral("Amount"), 1500, true, &L::Amount },
        { QStringLiteral("Design"), 2000 },
        { QStringLiteral("Path"), 0, false, &L::Photo },
    });
    return table;
}

// Collects the card from the screen without touching the database. Each grid row below the heading
// becomes a line, blank ones too, which keeps a line's index at its grid row minus one. The stamp
// in Stored is not filled here, so a caller that updates has to supply it.
DesignCard frmDesignCardMaster::Document() const
{
    DesignCard c;
    c.SrNo = txtSrNo->text().trimmed();
    c.DesignNo = txtDesignNo->text();
    c.Remarks = txtRemarks->text();
    // The name comes from the photo frame, not from txtImageNo, so a card meant for writing must
    // be built after PhotoToRow has run.
    c.ImagePath = Photo->CurrentName();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        c.Lines.push_back(LineGrid().Read([&](int column) { return Cell(r, column); }));
    return c;
}

// Fills the current line from the program card picked in the lookup, draws its picture and moves
// on to the rate. A line that already held a program is overwritten in these cells, but its rate
// is kept.
void frmDesignCardMaster::ProgramChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    MSHFlexGrid1->SetTextMatrix(r, ColRowNo, QString::number(r));
    MSHFlexGrid1->SetTextMatrix(r, ColProgramNo, choice.Text(QStringLiteral("ProgramNo")));
    MSHFlexGrid1->SetTextMatrix(r, ColStitches, choice.Text(QStringLiteral("Stitches")));
    // Setting the cut also works out the amount, through the rule set in the constructor, from the
    // rate already in the line.
    MSHFlexGrid1->SetTextMatrix(r, ColCut, choice.Text(QStringLiteral("Cut")));
    // The path has to be in its cell before ShowLinePicture, which reads the name back from the
    // grid.
    MSHFlexGrid1->SetTextMatrix(r, ColPath, choice.Text(QStringLiteral("ImagePath")));
    ShowLinePicture(r);
    // The rate the line holds stands in the box, selected for typing over.
    lines_->BeginAt(r, ColRate);
    lines_->GridTotals();
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void frmDesignCardMaster::ShowLinePicture(int row)
{
    // The line's photo belongs to the program card, so it is looked for in that card's folder and
    // not in the design cards' own.
    const QString path = PictureStore(ProgramCardMaster::PictureFolder).ExistingPath(Cell(row, ColPath));
    // Stays null when no file is found, and setting it below then removes a picture left by the
    // line's earlier program. Otherwise the photo is fitted to the cell in pixels times the
    // screen's pixel ratio: a cell of 100 by 100 at ratio 2 is read for 200 by 200, which keeps it
    // sharp.
    QPixmap picture;
    // Kept at the cell's size: twenty lines of 12 MP photos kept whole would take about 1 GB.
    if (!path.isEmpty())
        picture = QPixmap::fromImage(PictureStore::ReadFitted(path,
            QSize(Twips(MSHFlexGrid1->ColWidth(ColDesign)), Twips(DesignLineTwips)) * devicePixelRatioF()));
    MSHFlexGrid1->SetTextMatrix(row, ColDesign, QString());
    MSHFlexGrid1->SetCellPicture(row, ColDesign, picture);
}

// Sets all the rows again instead of only new ones, so it can follow any change in their number.
// ClearForNew and ShowRecord call it once the grid has its final rows.
void frmDesignCardMaster::ResizeRow()
{
    MSHFlexGrid1->SetRowHeight(0, 500);
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetRowHeight(r, DesignLineTwips);
}

void frmDesignCardMaster::CardPrint()
{
    // The card shown, as it is stored, or nothing.
    protocol_->ActOnStored([this] { frmDesignCardPrint::Open(txtSrNo->text(), txtLocation->text()); });
}

// Goes by the stored name in txtImageNo, which browsing and removing leave alone; loading, writing
// or starting a card changes it.
void frmDesignCardMaster::ShowFullPicture()
{
    Forms::Get<frmFullScreenImg>().ShowPicture(frmFullScreenImg::DesignCardFolder, txtImageNo->text());
}

// MasterFormHost

std::vector<Value> frmDesignCardMaster::ReadKeys()
{
    return DesignCard::Serials(Db());
}

// Empties the boxes, the photo and the grid, and drops the stamp, so that nothing of the card
// shown before is carried into the new one.
void frmDesignCardMaster::ClearForNew()
{
    for (QLineEdit* b : { txtSrNo, txtDesignNo, txtRemarks, txtImageNo, txtLocation, txtStitches, txtCost })
        b->clear();
    shown_ = {};
    Photo->ClearPic();
    lines_->NewDocument();
    ResizeRow();
}

void frmDesignCardMaster::ShowRecord(const Value& key)
{
    // The lines' amounts as stored, whoever asks for the entry.
    const ShowingStored shown(this);
    const auto c = DesignCard::Load(Db(), key.ToInt());
    // A serial with no card behind it ends here, before any box is changed, so the window keeps
    // what it showed.
    if (!c)
        return;
    shown_ = c->Stored;
    txtSrNo->setText(c->SrNo);
    txtDesignNo->setText(c->DesignNo);
    txtRemarks->setText(c->Remarks);
    txtImageNo->setText(c->ImagePath.trimmed());
    txtLocation->setText(DesignCard::FullPathOf(c->ImagePath));
    lines_->ClearGrid();
    // One row for the heading and one for each line, but at least one line to type in: no lines
    // give max(2, 1) = 2 rows, five lines give max(2, 6) = 6.
    MSHFlexGrid1->SetRows(std::max<int>(2, int(c->Lines.size()) + 1));
    int r = 0;
    for (const DesignCard::Line& l : c->Lines) {
        ++r;
        // The texts are indexed by grid column, so index 0 is the row number; the loop starts
        // after it and FillTheRowNo writes it later.
        const QStringList cells = LineGrid().Cells(l);
        for (int col = ColProgramNo; col <= ColPath; ++col)
            MSHFlexGrid1->SetTextMatrix(r, col, cells[col]);
        // Follows the cell loop because it needs the path in place and blanks the text of the
        // design cell.
        ShowLinePicture(r);
    }
    lines_->GridDimAndTitle();
    lines_->FillTheRowNo();
    lines_->GridTotals();
    lines_->HideBox();
    ResizeRow();
    // The rest of the card is on show by now, so a photo that cannot be found costs a message and
    // not the record.
    if (!Photo->ShowStored(c->ImagePath.trimmed()))
        MsgBox(QStringLiteral("Image file not found."), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("Not Found"));
}

QString frmDesignCardMaster::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmDesignCardMaster::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// The lines are checked first, and their messages are returned alone if there are any. The
// header's check, which is given the database connection, runs only for a card whose lines raised
// nothing.
QStringList frmDesignCardMaster::CheckRules()
{
    const DesignCard c = Document();
    QStringList messages = c.GridMessages(MSHFlexGrid1->Row() - 1);
    if (messages.isEmpty())
        messages = c.HeaderMessages(Db());
    return messages;
}

// Stores the chosen photo and shows its new name and path. Both boxes are remembered beforehand so
// that WriteFailed can put them back if the card itself is not written.
void frmDesignCardMaster::PhotoToRow()
{
    imageNoBefore_ = txtImageNo->text();
    locationBefore_ = txtLocation->text();
    Photo->Upload();
    // Set only once the upload has returned. Should it throw, the boxes still hold their old texts
    // and there is nothing to restore.
    photoToRow_ = true;
    txtImageNo->setText(Photo->CurrentName());
    txtLocation->setText(DesignCard::FullPathOf(Photo->CurrentName()));
}

// The photo is stored before the card is read, so the card carries the name the photo was given.
// The stamp left by the write becomes shown_, ready for an update without loading the card again.
Value frmDesignCardMaster::WriteNew(const Database& db)
{
    PhotoToRow();
    DesignCard c = Document();
    const Value key(c.WriteNew(db));
    shown_ = c.Stored;
    return key;
}

void frmDesignCardMaster::WriteUpdate(const Database& db, const Value& key)
{
    PhotoToRow();
    DesignCard c = Document();
    // Document() leaves the stamp empty, so the one from the load or last write is handed over
    // here. shown_ is replaced only after the write returns, so a write that throws leaves it
    // unchanged.
    c.Stored = shown_;
    c.WriteUpdate(db, key.ToInt());
    shown_ = c.Stored;
}

void frmDesignCardMaster::WriteDelete(const Database& db, const Value& key)
{
    DesignCard::WriteDelete(db, key.ToInt(), shown_);
}

void frmDesignCardMaster::WriteFailed()
{
    // The card did not land: neither does its photo, and the boxes show what they showed.
    Photo->WriteFailed();
    // A failure can come before PhotoToRow has run, and the remembered texts would then belong to
    // some earlier write, so they are put back only when the flag is set.
    if (photoToRow_) {
        txtImageNo->setText(imageNoBefore_);
        txtLocation->setText(locationBefore_);
    }
    photoToRow_ = false;
}

void frmDesignCardMaster::AfterSave()
{
    // Ends the period in which the old names may be restored; otherwise a later failure could
    // bring back texts from before this save.
    photoToRow_ = false;
    Photo->WriteDone();
    FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::New]);
}

// Settles the photo as AfterSave does, but leaves the keyboard where it was, since the same card
// stays in hand.
void frmDesignCardMaster::AfterUpdate()
{
    photoToRow_ = false;
    Photo->WriteDone();
}

QWidget* frmDesignCardMaster::FirstField()
{
    return txtDesignNo;
}
