/*
 * Saves, rewrites and deletes a small document through a DocumentStore and checks its own tables,
 * its ledger rows and its stamp together. Doc supplies the two callbacks the store needs, one that
 * inserts the rows and one that returns the posting. Saving leaves a stamp in Doc::Stored, which a
 * later Rewrite or Delete hands back to prove that the document is still the one that was read.
 * The refusal tests then check that a failed call left the stored rows as they were.
 */
#include "db/DocumentStore.h"

#include "platform/Database.h"

#include "TestFixtures.h"

namespace {

// A kind of document of two tables keyed by serial and type: a header whose Mark another writer
// sets, and lines; it posts one debit against one credit of its amount.
class DocumentStoreTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("CREATE TABLE tbl_Docs (SrNo INTEGER, Type TEXT, Note TEXT, Mark TEXT);"
                           "CREATE TABLE tbl_DocLines (SrNo INTEGER, Type TEXT, Line TEXT);"));
    }

    // The serial fills the first key column and 'DOC' the second, so the order of names in Key
    // matters. Key is declared further down, which a default member initializer may refer to, and
    // as a static it exists before a fixture is built.
    const DocumentStore Store { { { { QStringLiteral("tbl_Docs"), Key, { QStringLiteral("Mark") } },
                                      { QStringLiteral("tbl_DocLines"), Key } },
                                    true },
        { Value(QStringLiteral("DOC")) } };

    // A document of a note, its lines and an amount.
    struct Doc {
        QString Note;
        QStringList Lines;
        // The default shows up in Rows as 1000000, since the ledger stores 10000 units to the
        // rupee.
        int64_t Rupees = 100;
        DocumentStamp Stored;
        // Both callbacks hold a pointer to this Doc and read its fields when they run, so the Doc
        // must outlive the Writes and not be moved meanwhile.
        DocumentStore::Writes Writes() const
        {
            return {
                [this](const Database& db, int64_t srNo) {
                    // Mark is not named and so is NULL in a new header; on a rewrite its old value
                    // has to come from the store.
                    db.Execute(QStringLiteral("INSERT INTO tbl_Docs (SrNo, Type, Note) VALUES (?, 'DOC', ?)"),
                        srNo, Note);
                    for (const QString& l : Lines)
                        db.Execute(QStringLiteral("INSERT INTO tbl_DocLines VALUES (?, 'DOC', ?)"), srNo, l);
                },
                [this](int64_t srNo) {
                    LedgerRows::Row r;
                    r.SrNo = srNo;
                    r.Type = QStringLiteral("DOC");
                    r.Date = QDate(2026, 6, 1);
                    r.AccCode = 201;
                    r.RefAccCode = 301;
                    r.Damt = Money::Rupees(Rupees);
                    // The second row mirrors the first: 201 is debited 100 against 301, then 301
                    // is credited 100 against 201. Swapping with the zero Camt also clears the
                    // copied debit.
                    LedgerRows::Row other = r;
                    std::swap(other.AccCode, other.RefAccCode);
                    std::swap(other.Damt, other.Camt);
                    return std::vector<LedgerRows::Row> { r, other };
                }
            };
        }
    };

    int64_t Saved(Doc& d) const
    {
        return Store.SaveNew(
            Db(),
            [](const Database& db) {
                return db.Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_Docs")).ToInt();
            },
            d.Writes(), d.Stored);
    }
    // Sums a document up as note/mark:lines:debits, for example "b/cleared:1:700000" for one line
    // and 70 rupees. Without a header group_concat gives NULL, which makes the whole text NULL and
    // the result empty, even if lines or ledger rows were left behind.
    QString Rows(int64_t srNo) const
    {
        return Db()
            .Scalar(QStringLiteral(
                        "SELECT (SELECT group_concat(Note || '/' || coalesce(Mark, '-')) FROM tbl_Docs "
                        "WHERE SrNo = :s) || ':' || (SELECT count(*) FROM tbl_DocLines WHERE SrNo = :s) "
                        "|| ':' || (SELECT coalesce(sum(Damt), 0) FROM tbl_TrnMan WHERE SrNo = :s "
                        "AND Type = 'DOC')"),
                srNo)
            .ToText();
    }

private:
    inline static const QStringList Key { QStringLiteral("SrNo"), QStringLiteral("Type") };
};

TEST_F(DocumentStoreTest, ASaveDrawsTheNextSerialWritesAndPostsAndTakesTheStamp)
{
    Doc a { QStringLiteral("a"), { QStringLiteral("1"), QStringLiteral("2") } };
    Doc b { QStringLiteral("b"), { QStringLiteral("1") }, 50 };
    EXPECT_EQ(Saved(a), 1);
    EXPECT_EQ(Saved(b), 2);
    EXPECT_EQ(Rows(1), QStringLiteral("a/-:2:1000000"));
    EXPECT_EQ(Rows(2), QStringLiteral("b/-:1:500000"));
    // The stamp left by the save must equal one read afresh, or the first rewrite would be
    // refused.
    EXPECT_EQ(a.Stored, Store.Stamp(Db(), 1));
    EXPECT_TRUE(Store.Exists(Db(), 2));
    EXPECT_FALSE(Store.Exists(Db(), 3));
}

