#include "PayrollBenchCompany.h"

#include "db/CompanyFiles.h"
#include "platform/Money.h"

#include <QDate>
#include <QFile>

bool PayrollBenchSmokeRun()
{
    return qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE");
}

Database MakePayrollBenchCompany(const QString& path, const PayrollBenchShape& shape)
{
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(TB_COMPANY_TEMPLATE), path))
        throw DbError(1, QStringLiteral("Cannot copy the company template to ") + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database db = Database::Open(path);
        Transaction tx(db, Transaction::Kind::Immediate);
        db.Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), "
                                  "(2, 'HELPER'), (3, 'MENDER')"));
        Statement employee = db.Prepare(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, "
                                                       "EmployeeTypeCode, SalaryPerDay, OpUpar, JoiningDate) "
                                                       "VALUES (?, ?, ?, ?, ?, '2020-04-01')"));
        for (int i = 1; i <= shape.Employees; ++i) {
            employee.BindAll(int64_t(i), QStringLiteral("EMPLOYEE %1").arg(i, 4, 10, QLatin1Char('0')),
                int64_t(1 + i % 3), 300.0 + i % 7 * 25.5, Money::FromUnits(int64_t(i % 11) * 1234500));
            employee.Exec();
            employee.Reset();
        }
        // Spread over the year; one entry in four a return, amounts with paise.
        Statement upar
            = db.Prepare(QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, "
                                        "PaidAmt, RecdAmt, Remarks) VALUES (?, ?, ?, ?, ?, ?)"));
        const QDate first(2026, 4, 1);
        for (int i = 1; i <= shape.UparEntries; ++i) {
            const Money amount = Money::FromUnits(int64_t(100 + (i * 37) % 4900) * 10000 + (i % 100) * 100);
            const bool returned = i % 4 == 0;
            upar.BindAll(int64_t(i), first.addDays(int64_t(i) * 365 / std::max(shape.UparEntries, 1)),
                int64_t(1 + (i * 7919) % shape.Employees), returned ? Money() : amount,
                returned ? amount : Money(), QStringLiteral("ADVANCE"));
            upar.Exec();
            upar.Reset();
        }
        tx.Commit();
    }
    return CompanyFiles::OpenCompanyDatabase(path);
}
