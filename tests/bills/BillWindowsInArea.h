#pragma once

#include "WindowAreaTest.h"
#include "bills/RegisterBillsWindows.h"

// The bill windows registered by name and the program's main window open, its client area taking
// the child windows behind which the shortcut list stands.
template <class Base> class BillWindowsInArea : public WindowAreaTest<Base> {
protected:
    BillWindowsInArea()
        : WindowAreaTest<Base>(QSize(1000, 700), MainWindowArea::Shortcuts::Listed)
    {
    }
    void SetUp() override
    {
        WindowAreaTest<Base>::SetUp();
        RegisterBillsWindows();
    }
};
