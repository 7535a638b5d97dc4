#include "lotregister/LotReportWindow.h"

#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

LotReportWindow::LotReportWindow(QString onLineKind)
    : onLineKind_(std::move(onLineKind))
{
}

void LotReportWindow::MakePeriod(const QString& caption)
{
    const PeriodFrame period = MakePeriodFrame(this, caption);
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
}

void LotReportWindow::MakeButtons()
{
    if (!onLineKind_.isEmpty()) {
        cmdOnline = EnterButton(this, QStringLiteral("&Editing Entry"), "cmdOnline");
        connect(cmdOnline, &QPushButton::clicked, this, [this] { OnLine(); });
    }
    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });
}

void LotReportWindow::OpenOnPeriod()
{
    Runner.LoadDefaults(dtFrom, dtTo, ReportRunner::DefaultTo::Today);
}

bool LotReportWindow::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

void LotReportWindow::GetSubHeader(const QString& text)
{
    Runner.GetSubHeader(text, 1);
}

void LotReportWindow::RunReport(const std::function<void(ReportRunner&)>& prepare,
    const std::function<void(ReportRunner&)>& afterRun, const std::function<void(const Database&)>& fill)
{
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner& r) { r.CheckDateOrder(dtFrom->Value(), dtTo->Value()); };
    job.Prepare = prepare;
    job.AfterRun = afterRun;
    job.Fill = fill;
    Runner.Run(job);
}

void LotReportWindow::OnLine()
{
    if (!ValidateReport()) {
        Runner.ShowValidation(QStringLiteral("Reports"));
        return;
    }
    frmOnLine::Open(onLineKind_);
}

void LotReportWindow::Exit()
{
    FrameOf(this)->close();
}

LotEntryReports::OutSort LotReportWindow::SortChosen(const QRadioButton* dateWise,
    const QRadioButton* challanWise, const QRadioButton* lotNoWise, const QRadioButton* itemWise)
{
    using LotEntryReports::OutSort;
    if (dateWise->isChecked())
        return OutSort::DateWise;
    if (challanWise->isChecked())
        return OutSort::ChallanWise;
    if (lotNoWise->isChecked())
        return OutSort::LotNoWise;
    if (itemWise->isChecked())
        return OutSort::ItemWise;
    return OutSort::PartyWise;
}

LotEntryReports::Payment LotReportWindow::PaymentChosen(
    const QRadioButton* pending, const QRadioButton* cleared)
{
    using LotEntryReports::Payment;
    if (pending->isChecked())
        return Payment::Pending;
    if (cleared->isChecked())
        return Payment::Cleared;
    return Payment::Both;
}
