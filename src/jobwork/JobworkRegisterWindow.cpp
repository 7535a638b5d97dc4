/*
 * Builds the selection window of a job-work register from a definition, which supplies the
 * caption, the sortings, the particulars and the report files. The option buttons are made in the
 * order of the definition's lists, and the chosen one is found again by its position. Choosing a
 * particular refills the combo with that particular's entries. The printed report and the on-line
 * query both read the controls when they are run, through the same small getters, so they work
 * from the same period, sorting and selection.
 */
#include "jobwork/JobworkRegisterWindow.h"

#include "common/FormHelpers.h"
#include "common/OnLineModes.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

JobworkRegisterWindow::JobworkRegisterWindow(const JobworkEntryReports::RegisterDef& def)
    : LotReportWindow(def.OnLineKey)
    , def_(def)
{
    setWindowTitle(def.Caption);

    MakePeriod(def.DateFrame);

    FrameSort = Named(new QGroupBox(QStringLiteral("Select Sorting On"), this), "FrameSort");
    auto* sorts = new QVBoxLayout(FrameSort);
    // SortOptions must stay in step with def.Sortings, one button for each entry in the same
    // order, because Sorting() uses the button's position as the index. The frame as parent keeps
    // these buttons exclusive among themselves, apart from the other two groups.
    for (const JobworkEntryReports::RegisterSorting& s : def.Sortings) {
        auto* o = new QRadioButton(s.Caption, FrameSort);
        o->setObjectName(s.Name);
        sorts->addWidget(o);
        SortOptions.push_back(o);
    }

    FrameParticular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    auto* particulars = new QGridLayout(FrameParticular);
    for (const JobworkEntryReports::RegisterParticular& p : def.Particulars) {
        auto* o = new QRadioButton(p.Caption, FrameParticular);
        o->setObjectName(p.Name);
        // Taken before the button is added, so it is this button's own position. Three go to a
        // row: the fourth, with position 3, lands in row 1, column 0. The combo takes row 2, which
        // leaves room for six particulars.
        const int i = int(ParticularOptions.size());
        particulars->addWidget(o, i / 3, i % 3);
        ParticularOptions.push_back(o);
        // Every click lists again, even on the chosen option.
        Connect(o, &QRadioButton::clicked, this, [this] { FillParticularList(); });
    }
    dbcCombo1 = Named(new DataCombo(FrameParticular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(320);
    particulars->addWidget(dbcCombo1, 2, 0, 1, 3);

    FrameType = Named(new QGroupBox(QStringLiteral("Report Type"), this), "FrameType");
    optDetailed = Named(new QRadioButton(QStringLiteral("&Detailed"), FrameType), "optDetailed");
    optSummary = Named(new QRadioButton(QStringLiteral("&Summary"), FrameType), "optSummary");
    auto* types = new QHBoxLayout(FrameType);
    types->addWidget(optDetailed);
    types->addWidget(optSummary);

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdExit);

    auto* left = new QVBoxLayout;
    left->addWidget(FrameDate);
    left->addWidget(FrameSort);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FrameParticular);
    right->addWidget(FrameType);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addLayout(buttons);

    // The tab order has to be built at run time because the number of option buttons depends on
    // the definition. It runs down the sortings, then the particulars, then the fixed controls.
    std::vector<QWidget*> order { dtFrom, dtTo };
    order.insert(order.end(), SortOptions.begin(), SortOptions.end());
    order.insert(order.end(), ParticularOptions.begin(), ParticularOptions.end());
    for (QWidget* w :
        std::initializer_list<QWidget*> { dbcCombo1, optDetailed, optSummary, cmdReport, cmdOnline, cmdExit })
        order.push_back(w);
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Opening: the whole year, the date order, the default particular listed, summary.
    Runner.LoadDefaults(dtFrom, dtTo);
    // The definition needs at least one sorting, as front() is not defined on an empty list.
    SortOptions.front()->setChecked(true);
    ParticularOptions.at(size_t(def.DefaultParticular))->setChecked(true);
    optSummary->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    // Setting an option in code does not emit clicked, so the first list has to be asked for here.
    // It comes after the default is chosen, since the list depends on the chosen particular.
    FillParticularList();

    KeyOrder({ dtFrom, dtTo, dbcCombo1 });
}

// Falls back to the first sorting when no button is checked, so callers always get a valid entry.
const JobworkEntryReports::RegisterSorting& JobworkRegisterWindow::Sorting() const
{
    for (size_t i = 0; i < SortOptions.size(); ++i)
        if (SortOptions[i]->isChecked())
            return def_.Sortings[i];
    return def_.Sortings.front();
}

// Falls back to the definition's default particular, the one chosen at opening.
const JobworkEntryReports::RegisterParticular& JobworkRegisterWindow::ParticularChoice() const
{
    for (size_t i = 0; i < ParticularOptions.size(); ++i)
        if (ParticularOptions[i]->isChecked())
            return def_.Particulars[i];
    return def_.Particulars.at(size_t(def_.DefaultParticular));
}

QString JobworkRegisterWindow::Value() const
{
    return dbcCombo1->Text().trimmed();
}

// The old text and list are cleared before the query, outside the guard: they belong to the
// particular chosen before, and if the query fails the combo is left empty rather than showing
// entries of the wrong kind.
void JobworkRegisterWindow::FillParticularList()
{
    dbcCombo1->SetText(QString());
    dbcCombo1->SetList({});
    GuardUi(windowTitle(), [&] {
        dbcCombo1->SetList(
            JobworkEntryReports::ParticularList(State().CompanyConnection, ParticularChoice()));
    });
}

// Hands RunReport a step that sets the report up from the controls and another that clears sort
// fields. The subheading and the selection formula take the same value and dates, so the printed
// heading matches the rows chosen.
void JobworkRegisterWindow::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            const JobworkEntryReports::RegisterSorting& s = Sorting();
            GetSubHeader(JobworkEntryReports::RegisterSubHeader(Value(), dtFrom->Value(), dtTo->Value(), s));
            r.SetSortFields(JobworkEntryReports::RegisterSortFields(def_, s));
            // Each sorting has its own pair of report files, so the file depends on both the
            // sorting and the report type.
            r.SetReportFile(optDetailed->isChecked() ? s.Detailed : s.Summary);
            r.Control.SelectionFormula = JobworkEntryReports::RegisterSelection(
                def_, ParticularChoice(), Value(), dtFrom->Value(), dtTo->Value());
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); });
}

// The on-line counterpart of Report, with the same choices except the report type, which has no
// effect on these lines.
OnLineQuery JobworkRegisterWindow::Lines() const
{
    return JobworkEntryReports::RegisterLines(
        def_, Sorting(), ParticularChoice(), Value(), dtFrom->Value(), dtTo->Value());
}
