#include "TestFolders.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"

#include "DispatchBillingTestData.h"
#include "LotEntryWindowTest.h"
#include "QueryRows.h"
#include "ReportCases.h"
#include "WindowAreaTest.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/CompanyFiles.h"
#include "db/DocumentStamp.h"
#include "lotregister/DispatchBilling.h"
#include "lotregister/frmInvoiceOther.h"
#include "lotregister/frmTransferPath.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;
const QString DygIIFmt1InvoiceEntryBillSecond = QStringLiteral("SECOND");
const QString CompanyKind = QStringLiteral("LotOutCompanyName");

// The dispatch entry showing the saved dispatch 1, in a main window, with the lookup lists
// recorded instead of shown.
class DispatchBillWindowTest : public WindowAreaTest<BillingCompaniesTest> {
protected:
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RecordLookups(opened);
        CompanyContext& c = State().Company;
        c.CompanyCSTNo = QStringLiteral("CST/OPEN");
        c.CompanyGSTNo = QStringLiteral("GST/OPEN");
        c.CompanySaleQtyUnit = QStringLiteral("Mtrs");
        c.CompanySalePiecesUnit = QStringLiteral("Takas");
    }
    frmDygIIFmt1InvoiceEntry& Entry()
    {
        auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
        ShowChild(&f);
        QApplication::setActiveWindow(FrameOf(&f));
        f.FindRecordFromOnLine(QStringLiteral("1"));
        return f;
    }
    void ChooseCompany(frmDygIIFmt1InvoiceEntry& f, const QString& folder, const QString& name)
    {
        f.cmdSelectTransferPath->click();
        ASSERT_EQ(opened.value(opened.size() - 1), CompanyKind);
        Lookup::Choice c;
        c.Code = folder;
        c.Name = name;
        Lookup::Deliver(CompanyKind, c);
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void ExecIn(const QString& sql) { Open(QStringLiteral("SECOND")).ExecScript(sql); }

    QStringList opened;
};

TEST_F(DispatchBillWindowTest, MakeBillOpensThePrefilledCreditBill)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));

    // Without a challan number nothing opens.
    f.txtChallanNo->clear();
    f.cmdMakeBill->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Please Enter Gray Rate And Then Proceed With Transfer..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Transfer Challan's Bill To Another Company"));
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    f.FindRecordFromOnLine(QStringLiteral("1"));

    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>());
    frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
    EXPECT_EQ(bill.Kind(), SaleBill::Kind::Credit);
    EXPECT_EQ(bill.txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(bill.txtChlNo->text(), QStringLiteral("AB/7"));
    FlexGrid* g = bill.MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 3);
    const QStringList first { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), QStringLiteral("NAVY 100"),
        QStringLiteral("C1"), QStringLiteral("40"), QStringLiteral("5"), QStringLiteral("2"),
        QStringLiteral("40"), QStringLiteral("12.5"), QStringLiteral("500"), QStringLiteral("1") };
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(g->TextMatrix(1, c), first[c - 1]) << c;
    EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("2"));
    EXPECT_EQ(Focused(), bill.Protocol().cmd[P::Save]);
    const QString details = QStringLiteral("Company Name: ASHOK PROCESSORSBill No:AB/7Bill Date:10/06/2026");
    EXPECT_EQ(f.txtBillDetail->text(), details);
    // Stored only with the bill.
    EXPECT_EQ(BillDetails(), QString());
    bill.txtBillNo->setText(QStringLiteral("55"));
    dialogs->Answer(MsgResult::No); // no print after saving
    bill.Protocol().cmd[P::Save]->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan WHERE ChlNo = 'AB/7'")).ToInt(), 1);
    EXPECT_EQ(BillDetails(), details);
}

