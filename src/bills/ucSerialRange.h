#pragma once

#include <QGroupBox>

class QLineEdit;
class ReportRunner;

// The serial range frame of the bill, challan and lot issue prints: "From :" and "To :" boxes
// that take a number, never negative (see SerialRange), and the range checks of ValidateReport.
class ucSerialRange : public QGroupBox {
    Q_OBJECT
public:
    explicit ucSerialRange(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* txtFrom;
    QLineEdit* txtTo;

    // Both boxes get the serial (an opener hands over one document).
    void SetSerial(const QString& serial);
    // The failed range rules through the runner's Fail(), in their order.
    void Check(ReportRunner& runner, bool checkOrder = true) const;
    // "{field} >=from and {field} <= to", numbers only.
    QString Selection(const QString& field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach(QLineEdit* box);
};
