/*
 * Runs two small entry windows over one table, tbl_TestNote, to check the form members that make a
 * window out of a document type. Note holds the SQL and a stamp of the row as last read or
 * written; Memo offers the same rows through differently named methods and delegates to Note.
 * NoteBoxes gives both windows their boxes and host overrides, and each window's constructor calls
 * Start, so a test can type and save at once. Answers to questions are queued before the call that
 * asks, and results are read from the table, the boxes and the recorded dialogs.
 */
#include "common/EntryFormMembers.h"
#include "common/MasterFormProtocol.h"

#include "TestFixtures.h"
#include "db/DocumentStamp.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Recordset.h"

#include <QLineEdit>
#include <QWidget>

namespace {

using P = MasterFormProtocol;

// A document keeping its own rules and writes: a note whose text is stored in capitals.
struct Note {
    static inline const QString Title = QStringLiteral("Note Entry");
    // One table keyed by one column, so each Take and Check passes a list of one key.
    static inline const DocumentStamp::Parts Parts { { QStringLiteral("tbl_TestNote"),
        { QStringLiteral("SrNo") } } };
    QString Text;
    DocumentStamp Stored;

    // The stored text with its stamp.
    static Note Load(const Database& db, int64_t srNo)
    {
        // Text and stamp are read in one transaction so that both describe the same state of the
        // row. A write landing between two separate reads would pair old text with a new stamp,
        // and a later Check would not notice it.
        Transaction read(db);
        Note n { db.Scalar(QStringLiteral("SELECT Text FROM tbl_TestNote WHERE SrNo = ?"), srNo).ToText(),
            DocumentStamp::Take(db, Parts, { srNo }) };
        read.Commit();
        return n;
    }

    static std::vector<Value> Serials(const Database& db)
    {
        std::vector<Value> keys;
        Statement st = db.Query(QStringLiteral("SELECT SrNo FROM tbl_TestNote ORDER BY SrNo"));
        while (st.Step())
            keys.push_back(st.Column(0));
        return keys;
    }
    static bool Exists(const Database& db, int64_t srNo)
    {
        // count(*) yields a row even when nothing matches, so there is a number to read: 0, or 1
        // since SrNo is the primary key.
        return db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TestNote WHERE SrNo = ?"), Value(srNo))
                   .ToInt()
            > 0;
    }

    QStringList CheckRules(const Database&) const
    {
        return Text.trimmed().isEmpty() ? QStringList { QStringLiteral("Note Not Entered...") }
                                        : QStringList {};
    }
    int64_t WriteNew(const Database& db)
    {
        db.Execute(QStringLiteral("INSERT INTO tbl_TestNote (Text) VALUES (?)"), Value(Text.toUpper()));
        // No serial was given, so SQLite took one above the largest; the largest is therefore the
        // new row's. In an empty table that is 1.
        const int64_t srNo = db.Scalar(QStringLiteral("SELECT MAX(SrNo) FROM tbl_TestNote")).ToInt();
        Stored = DocumentStamp::Take(db, Parts, { srNo });
        return srNo;
    }
    void WriteUpdate(const Database& db, int64_t srNo)
    {
        // Must come before the UPDATE. Its result is not looked at, so only an exception from a
        // stamp that no longer fits keeps the write from happening.
        Stored.Check(db, { srNo });
        db.Execute(QStringLiteral("UPDATE tbl_TestNote SET Text = ? WHERE SrNo = ?"), Value(Text.toUpper()),
            Value(srNo));
        // The write has made the old stamp out of date. Without a new one, a second update from
        // this object would be refused as if another had changed the row.
        Stored = DocumentStamp::Take(db, Parts, { srNo });
    }
    // Static, with the stamp as an argument: a delete needs no text, only the key and the state of
    // the row the caller saw.
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {})
    {
        loaded.Check(db, { srNo });
        db.Execute(QStringLiteral("DELETE FROM tbl_TestNote WHERE SrNo = ?"), Value(srNo));
    }
};