// A dispatch's pieces reach the bill's grid as the bill keeps them: whole, to the even number, as
// its purchase lines and a bill made in another company keep them. FinishPics 12.50 showed 12.5
// in the grid and 12 in its total, and was stored as 12 beside a quantity of 12.5.
TEST_F(DispatchBillWindowTest, ThePrefilledBillShowsTheDispatchsPiecesAsItKeepsThem)
{
    Saved({ DispatchTestData::Line(QStringLiteral("100"), QStringLiteral("12.50")),
        DispatchTestData::Line(QStringLiteral("200"), QStringLiteral("13.5")),
        DispatchTestData::Line(QStringLiteral("300"), QStringLiteral("40.5")) });
    frmDygIIFmt1InvoiceEntry& f = Entry();
    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>());
    frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
    QStringList shown;
    for (int r = 1; r <= 3; ++r)
        shown << bill.MSHFlexGrid1->TextMatrix(r, 5) + u'/' + bill.MSHFlexGrid1->TextMatrix(r, 8);
    EXPECT_EQ(shown.join(u' '), QStringLiteral("12/12.5 14/13.5 40/40.5"));
    EXPECT_EQ(bill.txtTotPieces->text(), QStringLiteral("66"));
    bill.txtBillNo->setText(QStringLiteral("55"));
    dialogs->Answer(MsgResult::No); // no print after saving
    bill.Protocol().cmd[P::Save]->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Pieces || '/' || Quantity, ' ') FROM (SELECT * "
                                         "FROM tbl_SalTrn ORDER BY RowNo)"))
                  .ToText(),
        shown.join(u' '));
}

// The bill Make Bill opens carries the latest bill's TDS and sales-tax percents; with the keys on
// Save it stored a TDS and a sales tax worked out from them, 611.00 where the dispatch's 625.00
// is billed (as the same dispatch billed into the other company is). The carried percents are
// proposals: their amounts stay 0, and the bill, its ledger and the other company's agree.
TEST_F(DispatchBillWindowTest, MakeBillPostsNothingFromAPercentCarriedFromTheLatestBill)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                                "(30, 'TDS RECEIVABLE', 'SD'), (31, 'SALES TAX', 'SD')"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, TDSCode, TDSPer, TDSAmt, STCode, "
        "STPer, STAmt, OctroiPer, OctroiAmt, BasicAmt, InvoiceAmt) VALUES (1, 'SAL', '2026-06-01', '50', "
        "1, 2, 30, 2, 200000, 31, 5, 490000, 1, 100000, 10000000, 9900000)"));
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>());
    frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
    EXPECT_EQ(bill.txtTDSPer->text(), QStringLiteral("2.00"));
    EXPECT_EQ(bill.txtSTPer->text(), QStringLiteral("5.00"));
    const QStringList shown { bill.txtTDSAmt->text(), bill.txtSTAmt->text(), bill.txtOctroiAmt->text(),
        bill.txtInvoiceAmt->text() };
    EXPECT_EQ(shown.join(u' '), QStringLiteral("0.00 0.00 0.00 625.00"));
    bill.txtBillNo->setText(QStringLiteral("55"));
    dialogs->Answer(MsgResult::No); // no print after saving
    ASSERT_EQ(Focused(), bill.Protocol().cmd[P::Save]);
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TDSAmt || ' ' || STAmt || ' ' || OctroiAmt || ' ' || InvoiceAmt "
                                   "FROM tbl_SalMan WHERE BVNo = '55'"))
            .ToText(),
        QStringLiteral("0 0 0 6250000"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Damt || ':' || Camt, ' ') FROM (SELECT * FROM "
                                         "tbl_TrnMan WHERE SrNo = 2 AND Type = 'SAL' ORDER BY rowid)"))
                  .ToText(),
        QStringLiteral("6250000:0 0:6250000"));

    // The same dispatch billed into the other company: the same figure.
    Forms::Unload<frmSaleEntry>();
    QApplication::processEvents();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::No);
    f.cmdTransferUtilityToAnotherCmp->click();
    EXPECT_EQ(Read(DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SELECT InvoiceAmt FROM tbl_SalMan")),
        QStringLiteral("6250000"));
}

