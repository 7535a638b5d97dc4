/*
 * Reports the entries of a period whose amounts lie in a chosen range, for all or chosen parties.
 * The widgets hold the choices, and SelectionFormula turns them into one text that serves twice:
 * validation uses it to see whether there are rows, and the job's Prepare step gives it to the
 * report. Chosen parties come from the shared program state, where the selection dialog leaves
 * them. Report passes these steps to Runner and resets the selected count after the run.
 */
#include "finalaccounts/frmAmountSelectionRangeReport.h"

#include "common/BoxKeys.h"
#include "common/ChosenNames.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "finalaccounts/AmountSelectionRange.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using AmountSelectionRange::Columns;

frmAmountSelectionRangeReport::frmAmountSelectionRangeReport()
{
    setObjectName(QStringLiteral("frmAmountSelectionRangeReport"));
    setWindowTitle(QStringLiteral("Balance Selection Range Report"));
    BuildLayout();
    Runner.LoadDefaults(dtFrom, dtTo);
    cmdOnline->setEnabled(false);
    const std::pair<QRadioButton*, Columns> columns[] = { { optDebitColumn, Columns::Debit },
        { optCreditColumn, Columns::Credit }, { optBothColumn, Columns::Both } };
    // Picking another column toggles two options, the old one off and the new one on. Only the
    // "on" signal sets ColumnWord, so the order in which the two arrive does not matter.
    for (const auto& [option, which] : columns)
        Connect(option, &QRadioButton::toggled, this, [this, which](bool on) {
            if (on)
                ColumnWord = AmountSelectionRange::Word(which);
        });
    // Checked after the connections are made, so this first toggle already sets ColumnWord to the
    // word for both columns.
    optBothColumn->setChecked(true);
    optRefYes->setChecked(true);
    optDetailsYes->setChecked(true);

    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ChooseParties(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Creates the widgets and sets their members, frame by frame and then the page. It runs once,
// before the constructor sets defaults or connects anything.
void frmAmountSelectionRangeReport::BuildLayout()
{
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them

    FrameAmount = Named(new QGroupBox(QStringLiteral("Amount Selection Range"), this), "FrameAmount");
    txtAmountSelectionFrom = Named(new QLineEdit(FrameAmount), "txtAmountSelectionFrom");
    txtAmountSelectionTo = Named(new QLineEdit(FrameAmount), "txtAmountSelectionTo");
    auto* amounts = new QHBoxLayout(FrameAmount);
    txtAmountSelectionFrom->setAccessibleName(QStringLiteral("From Amount Range"));
    txtAmountSelectionTo->setAccessibleName(QStringLiteral("To Amount Range"));
    for (auto [caption, box] :
        { std::pair { "From :", txtAmountSelectionFrom }, { "To :", txtAmountSelectionTo } }) {
        // A figure below 0 is refused once left, an empty box reads 0, and leaving shows two places.
        MakeNumericBox(box, 2);
        box->setAlignment(Qt::AlignRight);
        amounts->addWidget(new QLabel(QString::fromLatin1(caption), FrameAmount));
        amounts->addWidget(box, 1);
    }

    FrameParty = ChoiceFrame(this, QStringLiteral("Select Party Name"), "FrameParty",
        { { optAllParty, QStringLiteral("&Name Wise (All Parties)"), "optAllParty" } });
    cmdSelectiveParty = EnterButton(FrameParty, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    // The cast is unchecked, so ChoiceFrame has to give its frame a QHBoxLayout. The button is
    // added here because ChoiceFrame itself is given just the options.
    static_cast<QHBoxLayout*>(FrameParty->layout())->addWidget(cmdSelectiveParty);
    LoneOption(optAllParty, cmdSelectiveParty);

    FrameColumns = ChoiceFrame(this, QStringLiteral("Report Columns Required"), "FrameColumns",
        { { optDebitColumn, QStringLiteral("&Debit"), "optDebitColumn" },
            { optCreditColumn, QStringLiteral("&Credit"), "optCreditColumn" },
            { optBothColumn, QStringLiteral("&Both"), "optBothColumn" } });
    FrameDetails = ChoiceFrame(this, QStringLiteral("De&tails"), "FrameDetails",
        { { optDetailsNo, QStringLiteral("No"), "optDetailsNo" },
            { optDetailsYes, QStringLiteral("Yes"), "optDetailsYes" } });
    FrameReference = ChoiceFrame(this, QStringLiteral("Re&ference A/C Required"), "FrameReference",
        { { optRefNo, QStringLiteral("No"), "optRefNo" },
            { optRefYes, QStringLiteral("Yes"), "optRefYes" } });

    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Online Editing"), cmdOnline, cmdReport, cmdExit);

    // Details and reference share one row beneath the other four frames.
    auto* layouts = new QHBoxLayout;
    layouts->addWidget(FrameDetails);
    layouts->addWidget(FrameReference);
    auto* page = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*> { FrameDate, FrameAmount, FrameParty, FrameColumns })
        page->addWidget(w);
    page->addLayout(layouts);
    page->addStretch(1);
    page->addLayout(buttons);

    // Follows the page from top to bottom. The length is passed along because a plain array does
    // not carry its size into the call.
    QWidget* order[] = { dtFrom->Editor(), dtTo->Editor(), txtAmountSelectionFrom, txtAmountSelectionTo,
        optAllParty, cmdSelectiveParty, optDebitColumn, optCreditColumn, optBothColumn, optDetailsNo,
        optDetailsYes, optRefNo, optRefYes, cmdOnline, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));
}

void frmAmountSelectionRangeReport::ChooseParties()
{
    // Set before the dialog is made, so the kind is already in place when the dialog starts.
    State().Params.ReportKind = QStringLiteral("AmountSelectionRange");
    frmMultipleSelection d(this);
    d.exec();
}

// Both is the fallback: it is returned when neither debit nor credit is checked, so the answer is
// a valid choice in any state of the options.
Columns frmAmountSelectionRangeReport::CurrentColumns() const
{
    if (optDebitColumn->isChecked())
        return Columns::Debit;
    return optCreditColumn->isChecked() ? Columns::Credit : Columns::Both;
}

// Built afresh from the widgets at each call. With all parties a null pointer is passed in place
// of the names; otherwise the pointer is to a local, so it is good for the length of this call and
// must not be kept.
QString frmAmountSelectionRangeReport::SelectionFormula() const
{
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection, this);
    return AmountSelectionRange::SelectionFormula(CurrentColumns(), dtFrom->Value(), dtTo->Value(),
        txtAmountSelectionFrom->text(), txtAmountSelectionTo->text(),
        optAllParty->isChecked() ? nullptr : &chosen);
}

