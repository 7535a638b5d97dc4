#pragma once

#include "TestFixtures.h"
#include "db/CompanyRights.h"
#include "db/FormParameters.h"
#include "platform/Forms.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class mdimain;
struct BillBenchShape;
struct LotBenchShape;
class QCloseEvent;

// What a test window saw: how often it loaded and the shared values at its last load.
struct WindowStats {
    int Loads = 0;
    FormParameters AtLoad;
};
WindowStats& StatsOf(int window);

// A stand-in window with the controls the menu items focus and adjust: the New and Search
// buttons of the cmd array, the fields the items name, and the editing-entry controls.
class TestWindowBase : public QWidget {
public:
    explicit TestWindowBase(int number);
    bool RefuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override;
};

template <int N> class TestWindow : public TestWindowBase {
public:
    TestWindow()
        : TestWindowBase(N)
    {
    }
};

// While one stands, a modal dialog a window opens on loading is closed at once, as if cancelled.
class ModalsCancelled {
public:
    ModalsCancelled();

private:
    QTimer timer_;
};

// A company open with the main window shown, no window or action registered, and no outside
// program started for real.
// Brings forward the pages a control is on (a tab of its window), as the user would to reach it.
void ShowPagesOf(QWidget* control);

class AppTest : public CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    mdimain& Main();
    // Registers test window N under a window name of the menu table.
    template <int N> void Register(const QString& name)
    {
        RegisterWindow(name, [] { return static_cast<QWidget*>(&Forms::Get<TestWindow<N>>()); });
    }
    void RegisterWindow(const QString& name, std::function<QWidget*()> factory);
    // Every window and action of the menu table registered (windows that are never opened).
    void RegisterEverything();
    void SetCompany(const QString& type, std::optional<CompanyRights::Level> access);
    // The open company made afresh with documents of every kind the windows show: parties, items,
    // vouchers and sale bills, and lots received and dispatched; a few of each unless shaped.
    void FillWithEveryKind();
    void FillWithEveryKind(const BillBenchShape& bills, const LotBenchShape& lots);
    // Which openings a walk over the registered windows takes: each window once, or every menu
    // item that opens one (a window opened for another kind shows other controls).
    enum class WindowWalk { OncePerWindow, EveryMenuItem };
    // Every window a menu item opens, under the item's own values, then every other registered
    // window (RegisterWindows first); `check` sees each shown in the main window's area, with
    // every question agreed to.
    void ForEveryWindow(const std::function<void(const QString& opener, QWidget* form, bool byMenu)>& check,
        WindowWalk walk = WindowWalk::OncePerWindow);

    std::vector<QString> startedPrograms;
};
