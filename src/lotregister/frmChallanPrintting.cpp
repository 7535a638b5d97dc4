#include "lotregister/frmChallanPrintting.h"

#include "bills/Letterhead.h"
#include "bills/ucSerialRange.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/ChallanPrint.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmChallanPrintting::Caption = QStringLiteral("Challan Printing");

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

frmChallanPrintting::frmChallanPrintting()
    : Frame1(new ucSerialRange(QStringLiteral("Serial No"), this))
    , txtFrom(Frame1->txtFrom)
    , txtTo(Frame1->txtTo)
    , cmdReport(Button(this, "cmdReport", QStringLiteral("&Reports")))
    , cmdExit(Button(this, "cmdExit", QStringLiteral("E&xit")))
{
    setObjectName(QStringLiteral("frmChallanPrintting"));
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

void frmChallanPrintting::PrintChallan(const QString& serial)
{
    frmChallanPrintting& f = Forms::Get<frmChallanPrintting>();
    ShowChild(&f);
    f.Frame1->SetSerial(serial);
    f.cmdReport->setFocus();
    f.cmdReport->click();
}

void frmChallanPrintting::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown first by its opener, then left where the user puts it.
    if (!placed_ && MainArea()) {
        placed_ = true;
        CentreInMainWindow(this);
    }
}

bool frmChallanPrintting::PrintBig() const
{
    // The layout is chosen on the dispatch entry, the only window that prints challans.
    return Forms::IsLoaded<frmDygIIFmt1InvoiceEntry>()
        && Forms::Get<frmDygIIFmt1InvoiceEntry>().chkPrintBig->isChecked();
}

bool frmChallanPrintting::ValidateReport()
{
    CrystalReport1.BeginValidation();
    Frame1->Check(CrystalReport1);
    return CrystalReport1.Passed();
}

void frmChallanPrintting::Print()
{
    FormParameters& p = State().Params;
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation(Caption);
        p.PrintFirmCode = 0;
        return;
    }
    try {
        RunReport();
    } catch (const DbError& e) {
        MsgBox(e.IsBusy() ? QStringLiteral("Company Database Is Busy. Please Retry...") : e.Message());
        ShowChild(this);
    } catch (const ReportError& e) {
        MsgBox(e.Message());
        ShowChild(this);
    }
    p.PrintFirmCode = 0;
}

void frmChallanPrintting::RunReport()
{
    ProgramState& s = State();
    const bool big = PrintBig();
    ReportControl& c = CrystalReport1.Control;
    // Each press starts afresh: no subreport settings of the large layout stay for the small.
    c.Reset();
    const QString selection = Frame1->Selection(ChallanPrint::SerialField);
    const QStringList formulas = ChallanPrint::Formulas(
        Letterhead::For(s.CompanyConnection, s.Params.PrintFirmCode, s.Company, s.CompanyName), s.Company,
        s.CompanyName);
    for (int i = 0; i < formulas.size(); ++i)
        c.SetFormula(i, formulas[i]);
    c.Connect = s.ReportConnectString;
    c.SelectionFormula = selection;
    if (big) {
        CrystalReport1.SetReportFile(ChallanPrint::BigReport);
        ReportControl::SubreportSettings& sub = c.Subreport(0);
        sub.Connect = s.ReportConnectString;
        const QStringList again = ChallanPrint::Formulas(
            Letterhead::For(s.CompanyConnection, s.Params.PrintFirmCode, s.Company, s.CompanyName), s.Company,
            s.CompanyName);
        for (int i = 0; i < again.size(); ++i)
            sub.Formulas[i] = again[i];
        sub.SelectionFormula = selection;
    } else {
        CrystalReport1.SetReportFile(ChallanPrint::SmallReport);
    }
    FrameOf(this)->hide();
    s.Params.InvoiceFromSaleEntry.clear();
    CrystalReport1.Preview(Caption);
}
