#pragma once

#include "DispatchTestData.h"
#include "TestFixtures.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include <QCryptographicHash>

// The open company TEST with the dispatch masters and lots 100 and 200 received in challan "C1",
// SECOND of its year and LASTYEAR of the year before, each of the two with the party and the item
// under codes of their own.
class BillingCompaniesTest : public CompanyTest {
public:
    using CompanyTest::Db;

protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        State().Company.ChallanBillNoSame = QStringLiteral("YES");
        DispatchTestData::AddMasters(Db());
        LotTestData::AddInChallan(
            Db(), 1, 101, { { QStringLiteral("100"), 1, 100 }, { QStringLiteral("200"), 1, 100 } });
        Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET DesignNo = 'NAVY ' || LotNo"));
        AddCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"), QDate(2026, 4, 1));
        AddCompany(QStringLiteral("LASTYEAR"), QStringLiteral("LAST YEAR CO"), QDate(2025, 4, 1));
    }

public:
    // A company in the list with its folder, not opened: party 7 "SHAH FABRICS" and item 3
    // "GREY POPLIN".
    static void AddCompany(const QString& folder, const QString& name, const QDate& from)
    {
        ASSERT_NO_FATAL_FAILURE(AddListedCompany(folder, name, from));
        State().CompanyListConnection.Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyMaster SET Add1 = ?, Add2 = 'Ring Road', City = 'Surat', "
                "Phone = '0261 2222222', BusinessType = 'Job Work Processors', PANNo = 'PAN-' || ?, "
                "TDSNo = 'TDS-' || ? WHERE FolderName = ?"),
            QStringLiteral("Plot 1, ") + folder, folder, folder, folder);
        const Database db = Open(folder);
        db.Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal, Add1, Add2, Add3) "
                           "VALUES (7, 'SHAH FABRICS', 'SD', 0, 'Shop 4', 'Textile Market', 'Surat')"));
        db.Execute(QStringLiteral(
            "INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (3, 'GREY POPLIN', 'Pics')"));
    }
    static Database Open(const QString& folder) { return Database::Open(Paths::CompanyDatabase(folder)); }
    static QString Read(const QString& folder, const QString& sql)
    {
        return Open(folder).Scalar(sql).ToText();
    }

    // A saved dispatch "AB/7" of lines of lots 100 and 200.
    Dispatch Saved(std::vector<Dispatch::Line> lines = {})
    {
        if (lines.empty())
            lines = { DispatchTestData::Line(QStringLiteral("100"), QStringLiteral("40"), QStringLiteral("5"),
                          QStringLiteral("2")),
                DispatchTestData::Line(QStringLiteral("200"), QStringLiteral("10")) };
        Dispatch d = DispatchTestData::Make(QStringLiteral("AB/7"), std::move(lines));
        DispatchTestData::Save(Db(), d);
        return d;
    }

    // The bill tables and the ledger of a company, row by row.
    static QByteArray Digest(const Database& db)
    {
        const QStringList rows
            = TableRows(db, { "tbl_SalMan", "tbl_SalTrn", "tbl_TrnMan", "tbl_DygIIFmt1InvoiceMan" }, "rowid");
        return QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha256);
    }
    QByteArray Digests() { return Digest(Db()) + Digest(Open(QStringLiteral("SECOND"))); }
    QString BillDetails() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT BillDetails FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 1"))
            .ToText();
    }
};
