#pragma once

#include "ReportCaseRows.h"
#include "TestFolders.h"
#include "WindowAreaTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportControl.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QTest>

// The lot register's windows as the program shows them: made by name, children of a main window
// that is shown and active. Previews left by a test before are closed first, so a test's own
// preview is the only one.
class LotWindowTest : public WindowAreaTest<> {
protected:
    explicit LotWindowTest(QSize mainSize = QSize(1000, 700))
        : WindowAreaTest(mainSize)
    {
    }

    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RegisterLotRegisterWindows();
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
    // The rows of a report case file under tests/data/reports.
    void Load(const char* file)
    {
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/") + QString::fromLatin1(file)));
    }
    // The report window, a child of the main window in its centre.
    template <typename W> W& Open()
    {
        W& f = Forms::Get<W>();
        ShowChild(&f);
        CentreInMainWindow(&f);
        QApplication::processEvents();
        return f;
    }
    static void Choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); // on its circle
    }
    // The sort fields handed to the engine, up to the last one set.
    static QStringList SortFields(const ReportControl& c)
    {
        QStringList out;
        for (int i = 0; i <= 7; ++i)
            out << c.SortField(i);
        while (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
        return out;
    }
    // With the period ending on `to`, before it starts, Reports and the on-line editing each
    // refuse it under "Reports"; neither a preview nor the grid opens.
    template <typename W> void ExpectToBeforeFromRefused(W& w, const QDate& to)
    {
        w.dtTo->SetValue(to);
        for (QPushButton* b : { w.cmdReport, w.cmdOnline }) {
            dialogs->Clear();
            b->click();
            ASSERT_EQ(dialogs->Texts().size(), 1);
            EXPECT_TRUE(dialogs->Texts().front().startsWith(
                QStringLiteral("(To Date) cannot be Lesser than (From Date)...")));
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        }
        EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
        EXPECT_FALSE(Forms::IsLoaded<frmOnLine>());
    }
};
