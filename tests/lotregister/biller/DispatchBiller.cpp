// Makes the bill of a dispatch in another company of the list, for the tests of a program killed
// while it bills and of two programs billing one dispatch at once. The program folder is
// TAKABOOKS_HOME.
//   dispatch_biller <open company database> <dispatch serial> <billing folder>
// bills once and writes "READY" once the dispatch is read, then "MADE <serial>" or
// "REFUSED <message>".
//   dispatch_biller --serve <open company database> <dispatch serial> <billing folder>
// then, for each line "GO <step>" read, bills in a process of its own forked for it (so that a
// test can kill billings by the hundred without starting a program each time): it writes
// "READY <pid>" from that process, then "MADE"/"REFUSED" and "STEPS <n>", the file steps the
// billing took; with a step other than 0 the process kills itself just before that step. It
// writes "EXIT" once the process has ended, however.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/DispatchBilling.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

int Bill(const QString& openPath, const QString& serial, const QString& folder, bool withPid)
{
    ProgramState& s = State();
    s.CompanyListConnection = CompanyFiles::OpenCompanyList();
    const Database open = Database::Open(openPath);
    s.Company.AccessRight = CompanyRights::Level::Administrator;
    s.Company.ChallanBillNoSame = QStringLiteral("YES");
    const auto d = Dispatch::Load(open, serial.toLongLong());
    if (!d) {
        std::fprintf(stderr, "no dispatch %s\n", qPrintable(serial));
        return 1;
    }
    if (withPid)
        std::printf("READY %ld\n", static_cast<long>(getpid()));
    else
        std::printf("READY\n");
    std::fflush(stdout);
    const DispatchBilling::Outcome o = DispatchBilling::MakeBillInOtherCompany(
        open, s.Company, s.CompanyName, s.CompanyListConnection, *d, folder);
    if (o.Made())
        std::printf("MADE %lld\n", static_cast<long long>(o.SrNo));
    else
        std::printf("REFUSED %s\n", qPrintable(o.Refusal->Text));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool serve = args.size() > 1 && args[1] == QStringLiteral("--serve");
    if (serve)
        args.removeAt(1);
    if (args.size() < 4) {
        std::fprintf(stderr,
            "usage: dispatch_biller [--serve] <open company database> <dispatch serial> "
            "<billing folder>\n");
        return 2;
    }
    try {
        if (!serve)
            return Bill(args[1], args[2], args[3], false);
        // Nothing is open here: each billing opens its own connections after the fork.
        KillableProgram::Serve([&args] { return Bill(args[1], args[2], args[3], true); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
