#pragma once

#include <QWidget>

class DatePicker;
class QLabel;
class QPushButton;

// The month-end purge of the lot register: the cleared lots received up to the chosen date are
// removed for good, after the offer of a backup and two questions.
class frmDygIIFmt1MonthEndProcess : public QWidget {
    Q_OBJECT
public:
    frmDygIIFmt1MonthEndProcess();

    QLabel* lblTitle;
    DatePicker* dtTo;
    QPushButton* cmdMonthEnd;
    QPushButton* cmdExit;

    // "Start &Month End Processing": refused with "Read" access; the backup, the questions, the
    // purge and its message; the window closes after a purge.
    void StartMonthEnd();
};
