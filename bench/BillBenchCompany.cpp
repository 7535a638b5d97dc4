/*
 * Builds a company file of made-up bills whose content follows from the shape and the bill index
 * alone, so equal shapes give equal bills. Arithmetic on the index, not random numbers, spreads
 * dates, parties and items. MakeBillBenchCompany first adds the tax accounts and items to the base
 * company, then saves each generated bill in the same transaction, and at last opens the file
 * afresh. The two bill generators touch no database, so a bill can also be made without saving it.
 */
#include "BillBenchCompany.h"

#include "db/CompanyFiles.h"

// The generators give parties the codes 101 to 100 + Accounts, so this is the next one: 601 with
// 500 accounts, and 602 for the sales tax.
int64_t BillBenchTdsAccount(const BillBenchShape& shape)
{
    return 101 + shape.Company.Accounts;
}

int64_t BillBenchTaxAccount(const BillBenchShape& shape)
{
    return 102 + shape.Company.Accounts;
}

SaleBill BillBenchBill(const BillBenchShape& shape, int64_t index, int lines, SaleBill::Kind kind)
{
    SaleBill b;
    b.BillKind = kind;
    // Day 364 is 31 March 2027, so the dates stay within one April-to-March year and index 365
    // starts it again.
    b.Date = QDate(2026, 4, 1).addDays(index % 365);
    b.BVNo = QStringLiteral("%1%2").arg(kind == SaleBill::Kind::ReturnSales ? "R" : "").arg(index + 1);
    // 7919 is prime, so the bills reach every party before one repeats, unless Accounts is a
    // multiple of it. With 500 accounts, index 1 gives 101 + 419 = 520. The max keeps the divisor
    // above zero.
    b.AccCode = 101 + (index * 7919) % std::max(shape.Company.Accounts, 1);
    b.BookCode = SaleBill::SalesBook;
    b.ChlNo = QStringLiteral("CH-%1").arg(index + 1);
    b.ChlDt = b.OrdDt = b.LRDt = b.Date;
    b.CompanyFolder = QStringLiteral("BENCH");
    for (int l = 0; l < lines; ++l) {
        SaleBill::Line line;
        line.ItemCode = 1 + (index * 31 + l) % std::max(shape.Items, 1);
        line.ItemName = QStringLiteral("ITEM %1").arg(line.ItemCode);
        line.Description = QStringLiteral("D-%1").arg(l);
        line.Pieces = 10 + l % 7;
        line.Quantity = 100.5 + l;
        line.Rate = 12.25;
        line.Amount = Money::FromTextOrZero(
            SaleBill::LineAmount(QString::number(line.Quantity), QString::number(line.Rate)));
        line.RowNo = l + 1;
        line.ItemRemark = QStringLiteral("BENCH LINE");
        b.Lines.push_back(std::move(line));
    }
    // The basic amount is set before the tax amounts are taken from the bill's bases, and the bill
    // total is worked out last.
    b.BasicAmt = SaleBill::TotalsOf(b.Lines).Amount;
    b.TDSCode = BillBenchTdsAccount(shape);
    b.TDSPer = 2;
    b.TDSAmt = SaleBill::PercentAmount(b.TDSBase(), b.TDSPer);
    b.STCode = BillBenchTaxAccount(shape);
    b.STPer = 5;
    b.STAmt = SaleBill::PercentAmount(b.SalesTaxBase(), b.STPer);
    b.RecalcBillTotal();
    return b;
}

PurchaseBill BillBenchPurchase(const BillBenchShape& shape, int64_t index, int lines, PurchaseBill::Kind kind)
{
    PurchaseBill b;
    b.BillKind = kind;
    // 7 and 365 share no factor, so 365 bills in a row fall on 365 different days.
    b.Date = QDate(2026, 4, 1).addDays((index * 7) % 365);
    b.BVNo
        = QStringLiteral("%1P%2").arg(kind == PurchaseBill::Kind::ReturnPurchase ? "R" : "").arg(index + 1);
    b.AccCode = 101 + (index * 6007) % std::max(shape.Company.Accounts, 1);
    b.BookCode = PurchaseBill::PurchaseBook;
    b.ChlNo = QStringLiteral("PC-%1").arg(index + 1);
    b.ChlDt = b.OrdDt = b.LRDt = b.Date;
    for (int l = 0; l < lines; ++l) {
        PurchaseBill::Line line;
        line.ItemCode = 1 + (index * 17 + l) % std::max(shape.Items, 1);
        line.ItemName = QStringLiteral("ITEM %1").arg(line.ItemCode);
        line.Pieces = 5 + l % 3;
        line.Quantity = 110.25 + l * 0.125;
        line.Rate = 10.5;
        line.Amount = Money::FromDouble(line.Quantity * line.Rate).Rounded(2);
        line.RowNo = l + 1;
        b.Lines.push_back(std::move(line));
    }
    b.BasicAmt = PurchaseBill::TotalsOf(b.Lines).Amount;
    b.RecalcBillTotal();
    return b;
}

Database MakeBillBenchCompany(const QString& path, const BillBenchShape& shape)
{
    {
        // The inner block ends this connection's life before the file is opened again below.
        const Database db = MakeBenchCompany(path, shape.Company);
        Transaction tx(db, Transaction::Kind::Immediate);
        for (const auto& [code, name] : { std::pair { BillBenchTdsAccount(shape), "TDS RECEIVABLE" },
                 std::pair { BillBenchTaxAccount(shape), "SALES TAX PAYABLE" } }) {
            db.Execute(
                QStringLiteral(
                    "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'CASH', 0)"),
                code, QString::fromLatin1(name));
            LedgerRows::AddPlaceholder(db, code);
        }
        // Items with their placeholder lines, as the item master writes them.
        for (int i = 1; i <= shape.Items; ++i) {
            db.Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, SaleRate, PurchaseRate, "
                                      "OpQuantity) VALUES (?, ?, 12.25, 0, 0)"),
                i, QStringLiteral("ITEM %1").arg(i));
            db.Execute(
                QStringLiteral("INSERT INTO tbl_SalTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), i);
            db.Execute(
                QStringLiteral("INSERT INTO tbl_PurTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), i);
        }
        for (int64_t i = 0; i < shape.Bills; ++i) {
            // Indexes 9, 19, 29 and so on become returns; index 9 gets the number R10.
            const SaleBill::Kind kind = i % 10 == 9 ? SaleBill::Kind::ReturnSales : SaleBill::Kind::Credit;
            BillBenchBill(shape, i, shape.LinesPerBill, kind).SaveNew(db);
        }
        for (int64_t i = 0; i < shape.PurchaseBills; ++i) {
            const auto kind = i % 10 == 9 ? PurchaseBill::Kind::ReturnPurchase : PurchaseBill::Kind::Pur;
            BillBenchPurchase(shape, i, shape.LinesPerBill, kind).SaveNew(db);
        }
        tx.Commit();
    }
    return CompanyFiles::OpenCompanyDatabase(path);
}
