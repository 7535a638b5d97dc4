/*
 * Builds and drives a print window over a from/to range of serials. An opener's single serial goes
 * into both ends of the range and Reports is clicked, so this path runs the same Print as a user's
 * own click. Print belongs to the derived window, which can call ValidateReport for the range
 * rules and RunShown to have failures told.
 */
#include "bills/SerialPrintForm.h"

#include "bills/ucSerialRange.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SerialPrintForm::SerialPrintForm(
    const QString& objectName, const QString& caption, const QString& frameCaption)
    : Frame1(new ucSerialRange(frameCaption, this))
    , txtFrom(Frame1->txtFrom)
    , txtTo(Frame1->txtTo)
    , cmdReport(EnterButton(this, QStringLiteral("&Reports"), "cmdReport"))
    , cmdExit(EnterButton(this, QStringLiteral("E&xit"), "cmdExit"))
    , caption_(caption)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    State().MessageSeparator = Separators::Entry;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // Wide enough for the whole caption beside the frame's icon and buttons.
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(caption) + Twips(1800));

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ txtFrom, txtTo });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Print(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

void SerialPrintForm::ShowWithSerial(const QString& serial)
{
    // The preview gives the focus back to the window printed from, not to this one, which hides
    // itself before the preview.
    CrystalReport1.Opener = QApplication::focusWidget();
    // The click runs Print before it returns, and the window may be deleted meanwhile. The pointer
    // is null then, so Opener is reset only on a window that still exists.
    QPointer<SerialPrintForm> self(this);
    ShowChild(this);
    Frame1->SetSerial(serial);
    cmdReport->setFocus();
    cmdReport->click();
    if (self)
        CrystalReport1.Opener = nullptr;
}

bool SerialPrintForm::ValidateReport()
{
    CrystalReport1.BeginValidation();
    Frame1->Check(CrystalReport1);
    return CrystalReport1.Passed();
}

// Only DbError and ReportError become messages; another exception passes on to the caller. The
// window is shown again after a failure because the run may have hidden it.
bool SerialPrintForm::RunShown(const std::function<void()>& run)
{
    try {
        run();
        return true;
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ReportNotMade, windowTitle());
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, windowTitle());
    }
    ShowChild(this);
    return false;
}

void SerialPrintForm::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Shown first by its opener, then left where the user puts it.
        if (!placed_ && MainArea()) {
            placed_ = true;
            CentreInMainWindow(this);
        }
    });
}
