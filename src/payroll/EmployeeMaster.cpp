/*
 * Supplies what the employee master needs from the database: its table definition with delete
 * guards, the checks of joining and leaving dates against attendance, and a few lookups in other
 * masters. Nothing here writes, and the functions share no state. Failed date rules come back as
 * messages, so an empty list means the dates are accepted.
 */
#include "payroll/EmployeeMaster.h"

#include "db/References.h"
#include "platform/Formats.h"

namespace EmployeeMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_LoomsEmployeeMaster");
    def.Guards = References::DeleteGuards(References::Master::Employee);
    return def;
}

// Collects up to three messages. An invalid date counts as not entered and skips the checks that
// need it; equal joining and leaving dates pass.
QStringList DateRules(const Database& db, const Value& code, const QDate& joining, const QDate& leaving)
{
    QStringList failed;
    if (leaving.isValid() && joining.isValid() && leaving < joining)
        failed << QStringLiteral("(Leaving Date) cannot be Lesser than (Joining Date)...");
    // Without a code there can be no attendance to look up, so an unsaved employee gets only the
    // comparison of the two dates.
    if (code.IsNull() || code.ToText().trimmed().isEmpty())
        return failed;
    if (joining.isValid()) {
        // Looks only at attendance before the joining date, so an entry on that day is accepted.
        // Joining on 10 June with attendance on 8 and 12 June names 8 June; with none before the
        // 10th, min gives NULL and no message follows.
        const QDate first = db.Scalar(QStringLiteral("SELECT min(AttenDt) FROM qry_AttendanceEntry WHERE "
                                                     "EmployeeCode = ? AND AttenDt < ?"),
                                  code, joining)
                                .ToDate();
        if (first.isValid())
            failed << QStringLiteral("The First Entry For This Name In Attendance Entry Exists On ")
                    + Formats::FormatShortDate(first)
                    + QStringLiteral(". Therefore Cannot Enter Joining Date After This Date...");
    }
    if (leaving.isValid()) {
        // The mirror of the joining check: the latest attendance after the leaving date is named,
        // and an entry on the leaving day itself passes.
        const QDate last = db.Scalar(QStringLiteral("SELECT max(AttenDt) FROM qry_AttendanceEntry WHERE "
                                                    "EmployeeCode = ? AND AttenDt > ?"),
                                 code, leaving)
                               .ToDate();
        if (last.isValid())
            failed << QStringLiteral("The Last Entry For This Name In Attendance Entry Exists On ")
                    + Formats::FormatShortDate(last)
                    + QStringLiteral(". Therefore Cannot Enter Leaving Date Before This Date...");
    }
    return failed;
}

QString TypeName(const Database& db, const Value& typeCode)
{
    // A blank type is answered as an empty name without a query.
    if (typeCode.IsNull() || typeCode.ToText().trimmed().isEmpty())
        return {};
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_EmployeeTypeMaster WHERE Code = ?"), typeCode)
        .ToText();
}

bool NameInAccountMaster(const Database& db, const QString& name)
{
    // The name is compared as given, without trimming, so the caller passes it in the form the
    // account is stored in.
    return db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Name = ?"), name).ToInt()
        > 0;
}

bool HasAccounts(const Database& db)
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code > 0")).ToInt() > 0;
}

} // namespace EmployeeMaster
