// Updates a month of the attendance sheet in a company database, for the test of an update
// killed half-way.
//   attendance_updater <company database> <month> <year> [kill=<step>]
// Every employee of the month gets the 10th marked as a half day, the 11th cleared and a new
// rate. "kill=<step>" kills the program just before that step of its file writes (KillPoints).
// The program writes "DONE <steps>" once the update is committed.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "payroll/AttendanceMonth.h"

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 4,
        "attendance_updater <company database> <month> <year> [kill=<step>]", [](const QStringList& args) {
            const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
            AttendanceMonth sheet = AttendanceMonth::Load(db, args[2].toInt(), args[3].toInt());
            auto rows = sheet.Rows;
            for (auto& r : rows) {
                r.Days[9] = QStringLiteral("0.50");
                r.Days[10].clear();
                r.Rate = QStringLiteral("412.25");
            }
            sheet.Update(db, rows);
        });
}
