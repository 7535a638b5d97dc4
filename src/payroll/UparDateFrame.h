#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>

class Database;
class DatePicker;
class QLabel;
class QRadioButton;

// "Select Upar Date :" of the salary and worker efficiency reports: the advance balance as on
// a date, or the advances between two dates only. Both dates start on today.
class UparDateFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit UparDateFrame(QWidget* parent);

    QRadioButton* optUparAsOnDate;
    QRadioButton* optUparOnlyBetFmAndToDt;
    QLabel* lblUparFrom;
    DatePicker* dtUparFrom;
    QLabel* lblUparAsOn;
    DatePicker* dtUparAsOn;
    // "AsOnDate" or "OnlyBetweenFromAndToDates", as the options last set it.
    QString UparBalanceMode;

    // A report's fill: the advance balances of the chosen dates and mode, then `rows`, each in a
    // transaction of its own. The balance table in use elsewhere stops the report after its
    // message.
    std::function<void(const Database&)> FillAfterBalances(std::function<void(const Database&)> rows) const;

private:
    // The chosen option's mode, the From date shown with the second only, the as-on label.
    void OptionChosen();
};
