#include "lotregister/frmDygIIFmt1InvoiceEntry.h"

#include "DispatchTestData.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace DispatchTestData;
using P = MasterFormProtocol;
using F = frmDygIIFmt1InvoiceEntry;

const QString FirmKind = QStringLiteral("DygIIFmt1InvoiceEntryFirm");
const QString PartyKind = QStringLiteral("DygIIFmt1InvoiceEntryPartyName");
const QString Title = QStringLiteral("Invoice Entry");
const QString Unsaved = QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?");

// The entry with a second workstation that saves between the checks before the write and the
// write itself.
class frmRacedDispatch : public frmDygIIFmt1InvoiceEntry {
public:
    std::function<void()> Meanwhile;
    QStringList CheckRules() override
    {
        const QStringList failed = frmDygIIFmt1InvoiceEntry::CheckRules();
        if (auto step = std::exchange(Meanwhile, nullptr))
            step();
        return failed;
    }
};

class DispatchEntryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        struct Recorder : Lookup::Presenter {
            QStringList* opened;
            void Open(const QString& kind) override { *opened << kind; }
        };
        auto rec = std::make_unique<Recorder>();
        rec->opened = &opened;
        Lookup::SetPresenter(std::move(rec));
        AddMasters(Db());
    }
    void TearDown() override
    {
        form_.reset();
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    template <typename W = F> W* Open()
    {
        auto* w = new W();
        form_.reset(w);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    void ChooseFirm(const char* code = "1", const char* name = "ASHOK PROCESSORS", const char* prefix = "AB")
    {
        Lookup::Choice c { QString::fromLatin1(code), QString::fromLatin1(name), {} };
        c.Columns.insert(QStringLiteral("FirmCode"), Value(QString::fromLatin1(prefix)));
        Lookup::Deliver(FirmKind, c);
    }
    void ChooseParty()
    {
        Lookup::Deliver(PartyKind, { QStringLiteral("101"), QStringLiteral("SHAH FABRICS"), {} });
    }
    // Puts a whole line into the grid as its editing leaves it.
    void FillLine(int row, const char* lot, const char* finish)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        const Dispatch::Line l = Line(QString::fromLatin1(lot), QString::fromLatin1(finish));
        const QString cells[] = { QString::number(row), l.LotNo, l.ItemCode, l.ItemName, l.JobCode, l.JobName,
            l.JobRate, l.Over, l.FinishPics, l.WFinishPics, l.DamagePics, l.TakaDetails, l.GreyMtrs,
            l.GreyRate, l.GreyAmt, l.JobAmt, l.Takas, l.LotPaltiNo, l.TakaDetailsForPrint, l.Remarks };
        for (int c = 0; c < int(std::size(cells)); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
    // A dispatch of firm 1 stored as the entry would store it.
    int64_t Store(const char* challanNo, const char* lot = "100")
    {
        Dispatch d
            = Make(QString::fromLatin1(challanNo), { Line(QString::fromLatin1(lot), QStringLiteral("10")) });
        return Save(Db(), d);
    }
    // Every row of the three dispatch tables, to compare before and after a write that failed.
    QStringList Tables()
    {
        QStringList rows;
        for (const char* table :
            { "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet" }) {
            Statement st = Db().Query(QStringLiteral("SELECT * FROM %1 ORDER BY SrNo, rowid").arg(table));
            while (st.Step()) {
                QStringList cells;
                for (int i = 0; i < st.ColumnCount(); ++i)
                    cells << st.Column(i).ToText();
                rows << cells.join(u'|');
            }
        }
        return rows;
    }
    int64_t Count(const QString& sql) { return Db().Scalar(sql).ToInt(); }
    QStringList opened;
    std::unique_ptr<F> form_;
};

TEST_F(DispatchEntryTest, ADispatchFromTheKeyboard)
{
    Store("AB0041");
    F* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lot Register (Out) Entry"));
    EXPECT_EQ(f->dtInvoiceDt->Value(), QDate(2026, 6, 15));
    EXPECT_FALSE(f->cmdInvoice->isEnabled());
    EXPECT_FALSE(f->cmdMakeBill->isEnabled());
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());

    Click(p.cmd[P::New]);
    ASSERT_TRUE(f->cmdGetFirmName->hasFocus());
    Enter(f->cmdGetFirmName);
    EXPECT_EQ(opened, QStringList { FirmKind });
    ChooseFirm();
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(f->txtFirmCode->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB42"));
    ASSERT_TRUE(f->txtChallanNo->hasFocus());

    // Enter copies the challan number over a typed invoice number.
    f->txtInvoiceNo->setText(QStringLiteral("X-9"));
    Enter(f->txtChallanNo);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("AB42"));
    ASSERT_TRUE(f->dtInvoiceDt->Editor()->hasFocus());
    Enter(f->dtInvoiceDt->Editor());
    ASSERT_TRUE(f->cmdGetPartyName->hasFocus());
    Enter(f->cmdGetPartyName);
    EXPECT_EQ(opened.last(), PartyKind);
    ChooseParty();
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled()); // chosen once
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), F::ColLotNo);

    // The lines, as the grid leaves them; then trip number and remarks.
    FillLine(1, "100", "40");
    f->Lines().HideBox();
    f->txtTripNo->setText(QStringLiteral("0"));
    f->txtTripNo->setFocus();
    EXPECT_EQ(f->txtTripNo->text(), QString()); // a 0 is emptied for typing
    QTest::keyClicks(f->txtTripNo, QStringLiteral("3a"));
    EXPECT_EQ(f->txtTripNo->text(), QStringLiteral("3"));
    Enter(f->txtTripNo);
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClicks(f->txtRemarks, QStringLiteral(" by tempo "));
    Enter(f->txtRemarks);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    Enter(p.cmd[P::Save]);

    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_TRUE(f->cmdInvoice->isEnabled());
    EXPECT_TRUE(f->cmdMakeBill->isEnabled());
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("ChallanNo")), QStringLiteral("AB42"));
    EXPECT_EQ(st.GetText(QStringLiteral("InvoiceNo")), QStringLiteral("AB42"));
    EXPECT_EQ(st.GetInt(QStringLiteral("TripNo")), 3);
    EXPECT_EQ(st.GetText(QStringLiteral("Remarks")), QStringLiteral("by tempo"));
    EXPECT_EQ(st.GetInt(QStringLiteral("Firmcode")), 1);
    EXPECT_EQ(st.GetMoney(QStringLiteral("TotalJobAmt")), Money::Rupees(500));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo = 2")), 1);

    // The next new dispatch: the party may be chosen again; the invoice number stays.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("AB42"));
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    ChooseFirm();
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB43"));
    // A firm without dispatches leaves the box empty; Enter on an empty list goes to the trip.
    ChooseFirm("2", "CHETAN DYEING", "CD");
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    Enter(f->txtChallanNo);
    EXPECT_TRUE(f->txtChallanNo->hasFocus()); // an empty number stays
    Lookup::Skip(FirmKind);
    EXPECT_TRUE(f->txtTripNo->hasFocus());
}

