/*
 * Turns a report type, a lot and a period into a selection formula and a report file. The
 * constructor creates the controls, lays them out, chains the tab order and then sets the opening
 * values, each step using what the earlier ones made. Report reads the controls afresh at each
 * run, inside the RunReport wrapper of the base window.
 */
#include "lotregister/frmLotHistoryReport.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmLotHistoryReport::frmLotHistoryReport()
{
    setObjectName(QStringLiteral("frmLotHistoryReport"));
    setWindowTitle(QStringLiteral("Lot History Report"));

    FrameType = Named(new QGroupBox(QStringLiteral("Report Type"), this), "FrameType");
    // The three buttons share FrameType as their parent, so Qt keeps at most one of them checked.
    // Type() relies on that.
    optHistory = Named(new QRadioButton(QStringLiteral("&History"), FrameType), "optHistory");
    optProfitLoss = Named(new QRadioButton(QStringLiteral("&Profit Loss"), FrameType), "optProfitLoss");
    OptStock = Named(new QRadioButton(QStringLiteral("&Stock"), FrameType), "OptStock");
    auto* types = new QHBoxLayout(FrameType);
    types->addWidget(optHistory);
    types->addWidget(optProfitLoss);
    types->addWidget(OptStock);

    FrameLot = Named(new QGroupBox(QStringLiteral("All / Particular"), this), "FrameLot");
    lblLot = Named(new QLabel(QStringLiteral("Select LotNo :"), FrameLot), "lblLot");
    dbcPartyLot = Named(new DataCombo(FrameLot), "dbcPartyLot");
    dbcPartyLot->setMinimumWidth(200);
    lblLot->setBuddy(dbcPartyLot);
    auto* lot = new QHBoxLayout(FrameLot);
    lot->addWidget(lblLot);
    lot->addWidget(dbcPartyLot, 1);

    // Comes before the layout and the tab order, which use FrameDate, dtFrom and dtTo.
    MakePeriod(QStringLiteral("Select Date"));

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(FrameType);
    page->addWidget(FrameLot);
    page->addWidget(FrameDate);
    page->addLayout(buttons);

    setTabOrder(optHistory, optProfitLoss);
    setTabOrder(optProfitLoss, OptStock);
    setTabOrder(OptStock, dbcPartyLot);
    setTabOrder(dbcPartyLot, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    // Opening: the history, the year's start to today, the lots of the history.
    optHistory->setChecked(true);
    OpenOnPeriod();
    dbcPartyLot->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] { dbcPartyLot->SetList(LotHistoryReport::Lots(State().CompanyConnection)); });

    // The key order covers just the three entry fields; the radio buttons and push buttons are
    // reached through the tab order above.
    KeyOrder({ dbcPartyLot, dtFrom, dtTo });
}

// History is the fallback: it is returned when neither of the other two is checked, so optHistory
// itself is not read.
LotHistoryReport::Type frmLotHistoryReport::Type() const
{
    if (optProfitLoss->isChecked())
        return LotHistoryReport::Type::ProfitLoss;
    if (OptStock->isChecked())
        return LotHistoryReport::Type::Stock;
    return LotHistoryReport::Type::History;
}

void frmLotHistoryReport::Report()
{
    RunReport([this](ReportRunner& r) {
        // Read once, so that the selection and the report file are for the same type.
        const LotHistoryReport::Type type = Type();
        // The lot is trimmed, so a box holding only spaces counts as empty.
        r.Control.SelectionFormula = LotHistoryReport::Selection(
            type, dbcPartyLot->Text().trimmed(), dtFrom->Value(), dtTo->Value());
        r.SetReportFile(LotHistoryReport::ReportFile(type));
    });
}
