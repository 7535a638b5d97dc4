#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <typeindex>
#include <vector>

// Thrown out of a window's load once the user has been told why it cannot open (its lists could
// not be read): the window is not loaded, and a guard that meets it tells nothing more.
class WindowNotOpened : public std::runtime_error {
public:
    WindowNotOpened()
        : std::runtime_error("The window was not opened")
    {
    }
};

// Sent to every window before UnloadAllForms closes any: a window that asks before it closes (an
// entry typed into) asks now, and ignores the event when the user keeps it. Accepted as sent.
class QueryUnloadEvent : public QEvent {
public:
    QueryUnloadEvent();
    static QEvent::Type Kind();
};

// Each window exists once. Get<T>() creates it on first use (its load runs) without showing it,
// as touching a window that is not loaded loads it; closing a window with WA_DeleteOnClose or
// deleting it unloads it. Each frame of options in a window is one Tab stop (OptionStops.h), and
// a button's access key is the button's alone (ButtonKeys.h).
class Forms {
public:
    template <typename T> static T& Get()
    {
        if (QWidget* w = Find(typeid(T)))
            return *static_cast<T*>(w);
        T* form = nullptr;
        {
            const LoadScope loading;
            form = new T();
            // A slot run by the load (a list's first choice) found the window cannot open; it
            // could not end the load from inside Qt's frames, so the load ends here.
            if (loading.Refused()) {
                delete form;
                throw WindowNotOpened();
            }
        }
        Add(typeid(T), form);
        return *form;
    }

    // A window is being loaded (its constructor runs) on this thread.
    static bool Loading();
    // Ends the load running now once its constructor returns (WindowNotOpened out of Get), for a
    // slot the load set off that learned the window cannot open. Outside a load it does nothing.
    static void RefuseLoad();
    // The load running now has been refused: what it reads next is not told again.
    static bool LoadRefused();

    template <typename T> static bool IsLoaded() { return Find(typeid(T)) != nullptr; }

    template <typename T> static void Unload() { Unload(Find(typeid(T))); }

    // Closes every loaded window but the first one loaded (the main window). Every one of them is
    // asked first (QueryUnloadEvent): at the first No none is closed. Then each window's own
    // closing handling runs, whatever other windows it unloads or loads, without asking again.
    // False when a window stays loaded (No, or a refusal of its own).
    static bool UnloadAllForms();
    // The same for the windows that hold work of the company (entries, masters, reports): every
    // loaded window but the main one, `except` (the window that asks) and those that hold none.
    // False when one of them stays loaded.
    static bool UnloadWorkWindows(const QWidget* except);
    // The window holds no work of the company (the shortcut list): UnloadWorkWindows leaves it.
    static void HoldsNoWork(QWidget* form);
    // The window said Yes to the unload of every window now under way: its closing asks nothing
    // again, and a window that closes only with the others lets it through.
    static bool AgreedToUnload(const QWidget* form);
    // Deletes every window without asking (a test's clean start, or the end of the run).
    static void Reset();
    // Loaded windows in the order they were loaded.
    static std::vector<QWidget*> Loaded();
    // Runs the window's closing handling; when it accepts, the window is forgotten at once. A
    // shown window, or one unloaded by another window's close handler, is deleted from the event
    // loop (never under a handler still running on it); a hidden one otherwise at once. A window
    // already in its closing is left to it.
    static void Unload(QWidget* form);
    // The window's closing is run by Unload (or UnloadAllForms) now: a window that refuses every
    // other close (the shortcut list) lets this one through.
    static bool Unloading(const QWidget* form);

    // Windows known by name, so that a menu, the lookup dialog's New button or a drill-down can
    // open a window of a subsystem it does not link against. Each subsystem registers its own.
    using Factory = std::function<QWidget*()>;
    static void RegisterFactory(const QString& name, Factory factory);
    static bool HasFactory(const QString& name);
    // The window of that name, loaded on first use; nullptr when no such window is registered.
    static QWidget* GetByName(const QString& name);
    // The names registered, in lower case.
    static QStringList FactoryNames();
    // Forgets the registered factories (tests).
    static void ClearFactories();

private:
    struct LoadScope {
        LoadScope();
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
        bool Refused() const;
    };
    static QWidget* Find(const std::type_index& type);
    static bool UnloadAllBut(const std::function<bool(const QWidget*)>& kept);
    static void Add(const std::type_index& type, QWidget* form);
};
