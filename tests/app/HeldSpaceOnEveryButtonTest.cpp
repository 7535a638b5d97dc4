// Space held on any button of any registered window, as a desktop repeats a held key: the button
// acts once, and the repeats after its click type nothing into the box it gave the keys to (a new
// entry's first box after New, the new password after Change Password) nor anywhere else.
#include "AppTestSupport.h"
#include "HeldKeys.h"
#include "Waits.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {
namespace HeldSpaceCases {

class HeldSpaceOnEveryButtonTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        FillWithEveryKind();
        RegisterWindows();
        Main();
    }
};

QString CaptionOf(const QAbstractButton* b)
{
    return b->text().remove(u'&').trimmed();
}

// A button whose caption says it leaves the window, or whose action needs a printer.
bool LeavesOrPrints(const QAbstractButton* b)
{
    const QString caption = CaptionOf(b);
    for (const char* word : { "Exit", "Close", "Cancel", "Quit" })
        if (caption.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return caption.contains(QStringLiteral("Print"), Qt::CaseInsensitive);
}

// The windows shown now: top-level ones and the children of the main window's area.
std::set<QWidget*> ShownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    if (QMdiArea* area = MainArea())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isVisible())
                shown.insert(sub);
    return shown;
}

// Every window shown since `before` closed, as its user would.
void CloseOpenedSince(const std::set<QWidget*>& before)
{
    for (int round = 0; round < 8; ++round) {
        QPointer<QWidget> opened;
        for (QWidget* w : ShownWindows())
            if (!before.count(w) && !w->inherits("mdimain"))
                opened = w;
        if (!opened)
            return;
        opened->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts what the clerk's keys type into any box of the program while it stands.
class TypedAnywhere {
public:
    TypedAnywhere()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QLineEdit* box : top->findChildren<QLineEdit*>())
                connections_.push_back(QObject::connect(box, &QLineEdit::textEdited, [this] { ++typed; }));
            for (QPlainTextEdit* box : top->findChildren<QPlainTextEdit*>())
                connections_.push_back(
                    QObject::connect(box, &QPlainTextEdit::textChanged, [this] { ++typed; }));
        }
    }
    ~TypedAnywhere()
    {
        for (const auto& c : connections_)
            QObject::disconnect(c);
    }
    TypedAnywhere(const TypedAnywhere&) = delete;
    TypedAnywhere& operator=(const TypedAnywhere&) = delete;
    int typed = 0;

private:
    std::vector<QMetaObject::Connection> connections_;
};

TEST_F(HeldSpaceOnEveryButtonTest, ItActsOnceAndItsRepeatsTypeNothing)
{
    QStringList faults;
    int held = 0;
    HeldKeys keys;
    ForEveryWindow([&](const QString& opener, QWidget* shown, bool) {
        dialogs->AgreeToEverything(false);
        const QPointer<QWidget> form = shown;
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->window() == form->window() && b->isVisible() && b->isEnabled() && !LeavesOrPrints(b)
                && (b->focusPolicy() & Qt::TabFocus))
                buttons.emplace_back(b);
        for (const QPointer<QPushButton>& b : buttons) {
            if (!form || !form->isVisible())
                break;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            (void)Wait::ActiveAgain(form);
            b->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != b)
                continue;
            ++held;
            auto clicks = std::make_shared<int>(0);
            const auto counted = QObject::connect(b, &QAbstractButton::clicked, [clicks] { ++*clicks; });
            // What the click itself types (a box it fills) is not the repeats'.
            auto typedAfter = std::make_shared<std::unique_ptr<TypedAnywhere>>();
            const auto watch = QObject::connect(b, &QAbstractButton::clicked,
                [typedAfter] { *typedAfter = std::make_unique<TypedAnywhere>(); });
            const std::set<QWidget*> before = ShownWindows();
            dialogs->Clear();
            keys.Hold(Qt::Key_Space, 4, QStringLiteral(" "));
            QObject::disconnect(counted);
            QObject::disconnect(watch);
            const QString at = opener + QStringLiteral(" > ") + CaptionOf(b) + u' ' + b->objectName()
                + QStringLiteral(": ");
            if (*clicks != 1)
                faults << at + QStringLiteral("held, it acted %1 times").arg(*clicks);
            if (*typedAfter && (*typedAfter)->typed > 0)
                faults << at + QStringLiteral("its repeats typed into ")
                        + QString::fromLatin1(QApplication::focusWidget()
                                ? QApplication::focusWidget()->metaObject()->className()
                                : "nowhere");
            CloseOpenedSince(before);
        }
        dialogs->AgreeToEverything(true);
    });
    std::printf("buttons held: %d\n", held);
    EXPECT_GT(held, 200);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace HeldSpaceCases
} // namespace
