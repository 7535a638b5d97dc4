#pragma once

#include "ShowActive.h"
#include "common/FormHelpers.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The main window with its client area, as the program has it: child windows opened by
// ShowChild go into the area, and behind them a list stands for the shortcut list, the child
// that is left when the others are gone. Tests that count or order the area's windows themselves
// may leave the list out.
class MainWindowArea {
public:
    enum class Shortcuts { Listed, None };

    explicit MainWindowArea(QSize size = QSize(1100, 800), Shortcuts shortcuts = Shortcuts::Listed)
        : main_(std::make_unique<QMainWindow>())
        , area_(new QMdiArea(main_.get()))
    {
        area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        main_->setCentralWidget(area_);
        main_->resize(size);
        SetMainArea(area_);
        EXPECT_TRUE(ShowActive(main_.get())) << "the main window never became active";
        if (shortcuts == Shortcuts::None)
            return;
        list_ = new QListWidget;
        list_->addItem(QStringLiteral("Purchase Entry"));
        area_->addSubWindow(list_)->show();
    }
    ~MainWindowArea() { SetMainArea(nullptr); }
    MainWindowArea(const MainWindowArea&) = delete;
    MainWindowArea& operator=(const MainWindowArea&) = delete;

    QMainWindow* Main() const { return main_.get(); }
    QMdiArea* Area() const { return area_; }
    // The shortcut list; nullptr when it was left out.
    QListWidget* List() const { return list_; }
    // The child window that holds the focus, or none.
    QWidget* FocusedChild() const
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                return sub->widget() == w ? w : nullptr;
        return nullptr;
    }

private:
    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_;
    QListWidget* list_ = nullptr;
};

// A click on the close button of the title bar of the child window that holds `form`, the
// pointer brought over it first, as a user's hand does.
inline void ClickCloseButton(QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(form));
    if (!sub)
        return;
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = sub->windowTitle();
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const QPoint at = sub->style()
                          ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub)
                          .center();
    // The pointer's moves, as the window system sends them (the frame takes the first for the end
    // of a move of the window): QTest's would move the real pointer.
    for (int i = 0; i < 2; ++i) {
        QMouseEvent over(
            QEvent::MouseMove, at, sub->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sub, &over);
    }
    QTest::mouseClick(sub, Qt::LeftButton, {}, at);
}

// Esc on the one preview open, as its user closes it; true when it is gone.
inline bool EscapeThePreview()
{
    const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
    if (open.size() != 1)
        return false;
    QPointer<ReportViewer> preview = open.front();
    // The user sees the preview active before the key, as the window system makes it.
    if (!Wait::Active(preview))
        return false;
    QTest::keyClick(preview, Qt::Key_Escape);
    QApplication::processEvents();
    // On a real display the window system activates the window the focus went back to a moment
    // later.
    (void)Wait::Until([] { return QApplication::activeWindow() != nullptr; });
    return !preview || !preview->isVisible();
}
