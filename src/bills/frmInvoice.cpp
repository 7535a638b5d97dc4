#include "bills/frmInvoice.h"

#include "bills/InvoicePrint.h"
#include "bills/Letterhead.h"
#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmInvoice::Caption = QStringLiteral("Invoice Printing");

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

frmInvoice::frmInvoice()
    : Frame1(new ucSerialRange(QStringLiteral("Serial No"), this))
    , txtFrom(Frame1->txtFrom)
    , txtTo(Frame1->txtTo)
    , cmdReport(Button(this, "cmdReport", QStringLiteral("&Reports")))
    , cmdExit(Button(this, "cmdExit", QStringLiteral("E&xit")))
{
    setObjectName(QStringLiteral("frmInvoice"));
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

void frmInvoice::PrintBill(const QString& serial)
{
    frmInvoice& f = Forms::Get<frmInvoice>();
    ShowChild(&f);
    f.Frame1->SetSerial(serial);
    f.cmdReport->setFocus();
    f.cmdReport->click();
}

void frmInvoice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown first by its opener, then left where the user puts it.
    if (!placed_ && MainArea()) {
        placed_ = true;
        CentreInMainWindow(this);
    }
}

bool frmInvoice::ValidateReport()
{
    CrystalReport1.BeginValidation();
    Frame1->Check(CrystalReport1);
    return CrystalReport1.Passed();
}

void frmInvoice::Print()
{
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Caption);
        return;
    }
    FormParameters& p = State().Params;
    try {
        RunReport();
    } catch (const DbError& e) {
        p.PrintFirmCode = 0;
        MsgBox(e.IsBusy() ? QStringLiteral("Company Database Is Busy. Please Retry...") : e.Message());
        ShowChild(this);
    } catch (const ReportError& e) {
        p.PrintFirmCode = 0;
        MsgBox(e.Message());
        ShowChild(this);
    }
    // A failed print is not printed after the next save either.
    p.BillCopies.clear();
    p.PrintAfterSave.clear();
}

void frmInvoice::RunReport()
{
    ProgramState& s = State();
    FormParameters& p = s.Params;
    // The entry's party options; a sale bill entry not open would show both ticked.
    bool printName = true;
    bool printAdd = true;
    if (Forms::IsLoaded<frmSaleEntry>()) {
        const frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
        printName = sale.chkPrnName->isChecked();
        printAdd = sale.chkPrnAdd->isChecked();
    }
    const Letterhead head = Letterhead::For(s.CompanyConnection, p.PrintFirmCode, s.Company, s.CompanyName);
    ReportControl& c = CrystalReport1.Control;
    const QStringList formulas = InvoicePrint::Formulas(head, s.Company, s.CompanyName, printName, printAdd);
    for (int i = 0; i < formulas.size(); ++i)
        c.SetFormula(i, formulas[i]);
    p.PrintFirmCode = 0;

    c.Connect = s.ReportConnectString;
    c.SelectionFormula = Frame1->Selection(InvoicePrint::SerialField);
    CrystalReport1.SetReportFile(InvoicePrint::ReportFile);
    FrameOf(this)->hide();
    if (p.PrintAfterSave == QStringLiteral("Yes")) {
        const int copies = InvoicePrint::Copies(p.BillCopies);
        if (copies > 0)
            CrystalReport1.PrintDirect(Caption, copies);
    } else {
        CrystalReport1.Preview(Caption);
    }
}
