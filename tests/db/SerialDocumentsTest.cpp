/*
 * Checks that a stored document is rewritten when it is still there and unchanged, and left alone
 * otherwise. Each test fills a small tbl_Docs, hands SerialDocuments::Rewrite a serial, a stamp,
 * the Exists check and a function that does the writing, and then reads the table back to see what
 * lasted.
 */
#include "db/SerialDocuments.h"

#include "db/DocumentStamp.h"
#include "platform/Recordset.h"

#include "platform/Database.h"

#include "TestFixtures.h"

namespace {

class SerialDocumentsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(QStringLiteral("CREATE TABLE tbl_Docs (SrNo INTEGER, Note TEXT)"));
    }
    static bool Exists(const Database& db, int64_t srNo)
    {
        return db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_Docs WHERE SrNo = ?"), srNo).ToInt() > 0;
    }
    int64_t Count() const { return Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_Docs")).ToInt(); }
    void Add(int64_t srNo, const QString& note) const
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_Docs VALUES (?, ?)"), srNo, note);
    }
};

TEST_F(SerialDocumentsTest, ARewriteReplacesAStoredDocumentAndWritesNothingForOneGone)
{
    Add(3, QStringLiteral("old"));
    // The writer deletes and then inserts, so run for serial 4 it would create a row that was not
    // there before. The final count of 1 shows that nothing of the kind was left behind.
    auto replace = [this](int64_t srNo) {
        return [this, srNo] {
            Db().Execute(QStringLiteral("DELETE FROM tbl_Docs WHERE SrNo = ?"), srNo);
            Add(srNo, QStringLiteral("new"));
        };
    };
    EXPECT_TRUE(SerialDocuments::Rewrite(Db(), 3, DocumentStamp(), Exists, replace(3)));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Note FROM tbl_Docs WHERE SrNo = 3")).ToText(), "new");
    EXPECT_FALSE(SerialDocuments::Rewrite(Db(), 4, DocumentStamp(), Exists, replace(4)));
    EXPECT_EQ(Count(), 1);
}

TEST_F(SerialDocumentsTest, ARewriteOfADocumentChangedSinceItWasLoadedWritesNothing)
{
    Add(3, QStringLiteral("loaded"));
    const DocumentStamp::Parts parts { { QStringLiteral("tbl_Docs"), { QStringLiteral("SrNo") } } };
    // The stamp must be taken before the UPDATE below. Taken after it, there would be no
    // difference to find and the note would end as 'mine'.
    const DocumentStamp loaded = DocumentStamp::Take(Db(), parts, { int64_t(3) });
    Db().Execute(QStringLiteral("UPDATE tbl_Docs SET Note = 'theirs' WHERE SrNo = 3"));
    EXPECT_THROW(SerialDocuments::Rewrite(Db(), 3, loaded, Exists,
                     [this] { Db().Execute(QStringLiteral("UPDATE tbl_Docs SET Note = 'mine'")); }),
        RecordChangedError);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Note FROM tbl_Docs WHERE SrNo = 3")).ToText(), "theirs");
}

} // namespace
