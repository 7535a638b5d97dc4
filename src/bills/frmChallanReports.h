#pragma once

#include "bills/ChallanReports.h"
#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class FieldOrder;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The purchase challan reports: the challans of a period, for all parties or one and all items
// or one, date-wise or challan-wise. The report reads qry_ChallanReports itself: nothing is
// claimed or filled.
class frmChallanReports : public QWidget {
    Q_OBJECT
public:
    frmChallanReports();

    QGroupBox* FrameDates;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QComboBox* dbcCombo1; // party
    QComboBox* dbcCombo2; // item
    QRadioButton* optChallanWise;
    QRadioButton* optDateWise;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    ReportRunner Runner;
    QString SubHeaderText;

    void FillPartyItemLists();
    bool ValidateReport();
    void GetSubHeader();
    // The party or item box holds "" or one of its list's names; otherwise its message and the
    // focus back in the box.
    bool CheckParty();
    bool CheckItem();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckBox(QComboBox* box, const QString& message);

    FieldOrder* keys_ = nullptr;
    bool checking_ = false;
};
