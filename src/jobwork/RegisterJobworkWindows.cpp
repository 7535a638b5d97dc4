/*
 * Makes the job-work windows known to Forms by name, so that code holding only the text of a name
 * can reach them. Each name is paired with a function that fetches its window on demand. The
 * register windows are then given an on-line mode as well, which links a key to the name of an
 * entry window and to a FindIn for a form type.
 */
#include "jobwork/RegisterJobworkWindows.h"

#include "jobwork/frmDesignCardMaster.h"
#include "jobwork/frmInvoiceLotIssue.h"
#include "jobwork/frmJobworkReceiveEntry.h"
#include "jobwork/frmJobworkReceiveReports.h"
#include "jobwork/frmJobworkSendChallanPrint.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "jobwork/frmJobworkSendReports.h"
#include "jobwork/frmLotIssueEntry.h"
#include "jobwork/frmLotIssueEntryReports.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "jobwork/frmLotReceiveEntryReports.h"
#include "jobwork/frmOutstandingLotsWithJobwork.h"
#include "jobwork/frmPrgCardMaster.h"
#include "platform/Forms.h"

void RegisterJobworkWindows()
{
    // Get runs when the factory is called, so registering creates no window. The lambda returns
    // the address of the object Get refers to, which gives the caller no ownership of it.
    Forms::RegisterFactory(
        QStringLiteral("frmLotIssueEntry"), [] { return &Forms::Get<frmLotIssueEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmInvoiceLotIssue"), [] { return &Forms::Get<frmInvoiceLotIssue>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotReceiveEntry"), [] { return &Forms::Get<frmLotReceiveEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkSendEntry"), [] { return &Forms::Get<frmJobworkSendEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkReceiveEntry"), [] { return &Forms::Get<frmJobworkReceiveEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmJobworkSendChallanPrint"),
        [] { return &Forms::Get<frmJobworkSendChallanPrint>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmPrgCardMaster"), [] { return &Forms::Get<frmPrgCardMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmDesignCardMaster"), [] { return &Forms::Get<frmDesignCardMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmOutstandingLotsWithJobwork"),
        [] { return &Forms::Get<frmOutstandingLotsWithJobwork>(); });

    // The registers and their modes of the on-line grid.
    Forms::RegisterFactory(
        QStringLiteral("frmLotIssueEntryReports"), [] { return &Forms::Get<frmLotIssueEntryReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotReceiveEntryReports"), [] { return &Forms::Get<frmLotReceiveEntryReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkSendReports"), [] { return &Forms::Get<frmJobworkSendReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkReceiveReports"), [] { return &Forms::Get<frmJobworkReceiveReports>(); });
    // The second text repeats the name the entry window is registered under above, so renaming
    // that window means changing both. FindIn is given LotChallanEntryForm here, where the other
    // registers give the class of their entry window.
    LotReportWindow::RegisterOnLineMode<frmLotIssueEntryReports>(QStringLiteral("LotIssueEntryReports"),
        QStringLiteral("frmLotIssueEntry"), LotReportWindow::FindIn<LotChallanEntryForm>());
    LotReportWindow::RegisterOnLineMode<frmLotReceiveEntryReports>(QStringLiteral("LotReceiveEntryReports"),
        QStringLiteral("frmLotReceiveEntry"), LotReportWindow::FindIn<frmLotReceiveEntry>());
    // The key and entry window name come from the register's own definition, so a change there
    // reaches this call without an edit here.
    const auto& send = JobworkEntryReports::SendRegister();
    LotReportWindow::RegisterOnLineMode<frmJobworkSendReports>(
        send.OnLineKey, send.EntryWindow, LotReportWindow::FindIn<frmJobworkSendEntry>(), 150);
    const auto& receive = JobworkEntryReports::ReceiveRegister();
    LotReportWindow::RegisterOnLineMode<frmJobworkReceiveReports>(
        receive.OnLineKey, receive.EntryWindow, LotReportWindow::FindIn<frmJobworkReceiveEntry>(), 150);
}
