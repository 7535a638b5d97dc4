#include "common/GuardedSlots.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"

#include "TestFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace {

class GuardedSlotsTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        Forms::Reset();
        ProgramFolderTest::TearDown();
    }
};

const QString Busy = QStringLiteral("Company Database Is Busy. Please Retry...");

// What a slot throws is told under its window's title and stops there: the click returns, and
// the button is ready for the next one (not left pressed by a click cut short).
TEST_F(GuardedSlotsTest, WhatASlotThrowsIsToldAndStopsAtTheSlot)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Ledger Reports"));
    auto* button = new QPushButton(QStringLiteral("&Reports"), &form);
    int clicks = 0;
    Connect(button, &QPushButton::clicked, &form, [&] {
        if (++clicks == 1)
            throw DbError(SQLITE_BUSY, QStringLiteral("database is locked"));
    });
    EXPECT_NO_THROW(button->click());
    EXPECT_EQ(dialogs->Texts(), QStringList { Busy });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Ledger Reports"));
    EXPECT_FALSE(button->isDown());
    EXPECT_NO_THROW(QTest::mouseClick(button, Qt::LeftButton));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs->Texts().size(), 1);
}

// A slot takes the first of the signal's arguments it names, as Qt lets it; a member function of
// the receiver is a slot too; a slot that deletes its own window is still told under its title.
TEST_F(GuardedSlotsTest, SlotsTakeWhatTheyNameOfTheSignal)
{
    class Receiver : public QWidget {
    public:
        void Take(const QString& text) { Taken = text; }
        QString Taken;
    };
    Receiver receiver;
    auto* box = new QLineEdit(&receiver);
    QString seen;
    int none = 0;
    Connect(box, &QLineEdit::textChanged, &receiver, [&](const QString& text) { seen = text; });
    Connect(box, &QLineEdit::textChanged, &receiver, [&] { ++none; });
    Connect(box, &QLineEdit::textChanged, &receiver, &Receiver::Take);
    box->setText(QStringLiteral("203"));
    EXPECT_EQ(seen, QStringLiteral("203"));
    EXPECT_EQ(none, 1);
    EXPECT_EQ(receiver.Taken, QStringLiteral("203"));

    auto* own = new QWidget;
    own->setWindowTitle(QStringLiteral("Cash Receipt"));
    auto* close = new QPushButton(own);
    Connect(close, &QPushButton::clicked, own, [own] {
        delete own;
        throw std::runtime_error("gone");
    });
    EXPECT_NO_THROW(close->click());
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("The action could not be completed: gone") });
}

// A call Qt makes later is guarded as a slot is.
TEST_F(GuardedSlotsTest, ACallQtMakesLaterIsGuarded)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Trial Balance"));
    bool ran = false;
    QTimer::singleShot(0, &form, GuardedCall(&form, [&] {
        ran = true;
        throw DbError(SQLITE_BUSY, QStringLiteral("database is locked"));
    }));
    EXPECT_NO_THROW(QTest::qWait(1));
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs->Texts(), QStringList { Busy });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Trial Balance"));
}

// A window whose load sets off slots that find it cannot open (its lists' first choices' rows
// are locked): a slot cannot end the load from inside Qt's frames, so the load ends once the
// constructor is back: the window is not loaded, and the failure is told once, not again by the
// slots after it. The next try opens it.
class ChoosesOnLoad : public QWidget {
public:
    static inline int Failures = 0;
    static inline int Built = 0;
    static inline int Destroyed = 0;
    ChoosesOnLoad()
    {
        setWindowTitle(QStringLiteral("Outstanding Reports"));
        for (int i = 0; i < 2; ++i) {
            auto* list = new QComboBox(this);
            Connect(list, &QComboBox::currentIndexChanged, this, [](int) {
                GuardUi(QStringLiteral("Outstanding Reports"), [] {
                    if (Failures > 0)
                        throw DbError(SQLITE_BUSY, QStringLiteral("database is locked"));
                });
            });
            list->addItems({ QStringLiteral("Debtors"), QStringLiteral("Creditors") });
        }
        ++Built;
    }
    ~ChoosesOnLoad() override { ++Destroyed; }
};

TEST_F(GuardedSlotsTest, AWindowASlotOfItsLoadFindsCannotOpenIsNotLoaded)
{
    ChoosesOnLoad::Failures = 1;
    ChoosesOnLoad::Built = ChoosesOnLoad::Destroyed = 0;
    EXPECT_THROW(Forms::Get<ChoosesOnLoad>(), WindowNotOpened);
    EXPECT_FALSE(Forms::IsLoaded<ChoosesOnLoad>());
    EXPECT_EQ(ChoosesOnLoad::Built, 1);
    EXPECT_EQ(ChoosesOnLoad::Destroyed, 1);
    EXPECT_EQ(dialogs->Texts(), QStringList { Busy });
    EXPECT_FALSE(Forms::Loading());

    // A button that opens it: nothing escapes the click.
    QWidget opener;
    auto* open = new QPushButton(&opener);
    Connect(open, &QPushButton::clicked, &opener, [] { Forms::Get<ChoosesOnLoad>(); });
    dialogs->Clear();
    EXPECT_NO_THROW(open->click());
    EXPECT_EQ(dialogs->Texts(), QStringList { Busy });
    EXPECT_FALSE(Forms::IsLoaded<ChoosesOnLoad>());

    ChoosesOnLoad::Failures = 0;
    dialogs->Clear();
    open->click();
    EXPECT_TRUE(Forms::IsLoaded<ChoosesOnLoad>());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

} // namespace
