/*
 * Checks a combo box's list, its leave check and its Enter key in a real, shown window. The tests
 * start from Shown(), which puts a line edit after the combo, so that Tab has somewhere to go and
 * the focus tells whether the text was let out. Messages are read back from the fixture's dialogs.
 */
#include "platform/DataCombo.h"

#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class DataComboTest : public ProgramFolderTest {
protected:
    // A combo and a box after it in a shown, active window, the focus in the combo.
    DataCombo* Shown()
    {
        // The window owns both boxes as their Qt parent, so the returned pointer and next_ are
        // good only while window_ lives; a second call destroys the first pair.
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        auto* combo = new DataCombo(window_.get());
        next_ = new QLineEdit(window_.get());
        layout->addWidget(combo);
        layout->addWidget(next_);
        window_->show();
        window_->activateWindow();
        // Focus settles only in an active window, so the wait comes before setFocus. An ASSERT
        // cannot stand here, as it returns void.
        EXPECT_TRUE(Wait::Active(window_.get()));
        combo->setFocus();
        return combo;
    }
    std::unique_ptr<QWidget> window_;
    QLineEdit* next_ = nullptr;
};

TEST_F(DataComboTest, TheListIsTheQuerysFirstColumnAndAnEmptyOneLeavesItUnbound)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral("CREATE TABLE t (Name TEXT, Other INTEGER);"
                                 "INSERT INTO t VALUES ('SHAH', 1), ('AMBICA', 2), ('MEHTA', 3);"));
    DataCombo* c = Shown();
    c->SetText(QStringLiteral("typed"));
    // The 2 is bound to the ?, so AMBICA drops out and ORDER BY puts MEHTA before SHAH.
    c->SetRowSource(
        db, QStringLiteral("SELECT Name, Other FROM t WHERE Other <> ? ORDER BY Name"), { Value(2) });
    EXPECT_EQ(c->List(), QStringList({ "MEHTA", "SHAH" }));
    EXPECT_EQ(c->Text(), QStringLiteral("typed")); // the typed text stays
    c->SetRowSource(db, QStringLiteral("SELECT Name FROM t WHERE 0"));
    EXPECT_TRUE(c->List().isEmpty());
}

TEST_F(DataComboTest, ATextOutsideTheListCannotLeaveTheBox)
{
    DataCombo* c = Shown();
    c->SetList({ QStringLiteral("AMBICA MILLS"), QStringLiteral("SHAH FABRICS") });
    c->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    // The whole text must match, in either case: "shah fabrics" passes, while "SHAH", only the
    // start of an entry, is refused. An empty box may be left.
    struct Case {
        const char* Typed;
        bool Refused;
    } cases[] = { { "SHAH FABRICS", false }, { "shah fabrics", false }, { "", false }, { "SHAH", true },
        { "NOBODY", true } };
    for (const Case& k : cases) {
        dialogs->Clear();
        c->setFocus();
        c->lineEdit()->setText(QString::fromLatin1(k.Typed));
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(c->MatchedWithList(), !k.Refused) << k.Typed;
        if (k.Refused) {
            ASSERT_EQ(dialogs->Texts(), QStringList { "Invalid Party..." }) << k.Typed;
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
            EXPECT_TRUE(c->hasFocus()) << k.Typed;
        } else {
            EXPECT_TRUE(dialogs->Texts().isEmpty()) << k.Typed;
            EXPECT_TRUE(next_->hasFocus()) << k.Typed;
        }
    }
    // A button acting on the box checks it too.
    next_->setFocus();
    // The focus is in next_ here, so finding it in the combo afterwards shows that CheckMatched
    // brought it back.
    c->lineEdit()->setText(QStringLiteral("NOBODY"));
    dialogs->Clear();
    EXPECT_FALSE(c->CheckMatched());
    EXPECT_EQ(dialogs->Texts(), QStringList { "Invalid Party..." });
    EXPECT_TRUE(c->hasFocus());
    c->lineEdit()->setText(QStringLiteral("ambica mills"));
    EXPECT_TRUE(c->CheckMatched());
}

TEST_F(DataComboTest, EnterKeepsTheTypedTextOutOfTheList)
{
    DataCombo* c = Shown();
    c->SetList({ QStringLiteral("AMBICA MILLS") });
    c->lineEdit()->setText(QStringLiteral("NEW NAME"));
    // An editable QComboBox by default adds the typed text to its list on Return; here NEW NAME
    // must not become an entry.
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->List(), QStringList { "AMBICA MILLS" });
}

} // namespace
