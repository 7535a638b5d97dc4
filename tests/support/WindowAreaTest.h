#pragma once

#include "MainWindowArea.h"
#include "Previews.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <QSize>
#include <memory>

// The program's main window shown and active over `Base`'s company, its client area taking the
// child windows, no window registered by name yet (the fixture registers its own after SetUp).
// Lookups are cleared and no preview is left around a test; the windows are unloaded before the
// main window goes, so none outlives the area that holds it.
template <class Base = CompanyTest> class WindowAreaTest : public Base {
protected:
    explicit WindowAreaTest(
        QSize size = QSize(1200, 800), MainWindowArea::Shortcuts shortcuts = MainWindowArea::Shortcuts::None)
        : size_(size)
        , shortcuts_(shortcuts)
    {
    }
    void SetUp() override
    {
        Base::SetUp();
        Previews::CloseAll();
        Lookup::Reset();
        Forms::ClearFactories();
        area_ = std::make_unique<MainWindowArea>(size_, shortcuts_);
    }
    void TearDown() override
    {
        Previews::CloseAll();
        Forms::Reset();
        area_.reset();
        Forms::ClearFactories();
        Lookup::Reset();
        Base::TearDown();
    }
    QMainWindow* MainWindow() const { return area_->Main(); }
    QMdiArea* Area() const { return area_->Area(); }
    QListWidget* ShortcutList() const { return area_->List(); }

    // Presses `button` of `form` by the keyboard, `form` made active; the frame active after it.
    QWidget* PressWithTheKeys(QWidget* form, QPushButton* button)
    {
        Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(form)));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        return Area()->activeSubWindow();
    }
    // Closes the child window `frame` after another window was visited while it was open, so
    // that the window active before it is not simply the one it was opened from.
    void CloseAfterVisitingAnother(QWidget* frame)
    {
        QWidget other;
        new QLineEdit(&other);
        ShowChild(&other);
        Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frame));
        frame->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

private:
    QSize size_;
    MainWindowArea::Shortcuts shortcuts_;
    std::unique_ptr<MainWindowArea> area_;
};
