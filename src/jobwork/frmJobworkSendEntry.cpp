/*
 * Fills, shows and edits one challan of goods sent to a job worker: header boxes, a grid of lots
 * and the picture of the chosen item. ShowRecord and ClearForNew put data into the controls and
 * Document reads it back out, also for the totals and the grid rules, so the controls are the
 * working copy. Job worker, item and job type are picked in lookup lists whose answers come back
 * to the three Chosen methods. An empty serial box marks an entry not yet stored, and printing and
 * the check made on showing the window depend on it.
 */
#include "jobwork/frmJobworkSendEntry.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/PictureStore.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "common/frmFullScreenImg.h"
#include "db/ProgramState.h"
#include "jobwork/frmJobworkSendChallanPrint.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ProtectedFiles.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each kind ties a lookup list to its return handler in the constructor. The item and job type
// kinds are also given to the grid's Lookup columns, so those lists open from the cells.
const QString JobworkSendEntryJobworkerKind = QStringLiteral("GreyToJobworkJobworkName");
const QString ItemKind = QStringLiteral("GreyToJobworkItemName");
const QString JobTypeKind = QStringLiteral("SenToJobworkJobworkJobType");
const QString JobworkSendEntryReportWindow = QStringLiteral("frmJobworkSendReports");

} // namespace

