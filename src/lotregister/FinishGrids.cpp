#include "lotregister/FinishGrids.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/NumberText.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "lotregister/LotRules.h"
#include "lotregister/TakaDetails.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/KeyRefusals.h"
#include "platform/OneLineBoxes.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FinishGrids::FinishGrids(QWidget* form, const Setup& setup)
    : QObject(form)
    , form_(form)
    , setup_(setup)
    , lineGrid_(LineGrid(setup))
{
    Frame = new QGroupBox(QStringLiteral("Transaction Details"), form);
    MSHFlexGrid1 = new FlexGrid(Frame);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    txtGridTextBox = Named(new QLineEdit(form), "txtGridTextBox");
    txtTakaDetails = Named(new QLineEdit(Frame), "txtTakaDetails");
    txtTakaDetailsTotal = Named(new QLineEdit(Frame), "txtTakaDetailsTotal");
    txtNoOfTakas = Named(new QLineEdit(Frame), "txtNoOfTakas");
    txtBalanceGreyMtrs = Named(new QLineEdit(Frame), "txtBalanceGreyMtrs");
    txtLotPaltiNo = Named(new QLineEdit(Frame), "txtLotPaltiNo");
    txtLotPaltiNo->hide(); // kept without being shown
    txtTotDespatchMtrs = Named(new QLineEdit(Frame), "txtTotDespatchMtrs");
    txtTotGreyMtrs = Named(new QLineEdit(Frame), "txtTotGreyMtrs");
    txtTotGreyMtrs->hide();
    txtTotGreyAmt = Named(new QLineEdit(Frame), "txtTotGreyAmt");
    txtTotGreyAmt->hide();
    txtTotJobAmt = Named(new QLineEdit(Frame), "txtTotJobAmt");
    MSHFlexGrid2 = new FlexGrid(Frame);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    txtGridTextBox2 = Named(new QLineEdit(MSHFlexGrid2->viewport()), "txtGridTextBox2");
    txtGridTextBox2->hide();
    txtTotGreyMtrs2 = Named(new QLineEdit(Frame), "txtTotGreyMtrs2");
    txtTotDespatchMtrs2 = Named(new QLineEdit(Frame), "txtTotDespatchMtrs2");
    for (QLineEdit* b :
        { txtTakaDetailsTotal, txtNoOfTakas, txtBalanceGreyMtrs, txtLotPaltiNo, txtTotDespatchMtrs,
            txtTotGreyMtrs, txtTotGreyAmt, txtTotJobAmt, txtTotGreyMtrs2, txtTotDespatchMtrs2 }) {
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
    }

    // The line grid; its columns' own Enter steps, lookups and rules plug in through `lines_`.
    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    lines_ = new GridEntryEditor(form, MSHFlexGrid1, txtGridTextBox, setup_.Title, ColLotNo);
    std::vector<Col> columns {
        { {}, 0, K::RowNo },
        { {}, 0, K::Lookup, setup_.LotKind },
        { {}, 0, K::Code },
        { {}, 0, K::Lookup, setup_.ItemKind },
        { {}, 0, K::Code },
        { {}, 0, K::Lookup, setup_.JobKind },
        { {}, 0, K::Numeric },
        { {}, 0, K::YesNo },
        { {}, 0, K::Numeric },
        { {}, 0, K::Numeric },
        { {}, 0, K::Numeric },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
        { {}, 0, K::Numeric },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
        { {}, 0, K::Computed },
        { {}, 0, K::Text },
    };
    // The W-finish pieces, takas and palti stand to the left, the codes to the right.
    for (int c : { ColWFinishPics, ColTakas, ColLotPaltiNo })
        columns[size_t(c)].Align = Qt::AlignLeft;
    for (int c : { ColItemCode, ColJobCode })
        columns[size_t(c)].Align = Qt::AlignRight;
    columns[size_t(ColJobRate)].MaxDecimals = RatePlaces;
    // A job amount typed over finish x rate is kept as typed (JobAmtEntered), up to the places
    // an amount is stored with.
    columns[size_t(ColJobAmt)].Decimals = -1;
    columns[size_t(ColJobAmt)].MaxDecimals = AmountPlaces;
    lines_->SetColumns(lineGrid_, std::move(columns));
    // Shown headings are not cut in this font ("WFinishPics"); the remarks give up the room.
    lines_->FitHeadings(ColRemarks);
    lines_->Totals = [this] {
        const FinishLines::Totals t = Document().ComputeTotals();
        txtTotDespatchMtrs->setText(t.DespatchMtrs);
        txtTotGreyMtrs->setText(t.GreyMtrs);
        txtTotGreyAmt->setText(t.GreyAmt);
        txtTotJobAmt->setText(t.JobAmt);
    };
    lines_->GridRules = [this](QStringList& messages) {
        if (GridRules)
            GridRules(messages);
    };
    lines_->EnterStep = [this](int column) { return LineEnterStep(column); };
    // The pieces work out the grey metres, the takas and the job amount; the job rate the amount.
    lines_->Follows({ ColFinishPics, ColWFinishPics, ColDamagePics, ColJobRate },
        { ColGreyMtrs, ColTakas, ColGreyRate, ColJobAmt },
        [this](int row, int factor) { ComputeLine(row, factor); });
    // The job rate is proposed from the line's round and from its item and job.
    lines_->Proposes(ColJobRate, { ColLotNo, ColLotPaltiNo, ColItemCode, ColJobCode });
    lines_->CarryOver = [this](int from, int to) {
        ClearLineBoxes();
        for (int c : { ColItemCode, ColItemName, ColJobCode, ColJobName })
            SetCell(to, c, Cell(from, c));
    };
    lines_->AfterLastLine = [this] {
        ClearLineBoxes();
        if (AfterLastLine)
            AfterLastLine();
    };
    Connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { LineCellChanged(); });
    MSHFlexGrid1->installEventFilter(this);

    // The taka grid: one row per taka, edited as the lines are.
    takas_ = new GridEntryEditor(form, MSHFlexGrid2, txtGridTextBox2, setup_.Title, TakaColGreyMtrs);
    Col finishMtrs { {}, 0, K::Numeric };
    finishMtrs.Decimals = -1; // kept as typed
    takas_->SetColumns(TakaGrid(),
        { { {}, 0, K::RowNo }, { {}, 0, K::Numeric }, finishMtrs, { {}, 0, K::Computed },
            { {}, 0, K::Computed } });
    takas_->FitHeadings(-1);
    takas_->FirstColumnClickHidesBox = false;
    takas_->Totals = [this] { GridTotals2(); };
    takas_->EnterStep = [this](int column) { return TakaEnterStep(column); };
    FillTheRowNo2();

    // A key or a paste the text cannot take is refused before it comes in: what was typed stays.
    OneLineBoxes::SetInputCheck(
        txtTakaDetails, [](const QString& wouldHold) { return TakaDetails::Read(wouldHold).Refusal; },
        MsgIcon::Critical, TakaDetails::Title);
    // Whatever puts a text there, the takas and metres follow it and the line takes it; a stored
    // line shown keeps its own.
    Connect(txtTakaDetails, &QLineEdit::textChanged, this, [this] {
        if (!ShowingStored::Now(txtTakaDetails))
            ParseTakaDetails();
    });

    // Layout: the line grid with the taka grid beside it, the boxes of the current line and the
    // totals below.
    auto field = [form](QGridLayout* grid, const QString& text, auto* item, int row, int col, int span = 1) {
        grid->addWidget(new QLabel(text, form), row, col, Qt::AlignRight);
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(item)>>)
            grid->addLayout(item, row, col + 1, 1, span);
        else
            grid->addWidget(item, row, col + 1, 1, span);
    };
    auto* lineBoxes = new QGridLayout;
    field(lineBoxes, QStringLiteral("Taka Details :"), txtTakaDetails, 0, 0, 3);
    field(lineBoxes, QStringLiteral("Takas Mtrs :"), txtTakaDetailsTotal, 1, 0);
    field(lineBoxes, QStringLiteral("No of Takas :"), txtNoOfTakas, 1, 2);
    field(lineBoxes, setup_.BalanceCaption, txtBalanceGreyMtrs, 0, 4);
    if (setup_.AmountsCaption.isEmpty()) {
        auto* totals = new QHBoxLayout;
        totals->addWidget(txtTotDespatchMtrs);
        totals->addWidget(txtTotJobAmt);
        field(lineBoxes, setup_.TotalsCaption, totals, 1, 4);
    } else {
        field(lineBoxes, setup_.TotalsCaption, txtTotDespatchMtrs, 0, 6);
        field(lineBoxes, setup_.AmountsCaption, txtTotJobAmt, 1, 6);
    }
    lineBoxes->setColumnStretch(1, 1);
    lineBoxes->setColumnStretch(3, 1);
    for (QLineEdit* b : { txtTakaDetailsTotal, txtNoOfTakas, txtBalanceGreyMtrs, txtTotDespatchMtrs,
             txtTotJobAmt, txtTotGreyMtrs2, txtTotDespatchMtrs2 })
        b->setFixedWidth(Twips(1200));

    auto* takaSide = new QVBoxLayout;
    takaSide->addWidget(MSHFlexGrid2, 1);
    auto* takaTotals = new QGridLayout;
    if (setup_.TakaGreyCaption.isEmpty()) {
        takaTotals->addWidget(txtTotGreyMtrs2, 0, 0);
        takaTotals->addWidget(txtTotDespatchMtrs2, 0, 1);
    } else {
        field(takaTotals, setup_.TakaGreyCaption, txtTotGreyMtrs2, 0, 0);
        field(takaTotals, setup_.TakaFinishCaption, txtTotDespatchMtrs2, 1, 0);
    }
    takaSide->addLayout(takaTotals);
    MSHFlexGrid2->setFixedWidth(Twips(3000));
    int linesWidth = 300; // the frame and the vertical scroll bar
    for (const GridEntryEditor::Column& c : lines_->Columns())
        linesWidth += c.WidthTwips;
    MSHFlexGrid1->setMinimumSize(Twips(std::max(11300, linesWidth)), Twips(2800));

    auto* frameGrid = new QGridLayout(Frame);
    frameGrid->addWidget(MSHFlexGrid1, 0, 0);
    frameGrid->addLayout(takaSide, 0, 1);
    frameGrid->addLayout(lineBoxes, 1, 0, 1, 2);
    frameGrid->setColumnStretch(0, 1);

    // Tab leaves a grid for the next field, so the taka details box stays reachable.
    MSHFlexGrid1->setTabKeyNavigation(false);
    MSHFlexGrid2->setTabKeyNavigation(false);

    Lookup::RegisterReturn(
        setup_.LotKind, [this](const Lookup::Choice& c) { LotChosen(c); }, form);
    // Enter on the lot list's empty filter only closes it.
    Lookup::RegisterReturn(
        setup_.ItemKind, [this](const Lookup::Choice& c) { ItemChosen(c); }, form);
    Lookup::RegisterSkip(
        setup_.ItemKind, [this] { ItemSkipped(); }, form);
    Lookup::RegisterReturn(
        setup_.JobKind, [this](const Lookup::Choice& c) { JobChosen(c); }, form);
    Lookup::RegisterSkip(
        setup_.JobKind, [this] { JobSkipped(); }, form);
}

