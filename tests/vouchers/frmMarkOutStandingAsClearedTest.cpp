#include "vouchers/frmMarkOutStandingAsCleared.h"

#include "LookupRecorder.h"
#include "TabWalk.h"
#include "WindowAreaTest.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MissingLines.h"
#include "db/CompanyFiles.h"
#include "db/SavedQueries.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "vouchers/BillSettlement.h"
#include "vouchers/RegisterVouchersWindows.h"

#include "VoucherTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class MarkOutStandingWindowTest : public WindowAreaTest<VoucherTest> {
protected:
    MarkOutStandingWindowTest()
        : WindowAreaTest(QSize(1100, 800))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        AddBills();
        RecordLookups(opened);
        RegisterVouchersWindows();
    }
    frmMarkOutStandingAsCleared* Open(const char* mode)
    {
        State().Params.OnLineMode = QString::fromLatin1(mode);
        auto* f = static_cast<frmMarkOutStandingAsCleared*>(
            Forms::GetByName(QStringLiteral("frmMarkOutStandingAsCleared")));
        ShowChild(f);
        QApplication::setActiveWindow(MainWindow());
        return f;
    }
    static QStringList Column(frmMarkOutStandingAsCleared* f, int c)
    {
        QStringList out;
        for (int r = 1; r < f->MSHFlexGrid1->Rows(); ++r)
            out << f->MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }

    QStringList opened;
};

TEST_F(MarkOutStandingWindowTest, EachModeSetsItsBook)
{
    const std::pair<const char*, const char*> modes[] = {
        { "MarkOutStdSalesAsCleared", "Mark OutStanding Sales" },
        { "MarkOutStdPurchaseAsCleared", "Mark OutStanding Purchase" },
        { "MarkOutStdGenPurchaseAsCleared", "Mark OutStanding General Purchase" },
    };
    for (const auto& [mode, caption] : modes) {
        State().MessageSeparator = Separators::Entry;
        frmMarkOutStandingAsCleared* f = Open(mode);
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(f->lblTitle->text(), QString::fromLatin1(caption));
        EXPECT_EQ(f->dtFrom->Value(), QDate(2010, 1, 1));
        EXPECT_EQ(f->dtTo->Value(), QDate(2027, 3, 31));
        EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));
        EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 4), QStringLiteral("TotRecAmt"));
        Forms::Reset();
    }
}

// The party chosen through the list lists its bills; Clear marks the current row's bill and the
// list shows it, the settlement stops listing it; UnClear takes the mark away; Exit empties the
// mode.
TEST_F(MarkOutStandingWindowTest, ClearAndUnClearThePartysBills)
{
    frmMarkOutStandingAsCleared* f = Open("MarkOutStdSalesAsCleared");
    EXPECT_TRUE(f->cmdGetPartyName->hasFocus());
    // Nothing chosen: the buttons do nothing and say nothing.
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    EXPECT_TRUE(dialogs->History().empty());
    QTest::mouseClick(f->cmdGetPartyName, Qt::LeftButton);
    ASSERT_EQ(opened, QStringList { QStringLiteral("MarkOutStandingAsClearedParty") });
    Lookup::Deliver(opened.last(), Lookup::Choice { QString::number(Ambica), QString(), {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("AMBICA MILLS"));
    EXPECT_EQ(
        Column(f, 2), (QStringList { QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("102") }));
    EXPECT_EQ(Column(f, 6),
        (QStringList { QStringLiteral("OpSales"), QStringLiteral("SAL"), QStringLiteral("SAL") }));
    EXPECT_EQ(Column(f, 3).first(), QStringLiteral("1000.00"));
    EXPECT_EQ(Column(f, 5).first(), QStringLiteral("1000.00"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("SrNo"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 7), QStringLiteral("Clear"));

    f->MSHFlexGrid1->SetCurrentCell(3, 2);
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    EXPECT_EQ(Column(f, 7), (QStringList { QString(), QString(), QStringLiteral("Yes") }));
    EXPECT_EQ(f->MSHFlexGrid1->Row(), 3);
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 6, 15), QDate(2027, 3, 31));
    EXPECT_EQ(s.Lines.size(), 2u);
    f->MSHFlexGrid1->SetCurrentCell(1, 0);
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    EXPECT_EQ(Column(f, 7), (QStringList { QStringLiteral("Yes"), QString(), QStringLiteral("Yes") }));
    // Bharat's opening bill of the same number keeps its own mark.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn "
                                         "WHERE SrNo = 2"))
                  .ToText(),
        QStringLiteral("Yes"));
    f->MSHFlexGrid1->SetCurrentCell(3, 0);
    QTest::mouseClick(f->cmdUnClear, Qt::LeftButton);
    EXPECT_EQ(Column(f, 7), (QStringList { QStringLiteral("Yes"), QString(), QString() }));

    // Read access refuses the marks.
    State().Company.AccessRight = CompanyRights::Level::Read;
    QTest::mouseClick(f->cmdUnClear, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Mark OutStanding Sales"));
    EXPECT_EQ(Column(f, 7).first(), QStringLiteral("Yes"));

    // Dates take effect at the next listing; none listed leaves one empty row.
    f->dtFrom->SetValue(QDate(2026, 5, 1));
    EXPECT_EQ(Column(f, 2).size(), 3);
    Lookup::Deliver(opened.last(), Lookup::Choice { QString::number(Ambica), QString(), {} });
    EXPECT_EQ(Column(f, 2), QStringList { QString() });

    QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    EXPECT_EQ(State().Params.OnLineMode, QString());
    EXPECT_FALSE(f->isVisible());
}

