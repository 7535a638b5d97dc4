/*
 * Both fills rebuild tbl_TempItemLedger in the same steps: leave at once for an empty choice,
 * prepare the source, empty the table, take the openings, then walk the sorted rows with a running
 * balance. A row is held back until the next one is read, because only then is it known whether it
 * ends its day (FillDateWise) or its item (FillLedger). The table is emptied on each run and no
 * transaction is opened here, so the caller has to see that no other run uses it meanwhile.
 */
#include "stores/ItemLedgerFill.h"

#include "platform/Money.h"
#include "platform/Rounding.h"

#include <optional>

#include <QLocale>

namespace ItemLedgerFill {
namespace {

const QString Source = QStringLiteral(
    "SELECT EntDate, ItemCode, ItemName, AccCode, AccName, Type, Qty, BillNo, ItemGroupCode, ItemGroupName, "
    "PurchaseRate FROM qry_ItemLedger WHERE ");
// The fills find the end of a day or an item by comparing neighbouring rows, so the rows of an
// item must stay together and in date order. ItemCode follows ItemName to keep two items of the
// same name apart.
const QString Order = QStringLiteral(" ORDER BY ItemName, ItemCode, EntDate, AccName, BillNo");

// The item condition with its bound names, or "" for every item.
QString ItemCondition(const Items& items, std::vector<Value>& binds)
{
    // The text ends in AND so that a caller can put its own condition straight behind it. The
    // names stand first in the query, so the caller adds its dates to the binds only after this
    // call.
    return items ? items->Sql(QStringLiteral("ItemName"), binds) + QStringLiteral(" AND ") : QString();
}

Statement Open(const Database& db, const QString& where, const std::vector<Value>& binds)
{
    Statement st = db.Prepare(Source + where + Order);
    // Placeholders count from 1 and the vector from 0; the binds must lie in the order of the
    // question marks.
    for (size_t i = 0; i < binds.size(); ++i)
        st.Bind(int(i) + 1, binds[i]);
    return st;
}

// Weekday names by the day of the week; the locale is asked once, not per row.
QString Day(const QDate& date)
{
    static const QStringList names = [] {
        QStringList n;
        for (int d = 1; d <= 7; ++d)
            n << QLocale::c().dayName(d, QLocale::LongFormat);
        return n;
    }();
    // dayOfWeek runs from 1 for Monday to 7, so a Wednesday, 3, takes names.at(2). An invalid date
    // answers 0, which would ask for entry -1, hence the test.
    return date.isValid() ? names.at(date.dayOfWeek() - 1) : QString();
}

struct Row {
    QDate Date;
    int64_t ItemCode = 0;
    QString ItemName, PartyName, Type, BillNo, ItemGroupName;
    // Kept as the values read, so they are bound to the insert again without passing through a
    // number or a text.
    Value PartyCode, ItemGroupCode;
    double Qty = 0, PurchaseRate = 0;
};

Row Read(const Statement& st)
{
    // Columns are read by position, so this list has to follow the select list of Source.
    Row r;
    r.Date = st.Column(0).ToDate();
    r.ItemCode = st.Column(1).ToInt();
    r.ItemName = st.Column(2).ToText();
    r.PartyCode = st.Column(3);
    r.PartyName = st.Column(4).ToText();
    r.Type = st.Column(5).ToText();
    r.Qty = st.Column(6).ToDouble();
    r.BillNo = st.Column(7).ToText();
    r.ItemGroupCode = st.Column(8);
    r.ItemGroupName = st.Column(9).ToText();
    r.PurchaseRate = st.Column(10).ToDouble();
    return r;
}

} // namespace

QString BalCarry(double opening)
{
    // Trailing zeros go only behind a decimal point: "12.500000" becomes "12.5" and "12.000000"
    // becomes "12", while a text like "100" would keep its zeros.
    QString n = Rounding::FormatFixed(opening, 6);
    if (n.contains(u'.')) {
        while (n.endsWith(u'0'))
            n.chop(1);
        if (n.endsWith(u'.'))
            n.chop(1);
    }
    // A tiny negative remainder of the sums can come out as "-0.000000" and be cut to "-0", which
    // would print as a negative stock.
    if (n == QStringLiteral("-0"))
        n = QStringLiteral("0");
    return QStringLiteral("Stock Brought Forward...      ") + n;
}

std::map<int64_t, double> GetCurrentOpStk(const Database& db, const QDate& from)
{
    std::map<int64_t, double> opening;
    // Movements dated before `from` are summed by item and added to the item's own opening
    // quantity: 10 at the start, 5 purchased, 3 sold, 1 returned to the supplier and 2 returned by
    // buyers give 10 + 5 - 3 - 1 + 2 = 13. The outer coalesce matters for an item with no earlier
    // movement, whose null sum would otherwise turn the whole figure into null.
    Statement st = db.Query(
        QStringLiteral(
            "SELECT i.Code, coalesce(i.OpQuantity, 0) + coalesce(m.Moved, 0) FROM tbl_ItemMaster AS i "
            "LEFT JOIN (SELECT ItemCode, sum(CASE WHEN Type IN ('PUR', 'RSL') THEN Qty ELSE -Qty END) "
            "AS Moved FROM qry_ItemLedger WHERE EntDate < ? AND Type IN ('PUR', 'RPR', 'SAL', 'RSL') "
            "GROUP BY ItemCode) AS m ON m.ItemCode = i.Code WHERE i.Code > 0"),
        from);
    while (st.Step())
        opening[st.Column(0).ToInt()] = st.Column(1).ToDouble();
    return opening;
}

bool FillDateWise(const Database& db, const QDate& from, const QDate& to, const Items& items)
{
    if (items && items->IsEmpty())
        return false;
    std::vector<Value> binds;
    const QString condition = ItemCondition(items, binds);
    binds.emplace_back(from);
    binds.emplace_back(to);
    Statement source
        = Open(db, condition + QStringLiteral("EntDate >= ? AND EntDate <= ? AND Type <> 'NoType'"), binds);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempItemLedger"));
    // The opening counts movements before `from` and the source takes those from that day on, so a
    // movement dated `from` itself is counted once.
    const std::map<int64_t, double> opening = GetCurrentOpStk(db, from);
    Statement insert
        = db.Prepare(QStringLiteral("INSERT INTO tbl_TempItemLedger (Date, Day, ItemCode, ItemName, "
                                    "PartyCode, PartyName, Purchased, Sold, "
                                    "Balance, OpStk, BalCarry, BillNo, DateWiseBalance, TempTableRowNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int64_t rowNo = 0;
    // A row is written once the next is read: the last of its item and date carries the balance.
    std::optional<Row> pending;
    double pendingBalance = 0, pendingPurchased = 0, pendingSold = 0, pendingOpening = 0;
    QString pendingCarry, carryOfItem;
    auto write = [&](bool lastOfDay) {
        const Row& r = *pending;
        insert.BindAll(r.Date, Day(r.Date), r.ItemCode, r.ItemName, r.PartyCode, r.PartyName,
            pendingPurchased, pendingSold, pendingBalance, pendingOpening, pendingCarry, r.BillNo,
            lastOfDay ? Value(pendingBalance) : Value(), ++rowNo);
        insert.Exec();
        insert.Reset();
    };
    double balance = 0, openingOfItem = 0;
    int64_t item = 0;
    bool first = true;
    while (source.Step()) {
        Row r = Read(source);
        // Runs before the pending values are replaced further down. With an opening of 10, then 5
        // purchased and 3 sold on one day, the rows get the balances 15 and 12, and only the
        // second gets a DateWiseBalance, 12; the first stays null there.
        if (pending)
            write(!(pending->ItemCode == r.ItemCode && pending->Date == r.Date));
        if (first || r.ItemCode != item) {
            // The balance starts again from the new item's own opening; a code that the opening
            // map does not hold starts from 0.
            const auto o = opening.find(r.ItemCode);
            openingOfItem = o == opening.end() ? 0 : o->second;
            carryOfItem = BalCarry(openingOfItem);
            balance = openingOfItem;
            item = r.ItemCode;
            first = false;
        }
        double purchased = 0, sold = 0;
        // Returns change sides here: a sale return of 2 is entered as 2 purchased and a purchase
        // return of 2 as 2 sold. The "(R)" put before the party name tells them from real
        // purchases and sales.
        if (r.Type == QStringLiteral("PUR") || r.Type == QStringLiteral("RSL"))
            purchased = r.Qty;
        else
            sold = r.Qty;
        if (r.Type == QStringLiteral("RPR") || r.Type == QStringLiteral("RSL"))
            r.PartyName = QStringLiteral("(R)  ") + r.PartyName;
        balance += purchased - sold;
        pending = std::move(r);
        pendingBalance = balance;
        pendingPurchased = purchased;
        pendingSold = sold;
        pendingOpening = openingOfItem;
        pendingCarry = carryOfItem;
    }
    // The last row has no successor, so it ends its day. A period without movements writes nothing
    // and still answers true.
    if (pending)
        write(true);
    return true;
}

bool FillLedger(const Database& db, const QDate& from, const QDate& to, const Items& items)
{
    if (items && items->IsEmpty())
        return false;
    std::vector<Value> binds;
    const QString condition = ItemCondition(items, binds);
    binds.emplace_back(from);
    binds.emplace_back(to);
    // The outer brackets keep the item condition in force for both halves; without them AND would
    // bind tighter than OR and tie it to the NoType rows alone. Those rows are taken whatever
    // their date.
    Statement source = Open(db,
        condition
            + QStringLiteral("(Type = 'NoType' OR (EntDate >= ? AND EntDate <= ? AND Type <> 'NoType'))"),
        binds);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempItemLedger"));
    const std::map<int64_t, double> opening = GetCurrentOpStk(db, from);
    Statement forward = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_TempItemLedger (ItemCode, ItemName, ItemGroupCode, ItemGroupName, OpStk, "
        "BalCarry, PurchaseRate, BalanceAmount, TempTableRowNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Statement movement
        = db.Prepare(QStringLiteral("INSERT INTO tbl_TempItemLedger (Date, Day, ItemCode, ItemName, "
                                    "ItemGroupCode, ItemGroupName, PartyCode, "
                                    "PartyName, Purchased, Sold, Balance, OpStk, BalCarry, BillNo, "
                                    "PurchaseRate, BalanceAmount, TempTableRowNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int64_t rowNo = 0;
    auto amount = [](double quantity, double rate) { return Money::FromDouble(quantity * rate).Units(); };

    std::optional<Row> current;
    double balance = 0, openingOfItem = 0;
    bool firstMovement = true;
    // Each row is decided once the next one is known: its item's last row carries the rate.
    auto settle = [&](const Row& r, bool lastOfItem) {
        // Looked up for every row, but it enters the balance only at an item's first movement.
        const auto o = opening.find(r.ItemCode);
        const double itemOpening = o == opening.end() ? 0 : o->second;
        if (r.Type == QStringLiteral("NoType")) {
            // An item without movements in the period: brought forward when it holds stock.
            if (lastOfItem && itemOpening != 0) {
                // A stock of 4 at a rate of 25 is brought forward with the amount of 4 * 25 = 100,
                // worked out by Money. Date, day, party and movement columns are left out of this
                // insert.
                forward.BindAll(r.ItemCode, r.ItemName, r.ItemGroupCode, r.ItemGroupName, itemOpening,
                    BalCarry(itemOpening), r.PurchaseRate, amount(itemOpening, r.PurchaseRate), ++rowNo);
                forward.Exec();
                forward.Reset();
            }
            firstMovement = true;
            return;
        }
        double purchased = 0, sold = 0;
        QString party = r.PartyName;
        if (r.Type == QStringLiteral("PUR"))
            purchased = r.Qty;
        else if (r.Type == QStringLiteral("RPR")) {
            // Here a return stays in the column of its own kind with a minus: a purchase return of
            // 2 shows as -2 purchased and a sale return of 2 as -2 sold. The balance moves as in
            // FillDateWise, down by 2 and up by 2.
            purchased = -r.Qty;
            party = QStringLiteral("(RPR)  ") + party;
        } else if (r.Type == QStringLiteral("SAL"))
            sold = r.Qty;
        else {
            sold = -r.Qty;
            party = QStringLiteral("(RSL)  ") + party;
        }
        const bool first = firstMovement;
        if (first) {
            openingOfItem = itemOpening;
            balance = openingOfItem;
        }
        balance += purchased - sold;
        // Opening 10, then 5 purchased and 3 sold at a rate of 20: the first row shows the opening
        // 10 and the balance 15, the last the balance 12, the rate and the amount 12 * 20 = 240.
        // Other rows leave these columns null, so a sum over an item's rows counts its opening and
        // its closing value once.
        movement.BindAll(r.Date, Day(r.Date), r.ItemCode, r.ItemName, r.ItemGroupCode, r.ItemGroupName,
            r.PartyCode, party, purchased, sold, balance, first ? Value(openingOfItem) : Value(),
            first ? Value(BalCarry(openingOfItem)) : Value(), r.BillNo,
            lastOfItem ? Value(r.PurchaseRate) : Value(),
            lastOfItem ? Value(amount(balance, r.PurchaseRate)) : Value(), ++rowNo);
        movement.Exec();
        movement.Reset();
        // After an item's last row the next movement belongs to another item and has to start from
        // that item's opening.
        firstMovement = lastOfItem;
    };
    while (source.Step()) {
        Row r = Read(source);
        if (current)
            settle(*current, current->ItemCode != r.ItemCode);
        current = std::move(r);
    }
    if (current)
        settle(*current, true);
    return true;
}

} // namespace ItemLedgerFill