QString FinishGrids::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

void FinishGrids::SetCell(int row, int column, const QString& text)
{
    MSHFlexGrid1->SetTextMatrix(row, column, text);
}

bool FinishGrids::IsNewEntry() const
{
    return setup_.SrNo->text().trimmed().isEmpty();
}

void FinishGrids::ReadHead(FinishLines& d) const
{
    d.SrNo = Head.SrNo->text().trimmed();
    d.FirmCode = Head.FirmCode->text();
    d.FirmName = Head.FirmName->text();
    d.ChallanNo = Head.ChallanNo->text();
    d.InvoiceNo = Head.InvoiceNo->text();
    d.InvoiceDate = Head.InvoiceDate->Value();
    d.PartyCode = Head.PartyCode->text();
    d.PartyName = Head.PartyName->text();
    d.TripNo = Head.TripNo->text();
    d.PmtRecd = Head.PmtRecd->isChecked();
    d.Remarks = Head.Remarks->text();
}

void FinishGrids::ShowHead(const FinishLines& d) const
{
    Head.SrNo->setText(d.SrNo);
    Head.ChallanNo->setText(d.ChallanNo);
    Head.InvoiceNo->setText(d.InvoiceNo);
    Head.InvoiceDate->SetValue(d.InvoiceDate);
    Head.PartyCode->setText(d.PartyCode);
    Head.PartyName->setText(d.PartyName);
    Head.FirmCode->setText(d.FirmCode);
    Head.FirmName->setText(d.FirmName);
    Head.TripNo->setText(d.TripNo);
    Head.PmtRecd->setChecked(d.PmtRecd);
    Head.Remarks->setText(d.Remarks);
}

