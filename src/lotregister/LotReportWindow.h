#pragma once

#include "common/ReportRunner.h"
#include "lotregister/LotEntryReports.h"
#include "platform/Forms.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class DataCombo;
class DatePicker;
class QGroupBox;
class QHBoxLayout;
class QLabel;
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
    // The rows the on-line grid lists for the window's current choices.
    virtual OnLineQuery Lines() const { return {}; }

    // Finds the row's serial in an entry window of that class; true when it is shown.
    using OnLineFinder = std::function<bool(QWidget* entry, const QString& serial)>;
    template <typename Entry> static OnLineFinder FindIn()
    {
        return [](QWidget* entry, const QString& serial) {
            auto* f = qobject_cast<Entry*>(entry);
            return f && f->FindRecordFromOnLine(serial);
        };
    }
    // The mode `key` of the on-line grid: the lines of the open `Window`, each opening in the
    // entry window of that name, `offsetTwips` from the centre.
    template <typename Window>
    static void RegisterOnLineMode(
        const QString& key, const QString& entryWindow, OnLineFinder find, int offsetTwips = 0)
    {
        AddOnLineMode(key, entryWindow, offsetTwips, std::move(find), []() -> const LotReportWindow* {
            return Forms::IsLoaded<Window>() ? &Forms::Get<Window>() : nullptr;
        });
    }

protected:
    // `onLineKind`: what the on-line grid lists; empty for a window without "&Editing Entry".
    explicit LotReportWindow(QString onLineKind = {});

    void MakePeriod(const QString& caption);
    void MakeButtons();
    // The row of the buttons made, in their order.
    QHBoxLayout* ButtonRow() const;
    // The frames in two columns of equal width, each topmost, over the row of the buttons; with
    // no right column, one column.
    void LayOutColumns(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right = {});
    // The frame "All / Particular <what>" ("Frame<what>") holding a combo ("dbc<what>"), under a
    // label "Blank For All" ("lbl<what>") where one is asked for.
    QGroupBox* ParticularFrame(const QString& what, DataCombo*& combo, QLabel** blankForAll = nullptr);
    // The frame "OutStanding Payments" ("FramePayments"): pending, cleared or both.
    QGroupBox* PaymentsFrame(QRadioButton*& pending, QRadioButton*& cleared, QRadioButton*& both);
    // The frame "Sorting On" ("FrameSort") of the in reports: party, date, lot and item wise.
    QGroupBox* InSortFrame(
        QRadioButton*& partyWise, QRadioButton*& dateWise, QRadioButton*& lotNoWise, QRadioButton*& itemWise);
    // Enter moves through the fields and from the last to "&Reports".
    void KeyOrder(std::initializer_list<QWidget*> fields);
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
    static LotEntryReports::InSort InSortChosen(
        const QRadioButton* dateWise, const QRadioButton* lotNoWise, const QRadioButton* itemWise);

private:
    static void AddOnLineMode(const QString& key, const QString& entryWindow, int offsetTwips,
        OnLineFinder find, std::function<const LotReportWindow*()> window);

    QString onLineKind_;
};
