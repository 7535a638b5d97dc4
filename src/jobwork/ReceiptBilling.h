#pragma once

#include "bills/PurchaseBill.h"
#include "db/DocumentStamp.h"

#include <optional>

class JobworkReceipt;
class LotReceipt;

// Make Bill of the lot and job-work receipts: the general purchase bill a stored receipt gives,
// to be completed and saved in the purchase window. The bill's save ties it to its receipt, so
// that one receipt is billed once; deleting that bill frees the receipt again.
class ReceiptBilling {
public:
    static const QString Title; // "Job Bill's Transfer"
    static const QString NoAmount; // "Please Enter Amount And Then Proceed With Transfer..."
    static const QString AlreadyMade; // "Bill Already Made From This Receipt..."

    enum class Receipt { Lot, Jobwork };

    // The general purchase bill the stored receipt names, when that bill still exists.
    static std::optional<int64_t> BillOf(const Database& db, Receipt kind, int64_t receiptSrNo);
    // The receipt was billed: by such a bill, or in the year before, whose bills the year end did
    // not carry (References::EarlierYear).
    static bool Billed(const Database& db, Receipt kind, int64_t receiptSrNo);

    // Why Make Bill does nothing for the stored receipt with the job amount total as shown: an
    // empty total (NoAmount), else the receipt Billed (AlreadyMade); nullopt when it may go on.
    static std::optional<QString> Refusal(
        const Database& db, Receipt kind, int64_t receiptSrNo, const QString& totalJobAmount);

    // The bill of a stored receipt: its invoice number and date, its party (the job worker) and,
    // for a job-work receipt, its book; a line per receipt line in order, the lot number as
    // description. Amounts beyond the books throw MoneyRangeError, codes too long WholeRangeError.
    // Its save step ties the bill to the receipt as its stamp Stored took it.
    static PurchaseBill::MadeBill BillFrom(const LotReceipt& receipt);
    static PurchaseBill::MadeBill BillFrom(const JobworkReceipt& receipt);

    struct Made {
        std::optional<QString> Refusal; // shown under Title with the information icon
        PurchaseBill::MadeBill Bill;
    };
    // "&Make Bill": the bill of the receipt as stored, `shown` being the stored receipt as the
    // window shows it, with the stamp it was shown with, and `totalJobAmount` its total box.
    // Refused as Refusal says; when the receipt was changed or deleted since it was shown ("This
    // Record Has Been Changed By Another User. Please Refresh..."); or when what is shown holds
    // changes not yet saved (DocumentStamp::SaveFirst).
    static Made BillOfShown(const Database& db, const LotReceipt& shown, const QString& totalJobAmount);
    static Made BillOfShown(const Database& db, const JobworkReceipt& shown, const QString& totalJobAmount);

    // An update of a stored receipt whose bill is made leaves the bill as it was made. The bill's
    // number when the update (`after`, the receipt rewritten from `before` as it stood) changed
    // what it was made of: a line's item, lot, quantity, rate or amount, or the lines themselves;
    // nullopt when no bill stands or nothing it holds has changed. Read inside the update.
    static std::optional<QString> BillLeftAsMade(
        const Database& db, const JobworkReceipt& before, const JobworkReceipt& after);
    static std::optional<QString> BillLeftAsMade(
        const Database& db, const LotReceipt& before, const LotReceipt& after);
    // What the window tells then: AlreadyMade, `separator`, and that bill `billNo` keeps the
    // figures it was made with.
    static QString LeftAsMadeText(const QString& billNo, const QString& separator);

    // The bill's save step: the receipt names the new bill. A receipt gone, changed since the
    // stamp `shown` was taken (when one was), or billed by another bill (Billed), throws
    // RecordChangedError and the bill's save writes nothing.
    static void Tie(const Database& db, Receipt kind, int64_t receiptSrNo, int64_t billSrNo,
        const DocumentStamp& shown = {});
};