LineTable<FinishLines::Line> FinishGrids::LineGrid(const Setup& setup)
{
    using L = FinishLines::Line;
    return LineTable<L>({
        { QString(), 400 },
        { QStringLiteral("Lot No."), 1000, false, &L::LotNo },
        { QStringLiteral("Item Code"), 0, true, &L::ItemCode },
        { QStringLiteral("ItemName"), 1600, false, &L::ItemName },
        { setup.JobCodeTitle, 0, true, &L::JobCode },
        { setup.JobNameTitle, 1200, false, &L::JobName },
        { QStringLiteral("JobRate"), 800, true, &L::JobRate },
        { QStringLiteral("Over"), 500, false, &L::Over },
        { QStringLiteral("FinishPics"), 1000, true, &L::FinishPics },
        { QStringLiteral("WFinishPics"), 1000, true, &L::WFinishPics },
        { QStringLiteral("DamagePics"), 1000, true, &L::DamagePics },
        { QStringLiteral("TakaDet."), 0, false, &L::TakaDetails },
        { QStringLiteral("GreyMtrs"), 0, true, &L::GreyMtrs },
        { QStringLiteral("GreyRate"), 0, true, &L::GreyRate },
        { QStringLiteral("GreyAmt"), 0, true, &L::GreyAmt },
        { QStringLiteral("JobAmt"), 1000, true, &L::JobAmt },
        { QStringLiteral("Takas"), 0, true, &L::Takas },
        { QStringLiteral("LotPaltiNo"), 0, true, &L::LotPaltiNo },
        { QStringLiteral("TakaDetailForPrint"), 0, false, &L::TakaDetailsForPrint },
        { QStringLiteral("Remarks"), 1500, false, &L::Remarks },
    });
}

