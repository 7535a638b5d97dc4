#include "platform/Forms.h"
#include "platform/ButtonKeys.h"

#include "HeldKeys.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

int loads = 0;

class frmOne : public QWidget {
public:
    frmOne() { ++loads; }
};
class frmTwo : public QWidget {
public:
    bool refuse = false;
    void closeEvent(QCloseEvent* e) override { refuse ? e->ignore() : e->accept(); }
};

// Two windows that take each other along when they close, and a third that loads another.
class frmGrid;
class frmPreview : public QWidget {
public:
    void closeEvent(QCloseEvent* e) override;
};
class frmGrid : public QWidget {
public:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        if (Forms::IsLoaded<frmPreview>())
            Forms::Unload<frmPreview>();
    }
};
void frmPreview::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (Forms::IsLoaded<frmGrid>())
        Forms::Unload<frmGrid>();
}
class frmLate : public QWidget { };
class frmLoadsLate : public QWidget {
public:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        Forms::Get<frmLate>();
    }
};

// Options whose keys a button of the window holds, one of them checked, and one with a key of
// its own.
class frmKeys : public QWidget {
public:
    QPushButton* cmdReports = new QPushButton(QStringLiteral("&Reports"), this);
    QRadioButton* optReceived = new QRadioButton(QStringLiteral("&Received Date"), this);
    QCheckBox* chkRate = new QCheckBox(QStringLiteral("Rate && &Remarks"), this);
    QRadioButton* optSent = new QRadioButton(QStringLiteral("&Sent Date"), this);
};

class FormsTest : public ProgramFolderTest { };

TEST_F(FormsTest, EachWindowExistsOnceAndLoadsOnFirstTouch)
{
    loads = 0;
    EXPECT_FALSE(Forms::IsLoaded<frmOne>());
    frmOne& a = Forms::Get<frmOne>();
    frmOne& b = Forms::Get<frmOne>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(a.isVisible()); // loaded, not shown
    Forms::Unload<frmOne>();
    EXPECT_FALSE(Forms::IsLoaded<frmOne>());
    Forms::Get<frmOne>();
    EXPECT_EQ(loads, 2);
}

TEST_F(FormsTest, UnloadAllKeepsTheFirstAndThoseThatRefuse)
{
    Forms::Get<frmOne>();
    frmTwo& two = Forms::Get<frmTwo>();
    two.refuse = true;
    Forms::UnloadAllForms();
    EXPECT_TRUE(Forms::IsLoaded<frmOne>());
    EXPECT_TRUE(Forms::IsLoaded<frmTwo>());
    two.refuse = false;
    Forms::UnloadAllForms();
    EXPECT_TRUE(Forms::IsLoaded<frmOne>());
    EXPECT_FALSE(Forms::IsLoaded<frmTwo>());
}

TEST_F(FormsTest, ClosingEveryWindowHoldsWhateverACloseHandlerUnloadsOrLoads)
{
    for (bool shown : { false, true }) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Forms::Get<frmOne>();
        QPointer<QWidget> grid = &Forms::Get<frmGrid>();
        QPointer<QWidget> preview = &Forms::Get<frmPreview>();
        Forms::Get<frmLoadsLate>();
        if (shown) {
            grid->show();
            preview->show();
        }
        Forms::UnloadAllForms();
        EXPECT_FALSE(Forms::IsLoaded<frmGrid>());
        EXPECT_FALSE(Forms::IsLoaded<frmPreview>());
        EXPECT_FALSE(Forms::IsLoaded<frmLoadsLate>());
        EXPECT_FALSE(Forms::IsLoaded<frmLate>()); // loaded while closing, closed as well
        EXPECT_EQ(Forms::Loaded().size(), 1U);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(grid.isNull());
        EXPECT_TRUE(preview.isNull());
    }
}

int selfClosings = 0;
class frmSelf : public QWidget {
public:
    void closeEvent(QCloseEvent* e) override
    {
        ++selfClosings;
        e->accept();
        Forms::Unload(this);
        setWindowTitle(QStringLiteral("closing")); // still here
    }
};

