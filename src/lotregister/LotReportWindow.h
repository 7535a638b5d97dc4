#pragma once

#include "common/ReportRunner.h"
#include "lotregister/LotEntryReports.h"

#include <QString>
#include <QWidget>
#include <functional>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// What the lot register's report windows share: a period, the buttons "&Editing Entry" (for a
// window whose entries the on-line grid lists), "&Reports" and "E&xit", and one report runner
// whose runs check the period's order first. Each window makes the pieces where its keyboard
// order wants them and keeps its own choices.
class LotReportWindow : public QWidget {
    Q_OBJECT
public:
    QGroupBox* FrameDate = nullptr;
    DatePicker *dtFrom = nullptr, *dtTo = nullptr;
    QPushButton *cmdOnline = nullptr, *cmdReport = nullptr, *cmdExit = nullptr;

    ReportRunner Runner;

    bool ValidateReport();
    QString ValidationMessage() const { return Runner.ValidationMessage; }
    void GetSubHeader(const QString& text);

    virtual void Report() = 0;
    // The entries of the choices in the on-line grid, after the period's rule.
    void OnLine();
    void Exit();

protected:
    // `onLineKind`: what the on-line grid lists; empty for a window without "&Editing Entry".
    explicit LotReportWindow(QString onLineKind = {});

    void MakePeriod(const QString& caption);
    void MakeButtons();
    // The report windows' message separator; the period from the year's start to today.
    void OpenOnPeriod();
    // One press of Reports: the period's rule, then the window's own settings.
    // `fill` writes a table of the connection's own, without an in-use flag.
    void RunReport(const std::function<void(ReportRunner&)>& prepare,
        const std::function<void(ReportRunner&)>& afterRun = {},
        const std::function<void(const Database&)>& fill = {});

    // An order frame's and a payment frame's choice (one exclusive group each; party wise and
    // both when none of the others is chosen).
    static LotEntryReports::OutSort SortChosen(const QRadioButton* dateWise, const QRadioButton* challanWise,
        const QRadioButton* lotNoWise, const QRadioButton* itemWise);
    static LotEntryReports::Payment PaymentChosen(const QRadioButton* pending, const QRadioButton* cleared);

private:
    QString onLineKind_;
};
