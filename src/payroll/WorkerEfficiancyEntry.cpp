/*
 * Checks, stores and reads back one row of tbl_WorkerEfficiancyEntry. Rules collects the refusals
 * as text for the caller to show; the save methods do not call it, so it has to be asked first.
 * SaveNew and Rewrite hand the same insert function to a DocumentStore, together with the stamp in
 * Stored that lets a later write notice a row changed elsewhere. Load fills the fields and that
 * stamp in one transaction.
 */
#include "payroll/WorkerEfficiancyEntry.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

const QString WorkerEfficiancyEntry::DeletedMessage
    = QStringLiteral("This Record Has Been Deleted / Does Not Exists...");
const QString WorkerEfficiancyEntry::Shifts[3]
    = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };

namespace {

const DocumentStore EfficiancyEntries {
    { { { QStringLiteral("tbl_WorkerEfficiancyEntry"), { QStringLiteral("SrNo") } } } }
};

// Fifteen significant digits show a double as it was typed: 0.1 stays 0.1 instead of
// 0.1000000000000000055, and 1200.0 becomes 1200.
QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

// The shift is not part of the key: a worker entered on one machine for shift 1 collides with the
// same machine and date for shift 2. A new entry passes 0 as the exception, its SrNo until saved.
bool WorkerEfficiancyEntry::Collides(const Database& db, int64_t except) const
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_WorkerEfficiancyEntry WHERE EmployeeCode = ? "
                                    "AND MachineName = ? AND Date = ? AND SrNo <> ?"),
                 CodeNumber(EmployeeCode), MachineName.trimmed(), Date, except)
               .ToInt()
        > 0;
}

QStringList WorkerEfficiancyEntry::Rules(const Database& db) const
{
    QStringList m;
    if (MachineName.trimmed().isEmpty())
        m << QStringLiteral("Machine Not Entered...");
    if (EmployeeName.trimmed().isEmpty())
        m << QStringLiteral("Employee Name. Not Entered...");
    // The tests exclude one another, so the stitches give at most one message. The range comes
    // first, before LeadingReal reads the number.
    if (!FitsWhole(Mtrs))
        m << WholeRangeError().Message();
    else if (LeadingReal(Mtrs) == 0.0)
        m << QStringLiteral("Stitches. Not Entered...");
    else if (const QString refusal = NegativeRefusal(QStringLiteral("Stitches"), Mtrs); !refusal.isEmpty())
        m << refusal;
    // An amount that does not read is refused, never stored as 0.
    const QString salaryRefused = AmountRefusal(Amt), bonusRefused = AmountRefusal(Bonus);
    for (const QString& refused : { salaryRefused, bonusRefused })
        if (!refused.isEmpty())
            m << refused;
    // Neither is below 0, as their boxes say.
    if (salaryRefused.isEmpty() && bonusRefused.isEmpty())
        m << NegativeRefusals({ { QStringLiteral("Salary Amt"), Money::FromTextOrZero(Amt) },
            { QStringLiteral("Bonus Amt"), Money::FromTextOrZero(Bonus) } });
    // Queried even when earlier rules have failed, so the caller gets the complete list at once.
    if (Collides(db, SrNo))
        m << QStringLiteral("Employee For This Date and Machine Entry Already Exists...");
    return m;
}

// The serial comes in as an argument because a new entry's SrNo may still be 0 while the insert
// runs; SaveNew assigns it afterwards. The function keeps a pointer to this entry and must not
// outlive it.
DocumentStore::Writes WorkerEfficiancyEntry::Writes() const
{
    return { [this](const Database& db, int64_t srNo) {
        db.Execute(
            QStringLiteral("INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode, MachineName, "
                           "Shift, Mtrs, Amt, Bonus, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            srNo, Date, CodeNumber(EmployeeCode), MachineName.trimmed(), Shift.trimmed(), LeadingReal(Mtrs),
            Money::FromTextOrZero(Amt), Money::FromTextOrZero(Bonus), Remarks.trimmed());
    } };
}

int64_t WorkerEfficiancyEntry::SaveNew(const Database& db)
{
    SrNo = EfficiancyEntries.SaveNew(
        db,
        [](const Database& d) {
            return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_WorkerEfficiancyEntry"));
        },
        Writes(), Stored);
    return SrNo;
}

void WorkerEfficiancyEntry::Rewrite(const Database& db, int64_t srNo)
{
    EfficiancyEntries.Rewrite(db, srNo, Writes(), Stored);
}

void WorkerEfficiancyEntry::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    EfficiancyEntries.Delete(db, srNo, loaded);
}

std::optional<WorkerEfficiancyEntry> WorkerEfficiancyEntry::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the row shown.
    Transaction read(db);
    // The left join keeps an entry whose employee is no longer in the master; it still loads,
    // without a name from there.
    Statement st = db.Query(
        QStringLiteral(
            "SELECT w.Date, w.EmployeeCode, e.Name, w.MachineName, w.Shift, w.Mtrs, w.Amt, w.Bonus, "
            "w.Remarks FROM tbl_WorkerEfficiancyEntry AS w LEFT JOIN tbl_LoomsEmployeeMaster AS e "
            "ON e.Code = w.EmployeeCode WHERE w.SrNo = ?"),
        srNo);
    if (!st.Step())
        return std::nullopt;
    WorkerEfficiancyEntry w;
    w.SrNo = srNo;
    w.Date = st.Column(0).ToDate();
    w.EmployeeCode = st.Column(1).ToText();
    w.EmployeeName = st.Column(2).ToText();
    w.MachineName = st.Column(3).ToText();
    w.Shift = st.Column(4).ToText();
    w.Mtrs = NumberText(st.Column(5).ToDouble());
    w.Amt = st.Column(6).ToMoney().ToText();
    w.Bonus = st.Column(7).ToMoney().ToText();
    w.Remarks = st.Column(8).ToText();
    w.Stored = EfficiancyEntries.Stamp(db, srNo);
    read.Commit();
    return w;
}

std::vector<int64_t> WorkerEfficiancyEntry::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_WorkerEfficiancyEntry"));
}

bool WorkerEfficiancyEntry::Exists(const Database& db, int64_t srNo)
{
    return EfficiancyEntries.Exists(db, srNo);
}
