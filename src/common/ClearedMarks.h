#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class Database;

// The cleared mark of a bill that the vouchers settle: MarkOutStandingCleared ("Yes" or empty) of
// a sale bill (tbl_SalMan), a purchase or general purchase bill (tbl_PurMan) or the lines of an
// opening bill (tbl_OpSalPurBillWisePendingTrn), and beside it who set it (MarkClearedBy).
//
// A mark set by the settlements ("Settlement") follows them: the bill is cleared while a voucher
// that cleared it left at least the bill's balance unpaid (qry_BillClearings), so a bill raised
// afterwards is open again for what was raised and one brought back down is cleared again; the
// outstanding queries count it as on a date only through the vouchers made by then. A mark set by
// hand ("Hand"), or before marks told who set them, stands as it is whatever the date, until a
// voucher changes its own word on clearing that bill.
//
// Every write runs inside the caller's transaction.
namespace ClearedMarks {

inline const QString BySettlement = QStringLiteral("Settlement");
inline const QString ByHand = QStringLiteral("Hand");

// A bill by its type and serial ("SAL", "PUR", "GPR"), whichever party holds it now; an opening
// bill ("OpSales", "OpPurchase", "OpGenPur") by its document's serial, type and number.
struct Bill {
    QString Type;
    int64_t SrNo = 0;
    QString BillNo;
    bool IsOpening() const;
    // The same bill (types and opening numbers compared trimmed, without regard to case).
    bool Is(const Bill& other) const;
};

// A bill a voucher settles, and whether the voucher marks it cleared.
struct Settled {
    Bill Of;
    bool Cleared = false;
};

// Marks a bill cleared or open by hand.
void SetByHand(const Database& db, const Bill& bill, bool cleared);

// After a voucher's settlement rows were written: `before` what it settled as stored (nothing
// for a new voucher), `after` what it settles now (nothing once deleted). A bill whose clearing
// by this voucher changed takes its mark from the settlements from now on; every bill the voucher
// settled or settles then follows its balance.
void FollowVoucher(const Database& db, const std::vector<Settled>& before, const std::vector<Settled>& after);

// After a bill changed (its amount, what was entered as received or paid with it): a mark set by
// the settlements follows the bill's balance; any other stays.
void FollowBalance(const Database& db, const Bill& bill);

} // namespace ClearedMarks