const LineTable<FinishLines::Taka>& FinishGrids::TakaGrid()
{
    using T = FinishLines::Taka;
    static const LineTable<T> table({
        { QString(), 0 },
        { QStringLiteral("Grey Mtrs"), 1200, true, &T::GreyMtrs },
        { QStringLiteral("FInish Mtrs"), 1200, true, &T::FinishMtrs },
        { QStringLiteral("RowNo"), 0, false, &T::RowNo },
        { QStringLiteral("ChallanNo"), 0, false, &T::ChallanNo },
    });
    return table;
}

void FinishGrids::ReadInto(FinishLines& d) const
{
    d.Lines.clear();
    d.Takas.clear();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        d.Lines.push_back(lineGrid_.Read([&](int c) { return Cell(r, c); }));
    for (int r = 1; r < MSHFlexGrid2->Rows(); ++r)
        d.Takas.push_back(TakaGrid().Read([&](int c) { return MSHFlexGrid2->TextMatrix(r, c); }));
}

FinishLines FinishGrids::Document() const
{
    FinishLines d;
    ReadInto(d);
    return d;
}

void FinishGrids::Show(const FinishLines& d)
{
    const ShowingStored shown(form_);
    ClearGrid();
    MSHFlexGrid1->SetRows(std::max<int>(2, int(d.Lines.size()) + 1));
    int r = 0;
    for (const FinishLines::Line& l : d.Lines) {
        const QStringList cells = lineGrid_.Cells(l);
        ++r;
        for (int c = ColLotNo; c <= ColRemarks; ++c)
            SetCell(r, c, cells[c]);
    }
    lines_->GridDimAndTitle();
    FillTheRowNo();
    GridTotals();
    LoadRecord2(d);
    lines_->HideBox();
    // The boxes of the current line wait for a line to be chosen; its takas are shown as after
    // Save and Update.
    ClearLineBoxes();
    ShowLineTakas();
}

