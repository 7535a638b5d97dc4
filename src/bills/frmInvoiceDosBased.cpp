#include "bills/frmInvoiceDosBased.h"

#include "bills/PlainTextInvoice.h"
#include "bills/SerialRange.h"
#include "bills/frmInvoice.h"
#include "bills/ucSerialRange.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmInvoiceDosBased::Caption = QStringLiteral("Invoice Printing (Dos-Based)");

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

// The hourglass while the printout is written.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

frmInvoiceDosBased::frmInvoiceDosBased()
    : Frame1(new ucSerialRange(QStringLiteral("Invoice Serial No."), this))
    , txtFrom(Frame1->txtFrom)
    , txtTo(Frame1->txtTo)
    , cmdReport(Button(this, "cmdReport", QStringLiteral("&Reports")))
    , cmdExit(Button(this, "cmdExit", QStringLiteral("E&xit")))
{
    setObjectName(QStringLiteral("frmInvoiceDosBased"));
    setWindowTitle(Caption);
    State().MessageSeparator = Separators::Entry;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ txtFrom, txtTo });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });
    keys->Highlight(cmdReport);
    keys->Highlight(cmdExit);
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    connect(cmdReport, &QPushButton::clicked, this, [this] { GetDosPrint(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

bool frmInvoiceDosBased::ValidateReport()
{
    checks_.BeginValidation();
    Frame1->Check(checks_);
    return checks_.Passed();
}

void frmInvoiceDosBased::GetDosPrint()
{
    WaitCursor wait;
    if (!ValidateReport()) {
        checks_.ShowValidation(frmInvoice::Caption);
        return;
    }
    PlainTextInvoice::GetDosPrint(
        SerialRange::Number(txtFrom->text()).toDouble(), SerialRange::Number(txtTo->text()).toDouble());
}
