#pragma once

#include "BenchCompany.h"

// Data for the outstanding benchmarks: the benchmark company with sale bills, purchase bills
// (purchase and general purchase in turn), bill-wise opening bills of the three books over two
// lines each, and receipts or payments against the bills. The defaults are the voucher lists'
// company: 10,000 sale and 10,000 purchase bills of 200 parties, 3,000 opening bills a book and
// one receipt or payment against every other bill.
struct OutStandingBenchShape {
    BenchCompanyShape Company;
    int Parties = 200; // 101 and up
    int SaleBills = 10000;
    int PurchaseBills = 10000; // half of them general purchase
    int OpeningBills = 3000; // of each book
    int ReceiptEvery = 2; // every n-th bill is received or paid
    int ReceiptsPerBill = 1;
};

// Adds the bills to a company made by MakeBenchCompany.
void FillOutStandingBench(const Database& db, const OutStandingBenchShape& shape);

// Makes the company at `path` (a new file) with its bills.
Database MakeOutStandingBenchCompany(const QString& path, const OutStandingBenchShape& shape);