frmJobworkSendEntry::frmJobworkSendEntry()
{
    setObjectName(QStringLiteral("frmJobworkSendEntry"));
    setWindowTitle(QStringLiteral("Jobwork Send Entry"));

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtChallanNo->setMaxLength(JobworkSendChallan::NumberLength);
    dtChallanDt = NamedDate(this, "dtChallanDt");
    AnyDate(dtChallanDt, QStringLiteral("Challan Date"));
    txtJobworkCode = Named(new QLineEdit(this), "txtJobworkCode");
    // The code stays out of sight: it is written together with the name by JobworkChosen and
    // ShowRecord, and Document reads it from here.
    txtJobworkCode->hide();
    txtJobworkName = Named(new QLineEdit(this), "txtJobworkName");
    ShowOnly(txtJobworkName);
    cmdGetJobworkName = EnterButton(this, QStringLiteral("..."), "cmdGetJobworkName");
    auto* fraLotsType = new QGroupBox(QStringLiteral("Lots Type"), this);
    optSingleLot = Named(new QRadioButton(QStringLiteral("Sin&gle"), fraLotsType), "optSingleLot");
    optMultipleLot = Named(new QRadioButton(QStringLiteral("&Multiple"), fraLotsType), "optMultipleLot");
    // The two buttons exclude each other because they share the group box. Document reads only
    // this one, so "Multiple" is simply this button unchecked.
    optSingleLot->setChecked(true);
    chkPrnTakaNo = Named(new QCheckBox(QStringLiteral("Ta&ka No."), this), "chkPrnTakaNo");
    chkPrnDesignNo = Named(new QCheckBox(QStringLiteral("Des&ign No."), this), "chkPrnDesignNo");
    txtTotalPcs = Named(new QLineEdit(this), "txtTotalPcs");
    txtTotalPcs->setAlignment(Qt::AlignRight);
    MakeKeyFilteredBox(txtTotalPcs, true);
    // Whole-number division: the box takes a third of the challan number's length, rounded down.
    txtTotalPcs->setMaxLength(JobworkSendChallan::NumberLength / 3);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");

    auto* fraLines = new QGroupBox(QStringLiteral("Lots Details.."), this);
    MSHFlexGrid1 = Named(new FlexGrid(fraLines), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");
    txtTotMtrs = Named(new QLineEdit(this), "txtTotMtrs");
    ShowOnly(txtTotMtrs);
    txtTotMtrs->setAlignment(Qt::AlignRight);
    lblJobRate = Named(new QLabel(QStringLiteral("0"), this), "lblJobRate");
    lblEmployeeRate = Named(new QLabel(QStringLiteral("0"), this), "lblEmployeeRate");

    pic = Named(new QLabel(this), "pic");
    pic->setFrameShape(QFrame::Box);
    pic->setFixedSize(Twips(2400), Twips(2400));
    img = Named(new QLabel(pic), "img");
    // The label stretches its picture to its own size, so the proportions are right only while
    // loadLogo gives it a rectangle of the picture's shape.
    img->setScaledContents(true);
    lblNA = Named(new QLabel(QStringLiteral("N/A"), this), "lblNA");
    lblNA->setAlignment(Qt::AlignCenter);
    txtImageNo = Named(new QLineEdit(this), "txtImageNo");
    txtLocation = Named(new QLineEdit(this), "txtLocation");
    ShowOnly(txtImageNo);
    ShowOnly(txtLocation);

    MasterFormProtocol::Options o;
    o.Title = JobworkSendChallan::Title;
    o.GuardsBeforeConfirm = true;
    QWidget* buttonBox = MakeEntryProtocol(this, o);
    cmdInvoice = EnterButton(buttonBox, QStringLiteral("&Challan"), "cmdInvoice");

    using K = GridEntryEditor::Column::Kind;
    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, JobworkSendChallan::LineTitle, ColLotNo);
    // The rate shows whole, and keeps a place typed after the point up to RatePlaces.
    lines_->SetColumns(LineGrid(),
        { { {}, 0, K::RowNo }, { {}, 0, K::Computed }, { {}, 0, K::Text }, { {}, 0, K::Code },
            { {}, 0, K::Lookup, ItemKind }, { {}, 0, K::Numeric, {}, 0 }, { {}, 0, K::Code },
            { {}, 0, K::Lookup, JobTypeKind },
            { .Type = K::Numeric, .Decimals = 0, .MaxDecimals = RatePlaces }, { {}, 0, K::Text } });
    lines_->FitHeadings(ColRemarks);
    // Message texts paired with the control to go to. A missing job worker leads to the button,
    // because the name box is for show only and cannot be typed in.
    protocol_->NameFields({ { QStringLiteral("This Challan No. Already Exists..."), txtChallanNo },
        { QStringLiteral("Jobwork Name Not Entered..."), cmdGetJobworkName },
        { QStringLiteral("Total Pcs"), txtTotalPcs } });
    protocol_->NameCells(lines_,
        { { QStringLiteral("Pics"), ColPics }, { QStringLiteral("Jobwork Lot No."), ColLotNo },
            { QStringLiteral("Item Not Entered..."), ColItemName },
            { QStringLiteral("Job Type Not Entered..."), ColJobType } });
    lines_->AddAnotherText = QStringLiteral("Add Another Lot...?");
    // The total is worked out from Document, so it counts the same lines that the form hands over
    // as the challan.
    lines_->Totals = [this] { txtTotMtrs->setText(Document().TotalPieces()); };
    lines_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(); };
    lines_->Recompute = [this](int) {
        // The picture goes once the pieces are in.
        if (MSHFlexGrid1->Col() == ColPics)
            pic->hide();
    };
    lines_->AfterLastLine = [this] { protocol_->FocusSaveOrUpdate(); };
    // Lets eventFilter see this box lose the focus, which hides the item picture.
    txtGridTextBox->installEventFilter(this);

    // Layout: header, lots type and print marks, the lines with the picture beside them, totals
    // and rates, then the buttons.
    auto* header = new QGridLayout;
    AddField(header, QStringLiteral("Serial Number :"), txtSrNo, 0, 0);
    AddField(header, QStringLiteral("Challan No. :"), txtChallanNo, 0, 2);
    AddField(header, QStringLiteral("Challan Date :"), dtChallanDt, 0, 4);
    AddField(header, QStringLiteral("Jobwork Name :"), BoxWithButtons(txtJobworkName, { cmdGetJobworkName }),
        1, 0, 3);
    AddField(header, QStringLiteral("Total Pcs orTaka:"), txtTotalPcs, 1, 4);
    AddField(header, QStringLiteral("Remarks :"), txtRemarks, 2, 0, 3);
    auto* lotsType = new QHBoxLayout(fraLotsType);
    lotsType->addWidget(optSingleLot);
    lotsType->addWidget(optMultipleLot);
    auto* marks = new QHBoxLayout;
    marks->addWidget(fraLotsType);
    marks->addWidget(chkPrnTakaNo);
    marks->addWidget(chkPrnDesignNo);
    marks->addStretch(1);
    header->addLayout(marks, 2, 4, 1, 2);
    header->setColumnStretch(3, 1);
    txtSrNo->setFixedWidth(Twips(1200));
    txtTotalPcs->setFixedWidth(Twips(1200));
    cmdGetJobworkName->setFixedWidth(Twips(450));

    auto* gridPage = new QVBoxLayout(fraLines);
    gridPage->addWidget(MSHFlexGrid1, 1);
    MSHFlexGrid1->setMinimumSize(Twips(9600), Twips(3600));
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Job Rate:"), this));
    totals->addWidget(lblJobRate);
    totals->addSpacing(Twips(400));
    totals->addWidget(new QLabel(QStringLiteral("Employee Rate:"), this));
    totals->addWidget(lblEmployeeRate);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Totals :"), this));
    totals->addWidget(txtTotMtrs);
    txtTotMtrs->setFixedWidth(Twips(1200));
    gridPage->addLayout(totals);

    auto* picture = new QVBoxLayout;
    picture->addWidget(pic);
    picture->addWidget(lblNA);
    picture->addWidget(txtImageNo);
    picture->addWidget(txtLocation);
    picture->addStretch(1);
    txtImageNo->setFixedWidth(Twips(2400));
    txtLocation->setFixedWidth(Twips(2400));
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraLines, 1);
    middle->addLayout(picture);

    QGridLayout* actions = EntryButtonGrid(buttonBox, *protocol_, 5);
    actions->addWidget(cmdInvoice, 1, 2);
    actions->addWidget(protocol_->cmdExit, 1, 3);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addLayout(middle, 1);
    page->addWidget(buttonBox);

    // Enter: challan number, date, the job worker button, the total pieces, the remarks, then into
    // the lines.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetEnterStep(txtChallanNo, [this] { FieldOrder::FocusIfAble(dtChallanDt->Editor()); });
    keys.SetEnterStep(txtTotalPcs, [this] { FieldOrder::FocusIfAble(txtRemarks); });
    keys.SetEnterStep(txtRemarks, [this] { ToTheLines(); });
    // From the button the way goes on through JobworkChosen, which moves to the total pieces once
    // a job worker is picked.
    OnEnter(dtChallanDt->Editor(), [this] { FieldOrder::FocusIfAble(cmdGetJobworkName); });
    SetTabChain({ txtChallanNo, dtChallanDt->Editor(), cmdGetJobworkName, txtTotalPcs, txtRemarks,
        optSingleLot, chkPrnTakaNo, chkPrnDesignNo, MSHFlexGrid1 });

    // The click only opens the list; the choice arrives later at the handler registered below
    // under the same kind.
    Connect(cmdGetJobworkName, &QPushButton::clicked, this,
        [] { GuardUi(JobworkSendChallan::Title, [] { Lookup::Show(JobworkSendEntryJobworkerKind); }); });
    Connect(cmdInvoice, &QPushButton::clicked, this,
        [this] { GuardUi(JobworkSendChallan::Title, [this] { PrintChallan(); }); });
    Lookup::RegisterReturn(
        JobworkSendEntryJobworkerKind, [this](const Lookup::Choice& c) { JobworkChosen(c); }, this);
    Lookup::RegisterReturn(
        ItemKind, [this](const Lookup::Choice& c) { ItemChosen(c); }, this);
    Lookup::RegisterReturn(
        JobTypeKind, [this](const Lookup::Choice& c) { JobTypeChosen(c); }, this);

    // ClearForNew and ShowRecord need the boxes, the line editor and the protocol, so the form is
    // opened last, when all of them are set up and the picture area is empty.
    ClearPic();
    protocol_->Open();
}

