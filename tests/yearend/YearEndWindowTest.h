#pragma once

#include "LookupRecorder.h"
#include "WindowAreaTest.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/Forms.h"
#include "yearend/RegisterYearEndWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The windows as the program shows them: made by name, children of a main window that is shown
// and active, with the lookups recorded instead of shown.
class YearEndWindowTest : public WindowAreaTest<> {
protected:
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RecordLookups(opened);
        RegisterYearEndWindows();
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
};