// The boxes of a test window over tbl_TestNote and the host members they answer.
template <class Members> class NoteBoxes : public QWidget, public Members {
public:
    QLineEdit* txtSrNo = new QLineEdit(this);
    QLineEdit* txtText = new QLineEdit(this);

    void ClearForNew() override
    {
        txtSrNo->clear();
        txtText->clear();
    }
    void ShowRecord(const Value& key) override
    {
        const Note n = Note::Load(Members::CompanyDb(), key.ToInt());
        txtSrNo->setText(KeyText(key));
        txtText->setText(n.Text);
        // Later updates and deletes are compared with this stamp, so it must belong to the text
        // just put into the box. The member comes from a base that depends on the template
        // parameter, hence the this-> here and in Start.
        this->shown_ = n.Stored;
    }
    QWidget* FirstField() override { return txtText; }

protected:
    // The key-list protocol under the title, opened.
    void Start(const QString& title)
    {
        this->keyBox_ = txtSrNo;
        P::Options o;
        o.Title = title;
        this->protocol_ = new P(this, this, P::Variant::KeyList, o);
        this->protocol_->CreateButtons(this);
        this->protocol_->Open();
    }
};

class frmNoteEntry : public NoteBoxes<DocumentFormMembers<Note>> {
public:
    int keyBoxSet = 0;

    // Start is called here and not in NoteBoxes' constructor, because virtual calls made while the
    // base is being built would not reach this class's overrides.
    frmNoteEntry() { Start(QStringLiteral("Note Entry")); }
    // Fills the text alone. Stored stays empty, so the stamp of the row on show cannot come from
    // here; ShowRecord keeps it in shown_.
    Note Document() const override { return { txtText->text() }; }

protected:
    void KeyBoxSet() override { ++keyBoxSet; }
    // An edit to a row already stored answers false here; only text typed into a new entry counts,
    // such as the "draft" of the finder test.
    bool HasUnsavedInput() const override { return protocol_->IsNewEntry() && !txtText->text().isEmpty(); }
};

// A document drawing its serial when saved, rewriting in place and answering false for a gone row.
struct Memo {
    int64_t SrNo = 0;
    QString Text;
    DocumentStamp Stored;

    static std::vector<int64_t> Serials(const Database& db)
    {
        std::vector<int64_t> keys;
        for (const Value& k : Note::Serials(db))
            keys.push_back(k.ToInt());
        return keys;
    }
    static bool Exists(const Database& db, int64_t srNo) { return Note::Exists(db, srNo); }
    int64_t SaveNew(const Database& db)
    {
        // A temporary Note does the insert. Its serial and stamp are copied back, or this Memo
        // would go on with serial 0 and an empty stamp.
        Note n { Text };
        SrNo = n.WriteNew(db);
        Stored = n.Stored;
        return SrNo;
    }
    bool Rewrite(const Database& db, int64_t srNo)
    {
        // A row that is gone is answered with false before any stamp is compared. A row that is
        // there but changed leaves by the exception from WriteUpdate instead.
        if (!Exists(db, srNo))
            return false;
        // The stamp goes along with the text, in the order of Note's members, so that the check is
        // made against the row as it was loaded and not against an empty stamp.
        Note n { Text, Stored };
        n.WriteUpdate(db, srNo);
        Stored = n.Stored;
        return true;
    }
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
    {
        Note::WriteDelete(db, srNo, loaded);
    }
};

class frmMemoEntry : public NoteBoxes<SerialEntryMembers<Memo>> {
public:
    frmMemoEntry() { Start(QStringLiteral("Memo Entry")); }
    Memo Entry() const override { return { 0, txtText->text() }; }
    QStringList CheckRules() override { return {}; }
};

class EntryFormMembersTest : public CompanyTest {
public:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // INTEGER PRIMARY KEY makes SrNo the rowid, which is why inserts without a serial number
        // themselves from 1.
        Db().ExecScript(QStringLiteral("CREATE TABLE tbl_TestNote (SrNo INTEGER PRIMARY KEY, Text TEXT)"));
    }
    // The note as another workstation changes it.
    void ChangedElsewhere(int64_t srNo, const QString& text) const
    {
        // A second connection to the same file: the change is stored without the window or its
        // stamp hearing of it.
        Database other = Database::Open(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_TestNote SET Text = ? WHERE SrNo = ?"), text, srNo);
    }
    // Rows as "1:FIRST" in serial order, so one comparison checks serials, texts and the number of
    // rows.
    QStringList Stored() const
    {
        QStringList texts;
        Statement st
            = Db().Query(QStringLiteral("SELECT SrNo || ':' || Text FROM tbl_TestNote ORDER BY SrNo"));
        while (st.Step())
            texts << st.Column(0).ToText();
        return texts;
    }
};