// Another workstation deletes the bill of a listed row and enters another party's bill under its
// serial: Clear on the row marks neither, says the record was changed by another user, and the
// party's bills are listed again as they stand.
TEST_F(MarkOutStandingWindowTest, ARowNoLongerAsListedIsNotMarkedAndTheBillsAreListedAgain)
{
    frmMarkOutStandingAsCleared* f = Open("MarkOutStdSalesAsCleared");
    Lookup::Deliver(QStringLiteral("MarkOutStandingAsClearedParty"),
        Lookup::Choice { QString::number(Ambica), QString(), {} });
    ASSERT_EQ(
        Column(f, 2), (QStringList { QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("102") }));
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    other.ExecScript(
        QStringLiteral("DELETE FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = 2;"
                       "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
                       " (2, '2026-04-20', 'NEW-2', 102, 7000000, 'SAL')"));
    f->MSHFlexGrid1->SetCurrentCell(3, 2);
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Mark OutStanding Sales"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan WHERE MarkOutStandingCleared = 'Yes'"))
            .ToInt(),
        0);
    EXPECT_EQ(Column(f, 2), (QStringList { QStringLiteral("101"), QStringLiteral("101") }));
}

// Bills that cannot be listed for the party chosen next are not taken for the last party's: the
// failure is told under the window's title, the grid is left empty under the note that its bills
// are missing, and Read Again lists them once they can be read.
TEST_F(MarkOutStandingWindowTest, BillsThatCannotBeListedAreSaidToBeMissing)
{
    frmMarkOutStandingAsCleared* f = Open("MarkOutStdSalesAsCleared");
    Lookup::Deliver(QStringLiteral("MarkOutStandingAsClearedParty"),
        Lookup::Choice { QString::number(Ambica), QString(), {} });
    ASSERT_EQ(Column(f, 2).size(), 3);
    // The sale bills cannot be read: their query is gone.
    const QString query = f->Book().Query;
    Db().ExecScript(QStringLiteral("DROP VIEW temp.") + query);
    Lookup::Deliver(QStringLiteral("MarkOutStandingAsClearedParty"),
        Lookup::Choice { QString::number(Bharat), QString(), {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("BHARAT TEX"));
    EXPECT_EQ(Column(f, 2), QStringList { QString() });
    EXPECT_TRUE(f->LinesMissing->isVisible());
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(MissingLines::NotRead))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Mark OutStanding Sales"));
    SavedQueries::CreateView(Db(), query);
    f->LinesMissing->cmdReadAgain->click();
    EXPECT_FALSE(f->LinesMissing->isVisible());
    EXPECT_EQ(Column(f, 2), QStringList { QStringLiteral("101") });
}

// Tab from the party walks the dates, the bills and the buttons to Exit.
TEST_F(MarkOutStandingWindowTest, TabWalksThePartyAndDatesToTheButtons)
{
    frmMarkOutStandingAsCleared* f = Open("MarkOutStdSalesAsCleared");
    f->cmdGetPartyName->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "cmdGetPartyName dtFrom dtTo MSHFlexGrid1 cmdClear cmdUnClear cmdExit");
}

} // namespace
