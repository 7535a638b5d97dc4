// Updates a month of the attendance sheet in a company database, for the test of an update
// killed half-way.
//   attendance_updater <company database> <month> <year> [kill=<step>]
// Every employee of the month gets the 10th marked as a half day, the 11th cleared and a new
// rate. "kill=<step>" kills the program just before that step of its file writes (KillPoints).
// The program writes "DONE <steps>" once the update is committed.
#include "KillPoints.h"
#include "db/CompanyFiles.h"
#include "payroll/AttendanceMonth.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: attendance_updater <company database> <month> <year> [kill=<step>]\n");
        return 2;
    }
    try {
        int killAt = 0;
        for (const QString& option : args.mid(4))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
        AttendanceMonth sheet = AttendanceMonth::Load(db, args[2].toInt(), args[3].toInt());
        auto rows = sheet.Rows;
        for (auto& r : rows) {
            r.Days[9] = QStringLiteral("0.50");
            r.Days[10].clear();
            r.Rate = QStringLiteral("412.25");
        }
        sheet.Update(db, rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}