TEST_F(EntryFormMembersTest, SaveWritesTheDocumentAndPutsItsKeyIntoTheKeyBox)
{
    // The table is empty, so the window opens ready for a new entry and no AddRecord is needed
    // before typing.
    frmNoteEntry w;
    w.txtText->setText(QStringLiteral("first"));
    w.SaveRecord();
    EXPECT_EQ(Stored(), QStringList { QStringLiteral("1:FIRST") });
    EXPECT_EQ(w.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(w.KeyBoxText(), QStringLiteral("1"));
    EXPECT_EQ(w.keyBoxSet, 1);
    EXPECT_EQ(w.Protocol().CurrentKey().ToInt(), 1);
}

TEST_F(EntryFormMembersTest, TheDocumentsRulesRefuseTheWrite)
{
    frmNoteEntry w;
    // Two blanks, not an empty box: the rule trims the text before judging it.
    w.txtText->setText(QStringLiteral("  "));
    w.SaveRecord();
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(
        dialogs->Texts(), QStringList { QStringLiteral("Note Not Entered...") + State().MessageSeparator });
    EXPECT_TRUE(w.txtSrNo->text().isEmpty());
    EXPECT_EQ(w.keyBoxSet, 0);
}

TEST_F(EntryFormMembersTest, UpdateWritesTheShownKeyAndShowsTheRowAsStored)
{
    frmNoteEntry w;
    for (const char* text : { "first", "second" }) {
        w.AddRecord();
        w.txtText->setText(QString::fromLatin1(text));
        w.SaveRecord();
    }
    // The second entry was saved last, so moving to the first shows that the update goes to the
    // key on show and not to the latest one.
    w.Protocol().MoveFirst();
    w.txtText->setText(QStringLiteral("changed"));
    dialogs->Answer(MsgResult::Yes);
    w.UpdateRecord();
    EXPECT_EQ(Stored(), (QStringList { QStringLiteral("1:CHANGED"), QStringLiteral("2:SECOND") }));
    // Typed in small letters and read back in capitals: the box was filled again from the row, not
    // left as typed.
    EXPECT_EQ(w.txtText->text(), QStringLiteral("CHANGED"));
}

TEST_F(EntryFormMembersTest, DeleteRemovesTheShownDocument)
{
    frmNoteEntry w;
    w.txtText->setText(QStringLiteral("gone"));
    w.SaveRecord();
    dialogs->Answer(MsgResult::Yes);
    w.DeleteRecord();
    EXPECT_TRUE(Stored().isEmpty());
    // The queued Yes was used up, so the delete did ask.
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
}

TEST_F(EntryFormMembersTest, TheFinderShowsTheDocumentOfTheSerial)
{
    frmNoteEntry w;
    for (const char* text : { "first", "second" }) {
        w.AddRecord();
        w.txtText->setText(QString::fromLatin1(text));
        w.SaveRecord();
    }
    w.FindRecordFromOnLine(QStringLiteral("1"));
    EXPECT_EQ(w.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(w.txtText->text(), QStringLiteral("FIRST"));
    w.FindRecordFromOnLine(QStringLiteral("9"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This SrNo. Does Not Exists..."));
    EXPECT_EQ(w.txtText->text(), QStringLiteral("FIRST"));

    // A new entry being typed is dropped only after the question.
    w.AddRecord();
    w.txtText->setText(QStringLiteral("draft"));
    dialogs->Answer(MsgResult::No);
    w.FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(w.txtText->text(), QStringLiteral("draft"));
    dialogs->Answer(MsgResult::Yes);
    w.FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(w.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(w.txtText->text(), QStringLiteral("SECOND"));
}

TEST_F(EntryFormMembersTest, ASerialDocumentIsSavedUpdatedAndDeletedThroughItsOwnWrites)
{
    frmMemoEntry w;
    w.txtText->setText(QStringLiteral("first"));
    w.SaveRecord();
    EXPECT_EQ(w.txtSrNo->text(), QStringLiteral("1"));
    w.txtText->setText(QStringLiteral("changed"));
    dialogs->Answer(MsgResult::Yes);
    w.UpdateRecord();
    EXPECT_EQ(Stored(), QStringList { QStringLiteral("1:CHANGED") });
    EXPECT_EQ(w.ReadKeys(), std::vector<Value> { Value(int64_t(1)) });
    dialogs->Answer(MsgResult::Yes);
    w.DeleteRecord();
    EXPECT_TRUE(Stored().isEmpty());
}

// A serial not stored (deleted since the grid read it) is told, and the entry shown stays.
TEST_F(EntryFormMembersTest, TheSerialFinderShowsAStoredEntryAndTellsAnUnknownSerial)
{
    frmMemoEntry w;
    w.show();
    for (const char* text : { "first", "second" }) {
        w.AddRecord();
        w.txtText->setText(QString::fromLatin1(text));
        w.SaveRecord();
    }
    struct Case {
        const char* Tag;
        bool Shown;
        const char* SrNo; // the key box after the finder
        const char* Text;
    };
    // The cases run in order and build on each other: a refused serial expects the boxes of the
    // last one found. The window starts on 2, " 1" moves it to 1, "9" leaves it there, "2" moves
    // it on, and "-1" and "x" leave it on 2.
    for (const Case& c : { Case { " 1", true, "1", "FIRST" }, Case { "9", false, "1", "FIRST" },
             Case { "2", true, "2", "SECOND" }, Case { "-1", false, "2", "SECOND" },
             Case { "x", false, "2", "SECOND" } }) {
        SCOPED_TRACE(c.Tag);
        dialogs->Clear();
        EXPECT_EQ(w.FindRecord(QString::fromLatin1(c.Tag)), c.Shown);
        // Tag keeps the text as given, leading blank included, although the serial was found
        // without it.
        EXPECT_EQ(w.Tag, QString::fromLatin1(c.Tag));
        EXPECT_EQ(w.txtSrNo->text(), QString::fromLatin1(c.SrNo));
        EXPECT_EQ(w.txtText->text(), QString::fromLatin1(c.Text));
        EXPECT_FALSE(w.Protocol().IsNewEntry());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(dialogs->Texts(), c.Shown ? QStringList() : QStringList { MasterFormProtocol::NotStored });
    }

    // An empty tag closes the window.
    w.FindRecord(QStringLiteral("  "));
    EXPECT_FALSE(w.isVisible());
}

// Saved, then changed at another workstation: this window's update and delete write nothing, say
// so under its title and keep what was typed; once shown again it updates.
template <class Window> void RefusedOnceChangedElsewhere(EntryFormMembersTest& t, ScriptedDialogs& dialogs)
{
    Window w;
    w.txtText->setText(QStringLiteral("mine"));
    w.SaveRecord();
    // The change made elsewhere is aimed at serial 1, so the steps below mean nothing if the entry
    // was saved under another.
    ASSERT_EQ(w.txtSrNo->text(), QStringLiteral("1"));
    t.ChangedElsewhere(1, QStringLiteral("THEIRS"));
    w.txtText->setText(QStringLiteral("typed"));
    dialogs.Answer(MsgResult::Yes);
    w.UpdateRecord();
    EXPECT_EQ(t.Stored(), QStringList { QStringLiteral("1:THEIRS") });
    EXPECT_EQ(dialogs.LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(dialogs.LastMessage().Title, w.Protocol().Texts().Title);
    EXPECT_EQ(w.txtText->text(), QStringLiteral("typed"));
    // The delete is tried after the refused update on purpose: the refusal must not have renewed
    // the stamp, or this delete would go through.
    dialogs.Answer(MsgResult::Yes);
    w.DeleteRecord();
    EXPECT_EQ(t.Stored(), QStringList { QStringLiteral("1:THEIRS") });
    EXPECT_EQ(dialogs.LastMessage().Text, RecordChangedError::Text);

    dialogs.Answer(MsgResult::Yes); // what was typed may go
    // Showing the row again loads its text together with a new stamp, which is why the same kind
    // of update passes afterwards.
    w.Protocol().MoveFirst();
    EXPECT_EQ(w.txtText->text(), QStringLiteral("THEIRS"));
    w.txtText->setText(QStringLiteral("again"));
    dialogs.Answer(MsgResult::Yes);
    w.UpdateRecord();
    EXPECT_EQ(t.Stored(), QStringList { QStringLiteral("1:AGAIN") });
}

TEST_F(EntryFormMembersTest, ADocumentChangedElsewhereSinceItWasSavedIsNeitherUpdatedNorDeleted)
{
    RefusedOnceChangedElsewhere<frmNoteEntry>(*this, *dialogs);
}

// The row still exists, so Rewrite gets past its false answer and the refusal comes from the stamp
// check inside Note::WriteUpdate.
TEST_F(EntryFormMembersTest, ASerialEntryChangedElsewhereSinceItWasSavedIsNeitherUpdatedNorDeleted)
{
    RefusedOnceChangedElsewhere<frmMemoEntry>(*this, *dialogs);
}

} // namespace
