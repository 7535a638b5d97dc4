#pragma once

#include "TestFixtures.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>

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
    // A ledger row of some other document moving an account's balance.
    void Posted(int64_t account, Money debit, Money credit)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) "
                           "VALUES (99, 'JOU', '2026-05-01', ?, 1, ?, ?)"),
            account, debit, credit);
    }
};
