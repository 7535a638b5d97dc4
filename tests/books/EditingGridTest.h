#pragma once

#include "books/LedgerGridSources.h"
#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"

#include "EditingLedgerTestData.h"
#include "WindowAreaTest.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

// The editing-entry windows over the small ledger, as children of a main window's area, with
// the books' windows registered.
class EditingGridTest : public WindowAreaTest<> {
protected:
    EditingGridTest()
        : WindowAreaTest(QSize(1300, 800))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        LedgerGridSources::Clear();
        RegisterBooksWindows();
        Db().ExecScript(EditingLedgerData);
    }
    void TearDown() override
    {
        WindowAreaTest::TearDown();
        LedgerGridSources::Clear();
    }
    // Makes the window the active child, as a click on it does.
    void Activate(QWidget* w)
    {
        Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(w)));
        QApplication::processEvents();
    }
    // Closed windows are deleted once the event loop comes round.
    template <typename T> static bool Gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Forms::IsLoaded<T>();
    }
};
