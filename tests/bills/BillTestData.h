#pragma once

#include "QueryRows.h"
#include "TestFixtures.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/Money.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

// An amount from its text ("350.50").
inline Money M(const char* text)
{
    return *Money::FromText(QString::fromLatin1(text));
}

// A company with the masters and bills a test needs, written straight into their tables.
class BillTest : public CompanyTest {
protected:
    // An account with its placeholder ledger row (as the account master writes it).
    void Account(int64_t code, const QString& name, Money opBal = {}, const QString& add1 = {})
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3, OpBal) "
                           "VALUES (?, ?, 'SUNDRY DEBTORS', ?, ?, ?, ?)"),
            code, name, add1, add1.isEmpty() ? QString() : QStringLiteral("SECOND LINE"),
            add1.isEmpty() ? QString() : QStringLiteral("CITY"), opBal);
        LedgerRows::AddPlaceholder(Db(), code);
    }
    // An item with its placeholder sale and purchase lines.
    void Item(int64_t code, const QString& name, double saleRate = 0, double opQuantity = 0,
        double purchaseRate = 0)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, SaleRate, PurchaseRate, OpQuantity) "
                           "VALUES (?, ?, ?, ?, ?)"),
            code, name, saleRate, purchaseRate, opQuantity);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_SalTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), code);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_PurTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), code);
    }
    // The accounts purchase bills use: suppliers 20 and 21, TDS 30, VAT 31, additional VAT 32 and
    // the expenses 40.
    void PurchaseAccounts()
    {
        Account(20, QStringLiteral("SUPPLIER ONE"));
        Account(21, QStringLiteral("SUPPLIER TWO"));
        Account(30, QStringLiteral("TDS PAYABLE"));
        Account(31, QStringLiteral("VAT INPUT"));
        Account(32, QStringLiteral("A VAT INPUT"));
        Account(40, QStringLiteral("JOB CHARGES"));
    }
    void PartyRate(int64_t party, int64_t item, double rate, double purchaseRate = 0)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccItemRateMaster (AccCode, ItemCode, SaleRate, PurchaseRate) "
                           "VALUES (?, ?, ?, ?)"),
            party, item, rate, purchaseRate);
    }
    struct Header {
        int64_t SrNo = 1;
        QString Type = QStringLiteral("SAL");
        QString BVNo;
        int64_t Party = 0;
        int64_t Book = 2;
        int64_t Agent = 0;
        QDate Date = QDate(2026, 5, 1);
        int64_t TDSCode = 0;
        double TDSPer = 0;
        double OctroiPer = 0;
        int64_t STCode = 0;
        double STPer = 0;
        Money InvoiceAmt;
        int64_t DueDays = 0;
    };
    void Bill(const Header& h)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode, BookCode, AgentCode, Date, "
                           "TDSCode, TDSPer, OctroiPer, STCode, STPer, InvoiceAmt, BasicAmt, DueDays, "
                           "BillType, DiscountOption, GreyYarnSale) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Other', 1, 'Grey')"),
            h.SrNo, h.Type, h.BVNo, h.Party, h.Book, h.Agent, h.Date, h.TDSCode, h.TDSPer, h.OctroiPer,
            h.STCode, h.STPer, h.InvoiceAmt, h.InvoiceAmt, h.DueDays);
    }
    void Line(int64_t srNo, const QString& type, int64_t item, double quantity, double rate, int rowNo,
        double damage = 0)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Description, PartyChallanNo, "
                           "Pieces, WFinishQty, DamageQty, Quantity, Rate, Amount, RowNo, ItemRemark) "
                           "VALUES (?, ?, ?, 'D1', 'PC1', 4, 0, ?, ?, ?, ?, ?, '')"),
            srNo, type, item, damage, quantity, rate, Money::FromDouble(quantity * rate), rowNo);
    }
    void PurchaseLine(int64_t srNo, const QString& type, int64_t item, double quantity)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) "
                           "VALUES (?, ?, ?, ?, 1, 0, 1)"),
            srNo, type, item, quantity);
    }
    // A document's single line, as the window hands it over: 100 (or `quantity`) of GREY (item 5)
    // making the sub-total, and the total worked out.
    template <class Document> static void OneGreyLine(Document& d, Money subTotal, double quantity = 100)
    {
        typename decltype(d.Lines)::value_type l;
        l.ItemCode = 5;
        l.ItemName = QStringLiteral("GREY");
        l.Quantity = quantity;
        l.Rate = subTotal.ToDouble() / quantity;
        l.Amount = subTotal;
        l.RowNo = 1;
        d.Lines = { l };
        d.BasicAmt = subTotal;
        d.RecalcBillTotal();
    }
    // The ledger rows of a document, one text each: "account>counter Dr/Cr amount".
    QStringList Posted(int64_t srNo, const QString& type) const
    {
        QStringList rows;
        for (const LedgerRows::Row& r : LedgerRows::ReadDocument(Db(), srNo, type))
            rows << QStringLiteral("%1>%2 %3 %4")
                        .arg(r.AccCode)
                        .arg(r.RefAccCode)
                        .arg(r.Camt.IsZero() ? QStringLiteral("Dr") : QStringLiteral("Cr"))
                        .arg((r.Camt.IsZero() ? r.Damt : r.Camt).Format(2));
        return rows;
    }
    // A saved bill's ledger rows each carry its type, date and number and none of a voucher's
    // fields, and its debits equal its credits: the party's net of them, debit positive.
    template <class Bill>
    Money CheckedPosting(const Bill& b, int64_t srNo, int64_t party, const char* name) const
    {
        Money debits, credits, net;
        for (const LedgerRows::Row& r : LedgerRows::ReadDocument(Db(), srNo, b.Type())) {
            debits += r.Damt;
            credits += r.Camt;
            if (r.AccCode == party)
                net += r.Damt - r.Camt;
            EXPECT_EQ(r.Type, b.Type()) << name;
            EXPECT_EQ(r.Date, b.Date) << name;
            EXPECT_EQ(r.InvoiceNo.value_or(QString()), b.BVNo) << name;
            EXPECT_FALSE(r.TrnSrno) << name;
            EXPECT_FALSE(r.Discr) << name;
            EXPECT_FALSE(r.BVNo) << name;
        }
        EXPECT_EQ(debits, credits) << name;
        return net;
    }
    // Every row of a kind of bill's header and line tables, of the ledger and of the payments
    // recorded against bills, as text: the state a refused or failed write must leave as it found.
    QString BillTables(const char* header, const char* lines) const
    {
        return (TableRows(Db(), { header }, "Type, SrNo")
            + TableRows(Db(), { lines, "tbl_TrnMan", "tbl_OutStandingRecPay" }, "rowid"))
            .join(u'\n');
    }
    int Count(const QString& sql) const { return int(Db().Scalar(sql).ToInt()); }
    // Voucher 7 (a cash receipt for a sale bill, a cash payment otherwise) that applied `applied`
    // to the bill of that type and serial while its balance was `balance`, and cleared it, stored
    // as the vouchers store it: what it recorded against the bill, its settled-bill line and the
    // bill's mark, set by the settlements.
    void ClearedByVoucher(const QString& type, int64_t srNo, const QString& billNo, int64_t party,
        Money balance, Money applied) const
    {
        const QString voucher = type == QStringLiteral("SAL") ? QStringLiteral("CIR") : QStringLiteral("CEP");
        Db().Execute(QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, "
                                    "BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) "
                                    "VALUES (?, ?, ?, ?, '2026-05-20', ?, 7, ?)"),
            srNo, party, type, billNo, applied, voucher);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceNo, AccCode, "
                           "BalanceAmt, AdjustedAmt, SalPurType, BillClear, RowNo, PaymentDate) "
                           "VALUES (7, ?, ?, ?, ?, ?, ?, ?, 'Yes', 1, '2026-05-20')"),
            voucher, srNo, billNo, party, balance, applied, type);
        Db().Execute(
            QStringLiteral("UPDATE %1 SET MarkOutStandingCleared = 'Yes', MarkClearedBy = 'Settlement' "
                           "WHERE Type = ? AND SrNo = ?")
                .arg(type == QStringLiteral("SAL") ? QStringLiteral("tbl_SalMan")
                                                   : QStringLiteral("tbl_PurMan")),
            type, srNo);
    }
    // Writes of that kind ("INSERT", "DELETE") into the table fail from now on with "disk I/O
    // error", where `when` holds ("WHEN NEW.Camt > 0", or always), until WritesMendedAgain().
    void FailWrites(const char* write, const char* table, const char* when = "") const
    {
        Db().Execute(QStringLiteral("CREATE TEMP TRIGGER fail BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, "
                                    "'disk I/O error'); END")
                         .arg(QLatin1String(write), QLatin1String(table), QLatin1String(when)));
    }
    void WritesMendedAgain() const { Db().Execute(QStringLiteral("DROP TRIGGER fail")); }
    // A ledger row of some other document moving an account's balance.
    void Posted(int64_t account, Money debit, Money credit)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) "
                           "VALUES (99, 'JOU', '2026-05-01', ?, 1, ?, ?)"),
            account, debit, credit);
    }
};
