#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The balance sheet as on a date: printed (landscape 136, portrait 29) or shown in the grid
// preview, from which an account's ledger opens for the period From to As On. Every build
// shows the profit and loss account (account 6) with the net result added to it.
class frmBalanceSheetReport : public QWidget {
    Q_OBJECT
public:
    frmBalanceSheetReport();

    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePageType;
    QRadioButton *optTFormatYes, *optTFormatNo; // Landscape, Portrait
    QPushButton *cmdEditing, *cmdReport, *cmdExit;

    ReportRunner Runner;

    // The three date rules.
    bool ValidateReport();
    void GetSubHeaderMain();
    void GetSubHeader();
    // The Editing button, and the step after the ledger opened from the preview has closed: the
    // date rules, then the sheet built and shown in the preview (an open preview refreshed).
    void Editing();
    // The Reports button.
    void Report();

private:
    void Validate(ReportRunner& r) const;
    // Builds under the claim and shows the preview; false when refused or failed.
    bool BuildAndShow();
};
