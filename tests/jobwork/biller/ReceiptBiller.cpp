// Saves a lot receipt and a job-work receipt and then the general purchase bill of each, as the
// entry windows and the purchase window do, for the test of a program killed meanwhile.
//   receipt_biller <company database>
// then, for each line "GO <step>" read, saves them in a process of its own forked for it: it
// writes "DONE" and "STEPS <n>", the file steps the saves took; with a step other than 0 the
// process kills itself just before that step. It writes "EXIT" once the process has ended.
#include "KillableProgram.h"
#include "ReceiptBillTestData.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/LotReceipt.h"
#include "jobwork/ReceiptBilling.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int64_t Expenses = 601;

template <typename Receipt> Receipt Stored(const Database& db, Receipt r)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    r.WriteNew(db);
    tx.Commit();
    return r;
}

void SaveAll(const QString& path)
{
    const Database db = Database::Open(path);
    LotReceipt lot;
    lot.FirmCode = QStringLiteral("1");
    lot.ChallanNo = lot.InvoiceNo = QStringLiteral("R1");
    lot.InvoiceDate = QDate(2026, 6, 10);
    lot.PartyCode = QStringLiteral("201");
    lot.PartyName = QStringLiteral("SHREE PROCESSORS");
    for (const char* lotNo : { "L1", "L2", "L3" }) {
        FinishLines::Line l;
        l.LotNo = QString::fromLatin1(lotNo);
        l.ItemCode = QStringLiteral("1");
        l.ItemName = QStringLiteral("GREY POPLIN");
        l.FinishPics = l.GreyMtrs = l.Takas = QStringLiteral("10");
        l.JobRate = QStringLiteral("12.50");
        l.JobAmt = QStringLiteral("125.00");
        l.LotPaltiNo = QStringLiteral("1");
        lot.Lines.push_back(l);
    }
    JobworkReceipt job;
    job.ChallanNo = job.InvoiceNo = QStringLiteral("J1");
    job.InvoiceDate = QDate(2026, 6, 12);
    job.JobworkCode = QStringLiteral("401");
    job.JobworkName = QStringLiteral("RAJ EMBROIDERY");
    job.BookCode = QStringLiteral("501");
    for (const char* lotNo : { "J1", "J2" })
        job.Lines.push_back({ {}, QString::fromLatin1(lotNo), {}, {}, QStringLiteral("10"),
            QStringLiteral("1"), QStringLiteral("GREY POPLIN"), QStringLiteral("10"), QStringLiteral("N"),
            QStringLiteral("12.5"), QStringLiteral("125.00"), {} });
    lot = Stored(db, lot);
    job = Stored(db, job);
    ReceiptBillTestData::Save(db, ReceiptBilling::BillFrom(lot), Expenses);
    ReceiptBillTestData::Save(db, ReceiptBilling::BillFrom(job), Expenses);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: receipt_biller <company database>\n");
        return 2;
    }
    KillableProgram::Serve([&args] {
        SaveAll(args[1]);
        std::printf("DONE\n");
        return 0;
    });
    return 0;
}
