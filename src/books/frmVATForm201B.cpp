/*
 * Prints the VAT form 201B purchase register for a period of invoice dates. The constructor builds
 * the window and fills in defaults that the user may overwrite. Report() passes Runner a job that
 * checks the date order, hands company details, place and display date to the report as formulas,
 * and filters the bills by period. Only the two period dates decide which bills are selected.
 */
#include "books/frmVATForm201B.h"

#include "books/StatutoryRegisters.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Formats.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmVATForm201B::frmVATForm201B()
{
    setObjectName(QStringLiteral("frmVATForm201B"));
    setWindowTitle(QStringLiteral("VAT Form201 B"));
    lblTitle = TitleLabel(this, QStringLiteral("Form 201B"));
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Invoice Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    // "&&" shows one ampersand.
    FramePlace = Named(new QGroupBox(QStringLiteral("Select Date && Palce"), this), "FramePlace");
    txtPlace = Named(new QLineEdit(FramePlace), "txtPlace");
    dtDisplay = NamedDate(FramePlace, "dtDisplay");
    AnyDate(dtDisplay, QStringLiteral("Date"));
    auto* place = new QGridLayout(FramePlace);
    place->addWidget(new QLabel(QStringLiteral("Place :"), FramePlace), 0, 0);
    place->addWidget(txtPlace, 0, 1);
    place->addWidget(new QLabel(QStringLiteral("Display Date :"), FramePlace), 1, 0);
    place->addWidget(dtDisplay, 1, 1);
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addWidget(FramePlace);
    page->addStretch(1);
    page->addLayout(buttons);

    // Tab order and the field order below list the same four entry fields; a new field belongs in
    // both.
    QWidget* order[]
        = { dtFrom->Editor(), dtTo->Editor(), txtPlace, dtDisplay->Editor(), cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), txtPlace, dtDisplay->Editor() });
    // After the display date the focus goes to the Reports button, so the form can be filled in
    // and run from the keyboard.
    keys->SetAfterLast([this] { cmdReport->setFocus(); });

    Runner.LoadDefaults(dtFrom, dtTo);
    // The place the register is signed at: the company's city.
    txtPlace->setText(State().Company.CurrentCompanyCity);
    // The display date starts as today and is independent of the period: it is printed on the form
    // but does not filter bills.
    dtDisplay->SetValue(Clock::Today());
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    dtFrom->Editor()->setFocus();
}

// Applies the date rule without starting a report. The rule is repeated in the job's Validate
// callback in Report(), so a new rule has to be added in both places.
bool frmVATForm201B::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

void frmVATForm201B::Report()
{
    // The period is read once, so the check, the printed tax period and the filter work on the
    // same two dates.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [&](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // Place and display date are read from the window in this step and are not validated, so a
    // cleared place is passed on as empty text.
    job.Prepare = [&](ReportRunner& r) {
        const CompanyContext& c = State().Company;
        // Formulas 1 to 5 are filled by the form's own fields; this report sets no subheader,
        // which takes number 1 in other report windows.
        r.SetFormula(1, QStringLiteral("VATTin"), c.CompanyGSTNo);
        r.SetFormula(2, QStringLiteral("BusinessStyle"), c.CurrentBusinessType);
        r.SetFormula(3, QStringLiteral("DateDisplay"), Formats::FormatShortDate(dtDisplay->Value()));
        r.SetFormula(4, QStringLiteral("Place"), txtPlace->text());
        r.SetFormula(5, QStringLiteral("TaxPeriod"), ReportRunner::PeriodText(from, to));
        // The leading plus sign asks for ascending order, so the earliest bill comes first.
        r.SetSortFields({ QStringLiteral("+{qry_VATPurchaseBook.BillDate}") });
        r.SetReportFile(QStringLiteral("\\RPTFILES\\131.rpt"));
        r.Control.SelectionFormula = StatutoryRegisters::VATSelection(from, to);
    };
    // The selection count belongs to the program-wide state, so resetting it here also affects
    // other windows that read it.
    job.AfterRun = [](ReportRunner& r) {
        State().Selection.SelectedItemCount = 0;
        r.Control.ClearSortFields(2, 4);
    };
    Runner.Run(job);
}