TEST_F(DocumentStoreTest, AnUnbalancedPostingWritesNothing)
{
    Doc d { QStringLiteral("a"), { QStringLiteral("1") } };
    DocumentStore::Writes w = d.Writes();
    // Drops the credit row, which leaves a debit of 100 with nothing against it.
    w.Posting = [&](int64_t srNo) {
        auto rows = d.Writes().Posting(srNo);
        rows.pop_back();
        return rows;
    };
    EXPECT_THROW(Store.SaveNew(
                     Db(), [](const Database&) { return int64_t(1); }, w, d.Stored),
        LedgerRows::UnbalancedDocument);
    EXPECT_FALSE(Store.Exists(Db(), 1));
    // An untaken stamp keeps the failed document from passing as a stored one.
    EXPECT_FALSE(d.Stored.IsTaken());
}

TEST_F(DocumentStoreTest, AnUpdateReplacesTheRowsAndCarriesTheHeadersKeptColumnsOver)
{
    Doc d { QStringLiteral("a"), { QStringLiteral("1"), QStringLiteral("2") } };
    const int64_t srNo = Saved(d);
    // Another writer's mark leaves the stamp standing.
    Db().Execute(QStringLiteral("UPDATE tbl_Docs SET Mark = 'cleared' WHERE SrNo = ?"), srNo);
    d.Note = QStringLiteral("b");
    d.Lines = { QStringLiteral("3") };
    d.Rupees = 70;
    Store.Rewrite(Db(), srNo, d.Writes(), d.Stored);
    EXPECT_EQ(Rows(srNo), QStringLiteral("b/cleared:1:700000"));
    EXPECT_EQ(d.Stored, Store.Stamp(Db(), srNo));
}

TEST_F(DocumentStoreTest, AnUpdateOrDeleteOfADocumentChangedOrGoneWritesNothing)
{
    Doc d { QStringLiteral("a"), { QStringLiteral("1") } };
    const int64_t srNo = Saved(d);
    // The copy shares the stamp of the save. The rewrite renews theirs.Stored, while d.Stored
    // still describes the single line that was there before.
    Doc theirs = d;
    theirs.Lines << QStringLiteral("2");
    Store.Rewrite(Db(), srNo, theirs.Writes(), theirs.Stored);

    d.Note = QStringLiteral("mine");
    EXPECT_THROW(Store.Rewrite(Db(), srNo, d.Writes(), d.Stored), RecordChangedError);
    EXPECT_THROW(Store.Delete(Db(), srNo, d.Stored), RecordChangedError);
    EXPECT_EQ(Rows(srNo), QStringLiteral("a/-:2:1000000"));

    // Gone: refused as changed, whether the stamp was taken or not, and not brought back.
    ASSERT_TRUE(Store.Delete(Db(), srNo, theirs.Stored));
    EXPECT_THROW(Store.Rewrite(Db(), srNo, theirs.Writes(), theirs.Stored), RecordChangedError);
    // Its stamp was never taken, so there are no earlier rows to compare with; the rewrite is
    // refused because the document no longer exists.
    Doc built { QStringLiteral("built"), {} };
    EXPECT_THROW(Store.Rewrite(Db(), srNo, built.Writes(), built.Stored), RecordChangedError);
    EXPECT_THROW(Store.Delete(Db(), srNo, theirs.Stored), RecordChangedError);
    // With no stamp given, a missing document is reported as false instead of by an exception.
    EXPECT_FALSE(Store.Delete(Db(), srNo));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_Docs")).ToInt(), 0);
}

TEST_F(DocumentStoreTest, ADeleteRunsInItsOwnTransaction)
{
    Doc d { QStringLiteral("a"), { QStringLiteral("1") } };
    const int64_t srNo = Saved(d);
    // What it reaches beyond its tables fails: none of its own rows went either.
    EXPECT_THROW(Store.Delete(Db(), srNo, d.Stored, [] { throw RecordChangedError(); }), RecordChangedError);
    EXPECT_EQ(Rows(srNo), QStringLiteral("a/-:1:1000000"));
    // The same stamp still serves after the failed attempt, as the rows it describes were
    // restored.
    EXPECT_TRUE(Store.Delete(Db(), srNo, d.Stored));
    EXPECT_EQ(Rows(srNo), QString());
    // Asked separately because Rows is empty as soon as the header is gone and would not show a
    // leftover posting.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'DOC'")).ToInt(), 0);
}

} // namespace