QString frmJobworkSendEntry::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

// One table gives the grid its headings and widths, reads a row into a line for Document and turns
// a line into cells for ShowRecord. Its order must match the Col constants, since cells are
// addressed by them. The first column has no member because the row number is not part of a line,
// and width 0 keeps the dummy and code columns out of sight. It is built once, on the first call.
const LineTable<JobworkSendChallan::Line>& frmJobworkSendEntry::LineGrid()
{
    using L = JobworkSendChallan::Line;
    // The cells stay texts: the challan reads its numbers as it stores them.
    static const LineTable<L> table({
        { QString(), 500 },
        { QStringLiteral("Dummy"), 0, false, &L::Dummy },
        { QStringLiteral("LotNo"), 1100, false, &L::LotNo },
        { QStringLiteral("ItemCode"), 0, false, &L::ItemCode },
        { QStringLiteral("ItemName"), 2100, false, &L::ItemName },
        { QStringLiteral("Pics"), 800, true, &L::Pics },
        { QStringLiteral("JobTypeCode"), 0, false, &L::JobTypeCode },
        { QStringLiteral("JobType"), 2400, false, &L::JobType },
        { QStringLiteral("Rate"), 800, true, &L::Rate },
        { QStringLiteral("Remarks"), 1600, false, &L::Remarks },
    });
    return table;
}

