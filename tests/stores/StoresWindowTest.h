#pragma once

#include "LookupRecorder.h"
#include "StoresTestData.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"
#include "stores/RegisterStoresWindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <memory>

// The stores windows as the program shows them: made by name, children of a main window that is
// shown and active, with the lookups recorded instead of shown and no preview left from before.
class StoresWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        StoresTestData::AddMasters(Db());
        ClosePreviews();
        Lookup::Reset();
        RecordLookups(opened);
        Forms::ClearFactories();
        RegisterStoresWindows();
        main_ = std::make_unique<QMainWindow>();
        area_ = new QMdiArea(main_.get());
        main_->setCentralWidget(area_);
        main_->resize(1200, 800);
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
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    template <typename W> W& Show()
    {
        W& w = Forms::Get<W>();
        ShowChild(&w);
        CentreInMainWindow(&w);
        QApplication::processEvents();
        return w;
    }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // The text of the one preview open; empty when there is none or more than one.
    static QString PreviewText()
    {
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        return open.size() == 1 && open.front()->Pages() ? open.front()->Pages()->ToText() : QString();
    }
    static void ClosePreviews()
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
    }

    QStringList opened;
    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_ = nullptr;
};
