/*
 * Reports the gaps between bill numbers from a work table filled for each run. The constructor
 * lays out the note and the buttons; Report() then hands the Runner a job whose callbacks fill the
 * table, name the report file and clear sort fields after the run. A gap too large to list leaves
 * the fill as an exception and ends as a message to the user.
 */
#include "books/frmMissingSalesBillNo.h"

#include "books/MissingBillNumbers.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A gap too large is no error of the database: it is told and the run stops.
struct TooManyNumbers {
    QString Message;
};

} // namespace

frmMissingSalesBillNo::frmMissingSalesBillNo()
{
    setObjectName(QStringLiteral("frmMissingSalesBillNo"));
    setWindowTitle(QStringLiteral("Missing Sales Bill No."));
    lblTitle = TitleLabel(this, windowTitle());
    FrameNote = Named(new QGroupBox(QStringLiteral("Important Note"), this), "FrameNote");
    lblNote
        = Named(new QLabel(QStringLiteral("This Report Will Be Displayed For Numeric Bill Nos Only. It Will "
                                          "Not Consider Alpha Numeric Bill Nos."),
                    FrameNote),
            "lblNote");
    lblNote->setWordWrap(true);
    lblNote->setMinimumWidth(360);
    (new QVBoxLayout(FrameNote))->addWidget(lblNote);
    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Online Editing"), cmdOnline, cmdReport, cmdExit);
    // The shared button row brings this button along, but no click is connected to it here, so it
    // stays disabled.
    cmdOnline->setEnabled(false);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameNote);
    page->addStretch(1);
    page->addLayout(buttons);
    setTabOrder(cmdReport, cmdExit);

    Runner.LoadDefaults(nullptr, nullptr);
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    cmdReport->setFocus();
}

// True means the table is free, whatever the name suggests: the answer is that of IsFree(), asked
// for the same column that Report() gives its job.
bool frmMissingSalesBillNo::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, MissingBillNumbers::InUseColumn);
}

void frmMissingSalesBillNo::Report()
{
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = MissingBillNumbers::InUseColumn;
    job.Fill = [](const Database& db) {
        const MissingBillNumbers::Result r = MissingBillNumbers::Fill(db);
        // The callback returns nothing, so throwing is its way to stop the run; the catch in
        // Report() relies on the runner letting this type through.
        if (r.TooMany)
            throw TooManyNumbers { MissingBillNumbers::TooManyMessage(r) };
    };
    job.Prepare
        = [](ReportRunner& r) { r.SetReportFile(QStringLiteral("\\RPTFILES\\missingsalesbill.rpt")); };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); };
    try {
        Runner.Run(job);
    } catch (const TooManyNumbers& e) {
        MsgBox(e.Message, MsgButtons::Ok, MsgIcon::Information, windowTitle());
    }
}
