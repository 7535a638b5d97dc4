#pragma once

#include "BenchCompany.h"
#include "bills/PurchaseBill.h"
#include "bills/SaleBill.h"

// Data for the bill benchmarks: the benchmark company (accounts and vouchers) with items, a TDS
// and a sales-tax account, and sale bills saved as the bill window saves them (header, lines,
// ledger rows), one sale return in ten; and, when asked for, purchase bills saved likewise, one
// purchase return in ten.
struct BillBenchShape {
    BenchCompanyShape Company;
    int Items = 100; // items 1 and up
    int Bills = 10000;
    int LinesPerBill = 5;
    int PurchaseBills = 0;
};

// Accounts of the bills' taxes, after the parties.
int64_t BillBenchTdsAccount(const BillBenchShape& shape);
int64_t BillBenchTaxAccount(const BillBenchShape& shape);

// The generator's bill `index`: a party, `lines` lines over the items, 2 % TDS and 5 % sales tax.
SaleBill BillBenchBill(const BillBenchShape& shape, int64_t index, int lines, SaleBill::Kind kind);

// The generator's purchase bill `index`: a supplier, `lines` lines of fractional quantities over
// the items.
PurchaseBill BillBenchPurchase(
    const BillBenchShape& shape, int64_t index, int lines, PurchaseBill::Kind kind);

// Makes the company at `path` (a new file) and answers a connection to it opened as the program
// opens a company.
Database MakeBillBenchCompany(const QString& path, const BillBenchShape& shape);