// Gathers the form into a challan without checking it; numbers stay as typed. With lots in rows 1
// and 2 and an empty row 3, Lines gets two entries.
JobworkSendChallan frmJobworkSendEntry::Document() const
{
    JobworkSendChallan c;
    c.SrNo = txtSrNo->text().trimmed();
    c.ChallanNo = txtChallanNo->text();
    c.ChallanDate = dtChallanDt->Value();
    c.JobworkCode = txtJobworkCode->text();
    c.JobworkName = txtJobworkName->text();
    c.Remarks = txtRemarks->text();
    c.TotalPcs = txtTotalPcs->text();
    c.SingleLot = optSingleLot->isChecked();
    c.PrintTakaNo = chkPrnTakaNo->isChecked();
    c.PrintDesignNo = chkPrnDesignNo->isChecked();
    // The lines typed so far: a row left empty at the end is no line.
    for (int r = 1, n = lines_->EnteredLineCount(ColLotNo); r <= n; ++r)
        c.Lines.push_back(LineGrid().Read([&](int column) { return Cell(r, column); }));
    return c;
}

// The job worker may be changed only while none of the challan's lots has been received back. The
// lots are read from the grid, so it must be filled before this is called; rows without a lot are
// passed along as empty texts.
void frmJobworkSendEntry::JobworkerButtonFollowsLock()
{
    QStringList lots;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        lots << Cell(r, ColLotNo);
    cmdGetJobworkName->setEnabled(!JobworkSendChallan::AnyReceived(CompanyDb(), lots));
}

// Takes the answer of the job worker list. Code and name are set together so that the hidden code
// belongs to the name on show.
void frmJobworkSendEntry::JobworkChosen(const Lookup::Choice& choice)
{
    txtJobworkCode->setText(choice.Code);
    txtJobworkName->setText(choice.Name);
    // The header goes on with the total pieces and the remarks, then the lines.
    if (!FieldOrder::FocusIfAble(txtTotalPcs))
        ToTheLines();
}

// Starts typing at the lot number of the current row, or of row 1 when the grid stands on row 0,
// its headings. The box is emptied before the move and again after it, so that it is blank when it
// gets the focus.
void frmJobworkSendEntry::ToTheLines()
{
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColLotNo);
    txtGridTextBox->clear();
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// Takes the answer of the item list into the current row. The editor is put on the item cell
// first, because TakeLookup is told only the code and name, not the cell. The picture comes last,
// so a missing file brings a message but the line keeps its item.
void frmJobworkSendEntry::ItemChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    lines_->BeginAt(r, ColItemName);
    lines_->TakeLookup(choice.Code, choice.Name);
    FieldOrder::FocusIfAble(txtGridTextBox);
    FindItemImage(choice.Code);
}