void FinishGrids::ShowLineTakas()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    txtNoOfTakas->setText(FinishLines::PiecesText(LeadingNumber(Cell(r, ColTakas)).ToDouble()));
}

void FinishGrids::ShowStoredLine()
{
    ShowLotBalance();
    ShowLineTakas();
}

void FinishGrids::NewDocument()
{
    ClearGrid();
    lines_->NewDocument();
    const ShowingStored emptied(form_);
    for (QLineEdit* b : { txtTakaDetails, txtTakaDetailsTotal, txtNoOfTakas, txtBalanceGreyMtrs,
             txtLotPaltiNo, txtTotDespatchMtrs, txtTotGreyMtrs, txtTotGreyAmt, txtTotJobAmt, txtTotGreyMtrs2,
             txtTotDespatchMtrs2 })
        b->clear();
}

void FinishGrids::BeginLines()
{
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColLotNo);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

bool FinishGrids::HasTypedLines() const
{
    return lines_->HasTypedCells(ColLotNo);
}

void FinishGrids::GridTotals()
{
    lines_->GridTotals();
}

void FinishGrids::GridTotals2()
{
    const FinishLines::TakaTotals t = Document().ComputeTakaTotals();
    txtTotGreyMtrs2->setText(t.GreyMtrs);
    txtTotDespatchMtrs2->setText(t.FinishMtrs);
    txtNoOfTakas->setText(QString::number(t.Count));
}

void FinishGrids::ClearGrid()
{
    lines_->ClearGrid();
    takas_->ClearGrid();
    FillTheRowNo2();
    txtGridTextBox2->hide();
}

void FinishGrids::FillTheRowNo()
{
    lines_->FillTheRowNo();
}

void FinishGrids::FillTheRowNo2()
{
    takas_->FillTheRowNo();
}

void FinishGrids::GridDimAndTitle2()
{
    takas_->GridDimAndTitle();
}

void FinishGrids::MoveGridTextBox()
{
    lines_->MoveGridTextBox();
}

void FinishGrids::MoveTextBoxToNextCol()
{
    lines_->MoveTextBoxToNextCol();
}

void FinishGrids::LoadRecord2(const FinishLines& d)
{
    takas_->ClearGrid();
    MSHFlexGrid2->SetRows(std::max<int>(2, int(d.Takas.size()) + 1));
    int r = 0;
    for (const FinishLines::Taka& t : d.Takas) {
        const QStringList cells = TakaGrid().Cells(t);
        ++r;
        for (int c = TakaColGreyMtrs; c <= TakaColChallanNo; ++c)
            MSHFlexGrid2->SetTextMatrix(r, c, cells[c]);
    }
    GridDimAndTitle2();
    FillTheRowNo2();
    GridTotals2();
    txtGridTextBox2->hide();
}

