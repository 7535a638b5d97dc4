/*
 * Prints lot issue challans for a range of serial numbers. A click on Reports runs Print, which
 * checks the range and then calls RunReport; that sets the formulas, connection, selection and
 * report file before it asks for the preview. PrintIssue presses the same button from outside, so
 * both ways in share one path. Two requests from other windows, PrintFirmCode and
 * InvoiceFromSaleEntry, arrive through State().Params and are reset here once used.
 */
#include "lotregister/frmInvoiceLotIssue.h"

#include "bills/Letterhead.h"
#include "bills/frmInvoice.h"
#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/LotIssuePrint.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmInvoiceLotIssue::Caption = QStringLiteral("Lot Issue Invoice Printing");

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

frmInvoiceLotIssue::frmInvoiceLotIssue()
    : Frame1(new ucSerialRange(QStringLiteral("Serial No"), this))
    , txtFrom(Frame1->txtFrom)
    , txtTo(Frame1->txtTo)
    , cmdReport(Button(this, "cmdReport", QStringLiteral("&Reports")))
    , cmdExit(Button(this, "cmdExit", QStringLiteral("E&xit")))
{
    setObjectName(QStringLiteral("frmInvoiceLotIssue"));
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

    connect(cmdReport, &QPushButton::clicked, this, [this] { Print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// The click runs Print before this returns, so the serial has to be in the boxes first.
void frmInvoiceLotIssue::PrintIssue(const QString& serial)
{
    frmInvoiceLotIssue& f = Forms::Get<frmInvoiceLotIssue>();
    ShowChild(&f);
    f.Frame1->SetSerial(serial);
    f.cmdReport->setFocus();
    f.cmdReport->click();
}

void frmInvoiceLotIssue::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown first by its opener, then left where the user puts it.
    if (!placed_ && MainArea()) {
        // Set once the main area exists; until then each show tries again. Later shows, such as
        // the one after an error, keep the position the user chose.
        placed_ = true;
        CentreInMainWindow(this);
    }
}

bool frmInvoiceLotIssue::ValidateReport()
{
    // The order matters: the validation is opened, the range adds its findings, and only then is
    // the result read.
    CrystalReport1.BeginValidation();
    Frame1->Check(CrystalReport1);
    return CrystalReport1.Passed();
}

void frmInvoiceLotIssue::Print()
{
    // The messages are titled as the sale bill print's, whose rules these are.
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(frmInvoice::Caption);
        return;
    }
    FormParameters& p = State().Params;
    try {
        RunReport();
    } catch (const DbError& e) {
        // RunReport may have thrown before its own reset, and a firm code left behind would reach
        // the next print. ShowChild is needed because the window may already be hidden.
        p.PrintFirmCode = 0;
        MsgBox(e.IsBusy() ? QStringLiteral("Company Database Is Busy. Please Retry...") : e.Message());
        ShowChild(this);
    } catch (const ReportError& e) {
        p.PrintFirmCode = 0;
        MsgBox(e.Message());
        ShowChild(this);
    }
}

void frmInvoiceLotIssue::RunReport()
{
    ProgramState& s = State();
    FormParameters& p = s.Params;
    std::optional<LotIssuePrint::PartyOptions> options;
    if (p.InvoiceFromSaleEntry == QStringLiteral("YES")) {
        // Read without loading the sale bill entry: its load would tick both.
        options.emplace();
        // If that entry is not loaded, the options still exist with their default values, which is
        // not the same as passing no options at all.
        if (Forms::IsLoaded<frmSaleEntry>()) {
            const frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
            options->PrintName = sale.chkPrnName->isChecked();
            options->PrintAdd = sale.chkPrnAdd->isChecked();
        }
    }
    // Has to come before PrintFirmCode is zeroed below, since the code is an input to the
    // letterhead.
    const Letterhead head = Letterhead::For(s.CompanyConnection, p.PrintFirmCode, s.Company, s.CompanyName);
    ReportControl& c = CrystalReport1.Control;
    for (const auto& [slot, text] : LotIssuePrint::Formulas(head, s.Company, s.CompanyName, options))
        c.SetFormula(slot, text);
    p.PrintFirmCode = 0;

    c.Connect = s.ReportConnectString;
    c.SelectionFormula = Frame1->Selection(LotIssuePrint::SerialField);
    CrystalReport1.SetReportFile(LotIssuePrint::ReportFile);
    FrameOf(this)->hide();
    // An exception thrown earlier skips this line, so a retry still finds "YES"; one thrown by
    // Preview comes after the request is cleared.
    p.InvoiceFromSaleEntry.clear();
    CrystalReport1.Preview(Caption);
}
