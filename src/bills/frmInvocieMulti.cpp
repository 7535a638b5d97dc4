/*
 * Prints the invoices picked out by a selection text. The text travels through
 * MultiInvoiceSelection in the program state: PrintSelection stores it and clicks Reports, and
 * Print uses it and clears it. With no selection waiting, Print returns without doing anything, so
 * pressing Reports again after a print has no effect.
 */
#include "bills/frmInvocieMulti.h"

#include "bills/InvoicePrint.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QHBoxLayout>
#include <QPushButton>

const QString frmInvocieMulti::Caption = QStringLiteral("Invoice Printing");

frmInvocieMulti::frmInvocieMulti()
    : cmdReport(EnterButton(this, QStringLiteral("&Reports"), "cmdReport"))
    , cmdExit(EnterButton(this, QStringLiteral("E&xit"), "cmdExit"))
{
    setObjectName(QStringLiteral("frmInvocieMulti"));
    setWindowTitle(Caption);
    State().MessageSeparator = Separators::Entry;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdReport);
    layout->addWidget(cmdExit);
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Print(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

void frmInvocieMulti::PrintSelection(const QString& selection)
{
    // Stored before the click, because the click runs Print at once and Print reads it from there.
    State().Params.MultiInvoiceSelection = selection;
    frmInvocieMulti& f = Forms::Get<frmInvocieMulti>();
    ShowChild(&f);
    f.cmdReport->setFocus();
    f.cmdReport->click();
}

void frmInvocieMulti::showEvent(QShowEvent* event)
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

bool frmInvocieMulti::ValidateReport()
{
    CrystalReport1.BeginValidation();
    return true;
}

void frmInvocieMulti::Print()
{
    ValidateReport();
    ProgramState& s = State();
    const QString selection = s.Params.MultiInvoiceSelection.trimmed();
    if (selection.isEmpty())
        return;
    try {
        ReportControl& c = CrystalReport1.Control;
        const QStringList formulas = InvoicePrint::MultiFormulas(s.Company, s.CompanyName);
        for (int i = 0; i < formulas.size(); ++i)
            c.SetFormula(i, formulas[i]);
        c.Connect = s.ReportConnectString;
        // The brackets keep the selection one condition: "a or b" becomes "(a or b) ".
        c.SelectionFormula = u'(' + selection + QStringLiteral(") ");
        CrystalReport1.SetReportFile(InvoicePrint::ReportFile);
        // Hidden before the preview opens, so both catch blocks have to show the window again.
        FrameOf(this)->hide();
        s.Params.MultiInvoiceSelection.clear();
        CrystalReport1.Preview(Caption);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ReportNotMade, windowTitle());
        ShowChild(this);
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, windowTitle());
        ShowChild(this);
    }
    // Covers a run that failed before the clearing above, so its selection does not stay behind
    // for the next press.
    s.Params.MultiInvoiceSelection.clear();
}