TEST_F(DispatchBillWindowTest, AnUnsavedBillKeptWithNoStopsMakeBill)
{
    Saved();
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    frmSaleEntry& typing = Forms::Get<frmSaleEntry>();
    ShowChild(&typing);
    QTest::keyClicks(typing.txtBillNo, QStringLiteral("77"));
    QTest::keyClicks(typing.txtOrdNo, QStringLiteral("being typed"));
    frmDygIIFmt1InvoiceEntry& f = Entry();
    const QString before = f.txtBillDetail->text();
    dialogs->Answer(MsgResult::No);
    f.cmdMakeBill->click();
    EXPECT_EQ(&Forms::Get<frmSaleEntry>(), &typing);
    EXPECT_EQ(typing.txtOrdNo->text(), QStringLiteral("being typed"));
    EXPECT_EQ(f.txtBillDetail->text(), before);
    // Closing the pre-filled bill unsaved leaves the dispatch as it was.
    dialogs->Answer(MsgResult::Yes);
    f.cmdMakeBill->click();
    ASSERT_NE(&Forms::Get<frmSaleEntry>(), &typing);
    dialogs->Answer(MsgResult::Yes);
    Forms::Unload<frmSaleEntry>();
    QApplication::processEvents();
    EXPECT_EQ(BillDetails(), QString());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan")).ToInt(), 0);
}

// Two workstations on one dispatch: Make Bill of the shown dispatch after the other workstation
// changed or deleted it, or with the grid's own changes not yet saved, in the open company (the
// pre-filled bill) and in another company. No bill is made or opened, the dispatch stays as the
// other workstation left it, and once shown again (or saved) the bill is of the dispatch stored.
struct ShownDispatchCase {
    const char* Name;
    bool OtherCompany;
    // The other workstation, or the user, while the dispatch is shown; false when nothing is left
    // to bill.
    std::function<bool(DispatchBillWindowTest&, frmDygIIFmt1InvoiceEntry&)> Meanwhile;
    QString Message;
};

void PrintTo(const ShownDispatchCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The other workstation's write of dispatch 1: its first line down to 6 finished pieces, or the
// dispatch deleted.
void ElsewhereDispatch1(const Database& db, bool deleted)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(db.Path());
    std::optional<Dispatch> d = Dispatch::Load(other, 1);
    ASSERT_TRUE(d);
    Transaction tx(other, Transaction::Kind::Immediate);
    if (deleted) {
        Dispatch::WriteDelete(other, 1, d->Stored);
    } else {
        d->Lines[0] = DispatchTestData::Line(QStringLiteral("100"), QStringLiteral("6"));
        d->WriteUpdate(other, 1);
    }
    tx.Commit();
}

bool ChangedElsewhere(DispatchBillWindowTest& t, frmDygIIFmt1InvoiceEntry&)
{
    ElsewhereDispatch1(t.Db(), false);
    return true;
}

bool DeletedElsewhere(DispatchBillWindowTest& t, frmDygIIFmt1InvoiceEntry&)
{
    ElsewhereDispatch1(t.Db(), true);
    return false;
}

bool EditedNotSaved(DispatchBillWindowTest&, frmDygIIFmt1InvoiceEntry& f)
{
    f.MSHFlexGrid1->SetTextMatrix(1, FinishEntryForm::ColFinishPics, QStringLiteral("6"));
    return true;
}

class ShownDispatchBill : public DispatchBillWindowTest,
                          public ::testing::WithParamInterface<ShownDispatchCase> {
protected:
    void MakeBill(frmDygIIFmt1InvoiceEntry& f)
    {
        QApplication::setActiveWindow(FrameOf(&f));
        if (GetParam().OtherCompany)
            f.cmdTransferUtilityToAnotherCmp->click();
        else
            f.cmdMakeBill->click();
    }
};