TEST_F(FormsTest, AWindowUnloadingItselfFromItsOwnClosingClosesOnce)
{
    for (bool shown : { false, true }) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        selfClosings = 0;
        QPointer<QWidget> f = &Forms::Get<frmSelf>();
        if (shown)
            f->show();
        Forms::Unload(f);
        EXPECT_EQ(selfClosings, 1);
        EXPECT_FALSE(Forms::IsLoaded<frmSelf>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
    }
}

// An option that gives its key up to a button shows no key either.
TEST_F(FormsTest, AnOptionGivingUpAButtonsKeyShowsNoKey)
{
    auto& f = Forms::Get<frmKeys>();
    EXPECT_EQ(f.cmdReports->shortcut(), QKeySequence(QStringLiteral("Alt+R")));
    EXPECT_EQ(f.optReceived->text(), QStringLiteral("Received Date"));
    EXPECT_TRUE(f.optReceived->shortcut().isEmpty());
    EXPECT_EQ(f.chkRate->text(), QStringLiteral("Rate && Remarks"));
    EXPECT_TRUE(f.chkRate->shortcut().isEmpty());
    EXPECT_EQ(f.optSent->text(), QStringLiteral("&Sent Date"));
    EXPECT_EQ(f.optSent->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    EXPECT_EQ(WithoutAccessKey(QStringLiteral("&Profit && Loss")), QStringLiteral("Profit && Loss"));
    EXPECT_EQ(WithoutAccessKey(QStringLiteral("No key && none")), QStringLiteral("No key && none"));
    EXPECT_EQ(WithoutAccessKey(QStringLiteral("Ends &")), QStringLiteral("Ends &"));
}

// A window with a box and a button, its access key Alt+R, each press of it counted.
class frmPress : public QWidget {
public:
    frmPress()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtCode);
        layout->addWidget(cmdReports);
        QObject::connect(cmdReports, &QPushButton::clicked, [this] { ++clicks; });
    }
    QLineEdit* txtCode = new QLineEdit(this);
    QPushButton* cmdReports = new QPushButton(QStringLiteral("&Reports"), this);
    int clicks = 0;
};

// A button pressed by its access key is clicked once its moment has passed, unless a box was
// asked in between (by the keys leaving a box for it, by a step the event loop ran), another
// window holds the program, or the button went out of reach: what was pressed before a box is
// not done behind it. Pressed by the main window's key handling or by Qt's own access key alike.
TEST_F(FormsTest, AButtonPressedByItsKeyIsClickedUnlessABoxCameBeforeItsClick)
{
    struct Case {
        const char* Name;
        std::function<void(frmPress&)> Before = {}; // set up before the key
        std::function<void(frmPress&)> Between = {}; // after the key, before its click
        int Clicks;
        bool KeysMove = false; // only where the key moves the keys to the button
    };
    QPointer<QDialog> holding;
    const auto closeHolding = qScopeGuard([&] { delete holding.data(); });
    const Case cases[] = {
        { "nothing between", {}, {}, 1 },
        { "pressed again", {}, [](frmPress& f) { PressByAccessKey(f.cmdReports, true); }, 1 },
        { "a box asked by a step", {},
            [](frmPress&) {
                MsgBox(QStringLiteral("Name Not Entered..."), MsgButtons::Ok, MsgIcon::Critical);
            },
            0 },
        // Qt's own access keys leave the keys where they are.
        { "a box asked as the keys left their box",
            [](frmPress& f) {
                QObject::connect(qApp, &QApplication::focusChanged, &f, [&f](QWidget* old, QWidget*) {
                    if (old == f.txtCode)
                        MsgBox(QStringLiteral("Code Not Entered..."));
                });
            },
            {}, 0, true },
        // Read for longer than the key's moment: the click's moment passes under it.
        { "a box read long as the keys left their box",
            [this](frmPress& f) {
                dialogs->WhileAsking([](const MessageRequest&) {
                    (void)Wait::Until([] { return AccessKeyClicksToCome() == 0; });
                });
                QObject::connect(qApp, &QApplication::focusChanged, &f, [&f](QWidget* old, QWidget*) {
                    if (old == f.txtCode)
                        MsgBox(QStringLiteral("Code Not Entered..."));
                });
            },
            {}, 0, true },
        { "hidden", {}, [](frmPress& f) { f.cmdReports->hide(); }, 0 },
        { "disabled", {}, [](frmPress& f) { f.cmdReports->setEnabled(false); }, 0 },
        { "another window holding the program", {},
            [&](frmPress&) {
                holding = new QDialog;
                holding->setWindowModality(Qt::ApplicationModal);
                holding->show();
            },
            0 },
    };
    for (const bool qtKeys : { false, true })
        for (const Case& c : cases) {
            if (qtKeys && c.KeysMove)
                continue;
            SCOPED_TRACE(std::string(c.Name) + (qtKeys ? ", Qt's access key" : ""));
            dialogs->Clear();
            Forms::Unload<frmPress>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frmPress& f = Forms::Get<frmPress>();
            f.show();
            QApplication::setActiveWindow(&f);
            f.txtCode->setFocus();
            if (c.Before)
                c.Before(f);
            if (qtKeys)
                QTest::keyClick(f.txtCode, Qt::Key_R, Qt::AltModifier);
            else
                PressByAccessKey(f.cmdReports, true);
            // Shown pressed until its moment has passed (a box read long has let it pass).
            if (!c.Before) {
                EXPECT_TRUE(f.cmdReports->isDown());
            }
            EXPECT_EQ(f.clicks, 0);
            if (c.Between)
                c.Between(f);
            EXPECT_TRUE(Wait::Until([] { return AccessKeyClicksToCome() == 0; }));
            EXPECT_EQ(f.clicks, c.Clicks);
            EXPECT_FALSE(f.cmdReports->isDown());
            dialogs->WhileAsking({});
            delete holding.data();
        }
    Forms::Unload<frmPress>();
}