// Works like ItemChosen, but on the job type cell. The two rates of the choice go to the labels
// under the grid; this method does not write them to the Rate cell.
void frmJobworkSendEntry::JobTypeChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    lines_->BeginAt(r, ColJobType);
    lines_->TakeLookup(choice.Code, choice.Name);
    lblJobRate->setText(choice.Text(QStringLiteral("JobRate")));
    lblEmployeeRate->setText(choice.Text(QStringLiteral("EmployeeRate")));
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// Shows the picture of an item. An item without a picture name empties the number, the location
// and the picture; with a name, the location is filled even when the file then cannot be shown.
void frmJobworkSendEntry::FindItemImage(const QString& itemCode)
{
    pic->hide();
    const QString name = JobworkSendChallan::ItemImageName(CompanyDb(), itemCode);
    if (name.trimmed().isEmpty()) {
        txtImageNo->clear();
        ClearPic();
        return;
    }
    // This text is for display only; the path opened below comes from ExistingPath.
    txtLocation->setText(
        QDir::toNativeSeparators(PictureStore(QStringLiteral("ItemImages")).Folder() + u'/' + name));
    txtImageNo->setText(name);
    // Only a plain file name among the item pictures is opened.
    const QString path = PictureStore(QStringLiteral("ItemImages")).ExistingPath(name);
    // A file that is not there and one that cannot be read as a picture end alike, in the message
    // below.
    if (!path.isEmpty() && loadLogo(path)) {
        picturePath_ = path;
        return;
    }
    txtImageNo->clear();
    MsgBox(QStringLiteral("Image file not found."), MsgButtons::Ok, MsgIcon::Warning,
        QStringLiteral("Not Found"));
}

// Returns true once the picture is on show. On false no control and no kept picture has been
// changed, so the caller decides what to display.
bool frmJobworkSendEntry::loadLogo(const QString& path)
{
    QFile file(path);
    // The format is taken from the suffix in small letters: "Photo.JPG" gives "jpg". The reader
    // only keeps a pointer to the file, so it is enough that the file is opened below, before
    // read().
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    // Turns the picture by the orientation stored in it, so the size used for fitting is that of
    // the upright picture.
    reader.setAutoTransform(true);
    const QImage image = ProtectedFiles::OpenToRead(file).Ok() ? reader.read() : QImage();
    if (image.isNull())
        return false;
    pic->show();
    picture_ = QPixmap::fromImage(image);
    img->setPixmap(picture_);
    // The inside leaves out the frame line. The fitted rectangle is moved by its corner because
    // img is placed relative to the whole of pic: with an inside starting at (1, 1), a rectangle
    // at (0, 20) goes to (1, 21).
    const QRect inside = pic->contentsRect();
    img->setGeometry(
        frmFullScreenImg::FitPicture(picture_.size(), inside.size()).translated(inside.topLeft()));
    img->show();
    lblNA->clear();
    return true;
}

// Returns the picture area to its "N/A" state. The image number is not touched here; FindItemImage
// clears that box itself.
void frmJobworkSendEntry::ClearPic()
{
    txtLocation->clear();
    img->clear();
    picture_ = QPixmap();
    picturePath_.clear();
    lblNA->setText(QStringLiteral("N/A"));
    pic->hide();
}

// The serial is tested first and read again inside the action, so the print gets it as it stands
// when ActOnStored runs the action.
void frmJobworkSendEntry::PrintChallan()
{
    // The challan shown, as it is stored, or nothing.
    if (!txtSrNo->text().trimmed().isEmpty())
        protocol_->ActOnStored(
            [this] { frmJobworkSendChallanPrint::PrintChallan(txtSrNo->text().trimmed()); });
}

// The shared members.

bool frmJobworkSendEntry::ValidateGrid()
{
    return lines_->ValidateGrid();
}

void frmJobworkSendEntry::GridTotals()
{
    lines_->GridTotals();
}

void frmJobworkSendEntry::ClearGrid()
{
    lines_->ClearGrid();
}

// Only a new entry is asked about; for a stored challan the answer is false. The challan number
// and date do not count as input, because ClearForNew fills them itself.
bool frmJobworkSendEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    for (const QLineEdit* b : { txtJobworkName, txtRemarks })
        if (!b->text().trimmed().isEmpty())
            return true;
    return lines_->HasTypedCells(ColLotNo);
}

// MasterFormHost

