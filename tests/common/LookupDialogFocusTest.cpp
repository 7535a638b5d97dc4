#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/frmHelp.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "WindowAreaTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A list closed without a choice gives the keys back to the window that opened it, on the
// control that opened it; a choice's own focus step and a master opened by New are kept.
// The shortcut list is the area's first window.
class LookupFocusTest : public WindowAreaTest<> {
protected:
    LookupFocusTest()
        : WindowAreaTest(QSize(900, 700), MainWindowArea::Shortcuts::Listed)
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        frmHelp::InstallAsPresenter();
        caller_ = new QWidget;
        auto* v = new QVBoxLayout(caller_);
        name_ = new QLineEdit(caller_);
        pick_ = new QPushButton(QStringLiteral("..."), caller_);
        v->addWidget(name_);
        v->addWidget(pick_);
        ShowChild(caller_);
        pick_->setFocus();
        QApplication::processEvents();
    }
    frmHelp& OpenList()
    {
        Lookup::Show(QStringLiteral("GroupMaster"));
        frmHelp& h = Forms::Get<frmHelp>();
        QApplication::processEvents();
        EXPECT_EQ(Area()->activeSubWindow(), FrameOf(&h));
        return h;
    }
    void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    QWidget* caller_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* pick_ = nullptr;
};

TEST_F(LookupFocusTest, EscGivesTheKeysBackToTheCaller)
{
    frmHelp& h = OpenList();
    QTest::keyClick(h.txt1, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Forms::IsLoaded<frmHelp>());
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(caller_));
    EXPECT_EQ(QApplication::focusWidget(), pick_);
}

TEST_F(LookupFocusTest, AChoiceKeepsTheFocusItsReturnGave)
{
    Lookup::RegisterReturn(
        QStringLiteral("GroupMaster"), [this](const Lookup::Choice&) { name_->setFocus(); });
    frmHelp& h = OpenList();
    QTest::keyClick(h.txt1, Qt::Key_Down);
    QTest::keyClick(static_cast<QWidget*>(h.MSHFlexGrid1), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(caller_));
    EXPECT_EQ(QApplication::focusWidget(), name_);
}

// On some window systems the area gives a window back its keys on a control it remembered from
// long before (the first list's opener); a list skipped without a choice still returns the keys
// to the control that opened it.
TEST_F(LookupFocusTest, ASkippedListGivesTheKeysBackToItsOpenerNotAStaleControl)
{
    QObject::connect(Area(), &QMdiArea::subWindowActivated, MainWindow(), [this](QMdiSubWindow* w) {
        if (w == FrameOf(caller_))
            pick_->setFocus();
    });
    name_->setFocus();
    QApplication::processEvents();
    frmHelp& h = OpenList();
    QTest::keyClick(h.txt1, Qt::Key_Return); // Enter on the empty filter: no choice
    Settle();
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(caller_));
    EXPECT_EQ(QApplication::focusWidget(), name_);
}

TEST_F(LookupFocusTest, AMasterOpenedByNewStaysInFront)
{
    // The master was open already, behind the caller.
    auto* master = new QPushButton(QStringLiteral("master"));
    master->setObjectName(QStringLiteral("frmGroupMaster"));
    Forms::RegisterFactory(
        QStringLiteral("frmGroupMaster"), [master] { return static_cast<QWidget*>(master); });
    ShowChild(master);
    ShowChild(caller_);
    pick_->setFocus();
    Lookup::Show(QStringLiteral("AccountMasterGroup"));
    frmHelp& h = Forms::Get<frmHelp>();
    QApplication::processEvents();
    h.cmdNew->click();
    Settle();
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(master));
    Forms::ClearFactories();
}

// A master opened by New from a window's box, once closed, gives the keys back to that box, not
// to the window's first control (which the area would choose, the box having had no focus when
// the list came up).
TEST_F(LookupFocusTest, AClosedMasterGivesTheKeysBackToTheOpenersBox)
{
    auto* master = new QPushButton(QStringLiteral("master"));
    master->setObjectName(QStringLiteral("frmGroupMaster"));
    Forms::RegisterFactory(
        QStringLiteral("frmGroupMaster"), [master] { return static_cast<QWidget*>(master); });
    auto* window = new QWidget;
    auto* v = new QVBoxLayout(window);
    auto* first = new QPushButton(QStringLiteral("Firm ..."), window);
    auto* cell = new QLineEdit(window);
    v->addWidget(first);
    v->addWidget(cell);
    ShowChild(window);
    cell->setFocus();
    QApplication::processEvents();
    Lookup::Show(QStringLiteral("AccountMasterGroup"));
    frmHelp& h = Forms::Get<frmHelp>();
    QApplication::processEvents();
    h.cmdNew->click();
    Settle();
    ASSERT_EQ(Area()->activeSubWindow(), FrameOf(master));
    FrameOf(master)->close();
    Settle();
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(window));
    EXPECT_EQ(QApplication::focusWidget(), cell);
    Forms::ClearFactories();
}

} // namespace
