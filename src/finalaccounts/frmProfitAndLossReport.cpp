/*
 * Shows the net profit or loss as on one date and prints the trading or the profit and loss
 * account of that date. A change of the date builds the trial balance again, and the label and
 * amount box are then refreshed from it. Report gives Runner a job that checks the date, builds
 * the trial balance and the chosen account, then sets headings, formulas and report file. The
 * label and amount box also carry data: the printed net formulas are made from their text, so they
 * have to be refreshed before those formulas are set.
 */
#include "finalaccounts/frmProfitAndLossReport.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/ProfitAndLoss.h"
#include "finalaccounts/TrialBalance.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmProfitAndLossReport::frmProfitAndLossReport()
{
    using namespace ProfitAndLoss;
    setObjectName(QStringLiteral("frmProfitAndLossReport"));
    setWindowTitle(Caption);

    FrameProfitLoss = Named(new QGroupBox(QStringLiteral("Profit / Loss "), this), "FrameProfitLoss");
    lblProfitLossAmt = Named(new QLabel(QStringLiteral("Net Profit :"), FrameProfitLoss), "lblProfitLossAmt");
    txtNetProfitLoss = Named(new QLineEdit(FrameProfitLoss), "txtNetProfitLoss");
    ShowOnly(txtNetProfitLoss);
    BalanceBox(txtNetProfitLoss);
    txtNetProfitLoss->setAlignment(Qt::AlignRight);
    auto* net = new QHBoxLayout(FrameProfitLoss);
    net->addWidget(lblProfitLossAmt);
    net->addWidget(txtNetProfitLoss, 1);

    FrameDetailed = Named(new QGroupBox(QStringLiteral("Detailed"), this), "FrameDetailed");
    auto* asOn = new QLabel(QStringLiteral("As On :"), FrameDetailed);
    dtTo = NamedDate(FrameDetailed, "dtTo");
    // The message has the same wording as the one in Validate, so the picker and the report speak
    // alike.
    DateInYear(dtTo, QStringLiteral("As On Date"), QStringLiteral("Date Out Of Range..."));
    asOn->setBuddy(dtTo->Editor());
    auto* date = new QHBoxLayout(FrameDetailed);
    date->addWidget(asOn);
    date->addWidget(dtTo);
    date->addStretch(1);

    // A single & marks the shortcut letter and && prints one &, so the second button reads "Profit
    // & Loss Account" and answers to Alt+P. Portrait therefore takes its O.
    FrameTFormat = ChoiceFrame(this, QStringLiteral("T- Format"), "FrameTFormat",
        { { optTrading, QStringLiteral("&Trading Account"), "optTrading" },
            { optProfitLoss, QStringLiteral("&Profit && Loss Account"), "optProfitLoss" } });
    FramePageType = ChoiceFrame(this, QStringLiteral("Page Type"), "FramePageType",
        { { optTFormatNo, QStringLiteral("P&ortrait"), "optTFormatNo" },
            { optTFormatYes, QStringLiteral("&Landscape"), "optTFormatYes" } });

    // The helper fills in cmdReport and cmdExit, so it has to run before the tab order and the
    // click handlers use them.
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);

    auto* top = new QHBoxLayout;
    top->addWidget(FrameProfitLoss, 1);
    top->addWidget(FrameDetailed, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(FrameTFormat, 1);
    options->addWidget(FramePageType, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addLayout(buttons);

    setTabOrder(dtTo->Editor(), optTrading);
    setTabOrder(optTrading, optProfitLoss);
    setTabOrder(optProfitLoss, optTFormatNo);
    setTabOrder(optTFormatNo, optTFormatYes);
    setTabOrder(optTFormatYes, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    // Loading: the year's last day, the trading account, portrait; the statements' own separator.
    Runner.Separator = Separators::Entry;
    State().MessageSeparator = Separators::Entry;
    // Set before ValueChanged is connected, so opening the window builds the trial balance just
    // once, by the direct call to AsOnChanged below.
    dtTo->SetValue(State().Company.CompanyToDate);
    optTrading->setChecked(true);
    optTFormatNo->setChecked(true);
    FrameTFormat->setEnabled(true);
    AsOnChanged();
    Connect(dtTo, &DatePicker::ValueChanged, this, [this] { AsOnChanged(); });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmProfitAndLossReport::AsOnChanged()
{
    GuardUi(ProfitAndLoss::Caption, [this] {
        // With any outcome but Filled, the label and amount stay as they were.
        if (TrialBalance::CallQryTrialBalanceUpto(State().CompanyConnection, dtTo->Value())
            == TrialBalance::Outcome::Filled)
            GetNetProfitLoss();
    });
}

void frmProfitAndLossReport::GetNetProfitLoss()
{
    // An empty value means there is no net figure: the label is still set, but the amount box
    // keeps its text.
    const std::optional<Money> net = ProfitAndLoss::NetProfitLoss(State().CompanyConnection);
    const ProfitAndLoss::NetResult shown = ProfitAndLoss::GetNetProfitLoss(net);
    lblProfitLossAmt->setText(shown.Label);
    if (net)
        txtNetProfitLoss->setText(shown.Amount);
}

void frmProfitAndLossReport::GPAmtAndPercentage()
{
    // Takes formula slots 3 and 4; the net result in Report uses 5 to 8, so the numbers must stay
    // apart.
    const ProfitAndLoss::GrossProfit gp = ProfitAndLoss::GPAmtAndPercentage(State().CompanyConnection);
    Runner.SetFormula(3, QStringLiteral("GP"), gp.GP);
    Runner.SetFormula(4, QStringLiteral("GPPercentage"), gp.GPPercentage);
}

// Both ends of the year are allowed: in a year from 1 April to 31 March, either of those days
// passes and the day before or after fails. The result is recorded in the runner, not returned.
void frmProfitAndLossReport::Validate(ReportRunner& r) const
{
    const CompanyContext& c = State().Company;
    const QDate asOn = dtTo->Value();
    if (!asOn.isValid() || asOn < c.CompanyFromDate || asOn > c.CompanyToDate)
        r.Fail(QStringLiteral("Date Out Of Range..."));
}

bool frmProfitAndLossReport::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmProfitAndLossReport::GetSubHeaderMain()
{
    Runner.GetSubHeaderMain(QStringLiteral("Profit & Loss Account"));
}

void frmProfitAndLossReport::GetSubHeader()
{
    Runner.GetSubHeader(QStringLiteral("As On ") + Formats::FormatShortDate(dtTo->Value()));
}

void frmProfitAndLossReport::Report()
{
    // Read once and copied into the job, so Fill touches no widget and the account filled matches
    // the report file chosen later.
    const QDate asOn = dtTo->Value();
    const bool trading = optTrading->isChecked();
    const bool landscape = optTFormatYes->isChecked();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = TrialBalance::InUseColumn;
    job.ValidateBeforeFill = true;
    job.ValidationTitle = ProfitAndLoss::Title;
    job.ValidationIcon = MsgIcon::Critical;
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    job.Fill = [asOn, trading](const Database& db) {
        // The two account fills are given no date, so the as-on date has to come in through this
        // build, ahead of them.
        TrialBalance::Build(db, TrialBalance::Run::Upto(asOn));
        if (trading)
            ProfitAndLoss::Filltbl_TempTFormatTradingAccount(db);
        else
            ProfitAndLoss::Filltbl_TempTFormatProfitLossAccount(db);
    };
    job.Prepare = [this, trading, landscape](ReportRunner& r) {
        GetSubHeaderMain();
        GetSubHeader();
        GPAmtAndPercentage();
        // The net result printed is the one now shown, of the trial balance just built.
        GetNetProfitLoss();
        if (!trading) {
            ProfitAndLoss::NetResult shown;
            // Profit or loss is told from the label's exact text, so this wording must stay equal
            // to the one ProfitAndLoss::GetNetProfitLoss gives. If they differed, a loss would be
            // passed on as a profit.
            shown.Loss = lblProfitLossAmt->text() == QStringLiteral("Net Loss :");
            shown.Amount = txtNetProfitLoss->text();
            const ProfitAndLoss::NetFormulas f = ProfitAndLoss::NetResultFormulas(shown);
            // Slots 5 and 6 take a finished formula, while 7 and 8 take a name and its text.
            r.Control.SetFormula(5, f.NetProfit);
            r.Control.SetFormula(6, f.NetLoss);
            r.SetFormula(7, QStringLiteral("NetProfitText"), f.NetProfitText);
            r.SetFormula(8, QStringLiteral("NetLossText"), f.NetLossText);
        }
        r.SetReportFile(ProfitAndLoss::ReportFile(trading, landscape));
    };
    Runner.Run(job);
}
