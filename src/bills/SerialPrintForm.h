#pragma once

#include "common/ReportRunner.h"
#include "platform/Forms.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class ucSerialRange;

// A print window over a range of document serials: the "Serial No" frame, Reports and Exit, the
// keyboard order, the range rules, its first placement in the middle of the main window, and the
// opener's one-step print. Each print window adds only its report: formulas, file and selection.
class SerialPrintForm : public QWidget {
    Q_OBJECT
public:
    SerialPrintForm(const QString& objectName, const QString& caption,
        const QString& frameCaption = QStringLiteral("Serial No"));

    ucSerialRange* Frame1;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // The range rules; the gathered messages stay in CrystalReport1.ValidationMessage.
    bool ValidateReport();
    // The Reports button.
    virtual void Print() = 0;

    // The opener's steps in one: shows the window, writes the serial into both boxes, gives the
    // Reports button the focus and presses it.
    template <typename W> static void PrintSerial(const QString& serial)
    {
        W& f = Forms::Get<W>();
        f.ShowWithSerial(serial);
    }

protected:
    // Runs the report; a database or report failure is shown and the window comes back so it
    // can be used again. False when it failed.
    bool RunShown(const std::function<void()>& run);
    void showEvent(QShowEvent* event) override;
    const QString caption_;

private:
    void ShowWithSerial(const QString& serial);
    bool placed_ = false;
};
