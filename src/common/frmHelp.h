#pragma once

#include "platform/Recordset.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class FlexGrid;
class QMdiSubWindow;
class QLineEdit;
class QPushButton;
struct LookupKindDef;

// The one list dialog through which windows pick a row of a master or another list. It reads
// LookupKind when it loads, lists the kind's rows, filters them as the user types, and hands the
// chosen row to the kind's return handler. It is loaded afresh for every lookup.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    frmHelp();

    QLineEdit* txt1;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdNew;
    QPushButton* cmdExit;
    QString Tag;
    Recordset LookupListRecordset;

    // Refills the list for the filter text (every change of txt1).
    void FilterList(const QString& text);
    // Takes the grid's current row and returns it by the kind's path (GetNameFromGrid).
    void GetNameFromGrid();
    // Opens the kind's master and starts a new entry there.
    void NewMaster();
    // Enter in an empty filter box: the kind's skip step, then close.
    void SkipField();

    const LookupKindDef* Kind() const { return def_; }
    QString KindName() const { return kind_; }

    // Opens the dialog for LookupKind: the one the program installs behind Lookup::Show.
    static void Open(const QString& kind);
    // Where the dialog stands as designed, in the client area: the lot lists open there.
    static QPoint DesignPosition();
    static void InstallAsPresenter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lists the rows; false, told, when they cannot be read (the rows listed before stay).
    bool Bind(const QString& sql, const QString& filter);
    void ApplyLayout();
    // The grid row the list starts on.
    int StartRow() const;
    void CloseDialog();
    // After a master opened by New closes, the keys go back to the caller's control.
    static void ReturnAfterMaster(QWidget* masterFrame, QMdiSubWindow* caller, QWidget* control,
        const std::vector<QPointer<QMdiSubWindow>>& before);
    QString kind_;
    const LookupKindDef* def_;
    // The window and control that had the focus when the list opened.
    QPointer<QMdiSubWindow> caller_;
    QPointer<QWidget> callerControl_;
    std::vector<QPointer<QMdiSubWindow>> openBefore_; // the windows open then
    // The kind's rows were read when the dialog loaded.
    bool listed_ = true;
};