// Space held on a button, as a desktop whose key repeats come as a release and a press at one
// moment delivers it (the first repeat not told from the user's own release), clicks it once:
// the repeats after the click go nowhere, not into the box the click gave the keys to nor into a
// second click, until the key is let go and pressed again. Keys made by the program (no moment)
// act as ever.
TEST_F(FormsTest, SpaceHeldOnAButtonClicksItOnceAndTypesNothingAfter)
{
    frmPress& f = Forms::Get<frmPress>();
    auto* chkAll = new QCheckBox(QStringLiteral("All"), &f);
    f.layout()->addWidget(chkAll);
    QObject::connect(f.cmdReports, &QPushButton::clicked, [&f] {
        f.txtCode->clear();
        f.txtCode->setFocus();
    });
    f.show();
    QApplication::setActiveWindow(&f);
    HeldKeys keys;
    for (const int repeats : { 0, 1, 5 }) {
        SCOPED_TRACE(repeats);
        f.clicks = 0;
        f.txtCode->setText(QStringLiteral("typed"));
        f.cmdReports->setFocus();
        keys.Hold(Qt::Key_Space, repeats, QStringLiteral(" "));
        EXPECT_EQ(f.clicks, 1);
        EXPECT_EQ(QApplication::focusWidget(), f.txtCode);
        EXPECT_EQ(f.txtCode->text(), QString());
        // Pressed again, Space types in the box.
        keys.Tap(Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(f.txtCode->text(), QStringLiteral(" "));

        chkAll->setChecked(false);
        chkAll->setFocus();
        keys.Hold(Qt::Key_Space, repeats, QStringLiteral(" "));
        EXPECT_TRUE(chkAll->isChecked());
    }
    // Keys the program makes carry no moment: each release of Space clicks.
    f.clicks = 0;
    f.cmdReports->setFocus();
    QTest::keyClick(f.cmdReports, Qt::Key_Space);
    EXPECT_EQ(f.clicks, 1);
    QTest::keyClick(f.txtCode, Qt::Key_Space);
    EXPECT_EQ(f.txtCode->text(), QStringLiteral(" "));
    Forms::Unload<frmPress>();
}

} // namespace