void FinishGrids::MoveToLineCell(int row, int column)
{
    txtGridTextBox->clear();
    lines_->BeginAt(row, column);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void FinishGrids::LotChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColLotNo, choice.Name);
    SetCell(r, ColItemCode, choice.Text(QStringLiteral("ItemCode")));
    SetCell(r, ColItemName, choice.Text(QStringLiteral("ItemName")));
    // The round's figures as stored: a rate of 0.875 works out 875.00 of 1000 pieces, not 880.00.
    // The round is the rate's fact, the pieces go in once the rate has worked the line out.
    SetCell(r, ColLotPaltiNo, choice.Figure(QStringLiteral("P"), 0));
    const QString rate = choice.Figure(QStringLiteral("Rate"), 2);
    lines_->Propose(r, ColJobRate, LotRate, LeadingNumber(rate).IsZero() ? QString() : rate);
    JobRateRule(r); // the lot's item may have a rate for the line's job
    SetCell(r, ColGreyRate, choice.Figure(setup_.IssuedColumn, 2));
    txtBalanceGreyMtrs->setText(choice.Figure(QStringLiteral("BalPics"), 2));
    MoveToLineCell(r, ColItemName);
}

void FinishGrids::ItemChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColItemCode, choice.Code);
    SetCell(r, ColItemName, choice.Name);
    JobRateRule(r);
    MoveToLineCell(r, ColJobName);
}

void FinishGrids::ItemSkipped()
{
    MoveToLineCell(std::max(MSHFlexGrid1->Row(), 1), ColJobName);
}

void FinishGrids::JobChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColJobCode, choice.Code);
    SetCell(r, ColJobName, choice.Name);
    JobRateRule(r);
    MoveToLineCell(r, ColJobRate);
}

void FinishGrids::JobSkipped()
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    JobRateRule(r);
    MoveToLineCell(r, ColJobRate);
}

void FinishGrids::JobRateRule(int row)
{
    // The item's rate for the job, when the master has one, else the lot's; the job type's own
    // rate never. A rate typed stays, and so does the stored line's own while the line keeps its
    // lot, item and job; without a rate row the round's rate stands where the line has one, and
    // the rate as it was where it has none.
    lines_->Propose(row, ColJobRate, ItemJobRate,
        FinishLines::ItemJobRate(State().CompanyConnection, Cell(row, ColItemCode), Cell(row, ColJobCode)));
}

bool FinishGrids::LineEnterStep(int column)
{
    switch (column) {
    case ColLotNo:
        // The lots listed are the party's: none before a party is chosen, and the key says so.
        if (!setup_.PartyCode->text().trimmed().isEmpty())
            return false;
        KeyRefusals::Signal(txtGridTextBox);
        return true;
    case ColOver:
        OverEntered();
        return true;
    case ColJobAmt:
        JobAmtEntered();
        return true;
    case ColFinishPics:
    case ColWFinishPics:
    case ColDamagePics: {
        // Pieces are never below 0 (a negative count would give the round pieces back): the
        // box says so and keeps what was typed, never dropping the minus without a word.
        const QString refusal = NegativeRefusal(MSHFlexGrid1->TextMatrix(0, column), txtGridTextBox->text());
        if (refusal.isEmpty())
            return false;
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, setup_.Title);
        return true;
    }
    default:
        return false;
    }
}

