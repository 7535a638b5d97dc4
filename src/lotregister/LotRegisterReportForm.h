#pragma once

#include "common/ReportRunner.h"
#include "lotregister/LotRegisterReport.h"

#include <QWidget>

class DatePicker;
class FieldOrder;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The window of the lot register report and of the lot issue and receive register: inward
// dates, sorting, a party, group, lot or design number with its palti, the rounds to list, and
// the Reports button that builds the shared report table under its in-use flag and previews one
// of the register's five report files. Each register's window is its own class over this one,
// so that both can be open at once.
class LotRegisterReportForm : public QWidget {
    Q_OBJECT
public:
    explicit LotRegisterReportForm(const LotRegisterReport& kind);

    const LotRegisterReport& Kind() const { return kind_; }

    QGroupBox* FrameDates;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QGroupBox* FrameSorting;
    QRadioButton *optPartyWise, *optDateWise, *optItemWise, *optLotWise;
    QGroupBox* FrameChoice;
    QRadioButton *optAllParticularParty, *optAllParticularPartyGroup, *optAllParticularLot, *optAllDesignNo;
    QLabel* lblPartyLot;
    QComboBox* dbcPartyLot;
    QComboBox* dbcPaltiNo;
    QGroupBox* FrameOutStanding;
    QRadioButton *optPending, *optCleared, *optOutStandingBoth;
    QGroupBox* FrameOnline = nullptr; // the lot register report only
    QPushButton* cmdOnline = nullptr;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    ReportRunner Runner;
    // Formula 1's text, prepared by the Reports button.
    QString SubHeaderText;

    // The choice list of the chosen option; the palti list of the chosen lot (Lot No. only).
    void FillPartyLotCombo();
    void FillPaltiCombo();
    // The choice box's text is empty or one of its list (taking the list's spelling); otherwise
    // "Invalid Entry..." and the focus back in the box.
    bool CheckPartyLot();
    // The window's choices as the fill takes them (the palti as typed must be a whole number).
    LotRegisterFill::Options Choices() const;
    LotRegisterFill::Choice ChoiceKind() const;
    LotRegisterFill::Rounds RoundsShown() const;
    LotRegisterReport::Sorting SortingOn() const;

    // The shared members of the two windows.
    void Filltbl_TempDygIIFmt1LotRegister();
    bool ValidateReport();
    bool VerifyTempTableInUse();
    void GetSubHeader();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ChoiceOptionClicked(LotRegisterFill::Choice choice);
    void InvalidEntry(QWidget* box);

    const LotRegisterReport& kind_;
    FieldOrder* keys_ = nullptr;
    bool checking_ = false;
};
