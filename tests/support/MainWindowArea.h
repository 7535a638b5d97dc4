#pragma once

#include "common/FormHelpers.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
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
        main_->show();
        QApplication::setActiveWindow(main_.get());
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

// Esc on the one preview open, as its user closes it; true when it is gone.
inline bool EscapeThePreview()
{
    const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
    if (open.size() != 1)
        return false;
    QPointer<ReportViewer> preview = open.front();
    // The user sees the preview active before the key, as the window system makes it.
    if (!QTest::qWaitForWindowActive(preview))
        return false;
    QTest::keyClick(preview, Qt::Key_Escape);
    QApplication::processEvents();
    // On a real display the window system activates the window the focus went back to a moment
    // later.
    (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 2000);
    return !preview || !preview->isVisible();
}