TEST_P(ShownDispatchBill, IsRefusedUntilShownAsStored)
{
    const ShownDispatchCase& c = GetParam();
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    if (c.OtherCompany)
        ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    const bool stands = c.Meanwhile(*this, f);
    const QByteArray before = Digests();
    dialogs->Clear();
    MakeBill(f);
    EXPECT_EQ(dialogs->Texts(), QStringList { c.Message });
    EXPECT_EQ(dialogs->LastMessage().Title,
        c.OtherCompany ? QStringLiteral("Transfer Challan Bill To Another Company")
                       : QStringLiteral("Transfer Challan's Bill To Another Company"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(Digests(), before);
    EXPECT_EQ(f.txtBillDetail->text(), QString());
    if (!stands)
        return;

    // Shown again as stored, or saved, the bill is of the dispatch's 6 pieces.
    if (c.Message == QStringLiteral("Please Save The Changes First...")) {
        dialogs->Answer(MsgResult::Yes);
        f.Protocol().cmd[P::Update]->click();
    } else {
        f.FindRecordFromOnLine(QStringLiteral("1"));
    }
    ASSERT_EQ(f.MSHFlexGrid1->TextMatrix(1, FinishEntryForm::ColFinishPics), QStringLiteral("6.00"))
        << dialogs->Texts().join(u'|').toStdString();
    dialogs->Clear();
    if (c.OtherCompany) {
        dialogs->Answer(MsgResult::Ok);
        dialogs->Answer(MsgResult::No); // no print
    }
    MakeBill(f);
    if (c.OtherCompany) {
        EXPECT_EQ(dialogs->Texts(),
            (QStringList {
                QStringLiteral("Successfully Make Bill..."), QStringLiteral("Want Bill Print?") }));
        EXPECT_EQ(Read(DygIIFmt1InvoiceEntryBillSecond,
                      QStringLiteral("SELECT Quantity FROM tbl_SalTrn WHERE RowNo = 1")),
            QStringLiteral("6"));
        EXPECT_FALSE(BillDetails().isEmpty());
    } else {
        ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>()) << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(Forms::Get<frmSaleEntry>().MSHFlexGrid1->TextMatrix(1, 5), QStringLiteral("6"));
    }
}

// The texts, here again: the table is made before other files' constants.
const QString ChangedByAnother
    = QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...");
const QString SaveFirst = QStringLiteral("Please Save The Changes First...");

const ShownDispatchCase ShownDispatchCases[] = {
    { "OpenCompanyChangedElsewhere", false, ChangedElsewhere, ChangedByAnother },
    { "OpenCompanyDeletedElsewhere", false, DeletedElsewhere, ChangedByAnother },
    { "OpenCompanyEditedNotSaved", false, EditedNotSaved, SaveFirst },
    { "OtherCompanyChangedElsewhere", true, ChangedElsewhere, ChangedByAnother },
    { "OtherCompanyDeletedElsewhere", true, DeletedElsewhere, ChangedByAnother },
    { "OtherCompanyEditedNotSaved", true, EditedNotSaved, SaveFirst },
};

INSTANTIATE_TEST_SUITE_P(Cases, ShownDispatchBill, ::testing::ValuesIn(ShownDispatchCases),
    [](const ::testing::TestParamInfo<ShownDispatchCase>& info) { return std::string(info.param.Name); });

// The pre-filled bill waits in the bill window while the other workstation changes or deletes
// its dispatch: its save is refused whole, and the dispatch keeps no bill details.
TEST_F(DispatchBillWindowTest, ABillOfADispatchChangedWhileItWaitedIsNotSaved)
{
    for (const bool deleted : { false, true }) {
        SCOPED_TRACE(deleted ? "deleted" : "changed");
        Db().ExecScript(
            QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan; DELETE FROM tbl_DygIIFmt1InvoiceTrn; "
                           "DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet;"));
        Saved();
        frmDygIIFmt1InvoiceEntry& f = Entry();
        f.cmdMakeBill->click();
        ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>());
        frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
        ElsewhereDispatch1(Db(), deleted);
        const QByteArray before = Digests();
        bill.txtBillNo->setText(QStringLiteral("55"));
        dialogs->Clear();
        bill.Protocol().cmd[P::Save]->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
        EXPECT_EQ(Digests(), before);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan")).ToInt(), 0);
        dialogs->Answer(MsgResult::Yes); // the unsaved bill given up
        Forms::Unload<frmSaleEntry>();
        QApplication::processEvents();
    }
}

