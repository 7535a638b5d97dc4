/*
 * Prints invoice statements for a period, for one party or for all of them. The constructor builds
 * the window, sets the defaults and fills the party list from the same query that the reports are
 * filtered on. Report() then passes Runner a job whose callbacks check the dates, set the formulas
 * and choose the report file. Selection() turns the window's fields into the filter, and a blank
 * party means no party filter.
 */
#include "books/frmSaleStatementPrepress.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Prefix of the field names in the selection formula. FillPartyList() spells the same query name
// out in its SQL, so the two must change together.
const QString SaleStatementPrepressQuery = QStringLiteral("qry_InvoicePrepress");
}

frmSaleStatementPrepress::frmSaleStatementPrepress()
{
    setObjectName(QStringLiteral("frmSaleStatementPrepress"));
    setWindowTitle(QStringLiteral("Sale Statement Reports"));
    lblTitle = TitleLabel(this, windowTitle());
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    FrameParty = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParty");
    dbcCombo1 = Named(new DataCombo(FrameParty), "dbcCombo1");
    dbcCombo1->setMinimumWidth(280);
    (new QVBoxLayout(FrameParty))->addWidget(dbcCombo1);
    FrameRate = ChoiceFrame(this, QStringLiteral("Rate Required"), "FrameRate",
        { { optRateReqdYes, QStringLiteral("&Yes"), "optRateReqdYes" },
            { optRateReqdNo, QStringLiteral("&No"), "optRateReqdNo" } });
    FrameReportType = ChoiceFrame(this, QStringLiteral("Select Report Type"), "FrameReportType",
        { { optDetailed, QStringLiteral("&Detailed"), "optDetailed" },
            { optSummary, QStringLiteral("&Summary"), "optSummary" } });
    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Online Editing"), cmdOnline, cmdReport, cmdExit);
    // Online editing stays disabled in this window; no click handler is connected to it.
    cmdOnline->setEnabled(false);

    auto* choices = new QHBoxLayout;
    choices->addWidget(FrameRate);
    choices->addWidget(FrameReportType);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addWidget(FrameParty);
    page->addLayout(choices);
    page->addStretch(1);
    page->addLayout(buttons);

    // Tab order is set pair by pair, so a new control must be added at its place in this array to
    // be reached in sequence.
    QWidget* order[] = { dtFrom->Editor(), dtTo->Editor(), dbcCombo1, optRateReqdYes, optRateReqdNo,
        optDetailed, optSummary, cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // This second, shorter order covers only the fields that are filled in; after the party it
    // jumps to the Reports button, past the option buttons.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });

    Runner.LoadDefaults(dtFrom, dtTo, ReportRunner::DefaultTo::Today);
    // Exactly one option of each pair is set here, because Report() tests only the Yes and
    // Detailed buttons and takes anything else as No or Summary.
    optRateReqdYes->setChecked(true);
    optDetailed->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Name..."), QStringLiteral("Report"));
    // Filling the list runs a database query, so it goes through GuardUi under the window's title
    // instead of being called bare from the constructor.
    GuardUi(windowTitle(), [this] { FillPartyList(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    dtFrom->Editor()->setFocus();
}

// Offers each party name in the query once, leaving out nulls. The text is cleared afterwards so
// that the window starts with all parties.
void frmSaleStatementPrepress::FillPartyList()
{
    dbcCombo1->SetRowSource(State().CompanyConnection,
        QStringLiteral("SELECT DISTINCT PartyName FROM qry_InvoicePrepress WHERE PartyName IS NOT NULL "
                       "ORDER BY PartyName"));
    dbcCombo1->SetText(QString());
}

// Equal dates pass, so a single day is a valid period; only an end before the start is refused.
bool frmSaleStatementPrepress::ValidateReport()
{
    return dtTo->Value() >= dtFrom->Value();
}

// Builds the filter from the fields as they stand when it is called. With a party chosen the
// result has the form {qry_InvoicePrepress.PartyName} = name and (date range), with the name
// quoted by ReportRunner::Quote. With a blank or all-space party only the bracketed date range is
// left.
QString frmSaleStatementPrepress::Selection() const
{
    const QString period = u'('
        + ReportRunner::DateRange(
            SaleStatementPrepressQuery + QStringLiteral(".BillDate"), dtFrom->Value(), dtTo->Value())
        + u')';
    const QString party = dbcCombo1->Text().trimmed();
    if (party.isEmpty())
        return period;
    return u'{' + SaleStatementPrepressQuery + QStringLiteral(".PartyName} = ") + ReportRunner::Quote(party)
        + QStringLiteral(" and ") + period;
}

void frmSaleStatementPrepress::Report()
{
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const QString party = dbcCombo1->Text().trimmed();
    ReportJob job;
    job.Caption = windowTitle();
    // Setting ValidationMessage is how this check reports failure; it is left untouched when the
    // dates are in order.
    job.Validate = [&](ReportRunner& r) {
        if (!ValidateReport())
            r.ValidationMessage = ReportRunner::DateOrderMessage;
    };
    // The lambdas hold the locals by reference, so the job must not outlive this call. Dates and
    // party in the subheader come from those locals, while Selection() and the option buttons are
    // read from the window when this step runs.
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeader(party + QStringLiteral(" (") + ReportRunner::PeriodText(from, to) + u')', 1);
        r.SetFormula(2, QStringLiteral("RateReqd"),
            optRateReqdYes->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
        r.Control.SelectionFormula = Selection();
        r.SetReportFile(optDetailed->isChecked()
                ? QStringLiteral("\\RPTFILES\\salesstatementprepress.rpt")
                : QStringLiteral("\\RPTFILES\\salesstatementsummaryprepress.rpt"));
    };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 4); };
    Runner.Run(job);
}
