#pragma once

#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include "WindowAreaTest.h"

#include <QApplication>

// A company with the main window's area for the books' report windows, opened as the menu opens
// them: the report kind set, then the window shown in the area.
class ReportWindowTest : public WindowAreaTest<> {
protected:
    ReportWindowTest()
        : WindowAreaTest(QSize(1400, 900))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RegisterBooksWindows();
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
        // The windows set no separator of their own: the one another window set last stands.
        State().MessageSeparator = QStringLiteral("\r\n\r");
    }
    template <typename F> F& Open(const QString& kind)
    {
        State().Params.ReportKind = kind;
        F& f = Forms::Get<F>();
        ShowChild(&f);
        QApplication::processEvents();
        return f;
    }
    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempLedgerInUse FROM tbl_TempTablesInUse")).ToText();
    }
    int Rows(const char* table) const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).ToInt());
    }
};
