#pragma once

#include "LookupRecorder.h"
#include "StoresTestData.h"
#include "WindowAreaTest.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"
#include "stores/RegisterStoresWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The stores windows as the program shows them: made by name, children of a main window that is
// shown and active, with the lookups recorded instead of shown and no preview left from before.
class StoresWindowTest : public WindowAreaTest<> {
protected:
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        StoresTestData::AddMasters(Db());
        RecordLookups(opened);
        RegisterStoresWindows();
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
    static void ClosePreviews() { Previews::CloseAll(); }

    QStringList opened;
};