void FinishGrids::OverEntered()
{
    const int r = MSHFlexGrid1->Row();
    const QString typed = txtGridTextBox->text().trimmed();
    if (typed.isEmpty()) {
        txtGridTextBox->setText(QStringLiteral("N"));
        return;
    }
    if (typed == QStringLiteral("y") || typed == QStringLiteral("Y")) {
        txtGridTextBox->setText(QStringLiteral("Y"));
        // A new entry takes what is left of the round.
        if (IsNewEntry()) {
            SetCell(r, ColFinishPics, FormatAtLeast(LeadingNumber(txtBalanceGreyMtrs->text()), 2));
        }
    } else if (typed == QStringLiteral("n") || typed == QStringLiteral("N")) {
        txtGridTextBox->setText(QStringLiteral("N"));
    } else {
        lines_->Refuse(QStringLiteral("Please Enter 'Y' or 'N' Only..."));
        return;
    }
    lines_->MoveTextBoxToNextCol();
}

void FinishGrids::JobAmtEntered()
{
    QString typed = txtGridTextBox->text().trimmed();
    if (typed.isEmpty())
        typed = QStringLiteral("0");
    if (!IsNumericText(typed)) {
        lines_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
        return;
    }
    // The pieces are worked out again; the amount typed over finish x rate stands.
    ComputeLine(MSHFlexGrid1->Row(), ColJobAmt);
    txtGridTextBox->setText(typed);
    lines_->MoveTextBoxToNextCol();
    GridTotals();
}

void FinishGrids::ComputeLine(int row, int column)
{
    const FinishLines::LineFigures f = FinishLines::Figures(
        Cell(row, ColFinishPics), Cell(row, ColWFinishPics), Cell(row, ColDamagePics), Cell(row, ColJobRate));
    if (column != ColJobRate) {
        SetCell(row, ColGreyMtrs, f.GreyMtrs);
        SetCell(row, ColTakas, f.Takas);
    } else if (setup_.RateIntoGreyRate) {
        SetCell(row, ColGreyRate, f.JobAmt);
    }
    SetCell(row, ColJobAmt, f.JobAmt);
}

void FinishGrids::LineCellChanged()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    txtNoOfTakas->setText(Cell(r, ColTakas));
    GuardUi(setup_.Title, [this] { ShowLotBalance(); });
    txtLotPaltiNo->setText(Cell(r, ColLotPaltiNo));
    ShowTakaDetails();
}

void FinishGrids::ShowLotBalance()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || setup_.PartyCode->text().trimmed().isEmpty() || !RoundBalance)
        return;
    const QString lotNo = Cell(r, ColLotNo).trimmed();
    if (lotNo.isEmpty())
        return;
    // A round no longer found leaves the box as it was.
    if (const auto balance = RoundBalance(lotNo, LotRules::PaltiOf(Cell(r, ColLotPaltiNo))))
        txtBalanceGreyMtrs->setText(*balance);
}

void FinishGrids::ClearLineBoxes()
{
    const ShowingStored emptied(form_);
    for (QLineEdit* b : { txtTakaDetails, txtTakaDetailsTotal, txtBalanceGreyMtrs, txtLotPaltiNo })
        b->clear();
}

void FinishGrids::ShowTakaDetails()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    // Read again only when the text changes, as a change of the box would.
    const QString text = Cell(r, ColTakaDetails);
    if (text == txtTakaDetails->text())
        return;
    {
        const ShowingStored shown(form_);
        txtTakaDetails->setText(text);
    }
    ShowTakaReading(text, false);
}

void FinishGrids::ParseTakaDetails()
{
    ShowTakaReading(txtTakaDetails->text(), true);
}

