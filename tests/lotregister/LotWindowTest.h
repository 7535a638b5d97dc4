#pragma once

#include "Previews.h"
#include "TestFixtures.h"
#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QSize>
#include <memory>

// The lot register's windows as the program shows them: made by name, children of a main window
// that is shown and active. Previews left by a test before are closed first, so a test's own
// preview is the only one.
class LotWindowTest : public CompanyTest {
protected:
    explicit LotWindowTest(QSize mainSize = QSize(1000, 700))
        : mainSize_(mainSize)
    {
    }

    void SetUp() override
    {
        CompanyTest::SetUp();
        ClosePreviews();
        Forms::ClearFactories();
        RegisterLotRegisterWindows();
        main_ = std::make_unique<QMainWindow>();
        area_ = new QMdiArea(main_.get());
        main_->setCentralWidget(area_);
        main_->resize(mainSize_);
        SetMainArea(area_);
        main_->show();
        QApplication::setActiveWindow(main_.get());
    }
    void TearDown() override
    {
        ClosePreviews();
        Forms::Reset();
        SetMainArea(nullptr);
        main_.reset();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    // The text of the one preview open; empty when there is none or more than one.
    static QString PreviewText() { return Previews::Text(); }
    static void ClosePreviews() { Previews::CloseAll(); }
    // A column of a window's grid below its titles.
    template <typename W> static QStringList GridColumn(const W& w, int c)
    {
        QStringList out;
        for (int r = 1; r < w.MSHFlexGrid1->Rows(); ++r)
            out << w.MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }

    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_ = nullptr;

private:
    QSize mainSize_;
};

// The entry reports beside the on-line grid their "&Editing Entry" opens, in a larger main window.
class EntryReportWindowTest : public LotWindowTest {
protected:
    EntryReportWindowTest()
        : LotWindowTest(QSize(1200, 800))
    {
    }
    void SetUp() override
    {
        LotWindowTest::SetUp();
        RegisterBooksWindows();
    }
};
