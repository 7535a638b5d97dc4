/*
 * Lets the user choose how advances are counted and turns the choice into a report's fill. The
 * option buttons drive OptionChosen, which sets UparBalanceMode and the labels; FillAfterBalances
 * copies dates and mode into a function that works out the balances first and writes the report's
 * rows after.
 */
#include "payroll/UparDateFrame.h"

#include "common/DateRules.h"
#include "common/GuardedSlots.h"
#include "common/ProposedDate.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "payroll/EmployeeUparBalance.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

UparDateFrame::UparDateFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Select Upar Date :"), parent)
{
    setObjectName(QStringLiteral("FrameUpar"));
    optUparAsOnDate = Named(new QRadioButton(QStringLiteral("&AsOn Date"), this), "optUparAsOnDate");
    optUparOnlyBetFmAndToDt
        = Named(new QRadioButton(QStringLiteral("Only &Between From && To Dates :"), this),
            "optUparOnlyBetFmAndToDt");
    lblUparFrom = Named(new QLabel(QStringLiteral("From :"), this), "lblUparFrom");
    dtUparFrom = NamedDate(this, "dtUparFrom");
    lblUparAsOn = Named(new QLabel(this), "lblUparAsOn");
    dtUparAsOn = NamedDate(this, "dtUparAsOn");
    AnyDate(dtUparFrom, QStringLiteral("Upar From Date"));
    AnyDate(dtUparAsOn, QStringLiteral("Upar As On Date"));
    dtUparFrom->SetValue(ProposedDate::Today(State().Company));
    dtUparAsOn->SetValue(ProposedDate::Today(State().Company));

    auto* grid = new QGridLayout(this);
    grid->addWidget(optUparAsOnDate, 0, 0);
    grid->addWidget(optUparOnlyBetFmAndToDt, 0, 1, 1, 3);
    grid->addWidget(lblUparFrom, 1, 0, Qt::AlignRight);
    grid->addWidget(dtUparFrom, 1, 1);
    grid->addWidget(lblUparAsOn, 1, 2, Qt::AlignRight);
    grid->addWidget(dtUparAsOn, 1, 3);
    grid->setColumnStretch(4, 1);

    for (QRadioButton* o : { optUparAsOnDate, optUparOnlyBetFmAndToDt })
        Connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A switch fires toggled twice, once for the button going off; acting on the one going
            // on runs OptionChosen once.
            if (on)
                OptionChosen();
        });
    // Comes after the connections, so that this first check runs OptionChosen and the mode and
    // labels are set before the frame is shown.
    optUparAsOnDate->setChecked(true);
}

void UparDateFrame::OptionChosen()
{
    const bool between = optUparOnlyBetFmAndToDt->isChecked();
    UparBalanceMode
        = between ? EmployeeUparBalance::OnlyBetweenFromAndToDates : EmployeeUparBalance::AsOnDate;
    lblUparFrom->setVisible(between);
    dtUparFrom->setVisible(between);
    lblUparAsOn->setText(between ? QStringLiteral("To :") : QStringLiteral("Upar AsOn :"));
}

std::function<void(const Database&)> UparDateFrame::FillAfterBalances(
    std::function<void(const Database&)> rows) const
{
    // The dates and mode are copied now, so changing the boxes while the report waits or runs does
    // not alter it.
    return [from = dtUparFrom->Value(), asOn = dtUparAsOn->Value(), mode = UparBalanceMode,
               rows = std::move(rows)](const Database& db) {
        {
            // The braces end the first transaction before the second starts. The balances are thus
            // committed before rows is called, and stay committed should rows throw.
            Transaction balances(db);
            if (!EmployeeUparBalance::RunForReport(db, from, asOn, mode))
                throw ReportRunner::Stopped();
            balances.Commit();
        }
        Transaction own(db);
        rows(db);
        own.Commit();
    };
}
