#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Picks several names for a report, and whether the report covers only them or all but them.
// Shown modally; only Exit returns the choice, into the selection results of the kind's set.
class frmMultipleSelection : public QDialog {
    Q_OBJECT
public:
    frmMultipleSelection(QWidget* parent = nullptr);

    QLineEdit* txt1;
    QListWidget* List1;
    QCheckBox* Check1;
    QRadioButton* optSelected;
    QRadioButton* optNotSelected;
    QLabel* lblTitle;
    QPushButton* cmdExit;

    // Fills the list with the kind's names for the filter text; ticks already made stay ticked.
    void FillList();
    // Writes the ticked names into the kind's result set.
    void ReturnSelectedItems();
    // Exit: the result set, its mode, and the dialog closes.
    void ExitWithSelection();
    bool UsesSecondSet() const { return second_; }
    // Not shown when the names could not be read as it loaded (told then): Rejected, nothing
    // returned, the caller as it was.
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DisplaySelectedOnly(bool on);
    QStringList Ticked() const;
    QStringList Names(const QString& filter) const;
    void ShowNames(const QStringList& names);
    QString sql_;
    bool second_ = false;
    // Names ticked so far, kept across filter changes.
    QStringList ticked_;
    // Every name, in order, as read when the dialog loaded; the ticks are returned in that order.
    QStringList all_;
    bool unread_ = false;
};
