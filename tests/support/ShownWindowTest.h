#pragma once

#include "ShowActive.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

// A company with a window of the test's own (`DefaultForm` unless named), shown and active; the
// lookups and the program's windows are cleared around each test.
template <typename DefaultForm = QWidget> class ShownWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
    }
    void TearDown() override
    {
        owned_.reset();
        Forms::Reset();
        Lookup::Reset();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    template <typename F = DefaultForm, typename... A> F* Show(A&&... args)
    {
        auto* f = new F(std::forward<A>(args)...);
        owned_.reset(f);
        EXPECT_TRUE(ShowActive(f)) << "the window never became active";
        return f;
    }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    std::unique_ptr<QWidget> owned_;
};
