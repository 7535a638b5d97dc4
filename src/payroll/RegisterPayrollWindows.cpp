/*
 * Hooks the payroll forms into two program-wide registries. One maps a form's name to a factory
 * that returns the form; the other describes two on-line listings, of employee advances and of
 * worker efficiency entries. A listing joins a query function, which reads the choices standing in
 * its report window, with the entry form that shows a serial picked from it.
 * RegisterPayrollWindows passes both as callbacks, so the choices are read when the query is run
 * and not at registration.
 */
#include "payroll/RegisterPayrollWindows.h"

#include "common/OnLineModes.h"
#include "payroll/frmAttenEntryNew.h"
#include "payroll/frmAttendanceEntry.h"
#include "payroll/frmAttendanceSalaryReport.h"
#include "payroll/frmEmployeeMaster.h"
#include "payroll/frmEmployeeTypeMaster.h"
#include "payroll/frmEmployeeUparEntry.h"
#include "payroll/frmEmployeeUparReport.h"
#include "payroll/frmWorkerEfficiancyEntry.h"
#include "payroll/frmWorkerEfficiancyReports.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QRadioButton>

namespace {

// The advance report's entries of its period, of one employee or all, by employee or by date.
OnLineQuery UparEntries()
{
    // The period, the employee and the order come from the report window, so without it there is
    // nothing to ask for and the query stays empty.
    if (!Forms::IsLoaded<frmEmployeeUparReport>())
        return {};
    const auto& r = Forms::Get<frmEmployeeUparReport>();
    const QString entry = QStringLiteral("tbl_EmployeeUparEntry."),
                  employee = QStringLiteral("tbl_LoomsEmployeeMaster.");
    // Both orders end in the serial, which fixes the place of entries that share employee and
    // date: serials 12 and 15 of one employee on one day are told apart by SrNo alone.
    const QStringList order = r.optDateWise->isChecked()
        ? QStringList { entry + QStringLiteral("UparDt"), employee + QStringLiteral("Name"),
              entry + QStringLiteral("SrNo") }
        : QStringList { employee + QStringLiteral("Name"), entry + QStringLiteral("UparDt"),
              entry + QStringLiteral("SrNo") };
    // The inner join leaves out an entry whose employee code has no row in the master. An empty
    // combo passes an empty column name with the empty value, so no employee is singled out.
    OnLineQuery q = OnLineModes::ParticularPeriod(
        QStringLiteral(
            "tbl_EmployeeUparEntry.SrNo AS SrNo, tbl_EmployeeUparEntry.UparDt AS UparDate, "
            "tbl_EmployeeUparEntry.EmployeeCode AS EmployeeCode, tbl_LoomsEmployeeMaster.Name AS Name, "
            "tbl_EmployeeUparEntry.PaidAmt AS PaidAmt, tbl_EmployeeUparEntry.RecdAmt AS RecdAmt, "
            "tbl_EmployeeUparEntry.Remarks AS Remarks, "
            "FormatFixed(tbl_LoomsEmployeeMaster.SalaryPerDay, 2) AS SalaryPerDay, "
            "tbl_LoomsEmployeeMaster.OpUpar AS OpUpar, tbl_LoomsEmployeeMaster.Add1 AS Add1, "
            "tbl_LoomsEmployeeMaster.Add2 AS Add2, tbl_LoomsEmployeeMaster.Add3 AS Add3, "
            "tbl_LoomsEmployeeMaster.City AS City, tbl_LoomsEmployeeMaster.Phone AS Phone, "
            "tbl_LoomsEmployeeMaster.Memo AS Memo"),
        QStringLiteral("tbl_EmployeeUparEntry INNER JOIN tbl_LoomsEmployeeMaster ON "
                       "tbl_EmployeeUparEntry.EmployeeCode = tbl_LoomsEmployeeMaster.Code"),
        r.dbcCombo1->Text().trimmed().isEmpty() ? QString() : employee + QStringLiteral("Name"),
        r.dbcCombo1->Text().trimmed(), entry + QStringLiteral("UparDt"), r.dtFrom->Value(), r.dtTo->Value(),
        order);
    // These are the aliases of the select list, not table columns: the date is UparDate here but
    // UparDt in the table. SalaryPerDay is not in the money list; FormatFixed has already given it
    // two decimals in the query.
    q.MoneyColumns
        = QStringList { QStringLiteral("PaidAmt"), QStringLiteral("RecdAmt"), QStringLiteral("OpUpar") };
    q.DateColumns = QStringList { QStringLiteral("UparDate") };
    return q;
}

// The worker efficiency report's entries of its period, of the chosen worker, machine or shift
// when one is chosen, by date.
OnLineQuery EfficiancyEntries()
{
    if (!Forms::IsLoaded<frmWorkerEfficiancyReports>())
        return {};
    const auto& r = Forms::Get<frmWorkerEfficiancyReports>();
    const QString query = QStringLiteral("qry_WorkerEfficiancyReports.");
    const QString value = r.dbcCombo1->Text().trimmed();
    // Stays empty when nothing is typed, which asks for the whole period. With 2 typed and the
    // shift option checked it becomes qry_WorkerEfficiancyReports.Shift; when neither machine nor
    // shift is checked the value is taken as a worker's name.
    QString column;
    if (!value.isEmpty())
        column = query
            + (r.optAllParticularMachineNo->isChecked()    ? QStringLiteral("MachineName")
                    : r.optAllParticularShift->isChecked() ? QStringLiteral("Shift")
                                                           : QStringLiteral("WorkerName"));
    OnLineQuery q = OnLineModes::ParticularPeriod(QStringLiteral("*"),
        QStringLiteral("qry_WorkerEfficiancyReports"), column, value, query + QStringLiteral("Date"),
        r.dtFrom->Value(), r.dtTo->Value(), { query + QStringLiteral("Date") });
    q.MoneyColumns
        = QStringList { QStringLiteral("Amt"), QStringLiteral("Bonus"), QStringLiteral("BalanceAsOn") };
    q.DateColumns = QStringList { QStringLiteral("Date") };
    return q;
}

} // namespace

void RegisterPayrollWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeMaster"), [] { return &Forms::Get<frmEmployeeMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeTypeMaster"), [] { return &Forms::Get<frmEmployeeTypeMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeUparEntry"), [] { return &Forms::Get<frmEmployeeUparEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeUparReport"), [] { return &Forms::Get<frmEmployeeUparReport>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmWorkerEfficiancyEntry"), [] { return &Forms::Get<frmWorkerEfficiancyEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmAttendanceSalaryReport"), [] { return &Forms::Get<frmAttendanceSalaryReport>(); });
    Forms::RegisterFactory(QStringLiteral("frmWorkerEfficiancyReports"),
        [] { return &Forms::Get<frmWorkerEfficiancyReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmAttenEntryNew"), [] { return &Forms::Get<frmAttenEntryNew>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmAttendanceEntry"), [] { return &Forms::Get<frmAttendanceEntry>(); });

    // EntryWindow below repeats a name registered above; the two spellings have to agree for the
    // entry form to be found by name.
    OnLineMode upar;
    upar.Key = QStringLiteral("EmployeeUparReport");
    upar.Query = UparEntries;
    upar.EntryWindow = QStringLiteral("frmEmployeeUparEntry");
    // The entry arrives as a plain QWidget. qobject_cast gives null for a form of another class,
    // and the answer is then false; otherwise FindRecord's own answer is passed on.
    upar.Find = [](QWidget* entry, const QString& serial) {
        auto* f = qobject_cast<frmEmployeeUparEntry*>(entry);
        return f && f->FindRecord(serial);
    };
    OnLineModes::Register(upar);

    OnLineMode efficiancy;
    efficiancy.Key = QStringLiteral("WorkerEfficiancyEntryReport");
    efficiancy.Query = EfficiancyEntries;
    efficiancy.EntryWindow = QStringLiteral("frmWorkerEfficiancyEntry");
    efficiancy.OffsetTwips = 150;
    efficiancy.Find = [](QWidget* entry, const QString& serial) {
        auto* f = qobject_cast<frmWorkerEfficiancyEntry*>(entry);
        return f && f->FindRecord(serial);
    };
    OnLineModes::Register(efficiancy);
}