TEST_F(DispatchEntryTest, TheHeaderRulesInOneBox)
{
    Store("AB7");
    F* f = Open();
    P& p = f->Protocol();
    // The line rules first, with the line's number; the header's once the lines pass.
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Lot No. Not Entered...  Row No. = 1\r\n\nItem Not Entered...  Row No. = 1\r\n\n"
                       "Style Not Entered...  Row No. = 1\r\n\nLot Over Not Entered...  Row No. = 1\r\n\n"
                       "Despatch Mtrs Not Entered...  Row No. = 1\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    FillLine(1, "100", "5");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Challan No. Not Entered...\r\n\nFirm Name Not Entered...\r\n\nParty Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    ChooseFirm();
    ChooseParty();
    FillLine(1, "100", "5");
    f->txtChallanNo->setText(QStringLiteral("AB7 "));
    f->dtInvoiceDt->SetValue(QDate(2027, 4, 1));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (Challan) Out Of Range...\r\n\nThis Challan No. Already Exists...\r\n\n"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan")), 1);
}

TEST_F(DispatchEntryTest, BrowsingDeletingAndClosing)
{
    for (const char* number : { "AB1", "AB2", "AB3" })
        Store(number);
    F* f = Open();
    P& p = f->Protocol();
    // Closing right after opening asks.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text, Unsaved);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));

    dialogs->Clear();
    f->FindRecordFromOnLine(QStringLiteral("7"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "This SrNo. Does Not Exists..." });
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB2"));
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, F::ColItemName), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, F::ColFinishPics), QStringLiteral("10.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("125.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    EXPECT_TRUE(f->cmdInvoice->isEnabled());

    dialogs->Clear();
    Click(p.cmd[P::Next]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "You are already on the last record..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QString()); // the program's title
    Click(p.cmd[P::First]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the first record..."));

    // Refresh asks about a new entry; on No it stays.
    Click(p.cmd[P::New]);
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(dialogs->Texts(), QStringList { Unsaved });
    EXPECT_EQ(f->txtSrNo->text(), QString());
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));

    // Deleting any other dispatch shows the one before; the first opens a new entry.
    Click(p.cmd[P::Last]);
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Dispatch::Serials(Db()), std::vector<Value> { Value(2) });
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrnTakaDet")), 1);

    // Reports and Search both show the out entry reports, by name.
    auto* reports = new QWidget;
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1InvoiceEntryReport"), [reports] { return reports; });
    f->FindRecordFromOnLine(QStringLiteral("2"));
    Click(p.cmd[P::Reports]);
    EXPECT_TRUE(reports->isVisible());
    reports->hide();
    Click(p.cmd[P::Search]);
    EXPECT_TRUE(reports->isVisible());
    delete reports;
    Forms::ClearFactories();

    // Read access: no write, also after a drill-down.
    State().Company.AccessRight = QStringLiteral("Read");
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    Click(p.cmd[P::Delete]);
    Click(p.cmd[P::New]);
    ChooseFirm();
    ChooseParty();
    FillLine(1, "300", "5");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Not Allowed With Read Only Access...", "Not Allowed With Read Only Access...",
            "Not Allowed With Read Only Access..." }));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan")), 1);

    // An empty serial closes the window; a typed entry is asked about first.
    dialogs->Answer(MsgResult::No);
    f->FindRecordFromOnLine(QString());
    EXPECT_TRUE(f->isVisible());
    dialogs->Answer(MsgResult::Yes);
    f->FindRecordFromOnLine(QString());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DispatchEntryTest, UpdateKeepsTheSerialAndTheBillDetails)
{
    Store("AB1");
    Store("AB2");
    const QString bill = QStringLiteral("Company Name: ASHOK PROCESSORS Bill No:9 Bill Date:10/06/2026");
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET BillDetails = ? WHERE SrNo = 2"), bill);
    F* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtBillDetail->text(), bill);
    Click(f->cmdClearBillDetails);
    EXPECT_EQ(f->txtBillDetail->text(), QString());

    // Choosing the firm again leaves the bare prefix, which Update refuses.
    ChooseFirm();
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Challan No. Not Entered...\r\n\n" });

    // Its own number again, another line and remarks: updated under the same serial.
    f->txtChallanNo->setText(QStringLiteral("AB2"));
    FillLine(2, "101", "4");
    f->txtRemarks->setText(QStringLiteral("second trip"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtBillDetail->text(), bill);
    EXPECT_EQ(Dispatch::Serials(Db()), (std::vector<Value> { Value(1), Value(2) }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT BillDetails || '/' || Remarks FROM tbl_DygIIFmt1InvoiceMan "
                                         "WHERE SrNo = 2"))
                  .ToText(),
        bill + QStringLiteral("/second trip"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn WHERE SrNo = 2")), 2);

    // No to the question changes nothing.
    f->txtRemarks->setText(QStringLiteral("third"));
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Remarks FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2")).ToText(),
        QStringLiteral("second trip"));
}

