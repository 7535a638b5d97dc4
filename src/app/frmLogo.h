#pragma once

#include <QIcon>
#include <QWidget>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The shortcut list behind the other child windows while a company is open: eight large icons
// for the documents entered most often. Double-click or Enter acts as the matching menu item,
// whatever the company type and the access level (with "Read" access the windows open and
// refuse their writes themselves).
class frmLogo : public QWidget {
    Q_OBJECT
public:
    struct ShortcutEntry {
        QString Key;
        QString Caption; // without a key
        int Icon; // 1 to 8
        QString MenuItem; // the menu item it acts as
    };
    static const std::vector<ShortcutEntry>& Entries();
    // The caption shown: the entry's, followed by the hot key of its menu item ("Purchase(F4)")
    // only while that key acts, that is while the item can be chosen on the menu bar.
    static QString ShownCaption(const ShortcutEntry& entry);
    // The picture of an entry, drawn here.
    static QIcon EntryIcon(int number);

    frmLogo();

    // Acts on the entry of that key; false when nothing was opened.
    bool Act(const QString& key);
    // Acts on the selected entry (double-click, Enter); nothing without a selection.
    bool ActOnSelected();
    // Greys the entries whose window is not there yet, and names the hot keys that act.
    void RefreshEntries();

    QListWidget* Lvproduct;
    QLabel* imgLogo;

protected:
    // The list behind every window is never closed by a key or a click (Ctrl+F4 or Ctrl+W while
    // it holds the keys): without it the main area is blank and the keys go nowhere. Only the
    // company's closing unloads it.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SendBehind();
    bool behindConnected_ = false;
};
