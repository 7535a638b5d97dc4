/*
 * Checks that ReportCases::Rows makes one SQL script of a case file and the fixture its "--
 * fixture:" line names, fixture first. The tests write small case files to a temporary folder and
 * either run the script on the company database and query it, or expect MissingFile.
 */
#include "ReportCaseRows.h"
#include "TestFixtures.h"
#include "TestFolders.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ReportCaseRowsTest : public CompanyTest {
protected:
    // The name is the same each time, so a second call in one test replaces the first case. The
    // file closes on return, so Rows then finds the text complete.
    QString WriteCase(const QString& text)
    {
        const QString path = dir.filePath(QStringLiteral("case.sql"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return path;
    }
    QTemporaryDir dir;
};

// The fixture's rows go in first, so the case's own lines may change them.
TEST_F(ReportCaseRowsTest, ACaseStartsFromItsFixtureAndAddsItsOwnLines)
{
    // The UPDATE changes nothing unless account 101 is already there, so the new name proves the
    // order.
    const QString sql = WriteCase(
        QStringLiteral("-- fixture: lot-12-of-shah-fabrics.sql\n"
                       "UPDATE tbl_AccountMaster SET Name = 'SHAH FABRICS LTD' WHERE Code = 101;\n"
                       "INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (9, 'GREY VOILE', 'Pics');\n"));
    Db().ExecScript(ReportCases::Rows(sql));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = 101")).ToText(),
        QStringLiteral("SHAH FABRICS LTD"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = '12'"))
                  .ToInt(),
        2);
    // The case inserts only 9; items 1 and 2 have to come from elsewhere, here the fixture.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster WHERE Code IN (1, 2, 9)")).ToInt(),
        3);
}

// A fixture or case that is not there fails with the file's name.
TEST_F(ReportCaseRowsTest, AMissingFileFailsNamingIt)
{
    const QString missingFixture
        = WriteCase(QStringLiteral("-- fixture: no-such-rows.sql\n"
                                   "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (9, 'X');\n"));
    // Either the case exists and its fixture does not, or the case itself is missing; both must
    // give the full path.
    const struct {
        QString Case;
        QString Named;
    } cases[] = {
        { missingFixture, TestDataFolder() + QStringLiteral("/reports/fixtures/no-such-rows.sql") },
        { dir.filePath(QStringLiteral("no-such-case.sql")),
            dir.filePath(QStringLiteral("no-such-case.sql")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case.toStdString());
        try {
            ReportCases::Rows(c.Case);
            ADD_FAILURE() << "no failure";
        } catch (const ReportCases::MissingFile& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named.toStdString() + " not found"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
