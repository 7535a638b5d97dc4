#pragma once

#include "bills/SaleBill.h"
#include "db/OtherCompanyRights.h"
#include "lotregister/Dispatch.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <QDate>
#include <QString>
#include <optional>

// The job-work bill of a dispatch, made either in the open company (the sale bill window's
// pre-filled credit bill, which the user completes and saves) or straight into another company
// of the company list, matching the party and the items there by name.
//
// A bill in another company and the dispatch's bill details are written in one BEGIN IMMEDIATE
// transaction over both databases (names, bill number, serial and the challan check inside it):
// both files commit together or neither changes.
class DispatchBilling {
public:
    static const QString MakeBillTitle; // "Transfer Challan's Bill To Another Company"
    static const QString TransferTitle; // "Transfer Challan Bill To Another Company"
    static const QString PrintBillTitle; // "Make Bill In Company"
    static const QString ChallanBilledTitle; // "Make Challan's Bill"
    static const QString DoneTitle; // "Make Bill To Another Company"
    static const QString NoChallan; // "Please Enter Gray Rate And Then Proceed With Transfer..."
    static const QString
        NoDataFile; // "This Folder Does Not Consist The Required DataFile..." + CRLF + "data.Zorb"
    static const QString Done; // "Successfully Make Bill..."

    // A box the caller shows.
    struct Message {
        QString Text;
        MsgIcon Icon = MsgIcon::Information;
        QString Title;
    };

    // The open company's bill.

    // "Company Name: " + firm + "Bill No:" + challan + "Bill Date:" + date (no blanks between).
    static QString BillDetailsText(const Dispatch& d);
    // The pre-filled credit bill of the dispatch: its party, challan and one line per dispatch
    // line in grid order, numbered 1..n. Its save step stores `billDetails` into the dispatch
    // (when it has a serial), inside the bill's own transaction, once the dispatch is found to
    // stand as its stamp took it: changed or deleted meanwhile, it throws RecordChangedError and
    // the bill is not saved.
    static SaleBill::Prefill PrefillOf(const Database& db, const Dispatch& d, const QString& billDetails);

    struct Prefilled {
        std::optional<Message> Refusal; // set when no bill is to be opened
        SaleBill::Prefill Bill;
        QString BillDetails; // BillDetailsText of the dispatch
    };
    // "&Make Bill": the pre-filled bill of the dispatch as stored, `shown` being the dispatch as
    // the window shows it with the stamp it was shown with. Refused when the dispatch was changed
    // or deleted since ("This Record Has Been Changed By Another User. Please Refresh...") or
    // when what is shown holds changes not yet saved (DocumentStamp::SaveFirst).
    static Prefilled PrefillOfShown(const Database& db, const Dispatch& shown);

    // Another company of the list.

    // The chosen row of the company list: a row with FolderExists "YES" and a folder name that is
    // a valid company folder of the program folder.
    struct BillingCompany {
        QString FolderName;
        QString CompanyName;
        QDate FromDate;
        QDate ToDate;
    };
    static std::optional<BillingCompany> FindBillingCompany(const Database& list, const QString& folderName);
    // The same for a folder given by its path (the folder picker): it must be a folder directly
    // inside the program folder, named by such a row, and hold its company database.
    static std::optional<BillingCompany> BillingCompanyOfPath(const Database& list, const QString& path);
    // The path shown for a billing folder.
    static QString ShownPath(const QString& folderName);

    // " Bill No:" and " Bill Date:" with one blank before each.
    static QString OtherBillDetailsText(const Dispatch& d, const QString& billNo);

    struct Outcome {
        std::optional<Message> Refusal; // set when no bill was made
        int64_t SrNo = 0; // the bill's serial in the billing company
        QString BillNo;
        QString BillDetails; // stored into the dispatch
        bool Made() const { return !Refusal; }
    };
    // "Make Bill": the shown dispatch billed in the company of `billingFolder` (the folder of the
    // row chosen from the company list; "" when none was chosen). Never throws: a database error
    // comes back as the refusal. `company` is the open one: its `ChallanBillNoSame` and access
    // right; `openName` its name, as faults on its database are told; `list` the company list.
    // The bill is made from the dispatch as stored, read inside the bill's transaction: refused,
    // as PrefillOfShown is, when it no longer stands as `shown` was shown or when `shown` holds
    // changes not yet saved. A billing company other than the open one is written only with the
    // rights to it, asked through `askRights` when its Read/Write level keeps a password.
    static Outcome MakeBillInOtherCompany(const Database& open, const CompanyContext& company,
        const QString& openName, const Database& list, const Dispatch& shown, const QString& billingFolder,
        const OtherCompanyRights::Ask& askRights = OtherCompanyRights::ByPasswordBox());

    // The words beside a dispatch's bill details when the bill they tell of was made in another
    // company of the list and is no longer there (deleted in that company); "" when it stands,
    // when the dispatch tells of no such bill, or when that company cannot be read now (a lock
    // held there is not waited for). A bill of the open company goes with its details.
    static QString BillGoneText(const Database& list, const Dispatch& d);

    struct Found {
        std::optional<Message> Refusal;
        std::optional<int64_t> SrNo; // nothing when no bill of the billing company has the challan
    };
    // "Print Bill": the bill of the billing company whose challan number is the dispatch's. A
    // billing company other than the open one (`openFolder`) is read only with the rights to it,
    // asked through `askRights` when its Read level keeps a password.
    static Found FindBillInOtherCompany(const Database& list, const Dispatch& d, const QString& billingFolder,
        const QString& openFolder = QString(),
        const OtherCompanyRights::Ask& askRights
        = OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read));

private:
    // The dispatch's bill details (trimmed) and the bill they tell of: its serial, and the folder
    // of its company when that is not the dispatch's own. Into the dispatch table of an attached
    // schema ("main" or "OpenCompany"), inside the caller's transaction.
    static void StoreBillDetails(const Database& db, const QString& schema, int64_t dispatchSrNo,
        const QString& text, int64_t billSrNo, const QString& billFolder);
};