void frmJobworkSendEntry::ClearForNew()
{
    // An empty serial makes PrintChallan do nothing and spares showEvent its look at the received
    // lots.
    txtSrNo->clear();
    shown_ = {};
    GuardUi(JobworkSendChallan::Title, [this] {
        const auto p = JobworkSendChallan::Proposed(CompanyDb());
        // Without a proposal the choices fall back to a single lot with both print marks off;
        // otherwise they come with the proposed number.
        if (!p) {
            optSingleLot->setChecked(true);
            chkPrnTakaNo->setChecked(false);
            chkPrnDesignNo->setChecked(false);
            return;
        }
        txtChallanNo->setText(p->ChallanNo);
        (p->SingleLot ? optSingleLot : optMultipleLot)->setChecked(true);
        chkPrnTakaNo->setChecked(p->PrintTakaNo);
        chkPrnDesignNo->setChecked(p->PrintDesignNo);
    });
    dtChallanDt->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_SentToJobworkMan"), QStringLiteral("ChallanDate")));
    // The challan number is not in this list, since the proposal above may just have filled it.
    for (QLineEdit* b : { txtJobworkCode, txtJobworkName, txtTotalPcs, txtRemarks, txtTotMtrs })
        b->clear();
    lines_->NewDocument();
    // A stored challan shown before may have locked the button; a new entry has no received lots,
    // so no query is needed.
    cmdGetJobworkName->setEnabled(true);
}

// Loads the challan of the given serial into the controls. When none is found, it returns before
// touching anything and the form stays as it was.
void frmJobworkSendEntry::ShowRecord(const Value& key)
{
    const auto c = JobworkSendChallan::Load(CompanyDb(), key.ToInt());
    if (!c)
        return;
    shown_ = c->Stored;
    txtSrNo->setText(c->SrNo);
    txtChallanNo->setText(c->ChallanNo);
    dtChallanDt->SetValue(c->ChallanDate);
    txtJobworkCode->setText(c->JobworkCode);
    txtJobworkName->setText(c->JobworkName);
    txtTotalPcs->setText(c->TotalPcs);
    txtRemarks->setText(c->Remarks);
    (c->SingleLot ? optSingleLot : optMultipleLot)->setChecked(true);
    chkPrnTakaNo->setChecked(c->PrintTakaNo);
    chkPrnDesignNo->setChecked(c->PrintDesignNo);
    lines_->ClearGrid();
    // One row for the headings and one for each line, but at least one empty row to type in: three
    // lines give 4 rows, no lines give 2. The rows must exist before the cells are written.
    MSHFlexGrid1->SetRows(std::max<int>(2, int(c->Lines.size()) + 1));
    int r = 0;
    for (const JobworkSendChallan::Line& l : c->Lines) {
        ++r;
        const QStringList cells = LineGrid().Cells(l);
        // Starts after column 0, whose row numbers FillTheRowNo writes below.
        for (int col = ColDummy; col <= ColRemarks; ++col)
            MSHFlexGrid1->SetTextMatrix(r, col, cells[col]);
    }
    lines_->GridDimAndTitle();
    lines_->FillTheRowNo();
    // The total is read back from the grid, so it has to follow the filling of the cells.
    lines_->GridTotals();
    lines_->HideBox();
    // Comes after the filling as well, because it asks about the lots found in the grid.
    JobworkerButtonFollowsLock();
}

// Passes on the one reason against deleting the challan; an empty text becomes an empty list,
// meaning nothing stands in the way.
QStringList frmJobworkSendEntry::FailedGuards(const Value& key)
{
    const QString guard = JobworkSendChallan::DeleteGuard(CompanyDb(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}

// Printing needs a stored challan, so the button is off while a new one is being added.
void frmJobworkSendEntry::ButtonsChanged(bool addState)
{
    cmdInvoice->setEnabled(!addState);
}

// The serial box before it is for show only, so typing begins at the challan number.
QWidget* frmJobworkSendEntry::FirstField()
{
    return txtChallanNo;
}

void frmJobworkSendEntry::ShowReports()
{
    ShowChildByName(JobworkSendEntryReportWindow, 150);
}

// Lots may have been received in another window since this one was last shown, so the job worker
// button is checked again each time. A new entry has no serial and is passed over.
void frmJobworkSendEntry::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        if (!txtSrNo->text().trimmed().isEmpty())
            GuardUi(JobworkSendChallan::Title, [this] { JobworkerButtonFollowsLock(); });
    });
}

// The picture belongs to the typing in the grid's box and goes when that box loses the focus. The
// event is still passed on, so the box also handles it.
bool frmJobworkSendEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txtGridTextBox && event->type() == QEvent::FocusOut)
            pic->hide();
        return QWidget::eventFilter(watched, event);
    });
}