TEST_F(DispatchBillWindowTest, TheFrameMakesTheBillInTheChosenCompanyAndPrintsIt)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    EXPECT_EQ(f.txtTransferToAnotherCmpPath->text(),
        QDir::toNativeSeparators(Paths::CompanyFolder(DygIIFmt1InvoiceEntryBillSecond)));
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("SECOND CO"));
    EXPECT_EQ(Focused(), f.cmdTransferUtilityToAnotherCmp);
    // "&Clear" empties the name only: the bill still goes to the folder chosen.
    f.cmdClearTransferPath->click();
    EXPECT_EQ(f.txtCompanyName->text(), QString());
    EXPECT_FALSE(f.txtTransferToAnotherCmpPath->text().isEmpty());

    dialogs->Clear();
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::No);
    f.cmdTransferUtilityToAnotherCmp->click();
    ASSERT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Successfully Make Bill..."), QStringLiteral("Want Bill Print?") }));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Make Bill To Another Company"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Print Sale Bill"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(Read(DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SELECT count(*) FROM tbl_SalMan")),
        QStringLiteral("1"));
    const QString details
        = QStringLiteral("Company Name: ASHOK PROCESSORS Bill No:AB/7 Bill Date:10/06/2026");
    EXPECT_EQ(f.txtBillDetail->text(), details);
    EXPECT_EQ(BillDetails(), details);
    EXPECT_FALSE(Forms::IsLoaded<frmInvoiceOther>());

    // Refused the second time.
    dialogs->Clear();
    f.cmdTransferUtilityToAnotherCmp->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            QStringLiteral("These Challan's Bill Already Exist In This Another Company...\r\nAB/7, ") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Make Challan's Bill"));

    // "Print Bill" finds it by the challan; the firm name must be the billing company's.
    f.txtFirmName->setText(QStringLiteral("SECOND CO"));
    dialogs->Clear();
    f.cmdPrintBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmInvoiceOther>());
    frmInvoiceOther& print = Forms::Get<frmInvoiceOther>();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(print.txtTo->text(), QStringLiteral("1"));
    ReportViewer* preview = print.CrystalReport1.LastPreview();
    ASSERT_NE(preview, nullptr);
    const QString text = preview->Pages()->ToText();
    EXPECT_TRUE(text.contains(QStringLiteral("SECOND CO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Plot 1, SECOND"))) << text.toStdString();
    preview->close();
}

