#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The reports filled into tbl_TempItemLedger: a period, all items or the items chosen in the
// multiple-selection dialog, the claim of TempItemLedgerInUse, the fill, and the rules checked on
// the filled table. The date-wise item balance and the item stock ledger are this window with
// their own texts, fill and report file.
class ItemLedgerReportForm : public QWidget {
    Q_OBJECT
public:
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton* optAllItem;
    QPushButton* cmdSelectiveItems;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    QPushButton* cmdOnline;

    ReportRunner CrystalReport1;

    // The Reports button.
    void Report();

protected:
    struct Setup {
        const char* Name;
        QString Caption;
        QString DateFrame;
        QString ItemFrame;
        QString AllItems;
        QString SubHeaderMain;
        bool Ledger; // the item stock ledger's fill, else the date-wise balance's
    };
    explicit ItemLedgerReportForm(Setup setup);
    virtual QString ReportFile() const { return QStringLiteral("33.rpt"); }
    // Where the window's own frames go, between the items and the buttons.
    QVBoxLayout* Options;

private:
    Setup setup_;
};
