#pragma once

#include "TestFixtures.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "payroll/RegisterPayrollWindows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <memory>

// The payroll report windows inside a main window's area, with the windows they open by name
// (the on-line grid, the entries) registered; previews are closed after each test.
class PayrollWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        Forms::ClearFactories();
        RegisterBooksWindows();
        RegisterPayrollWindows();
        main_ = std::make_unique<QMainWindow>();
        area_ = new QMdiArea(main_.get());
        main_->setCentralWidget(area_);
        main_->resize(1200, 800);
        SetMainArea(area_);
        main_->show();
    }
    void TearDown() override
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        Forms::Reset();
        SetMainArea(nullptr);
        main_.reset();
        Forms::ClearFactories();
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Column c of the grid's rows below its titles.
    static QStringList Column(const frmOnLine& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.MSHFlexGrid1->Rows(); ++r)
            out << g.MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }
    // The text of the preview opened last.
    static QString PreviewText()
    {
        const auto previews = ReportViewer::OpenPreviews();
        return previews.isEmpty() ? QString() : previews.back()->Pages()->ToText();
    }
    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_ = nullptr;
};