void FinishGrids::ShowTakaReading(const QString& text, bool byUser)
{
    const TakaDetails::Reading reading = TakaDetails::Read(text);
    QString accepted = text;
    if (!reading.Accepted() && byUser) {
        // What was typed before the refused character stays as typed: the next key runs on.
        accepted = text.left(reading.CutAt);
        OneLineBoxes::KeepTyped(txtTakaDetails, accepted);
        MsgBox(reading.Refusal, MsgButtons::Ok, MsgIcon::Critical, TakaDetails::Title);
    }
    txtTakaDetailsTotal->setText(reading.Total);
    if (reading.CountShown)
        txtNoOfTakas->setText(QString::number(reading.Count));
    // What the user typed goes into the current line; a line's stored text is only shown.
    const int r = MSHFlexGrid1->Row();
    if (!byUser || r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    SetCell(r, ColTakaDetails, accepted);
    SetCell(r, ColTakaDetailsForPrint, TakaDetails::ForPrint(accepted));
}

bool FinishGrids::TakaEnterStep(int column)
{
    if (column == TakaColGreyMtrs) {
        TakaGreyEntered();
        return true;
    }
    if (column == TakaColFinishMtrs) {
        TakaFinishEntered();
        return true;
    }
    return false;
}

void FinishGrids::TakaGreyEntered()
{
    const int r = MSHFlexGrid2->Row();
    QString typed = txtGridTextBox2->text().trimmed();
    if (typed.isEmpty())
        typed = QStringLiteral("0");
    const auto grey = Rounding::Decimal::FromText(typed);
    if (!grey) {
        takas_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
        return;
    }
    txtGridTextBox2->setText(grey->ToFixed(2, Rounding::Mode::HalfAwayFromZero));
    MSHFlexGrid2->SetTextMatrix(r, TakaColStoredRowNo, QString::number(MSHFlexGrid2->Rows() - 1));
    MSHFlexGrid2->SetTextMatrix(r, TakaColChallanNo, setup_.ChallanNo->text());
    takas_->MoveTextBoxToNextCol();
    GridTotals2();
}

void FinishGrids::TakaFinishEntered()
{
    const int r = MSHFlexGrid2->Row();
    const QString typed = txtGridTextBox2->text();
    // Kept as typed, but a number all the same: it is stored as one.
    if (!typed.trimmed().isEmpty() && !IsNumericText(typed)) {
        takas_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
        return;
    }
    MSHFlexGrid2->SetTextMatrix(r, TakaColFinishMtrs, typed);
    GridTotals2();
    if (takas_->Leaving())
        return;
    if (r + 1 < MSHFlexGrid2->Rows()) {
        MSHFlexGrid2->SetTextMatrix(r + 1, TakaColRowNo, QString::number(r + 1));
        txtGridTextBox2->clear();
        takas_->BeginAt(r + 1, TakaColGreyMtrs);
        return;
    }
    switch (Document().CheckTakaTotals()) {
    case FinishLines::TakaCheck::Agree:
        TakaGridDone();
        return;
    case FinishLines::TakaCheck::GreyShort:
        MsgBox(setup_.GreyShort, MsgButtons::Ok, MsgIcon::Information);
        return;
    case FinishLines::TakaCheck::FinishShort:
        MsgBox(setup_.FinishShort, MsgButtons::Ok, MsgIcon::Information);
        return;
    case FinishLines::TakaCheck::Differ:
        break;
    }
    if (MsgBox(QStringLiteral("Add Another Record...?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Add Record"), 1)
        != MsgResult::Yes) {
        TakaGridDone();
        return;
    }
    MSHFlexGrid2->SetRows(MSHFlexGrid2->Rows() + 1);
    const int added = MSHFlexGrid2->Rows() - 1;
    // Its stored row number is set again when its grey metres are confirmed.
    MSHFlexGrid2->SetTextMatrix(added, TakaColStoredRowNo, QString::number(added - 1));
    MSHFlexGrid2->SetTextMatrix(added, TakaColChallanNo, setup_.ChallanNo->text());
    FillTheRowNo2();
    txtGridTextBox2->clear();
    takas_->BeginAt(added, TakaColGreyMtrs);
    GridTotals2();
}

void FinishGrids::TakaGridDone()
{
    txtGridTextBox2->hide();
    GridTotals2();
    FieldOrder::FocusIfAble(setup_.AfterTakas);
}

bool FinishGrids::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() == QEvent::FocusIn && watched == MSHFlexGrid1)
            LineCellChanged();
        return QObject::eventFilter(watched, event);
    });
}
