#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QRadioButton;
class ReportRunner;

// "Select By SrNo" of the ledger reports: "All SrNo" or "Select SrNo" with the "From :" and "To :"
// serial boxes, enabled by "Select SrNo". The boxes keep a number without sign (a letter empties
// the box, -12 leaves 12) and go into a selection formula as numbers only.
class ucSelectBySrNo : public QGroupBox {
    Q_OBJECT
public:
    explicit ucSelectBySrNo(QWidget* parent = nullptr);

    QRadioButton *optAllSrNo, *optSelectSrNo;
    QLabel *lblFrom, *lblTo;
    QLineEdit *txtFrom, *txtTo;

    bool BySerial() const;
    // The serial rules through the runner's Fail(), in their order: a box left empty under "Select
    // SrNo", then To less than From whichever option is chosen.
    void Check(ReportRunner& runner) const;
    // "{field} >=from and {field} <= to".
    QString Selection(const QString& field) const;

Q_SIGNALS:
    // "All SrNo" or "Select SrNo" was chosen.
    void Chosen(bool bySerial);

private:
    void Enable(bool bySerial);
};