// A bill the frame made in another company and deleted there: the dispatch shown again says so
// under its bill details; while the bill stands, nothing is said.
// A bill made in another company, opened there in its window and updated with nothing typed, is
// every row as the Make Bill wrote it: its header changed its sub-total from the 1235 written to
// the 1234.50 of its lines and its CompanyFolder from the '' its company's terms held to the
// folder.
TEST_F(DispatchBillWindowTest, ABillMadeInAnotherCompanyIsUpdatedThereAsItWasWritten)
{
    ExecIn(QStringLiteral("DELETE FROM tbl_CompanyTerms; INSERT INTO tbl_CompanyTerms (CompanyFolder, Terms) "
                          "VALUES ('', 'Terms')"));
    Saved({ DispatchTestData::Line(QStringLiteral("100"), QStringLiteral("98.76")) });
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::No);
    f.cmdTransferUtilityToAnotherCmp->click();
    ASSERT_EQ(dialogs->Texts().value(0), QStringLiteral("Successfully Make Bill..."));
    Forms::Unload<frmDygIIFmt1InvoiceEntry>();
    QApplication::processEvents();

    // SECOND open, and the bill updated there.
    ProgramState& s = State();
    s.CompanyConnection
        = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(DygIIFmt1InvoiceEntryBillSecond));
    s.Company.CompanyFolderName = DygIIFmt1InvoiceEntryBillSecond;
    auto rows = [&] {
        QStringList all;
        for (const char* table : { "tbl_SalMan", "tbl_SalTrn", "tbl_TrnMan" })
            all << ExactRows(s.CompanyConnection, QLatin1String(table));
        return all.join(u'\n');
    };
    const QString written = rows();
    ASSERT_TRUE(written.contains(QStringLiteral("12350000"))) << written.toStdString();
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
    ShowChild(&bill);
    QApplication::setActiveWindow(FrameOf(&bill));
    bill.Protocol().cmd[P::First]->click();
    ASSERT_EQ(bill.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(bill.txtTotAmount->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(bill.txtBasicAmt->text(), QStringLiteral("1235.00"));
    EXPECT_EQ(bill.txtInvoiceAmt->text(), QStringLiteral("1235.00"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    bill.Protocol().cmd[P::Update]->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(rows().toStdString(), written.toStdString());
}

TEST_F(DispatchBillWindowTest, ADispatchWhoseBillWasDeletedInTheOtherCompanySaysSo)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::No);
    f.cmdTransferUtilityToAnotherCmp->click();
    ASSERT_EQ(Read(DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SELECT count(*) FROM tbl_SalMan")),
        QStringLiteral("1"));
    f.Protocol().cmd[P::New]->click();
    f.FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.lblBillGone->isHidden());

    ASSERT_TRUE(SaleBill::Delete(Open(DygIIFmt1InvoiceEntryBillSecond), SaleBill::Kind::Credit, 1));
    f.Protocol().cmd[P::New]->click();
    f.FindRecordFromOnLine(QStringLiteral("1"));
    EXPECT_FALSE(f.lblBillGone->isHidden());
    EXPECT_EQ(f.lblBillGone->text(), QStringLiteral("Its Bill Has Been Deleted In SECOND CO..."));
    EXPECT_FALSE(f.txtBillDetail->text().isEmpty());
    // A new entry says nothing of it.
    f.Protocol().cmd[P::New]->click();
    EXPECT_TRUE(f.lblBillGone->isHidden());
}

TEST_F(DispatchBillWindowTest, WithoutAFirmNameNoPrintIsOffered)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    f.txtFirmName->clear();
    dialogs->Clear();
    f.cmdTransferUtilityToAnotherCmp->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Successfully Make Bill...") });
    // Yes on the question hands the new bill to the print.
    ExecIn(QStringLiteral("UPDATE tbl_SalMan SET ChlNo = 'OLD', BVNo = 'OLD'"));
    f.txtFirmName->setText(QStringLiteral("SECOND CO"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::Yes);
    f.cmdTransferUtilityToAnotherCmp->click();
    ASSERT_TRUE(Forms::IsLoaded<frmInvoiceOther>());
    EXPECT_EQ(Forms::Get<frmInvoiceOther>().txtTo->text(), QStringLiteral("2"));
    if (ReportViewer* v = Forms::Get<frmInvoiceOther>().CrystalReport1.LastPreview())
        v->close();
}

// 5.171: the letterhead of the billing company, the open company's tax numbers and units, and
// only the To box.
TEST_F(DispatchBillWindowTest, ThePrintMixesBothCompanies)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ChooseCompany(f, DygIIFmt1InvoiceEntryBillSecond, QStringLiteral("SECOND CO"));
    f.txtFirmName->setText(QStringLiteral("SECOND CO"));
    ExecIn(QStringLiteral(
        "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BookCode, InvoiceAmt) VALUES "
        "(4, 'SAL', 'B-4', '2026-06-01', 7, 2, 1000000), (9, 'SAL', 'B-9', '2026-06-02', 7, 2, 2000000);"
        "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES "
        "(4, 'SAL', 3, 10, 10, 1000000, 1), (9, 'SAL', 3, 20, 10, 2000000, 1);"));
    frmInvoiceOther& print = Forms::Get<frmInvoiceOther>();
    ShowChild(&print);
    EXPECT_EQ(print.cmdReport->text(), QStringLiteral("&Retry"));
    print.txtFrom->setText(QStringLiteral("9"));
    print.txtTo->setText(QStringLiteral("4"));
    print.cmdReport->click();
    ASSERT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    const ReportControl& c = print.CrystalReport1.Control;
    const QStringList expected { QStringLiteral("Title='SECOND CO'"),
        QStringLiteral("CompanyAdd1='Plot 1, SECOND'"), QStringLiteral("CompanyAdd2='Ring Road'"),
        QStringLiteral("CompanyCity='Surat'"), QStringLiteral("CST='CST/OPEN'"), QString(),
        QStringLiteral("GST='GST/OPEN'"), QString(), QStringLiteral("For='For  SECOND CO'"),
        QStringLiteral("Quantity='Mtrs'"), QString(), QStringLiteral("Pieces='Takas'"),
        QStringLiteral("PrintPartyNameYesNo='YES'"), QStringLiteral("PrintPartyAddYesNo='YES'"),
        QStringLiteral("CompanyBusinessType='Job Work Processors'"),
        QStringLiteral("CompanyPhone='0261 2222222'"), QStringLiteral("PANNo='PAN-SECOND'"),
        QStringLiteral("TDSNo='TDS-SECOND'") };
    for (int i = 0; i < expected.size(); ++i)
        if (!expected[i].isEmpty()) {
            EXPECT_EQ(c.Formula(i), expected[i]) << i;
        }
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{qry_Invoice.SerialNo} = 4"));
    EXPECT_TRUE(c.Connect.contains(Paths::CompanyDatabase(DygIIFmt1InvoiceEntryBillSecond)))
        << c.Connect.toStdString();
    ReportViewer* preview = print.CrystalReport1.LastPreview();
    ASSERT_NE(preview, nullptr);
    const QString text = preview->Pages()->ToText();
    EXPECT_TRUE(text.contains(QStringLiteral("B-4"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("B-9")));
    preview->close();

    // Blank serials: the one rule, and the window stays.
    dialogs->Clear();
    ShowChild(&print);
    print.txtTo->clear();
    print.cmdReport->click();
    EXPECT_TRUE(
        dialogs->LastMessage().Text.startsWith(QStringLiteral("Cannot Enter Blank Serial Numbers...")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Printing"));
    EXPECT_TRUE(Forms::IsLoaded<frmInvoiceOther>());
}

TEST_F(DispatchBillWindowTest, ThePrintOfAnUnmatchedFirmCloses)
{
    Saved();
    AddCompany(QStringLiteral("TWIN"), QStringLiteral("TWIN CO"), QDate(2026, 4, 1));
    State().CompanyListConnection.Execute(QStringLiteral(
        "INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, FolderExists) "
        "VALUES ('TWIN CO', 'TWIN2', '2026-04-01', '2027-03-31', 'YES')"));
    struct {
        const char* Why;
        QString Firm, Folder;
    } cases[] = {
        { "another year's company", QStringLiteral("LAST YEAR CO"), QStringLiteral("LASTYEAR") },
        { "two rows of the name", QStringLiteral("TWIN CO"), QStringLiteral("TWIN") },
        { "another folder", QStringLiteral("SECOND CO"), QStringLiteral("LASTYEAR") },
    };
    frmDygIIFmt1InvoiceEntry& f = Entry();
    for (const auto& c : cases) {
        ChooseCompany(f, c.Folder, c.Firm);
        f.txtFirmName->setText(c.Firm);
        dialogs->Clear();
        frmInvoiceOther::PrintBill(QStringLiteral("1"));
        QApplication::processEvents();
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Firm Name and Company Name Not Match........") })
            << c.Why;
        EXPECT_EQ(dialogs->LastMessage().Title, QString()) << c.Why;
        EXPECT_FALSE(Forms::IsLoaded<frmInvoiceOther>()) << c.Why;
    }
}

// The report reads a second company's qry_Invoice: the shipped case of report 117 rendered there.
TEST_F(DispatchBillWindowTest, TheBillReportReadsTheSecondCompany)
{
    const QString sql = TestDataFolder() + QStringLiteral("/reports/117/other-company.sql");
    // The case brings its own party and item.
    ExecIn(QStringLiteral(
               "DELETE FROM tbl_AccountMaster WHERE Code = 7; DELETE FROM tbl_ItemMaster WHERE Code = 3;")
        + ReportCases::ReadText(sql));
    const QString connect = QStringLiteral("DSN=SECOND;DBQ=")
        + Paths::CompanyDatabase(DygIIFmt1InvoiceEntryBillSecond) + QStringLiteral(";PWD=x");
    ReportCases::Check(sql, ReportCases::Render(QStringLiteral("117"), ReportCases::Settings(sql), connect));
}

// 5.106: the folder picker accepts only a company folder of the list.
TEST_F(DispatchBillWindowTest, TheFolderPickerTakesOnlyACompanyFolderOfTheList)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    frmTransferPath picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Make Bill To Another Company (Path)"));
    EXPECT_EQ(QDir(picker.txtTransferPath->text()), QDir(Paths::ProgramFolder()));
    // Confirm on the start folder is refused.
    picker.cmdConfirmPath->click();
    EXPECT_EQ(dialogs->LastMessage().Text, DispatchBilling::NoDataFile);
    EXPECT_EQ(f.txtTransferToAnotherCmpPath->text(), QString());
    EXPECT_NE(picker.result(), QDialog::Accepted);

    // A drive that cannot be read is told of, and the list stays where it was.
    const QString shown = picker.CurrentPath();
    picker.Drive1->addItem(QStringLiteral("/no-medium-here"), QStringLiteral("/no-medium-here"));
    dialogs->Clear();
    picker.DriveChanged(picker.Drive1->count() - 1);
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(picker.CurrentPath(), shown);
    EXPECT_EQ(picker.txtTransferPath->text(), QDir::toNativeSeparators(shown));

    // A folder with a database the list does not name is refused too.
    QDir(Paths::ProgramFolder()).mkdir(QStringLiteral("STRAY"));
    ASSERT_TRUE(QFile::copy(Paths::CompanyDatabase(DygIIFmt1InvoiceEntryBillSecond),
        Paths::CompanyDatabase(QStringLiteral("STRAY"))));
    ASSERT_TRUE(picker.SetPath(Paths::CompanyFolder(QStringLiteral("STRAY"))));
    dialogs->Clear();
    picker.cmdConfirmPath->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { DispatchBilling::NoDataFile });

    // Into the company's folder through the directory list, then up and down again.
    ASSERT_TRUE(picker.SetPath(Paths::ProgramFolder()));
    const auto items = picker.Dir1->findItems(DygIIFmt1InvoiceEntryBillSecond, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    Q_EMIT picker.Dir1->itemActivated(items.front());
    EXPECT_EQ(
        QDir(picker.txtTransferPath->text()), QDir(Paths::CompanyFolder(DygIIFmt1InvoiceEntryBillSecond)));
    dialogs->Clear();
    picker.cmdConfirmPath->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(f.BillingFolder(), DygIIFmt1InvoiceEntryBillSecond);
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("SECOND CO"));
    EXPECT_EQ(f.txtTransferToAnotherCmpPath->text(),
        QDir::toNativeSeparators(Paths::CompanyFolder(DygIIFmt1InvoiceEntryBillSecond)));
}

// Make Bill of a dispatch another workstation changed is refused, and Refresh, enabled then,
// shows it as it stands; of one deleted there the dispatch leaves the screen at once, its
// invoice number too, so that nothing of it is left to update.
TEST_F(DispatchBillWindowTest, MakeBillOfADispatchChangedElsewhereOffersRefreshAndOfOneGoneLeavesIt)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    P& p = f.Protocol();
    auto alt = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    };
    ElsewhereDispatch1(Db(), false);
    f.txtRemarks->setFocus();
    dialogs->Clear();
    alt(Qt::Key_M);
    EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    ASSERT_TRUE(p.cmd[P::Refresh]->isEnabled());
    alt(Qt::Key_H);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, FinishEntryForm::ColFinishPics), QStringLiteral("6.00"));
    EXPECT_FALSE(p.cmd[P::Refresh]->isEnabled());

    ASSERT_EQ(f.txtInvoiceNo->text(), QStringLiteral("AB/7"));
    ElsewhereDispatch1(Db(), true);
    f.txtRemarks->setFocus();
    dialogs->Clear();
    alt(Qt::Key_M);
    EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(f.txtChallanNo->text(), QString());
    EXPECT_EQ(f.txtInvoiceNo->text(), QString());
    EXPECT_FALSE(p.cmd[P::Update]->isEnabled());
}

} // namespace

namespace {

// The bill made from the dispatch closed, the dispatch is the active window again with the keys
// on Make Bill, where the user left them, showing the same record: nothing is pressed there for them.
TEST_F(DispatchBillWindowTest, ClosingTheBillGivesTheKeysBackToMakeBill)
{
    Saved();
    frmDygIIFmt1InvoiceEntry& f = Entry();
    QWidget* dispatch = FrameOf(&f);
    QWidget* bill = PressWithTheKeys(&f, f.cmdMakeBill);
    ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>()) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_EQ(bill, FrameOf(&Forms::Get<frmSaleEntry>()));
    dialogs->AgreeToEverything(true);
    CloseAfterVisitingAnother(bill);
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(Area()->activeSubWindow(), dispatch);
    EXPECT_EQ(Focused(), f.cmdMakeBill);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
}

} // namespace
