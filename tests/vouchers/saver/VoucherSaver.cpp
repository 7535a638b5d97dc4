// Saves cash and bank vouchers, each followed by a journal voucher, into one company as fast as it
// can, as a workstation would, for the tests of two programs saving at once and of a program
// killed while it saves.
//   voucher_saver <company database> <count> <seed> <tag> [nosync] [kill=<step>]
// "nosync" leaves out the flushes to disk, which a killed process does not need (the system
// keeps what it wrote) and which would make the tests slow; locks and journal stay as they are.
// "kill=<step>" kills the program just before that step of its file writes (KillPoints).
// Each voucher's narration tells what a whole voucher has: "<tag>-<i> R<rows> B<bills>"; each
// journal's remarks "<tag>-<i> L<lines>". The program writes "READY" once the company is open,
// and "DONE" at the end.
#include "KillPoints.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: voucher_saver <company database> <count> <seed> <tag>\n");
        return 2;
    }
    const long long count = args[2].toLongLong();
    std::mt19937 random(args[3].toUInt());
    const QString tag = args[4];
    try {
        // Saving needs none of the report views and tables a window's connection gets.
        for (const QString& option : args.mid(5))
            if (option.startsWith(QStringLiteral("kill=")))
                KillPoints::Arm(option.mid(5).toInt());
        const Database db = Database::Open(args[1]);
        if (args.mid(5).contains(QStringLiteral("nosync")))
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
        std::printf("READY\n");
        std::fflush(stdout);
        const CashBankBook* books[] = { &CashBankBook::CashReceipts(), &CashBankBook::CashPayments(),
            &CashBankBook::SlipBook(), &CashBankBook::ChequeBook() };
        const int64_t slotAccounts[] = { 104, 105, 106 };
        auto pick = [&](int n) { return int(random() % uint32_t(n)); };
        for (long long i = 0; i < count; ++i) {
            const CashBankBook& book = *books[pick(4)];
            CashBankVoucher v(book);
            v.Date = QDate(2026, 4, 1).addDays(pick(365));
            (book.PartyIsFirst() ? v.FirstCode : v.SecondCode) = 101 + pick(2);
            (book.PartyIsFirst() ? v.SecondCode : v.FirstCode) = book.Bank ? 103 : 1;
            v.Amount = Money::FromUnits(int64_t(pick(1000000)) * 100);
            v.ChqDdNo = book.Bank ? QString::number(pick(999999)) : QString();
            int rows = 2;
            for (CashBankVoucher::Slot& s : v.Slots)
                if (pick(3) == 0) {
                    s = { slotAccounts[pick(3)],
                        Money::FromUnits((int64_t(pick(20000)) - 10000) * 100 + 100) };
                    rows += s.Posted() ? 2 : 0;
                }
            const int bills = pick(3);
            for (int b = 0; b < bills; ++b) {
                CashBankVoucher::SettledBill bill;
                bill.SalPurSrNo = pick(100) + 1;
                bill.InvoiceNo = QString::number(bill.SalPurSrNo);
                bill.AccCode = v.PartyCode();
                bill.SalPurType = book.Receipt ? QStringLiteral("SAL") : QStringLiteral("PUR");
                bill.AdjustedAmt = Money::Rupees(1);
                bill.BillClear = pick(2) ? QStringLiteral("Yes") : QString();
                v.Bills.push_back(bill);
            }
            v.Discr = QStringLiteral("%1-%2 R%3 B%4").arg(tag).arg(i).arg(rows).arg(bills);
            // A busy company is tried again, as the user would press Save again.
            auto save = [](const auto& write) {
                for (int attempt = 0;; ++attempt) {
                    try {
                        write();
                        return;
                    } catch (const DbError& e) {
                        if (!e.IsBusy() || attempt > 100)
                            throw;
                    }
                }
            };
            save([&] { v.SaveNew(db); });

            // A journal: the main account on either side against one to four lines.
            JournalVoucher j;
            j.Date = v.Date;
            j.MainCode = 101 + pick(2);
            const bool mainOnDebit = pick(2);
            const int lines = 1 + pick(4);
            Money total;
            for (int l = 0; l < lines; ++l) {
                JournalVoucher::Line line;
                line.AccCode = slotAccounts[pick(3)];
                (mainOnDebit ? line.Camt : line.Damt) = Money::FromUnits(int64_t(pick(100000) + 1) * 100);
                total += mainOnDebit ? line.Camt : line.Damt;
                j.Lines.push_back(line);
            }
            (mainOnDebit ? j.DbAmts : j.CrAmts) = total;
            j.Discr = QStringLiteral("%1-%2 L%3").arg(tag).arg(i).arg(lines);
            save([&] { j.SaveNew(db); });
            // A moment between vouchers, so that the other program gets its turns in between.
            QThread::usleep(uint64_t(pick(500)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
