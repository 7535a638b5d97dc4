/*
 * Changes the stored rows of a small two-table document and checks when a stamp taken earlier
 * still holds. Take reads the rows under a key into a stamp, and Check, asked through Stands,
 * throws RecordChangedError once those rows differ from it. A column listed as kept may change
 * without breaking the stamp. The last test compares documents that exist as window texts, by the
 * rows WriteNew would store for them. StampedParts and the rows made in SetUp are shared by the
 * tests, so changing them can alter several expected results.
 */
#include "db/DocumentStamp.h"

#include "db/ProgramState.h"
#include "platform/Recordset.h"

#include "QueryRows.h"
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
    // The rows around 7/SAL are there to be left out: 7/PUR shares its serial and 8/SAL its type.
    // Note has no declared type, so SQLite keeps 1.0 as a real and 1 as an integer; declared REAL,
    // like Pcs, it would store both as 1.0 and the "whole number for real" case would change
    // nothing.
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
    // The stamp is checked against 7/SAL, whatever document it was taken of. An exception other
    // than RecordChangedError passes through and fails the test, so a broken query is not mistaken
    // for a refusal.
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
        // Not committed, so leaving the loop body rolls the change back and the next case starts
        // from the rows of SetUp again.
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
    // 8/SAL has a header and no lines, so it differs from 7/SAL in both tables.
    const DocumentStamp ofEight
        = DocumentStamp::Take(Db(), StampedParts, { int64_t(8), QStringLiteral("SAL") });
    EXPECT_FALSE(Stands(ofEight));
    // A stamp that was never taken lets the check pass, so a caller that needs a real comparison
    // has to ask IsTaken first.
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
    // Key() gives 7 and 'SAL', but this part names one column and so uses the 7 alone. Key values
    // are matched from the front, which is why the serial has to come first.
    const DocumentStamp::Parts parts { { QStringLiteral("tbl_StampJou"), { QStringLiteral("SrNo") } },
        StampedParts[1] };
    const DocumentStamp loaded = DocumentStamp::Take(Db(), parts, Key());
    EXPECT_TRUE(Stands(loaded));
    Db().Execute(QStringLiteral("UPDATE tbl_StampJou SET Note = 'changed'"));
    EXPECT_FALSE(Stands(loaded));
}

// A document of the two tables as a window holds it: texts, stored as its save reads them
// (the remarks trimmed, the pieces as numbers).
struct ShownStampDocument {
    QString Remarks;
    QStringList Pcs;
    DocumentStamp Stored;

    int64_t WriteNew(const Database& db)
    {
        // The serial is drawn over both types together: with 7 and 8 stored it gives 9. The
        // coalesce makes an empty table start at 1.
        const int64_t srNo
            = db.Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_StampMan")).ToInt();
        db.Execute(
            QStringLiteral("INSERT INTO tbl_StampMan VALUES (?, 'SAL', ?, NULL)"), srNo, Remarks.trimmed());
        // RowNo counts from 1 in the order of Pcs, so the same pieces in another order are stored
        // as different rows.
        int row = 0;
        for (const QString& pcs : Pcs)
            db.Execute(QStringLiteral("INSERT INTO tbl_StampTrn VALUES (?, 'SAL', ?, ?, NULL)"), srNo,
                int64_t(++row), pcs.toDouble());
        // Taken after the inserts, since a stamp read before them would not cover the rows just
        // written.
        Stored = DocumentStamp::Take(db, StampedParts, { srNo, QStringLiteral("SAL") });
        return srNo;
    }
};

TEST_F(DocumentStampTest, TwoFormsOfADocumentAreStoredAlikeWhenTheirRowsWouldBe)
{
    const QStringList before = TableRows(Db(), { "tbl_StampMan", "tbl_StampTrn" }, "rowid");
    // With "Read" access, as a window asks it: nothing is written into the company.
    State().Company.AccessRight = CompanyRights::Level::Read;
    // Shows that the connection really refuses a plain write now, so the comparisons below have to
    // succeed under that same restriction.
    EXPECT_THROW(Db().Execute(QStringLiteral("DELETE FROM tbl_StampMan")), DbError);

    const ShownStampDocument stored { QStringLiteral("first"),
        { QStringLiteral("10"), QStringLiteral("20") } };
    // The first case differs as text but not as rows: " first " is trimmed to "first", and "10.00"
    // and "20.0" become the numbers 10 and 20.
    const struct {
        const char* Shown;
        ShownStampDocument Document;
        bool Alike;
    } cases[] = {
        { "the texts of the same values",
            { QStringLiteral(" first "), { QStringLiteral("10.00"), QStringLiteral("20.0") } }, true },
        { "a line's pieces", { QStringLiteral("first"), { QStringLiteral("10"), QStringLiteral("21") } },
            false },
        { "a line less", { QStringLiteral("first"), { QStringLiteral("10") } }, false },
        { "letter case", { QStringLiteral("First"), { QStringLiteral("10"), QStringLiteral("20") } }, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentStamp::StoredAlike(Db(), stored, c.Document), c.Alike) << c.Shown;
    }
    EXPECT_EQ(TableRows(Db(), { "tbl_StampMan", "tbl_StampTrn" }, "rowid"), before);
}

} // namespace