// The checks on dates, amounts and parties run one after another without an early return. The row
// check comes last and reads the database only when the others have passed, since it needs a
// formula made from sensible choices.
bool frmAmountSelectionRangeReport::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDates(dtFrom->Value(), dtTo->Value());
    Runner.CheckNotNegative(txtAmountSelectionFrom);
    Runner.CheckNotNegative(txtAmountSelectionTo);
    // Compares the two amounts as typed texts; the reversed case, such as From 500 and To 100, is
    // failed with its own message.
    if (AmountSelectionRange::AmountsReversed(txtAmountSelectionFrom->text(), txtAmountSelectionTo->text()))
        Runner.Fail(AmountSelectionRange::AmountOrderMessage);
    // Takes the All option and the number of chosen names, so one of the two can satisfy the rule.
    Runner.CheckSelection(
        optAllParty->isChecked(), int(ChosenNames::FromSelection(State().Selection, this).Names().size()));
    // The entries the report would print, once the choices make sense.
    if (Runner.Passed() && !AmountSelectionRange::HasRows(State().CompanyConnection, SelectionFormula()))
        Runner.Fail(ReportRunner::NoRecordsMessage);
    // Runner holds the outcome of the checks, including a failed row check, so the job's Validate
    // step can ignore this value.
    return Runner.Passed();
}

void frmAmountSelectionRangeReport::Report()
{
    // Read before the job starts and used for the report file. The selection formula asks
    // CurrentColumns again, so both rest on the same options.
    const Columns columns = CurrentColumns();
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    // The locals are captured by reference, so this step must run before the method returns. The
    // formula is rebuilt here by the same method that validation used, which keeps the rows tested
    // and the rows printed under one rule.
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain(AmountSelectionRange::SubHeaderMain);
        r.GetSubHeader(ReportRunner::PeriodText(dtFrom->Value(), dtTo->Value()));
        r.Control.SelectionFormula = SelectionFormula();
        r.SetReportFile(
            AmountSelectionRange::ReportFile(columns, optDetailsYes->isChecked(), optRefYes->isChecked()));
    };
    // Reset after the run and not before, because validation and the selection formula both read
    // the shared selection. The next report for chosen parties then needs a new choice.
    job.AfterRun = [](ReportRunner&) { State().Selection.SelectedItemCount = 0; };
    Runner.Run(job);
}
