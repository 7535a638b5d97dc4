#pragma once

#include "Previews.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QTest>

// A company with the outstanding bills of the data file, and an outstanding bills window opened
// afresh on a book; no preview is left open around a test.
template <class Window> class OutstandingWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        LoadData(Db(), QStringLiteral("finalaccounts/outstanding.sql"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    Window& Open(const char* book = "Sales")
    {
        Forms::Unload<Window>();
        State().Params.OutstandingBook = QString::fromLatin1(book);
        auto& f = Forms::Get<Window>();
        ShowChild(&f);
        QApplication::processEvents();
        // Its user waits for the window system to give it the keys.
        EXPECT_TRUE(Wait::Active(&f));
        return f;
    }
};
