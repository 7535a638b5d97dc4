#pragma once

#include "books/LedgerGridSources.h"
#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"

#include "EditingLedgerTestData.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

// The editing-entry windows over the small ledger, as children of a main window's area, with
// the books' windows registered.
class EditingGridTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Forms::ClearFactories();
        LedgerGridSources::Clear();
        RegisterBooksWindows();
        Db().ExecScript(EditingLedgerData);
        main_ = std::make_unique<QWidget>();
        area_ = new QMdiArea(main_.get());
        main_->resize(1300, 800);
        area_->resize(1300, 800);
        SetMainArea(area_);
        main_->show();
        QApplication::setActiveWindow(main_.get());
    }
    void TearDown() override
    {
        Forms::Reset();
        SetMainArea(nullptr);
        main_.reset();
        LedgerGridSources::Clear();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    // Makes the window the active child, as a click on it does.
    void Activate(QWidget* w)
    {
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(w)));
        QApplication::processEvents();
    }
    // Closed windows are deleted once the event loop comes round.
    template <typename T> static bool Gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Forms::IsLoaded<T>();
    }

    std::unique_ptr<QWidget> main_;
    QMdiArea* area_ = nullptr;
};
