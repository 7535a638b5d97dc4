#pragma once

#include "WindowAreaTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "payroll/RegisterPayrollWindows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QAbstractButton>
#include <QTest>

// The payroll report windows inside a main window's area, with the windows they open by name
// (the on-line grid, the entries) registered; previews are closed after each test.
class PayrollWindowTest : public WindowAreaTest<> {
protected:
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RegisterBooksWindows();
        RegisterPayrollWindows();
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
};