TEST_F(DispatchEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    Store("AB1");
    Store("AB2");
    const QStringList before = Tables();
    F* f = Open();
    P& p = f->Protocol();
    Db().Execute(
        QStringLiteral("CREATE TEMP TRIGGER tr_fail_insert BEFORE INSERT ON tbl_DygIIFmt1InvoiceTrnTakaDet "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ChooseFirm();
    ChooseParty();
    FillLine(1, "300", "5");
    FillLine(2, "301", "6");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("disk full"));
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(f->txtSrNo->text(), QString());

    dialogs->Answer(MsgResult::Yes); // the drill-down asks before it drops the entry
    f->FindRecordFromOnLine(QStringLiteral("1"));
    EXPECT_EQ(dialogs->LastMessage().Text, Unsaved);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("disk full"));
    EXPECT_EQ(Tables(), before);

    Db().Execute(
        QStringLiteral("CREATE TEMP TRIGGER tr_fail_delete BEFORE DELETE ON tbl_DygIIFmt1InvoiceTrnTakaDet "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("disk full"));
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
}

TEST_F(DispatchEntryTest, TwoWorkstationsSavingAtOnce)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto saveOnOther = [&](const char* number) {
        Dispatch d = Make(QString::fromLatin1(number));
        Save(other, d);
    };
    auto* f = Open<frmRacedDispatch>();
    P& p = f->Protocol();
    ChooseFirm();
    ChooseParty();
    FillLine(1, "300", "5");
    f->txtChallanNo->setText(QStringLiteral("AB42"));
    // The other saves the same challan number after this one's checks passed: refused here.
    f->Meanwhile = [&] { saveOnOther("AB42"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Challan No. Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan WHERE ChallanNo = 'AB42'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn")), 1);
    // Another number: both land, under serials of their own.
    f->txtChallanNo->setText(QStringLiteral("AB43"));
    f->Meanwhile = [&] { saveOnOther("AB44"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(Dispatch::Serials(Db()), (std::vector<Value> { Value(1), Value(2), Value(3) }));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT ChallanNo FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 3")).ToText(),
        QStringLiteral("AB43"));
}

TEST_F(DispatchEntryTest, OpenedByNameFromTheMenuAndTheShortcutList)
{
    form_.reset();
    RegisterLotRegisterWindows();
    QWidget* w = Forms::GetByName(QStringLiteral("frmDygIIFmt1InvoiceEntry"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lot Register (Out) Entry"));
    EXPECT_EQ(w, &Forms::Get<frmDygIIFmt1InvoiceEntry>());
}

} // namespace
