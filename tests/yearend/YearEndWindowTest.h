#pragma once

#include "LookupRecorder.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/Forms.h"
#include "yearend/RegisterYearEndWindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <memory>

// The windows as the program shows them: made by name, children of a main window that is shown
// and active, with the lookups recorded instead of shown.
class YearEndWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
        Forms::ClearFactories();
        RegisterYearEndWindows();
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
        Forms::Reset();
        SetMainArea(nullptr);
        main_.reset();
        Forms::ClearFactories();
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    // The window of that name as the menu opens it; nullptr when it closed as it loaded.
    template <typename W> W* Open(const char* name)
    {
        auto* w = qobject_cast<W*>(Forms::GetByName(QString::fromLatin1(name)));
        if (!w)
            return nullptr;
        ShowChild(w);
        CentreInMainWindow(w);
        QApplication::processEvents();
        return w;
    }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QWidget* Focused() { return QApplication::focusWidget(); }

    QStringList opened;
    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_ = nullptr;
};
