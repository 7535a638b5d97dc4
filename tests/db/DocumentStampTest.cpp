#include "db/DocumentStamp.h"

#include "platform/Recordset.h"

#include "TestFixtures.h"

#include <functional>

namespace {

// A document of two tables: its header by serial and type (its Cleared mark set by others and
// kept by its updates), its lines by serial and type.
const DocumentStamp::Parts StampedParts {
    { QStringLiteral("tbl_StampMan"), { QStringLiteral("SrNo"), QStringLiteral("Type") },
        { QStringLiteral("Cleared") } },
    { QStringLiteral("tbl_StampTrn"), { QStringLiteral("SrNo"), QStringLiteral("Type") } },
};

class DocumentStampTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "CREATE TABLE tbl_StampMan (SrNo INTEGER, Type TEXT COLLATE NOCASE, Remarks TEXT, Cleared TEXT);"
            "CREATE TABLE tbl_StampTrn (SrNo INTEGER, Type TEXT COLLATE NOCASE, RowNo INTEGER, Pcs REAL, "
            "Note);"
            "INSERT INTO tbl_StampMan VALUES (7, 'SAL', 'first', NULL);"
            "INSERT INTO tbl_StampTrn VALUES (7, 'SAL', 1, 10, 1.0);"
            "INSERT INTO tbl_StampTrn VALUES (7, 'SAL', 2, 20, NULL);"
            "INSERT INTO tbl_StampMan VALUES (7, 'PUR', 'other book', NULL);"
            "INSERT INTO tbl_StampTrn VALUES (7, 'PUR', 1, 5, NULL);"
            "INSERT INTO tbl_StampMan VALUES (8, 'SAL', 'next', NULL);"));
    }
    static std::vector<Value> Key() { return { int64_t(7), QStringLiteral("SAL") }; }
    bool Stands(const DocumentStamp& s) const
    {
        try {
            s.Check(Db(), Key());
            return true;
        } catch (const RecordChangedError&) {
            return false;
        }
    }
};

TEST_F(DocumentStampTest, ACheckRefusesEveryChangeOfTheDocumentsRowsAndNoOtherDocuments)
{
    const struct {
        const char* Change;
        const char* Sql;
        bool Stands;
    } cases[] = {
        { "header cell", "UPDATE tbl_StampMan SET Remarks = 'changed' WHERE SrNo = 7 AND Type = 'SAL'",
            false },
        { "letter case", "UPDATE tbl_StampMan SET Remarks = 'FIRST' WHERE SrNo = 7 AND Type = 'SAL'", false },
        { "line cell", "UPDATE tbl_StampTrn SET Pcs = 11 WHERE SrNo = 7 AND RowNo = 1 AND Type = 'SAL'",
            false },
        { "whole number for real",
            "UPDATE tbl_StampTrn SET Note = 1 WHERE SrNo = 7 AND RowNo = 1 AND Type = 'SAL'", false },
        { "empty for none", "UPDATE tbl_StampTrn SET Note = '' WHERE SrNo = 7 AND RowNo = 2 AND Type = 'SAL'",
            false },
        { "kept column", "UPDATE tbl_StampMan SET Cleared = 'Yes' WHERE SrNo = 7 AND Type = 'SAL'", true },
        { "line added", "INSERT INTO tbl_StampTrn VALUES (7, 'SAL', 3, 30, NULL)", false },
        { "line removed", "DELETE FROM tbl_StampTrn WHERE SrNo = 7 AND RowNo = 2 AND Type = 'SAL'", false },
        { "document gone",
            "DELETE FROM tbl_StampMan WHERE SrNo = 7 AND Type = 'SAL'; "
            "DELETE FROM tbl_StampTrn WHERE SrNo = 7 AND Type = 'SAL'",
            false },
        { "another book's serial", "UPDATE tbl_StampTrn SET Pcs = 6 WHERE SrNo = 7 AND Type = 'PUR'", true },
        { "another serial", "UPDATE tbl_StampMan SET Remarks = 'x' WHERE SrNo = 8", true },
        { "rows written again as they were",
            "DELETE FROM tbl_StampTrn WHERE SrNo = 7 AND Type = 'SAL'; "
            "INSERT INTO tbl_StampTrn VALUES (7, 'SAL', 2, 20, NULL); "
            "INSERT INTO tbl_StampTrn VALUES (7, 'SAL', 1, 10, 1.0)",
            true },
    };
    for (const auto& c : cases) {
        Transaction undo(Db());
        const DocumentStamp loaded = DocumentStamp::Take(Db(), StampedParts, Key());
        EXPECT_TRUE(Stands(loaded)) << c.Change;
        Db().ExecScript(QString::fromLatin1(c.Sql));
        EXPECT_EQ(Stands(loaded), c.Stands) << c.Change;
        // Taken again, it is of the rows as they now stand.
        EXPECT_TRUE(Stands(DocumentStamp::Take(Db(), StampedParts, Key()))) << c.Change;
    }
}

TEST_F(DocumentStampTest, AStampOfAnotherDocumentRefusesAndNoneAsksNothing)
{
    const DocumentStamp ofEight
        = DocumentStamp::Take(Db(), StampedParts, { int64_t(8), QStringLiteral("SAL") });
    EXPECT_FALSE(Stands(ofEight));
    const DocumentStamp none;
    EXPECT_FALSE(none.IsTaken());
    EXPECT_TRUE(Stands(none));
    EXPECT_TRUE(DocumentStamp::Take(Db(), StampedParts, Key()).IsTaken());
}

TEST_F(DocumentStampTest, ATableMayUseTheFirstKeyValuesOnly)
{
    // A header keyed by serial alone, its ledger rows by serial and type.
    Db().ExecScript(QStringLiteral("CREATE TABLE tbl_StampJou (SrNo INTEGER, Note TEXT);"
                                   "INSERT INTO tbl_StampJou VALUES (7, 'journal');"));
    const DocumentStamp::Parts parts { { QStringLiteral("tbl_StampJou"), { QStringLiteral("SrNo") } },
        StampedParts[1] };
    const DocumentStamp loaded = DocumentStamp::Take(Db(), parts, Key());
    EXPECT_TRUE(Stands(loaded));
    Db().Execute(QStringLiteral("UPDATE tbl_StampJou SET Note = 'changed'"));
    EXPECT_FALSE(Stands(loaded));
}

} // namespace
