#pragma once

#include "MainWindowArea.h"
#include "bills/RegisterBillsWindows.h"
#include "platform/Forms.h"

#include <memory>

// The bill windows registered by name and the program's main window open, its client area taking
// the child windows; the windows are unloaded before the main window goes.
template <class Base> class BillWindowsInArea : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        area_ = std::make_unique<MainWindowArea>(QSize(1000, 700));
        Forms::ClearFactories();
        RegisterBillsWindows();
    }
    void TearDown() override
    {
        Forms::Reset();
        area_.reset();
        Forms::ClearFactories();
        Base::TearDown();
    }
    QMainWindow* MainWindow() const { return area_->Main(); }

private:
    std::unique_ptr<MainWindowArea> area_;
};
