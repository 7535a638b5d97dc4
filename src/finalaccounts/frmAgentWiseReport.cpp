/*
 * Prints the sales of a period by agent and book, item-wise or bill-wise. The constructor builds
 * the widgets, sets the defaults and fills both boxes from the company database. Report first
 * settles the two boxes, then copies the choices into locals and hands Runner a job whose steps
 * validate the dates and set the sub-header, selection and report file. No table is filled here:
 * the job has no Fill step.
 */
#include "finalaccounts/frmAgentWiseReport.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/AgentWiseSale.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using AgentWiseSale::Wise;

frmAgentWiseReport::frmAgentWiseReport()
{
    setObjectName(QStringLiteral("frmAgentWiseReport"));
    setWindowTitle(QStringLiteral("Agent (Brokerage) Report"));
    // Must come first: it creates the widgets that the defaults, lists, checks and connections
    // below work on.
    BuildLayout();
    Runner.LoadDefaults(dtFrom, dtTo);
    optWiseBillWise->setChecked(true);
    cmdOnline->setEnabled(false);
    // Both lists are read in one guarded step, so an exception while reading the agents also
    // leaves the books unread.
    GuardUi(windowTitle(), [this] {
        FillAgentList();
        FillBookList();
    });
    dbcAgent->SetLeaveCheck(AgentWiseSale::InvalidAgent, QStringLiteral("Report"));
    dbcBook->SetLeaveCheck(AgentWiseSale::InvalidBook, QStringLiteral("Report"));

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmAgentWiseReport::BuildLayout()
{
    FrameWise = ChoiceFrame(this, QStringLiteral("Select Report"), "FrameWise",
        { { optWiseItemWise, QStringLiteral("&Item Wise"), "optWiseItemWise" },
            { optWiseBillWise, QStringLiteral("&Bill WIse"), "optWiseBillWise" } });

    FrameAgent
        = Named(new QGroupBox(QStringLiteral("Select Particular Agent And Book "), this), "FrameAgent");
    dbcAgent = Named(new DataCombo(FrameAgent), "dbcAgent");
    dbcBook = Named(new DataCombo(FrameAgent), "dbcBook");
    auto* boxes = new QGridLayout(FrameAgent);
    boxes->addWidget(new QLabel(QStringLiteral("Agent :"), FrameAgent), 0, 0);
    boxes->addWidget(dbcAgent, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Book :"), FrameAgent), 1, 0);
    boxes->addWidget(dbcBook, 1, 1);
    boxes->setColumnStretch(1, 1);

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;

    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Editing Entry"), cmdOnline, cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*> { FrameWise, FrameAgent, FrameDate })
        page->addWidget(w);
    page->addStretch(1);
    page->addLayout(buttons);

    // Chained pair by pair from the front, because setTabOrder places the second widget directly
    // after the first. A new control belongs in this array at its place in the walk.
    QWidget* order[] = { optWiseItemWise, optWiseBillWise, dbcAgent, dbcBook, dtFrom->Editor(),
        dtTo->Editor(), cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmAgentWiseReport::FillAgentList()
{
    dbcAgent->SetList(AgentWiseSale::Agents(State().CompanyConnection));
}

void frmAgentWiseReport::FillBookList()
{
    dbcBook->SetList(AgentWiseSale::Books(State().CompanyConnection));
}

// Starts a fresh round of checks on Runner, then adds the date rule. The outcome is held in
// Runner, so the job's Validate step can drop the returned bool.
bool frmAgentWiseReport::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

void frmAgentWiseReport::Report()
{
    // A name typed and not left yet is checked as leaving the box would.
    if (!dbcAgent->CheckMatched() || !dbcBook->CheckMatched())
        return;
    // Anything but item-wise counts as bill-wise. The choice decides both the selection formula
    // and the report file, so the two have to come from the same value.
    const Wise wise = optWiseItemWise->isChecked() ? Wise::Item : Wise::Bill;
    // Trimmed once here, so the sub-header and the selection formula get the same names.
    const QString agent = dbcAgent->Text().trimmed();
    const QString book = dbcBook->Text().trimmed();
    const QDate from = dtFrom->Value();
    const QDate to = dtTo->Value();
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    // Captures the locals by reference, which holds only while this method is running; the job
    // must not be kept for use after Run returns.
    job.Prepare = [&](ReportRunner& r) {
        r.SetFormula(1, QStringLiteral("SubHeader"), AgentWiseSale::SubHeader(agent, book, from, to));
        r.Control.SelectionFormula = AgentWiseSale::SelectionFormula(wise, agent, book, from, to);
        r.SetReportFile(AgentWiseSale::ReportFile(wise));
    };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 4); };
    Runner.Run(job);
}
