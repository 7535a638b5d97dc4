// A figure a list, a query or another document hands to a box or a cell travels as its stored
// value, at the places it is kept: a stored figure with more places than its display form (0.875,
// 12.345, 1234.5678) lands whole in the box, the store and the amount worked from it. The walk
// takes every registered window and every lookup kind whose choice comes back to it, chooses the
// company's rows through the open list and through the list typed into, and reads every box and
// every grid cell of the window after each choice. The choices also set off the proposals the
// windows read from queries: an item's or a party's rate, an item's rate for a job, an employee's
// rate, a round's balance.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "common/AmountRelation.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "db/ProgramState.h"
#include "jobwork/frmJobworkReceiveEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "lotregister/FinishEntryForm.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Rounding.h"

#include "ListChoice.h"
#include "QueryRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace HandedFiguresKeepTheirPlaces {

const char* const Figures[] = { "0.875", "12.345", "1234.5678" };

// The shorter forms a figure of the company reads as once it has lost places: each rounded to
// fewer places, half up and half to even (0.875 as 0.88 or 0.9; 12.345 as 12.35, 12.34, 12.3 or
// 12; 1234.5678 as 1234.568 ... 1235). A whole 1 is left out: codes, paltis and serials are 1.
std::vector<Rounding::Decimal> ShortForms()
{
    std::vector<Rounding::Decimal> forms;
    for (const char* figure : Figures) {
        const QString text = QString::fromLatin1(figure);
        const Rounding::Decimal whole = *Rounding::Decimal::FromText(text);
        for (int places = 0; places < int(text.size() - text.indexOf(u'.') - 1); ++places)
            for (const auto mode : { Rounding::Mode::HalfAwayFromZero, Rounding::Mode::HalfEven }) {
                const Rounding::Decimal shorter = whole.RoundedTo(places, mode);
                if (!shorter.Minus(*Rounding::Decimal::FromText(QStringLiteral("1"))).IsZero())
                    forms.push_back(shorter);
            }
    }
    return forms;
}

bool IsShortForm(const QString& text)
{
    static const std::vector<Rounding::Decimal> forms = ShortForms();
    const auto d = Rounding::Decimal::FromText(text.trimmed());
    if (!d)
        return false;
    for (const Rounding::Decimal& f : forms)
        if (d->Minus(f).IsZero())
            return true;
    return false;
}

// A company whose figures have more places than they are shown with: a round received, issued
// and sent to a job worker at rate 0.875 with 12.345 pieces, an item's rates, its rates for two
// jobs (12.345, 1234.5678; none for the third), a party's rates for it and an employee's rate of
// 0.875 and 12.345; and the rounds a line stores from: 1234.5678 pieces at 0.875 (L7) and at
// 12.345 (L8).
const char* const Company = R"(
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
    ('SD', 'SUNDRY DEBTORS', 1003, '6500', 8), ('SC', 'SUNDRY CREDITORS', 1003, '6000', 9);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (101, 'SHAH FABRICS', 'SD', 0), (201, 'RAJ PROCESSORS', 'SC', 0),
    (301, 'JOB SALES', 'SALE', 0), (302, 'JOB CHARGES', 'PURC', 0);
INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY');
INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, SaleRate, PurchaseRate) VALUES
    (1, 'GREY POPLIN', 1, 'Pics', 0.875, 12.345);
INSERT INTO tbl_AccItemRateMaster (SrNo, AccCode, ItemCode, SaleRate, PurchaseRate) VALUES
    (1, 101, 1, 0.875, 12.345), (2, 201, 1, 12.345, 0.875);
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate, EmployeeRate) VALUES
    (1, 'DYEING', 12.345, 0.875), (2, 'PRINTING', 0.875, 12.345), (3, 'WASHING', 0, 0);
INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, SaleRate) VALUES
    (1, 1, 1, 12.345), (2, 1, 3, 1234.5678);
INSERT INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'SHAH PROCESSORS', 'SP/');
INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'BY CHEQUE');
INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'STORES');
INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, JoiningDate) VALUES
    (1, 'RAMU', 1, 12.345, '2025-01-01');
INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches, Cut) VALUES (1, 'P1', 1000, '12.345');
INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES
    (1, 'C1', '2026-05-01', 101);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate,
    Amount, LotPaltiNo) VALUES
    (1, 1, 1, 'L1', 0, 12.345, 12.345, 'D', 0.875, 0, 1),
    (1, 2, 1, 'L7', 0, 1234.5678, 1234.5678, 'D', 0.875, 0, 1),
    (1, 3, 1, 'L8', 0, 1234.5678, 1234.5678, 'D', 12.345, 0, 1);
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES
    (1, 'I1', '2026-05-02', 101), (2, 'I2', '2026-05-02', 201);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount,
    LotPaltiNo) VALUES
    (1, 1, 1, 'L1', 0, 12.345, 12.345, 'D', 0.875, 0, 1),
    (1, 2, 1, 'L7', 0, 1234.5678, 1234.5678, 'D', 0.875, 0, 1),
    (1, 3, 1, 'L8', 0, 1234.5678, 1234.5678, 'D', 12.345, 0, 1),
    (2, 1, 1, 'L1', 0, 12.345, 12.345, 'D', 0.875, 0, 1);
INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, ChallanDate, JobworkCode, ItemCode) VALUES
    (1, 'S1', '2026-05-03', 201, 1);
INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate)
    VALUES (1, 1, 1, 12.345, 1, 'J1', 'J1', 0.875), (1, 2, 1, 2000, 1, 'J7', 'J7', 0.875),
    (1, 3, 1, 2000, 1, 'J8', 'J8', 12.345);
)";

class HandedFiguresTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Db().ExecScript(QString::fromLatin1(Company));
        RegisterWindows();
        Main();
    }
};

// Every box and grid cell of the window holding a figure of the company in a shorter form. An
// amount the window works out from its factors (a day's rate times 1 day) is rounded to the paisa
// as amounts are: it is no figure handed on.
QStringList Shortened(QWidget* form)
{
    std::set<const QLineEdit*> workedOut;
    for (const AmountRelation* relation : form->findChildren<AmountRelation*>())
        workedOut.insert(relation->Amount());
    std::map<const FlexGrid*, std::set<int>> workedOutColumns;
    for (const GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
        for (const GridEntryEditor::Relation& relation : lines->Relations())
            workedOutColumns[lines->Grid()].insert(relation.Results.begin(), relation.Results.end());
    QStringList found;
    for (const QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->window() == form->window() && !workedOut.count(box) && IsShortForm(box->text()))
            found << box->objectName() + QStringLiteral(" \"") + box->text() + u'"';
    for (const FlexGrid* g : form->findChildren<FlexGrid*>())
        for (int r = 1; r < std::min(g->Rows(), 50); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (!workedOutColumns[g].count(c) && IsShortForm(g->TextMatrix(r, c)))
                    found << g->objectName() + QStringLiteral("(%1, %2) \"").arg(r).arg(c)
                            + g->TextMatrix(r, c) + QStringLiteral("\" under ") + g->TextMatrix(0, c);
    return found;
}

TEST_F(HandedFiguresTest, EveryFigureAListHandsLandsWholeInEveryBoxAndCell)
{
    QStringList faults, chosen;
    ForEveryWindow([&](const QString& name, QWidget* shown, bool) {
        const QPointer<QWidget> form = shown;
        // Twice over: a list that reads an earlier choice (a party's lots) has its rows the second
        // time. Each row of a list in turn (another job after one with a rate for the item), and
        // the first once more through the list typed into.
        for (int pass = 0; pass < 2 && form; ++pass)
            for (const QString& kind : Lookup::KindsReturningTo(form))
                for (int nth = 0; nth <= 4; ++nth) {
                    if (!form || !form->isVisible())
                        return;
                    const bool typed = nth == 0;
                    if (!ChooseFromList(kind, typed, {}, std::max(nth, 1)))
                        break;
                    chosen << kind;
                    for (const QString& box : Shortened(form))
                        faults << name + QStringLiteral(" by ") + kind + QStringLiteral(" row %1").arg(nth)
                                + (typed ? " typed" : "") + ": " + box;
                }
    });
    chosen.removeDuplicates();
    faults.removeDuplicates();
    std::printf("kinds chosen: %lld\n", qlonglong(chosen.size()));
    EXPECT_GT(chosen.size(), 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A round's figures go into a stored line whole: the rate as it was received (0.875, 12.345) and
// the round's pieces (1234.5678) where the line keeps them, and the job amount of 1000 pieces is
// worked out from the rate whole: 875.00 and 12345.00, never 880.00 or 12350.00. The dispatch and
// the lot receipt take a round of the lot register or of an issue, the job work receipt a lot sent
// to the job worker.
struct StoreCase {
    const char* Window;
    const char* Lot;
    // The line made with the lot chosen through its list and 1000 pieces, and saved.
    void (*Make)(QWidget* form, const QString& lot);
    // The stored rate and amount, and the round's pieces where the line keeps them.
    const char* Stored;
    const char* Expected;
};

// A finish window's line: the firm, the party, the lot and a job without a rate for the item, Over
// "N" and the finish pieces typed.
void FinishLine(QWidget* w, const QString& lot, const QString& firmKind, const QString& partyKind,
    const QString& lotKind, const QString& jobKind)
{
    auto* f = static_cast<FinishEntryForm*>(w);
    f->findChild<MasterFormProtocol*>()->cmd[MasterFormProtocol::New]->click();
    ASSERT_TRUE(ChooseFromList(firmKind, false, {}));
    ASSERT_TRUE(ChooseFromList(partyKind, false, QStringLiteral("SHAH FABRICS")));
    f->txtChallanNo->setText(QStringLiteral("77"));
    f->txtInvoiceNo->setText(QStringLiteral("77"));
    GridEntryEditor& lines = f->Lines();
    lines.BeginAt(1, FinishEntryForm::ColLotNo);
    ASSERT_TRUE(ChooseFromList(lotKind, false, lot));
    lines.BeginAt(1, FinishEntryForm::ColJobName);
    ASSERT_TRUE(ChooseFromList(jobKind, false, QStringLiteral("PRINTING")));
    f->MSHFlexGrid1->SetTextMatrix(1, FinishEntryForm::ColOver, QStringLiteral("N"));
    lines.BeginAt(1, FinishEntryForm::ColFinishPics);
    f->txtGridTextBox->setText(QStringLiteral("1000"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    lines.HideBox();
    f->findChild<MasterFormProtocol*>()->cmd[MasterFormProtocol::Save]->click();
}

// A job work receipt's line: the job worker, the book, the lot and the pieces received typed.
void JobworkLine(QWidget* w, const QString& lot)
{
    auto* f = static_cast<frmJobworkReceiveEntry*>(w);
    f->Protocol().cmd[MasterFormProtocol::New]->click();
    f->txtChallanNo->setText(QStringLiteral("77"));
    f->txtInvoiceNo->setText(QStringLiteral("77"));
    ASSERT_TRUE(ChooseFromList(
        QStringLiteral("FnshFromJobworkJobworkName"), false, QStringLiteral("RAJ PROCESSORS")));
    ASSERT_TRUE(
        ChooseFromList(QStringLiteral("FnshFromJobworkBookName"), false, QStringLiteral("JOB CHARGES")));
    f->Lines().BeginAt(1, frmJobworkReceiveEntry::ColLotNo);
    ASSERT_TRUE(ChooseFromList(QStringLiteral("FnshFromJobworkJobworkLotNo"), false, lot));
    f->Lines().BeginAt(1, frmJobworkReceiveEntry::ColRecPics);
    f->txtGridTextBox->setText(QStringLiteral("1000"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    f->Lines().HideBox();
    f->Protocol().cmd[MasterFormProtocol::Save]->click();
}

void DispatchLine(QWidget* w, const QString& lot)
{
    FinishLine(w, lot, QStringLiteral("DygIIFmt1InvoiceEntryFirm"),
        QStringLiteral("DygIIFmt1InvoiceEntryPartyName"), QStringLiteral("DygIIFmt1InvoiceEntryLotNo"),
        QStringLiteral("DygIIFmt1InvoiceEntryStyleName"));
}

void LotReceiptLine(QWidget* w, const QString& lot)
{
    FinishLine(w, lot, QStringLiteral("LotReceiveEntryFirm"), QStringLiteral("LotReceiveEntryPartyName"),
        QStringLiteral("LotReceiveEntryLotNo"), QStringLiteral("LotReceiveEntryStyleName"));
}

const StoreCase StoreCases[] = {
    { "frmDygIIFmt1InvoiceEntry", "L7", DispatchLine,
        "SELECT JobRate, JobAmount, GreyRate FROM tbl_DygIIFmt1InvoiceTrn", "0.875|8750000|1234.5678" },
    { "frmDygIIFmt1InvoiceEntry", "L8", DispatchLine,
        "SELECT JobRate, JobAmount, GreyRate FROM tbl_DygIIFmt1InvoiceTrn", "12.345|123450000|1234.5678" },
    { "frmLotReceiveEntry", "L7", LotReceiptLine,
        "SELECT JobRate, JobAmount, GreyRate FROM tbl_LotReceiveTrn", "0.875|8750000|1234.5678" },
    { "frmLotReceiveEntry", "L8", LotReceiptLine,
        "SELECT JobRate, JobAmount, GreyRate FROM tbl_LotReceiveTrn", "12.345|123450000|1234.5678" },
    { "frmJobworkReceiveEntry", "J7", JobworkLine, "SELECT Rate, ItemAmount FROM tbl_FnshFromJobworkTrn",
        "0.875|8750000" },
    { "frmJobworkReceiveEntry", "J8", JobworkLine, "SELECT Rate, ItemAmount FROM tbl_FnshFromJobworkTrn",
        "12.345|123450000" },
};

TEST_F(HandedFiguresTest, ARoundsRateAndPiecesAreStoredWholeWithTheAmountWorkedFromThem)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    dialogs->AgreeToEverything(true);
    for (const StoreCase& c : StoreCases) {
        SCOPED_TRACE(std::string(c.Window) + " " + c.Lot);
        QWidget* form = Forms::GetByName(QString::fromLatin1(c.Window));
        ASSERT_TRUE(form);
        ShowChild(form);
        c.Make(form, QString::fromLatin1(c.Lot));
        EXPECT_EQ(
            QueryRows(Db(), QString::fromLatin1(c.Stored)), QStringList { QString::fromLatin1(c.Expected) })
            << dialogs->Texts().join(u'|').toStdString();
        Forms::UnloadAllForms();
        Db().ExecScript(
            QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan; DELETE FROM tbl_DygIIFmt1InvoiceTrn; "
                           "DELETE FROM tbl_LotReceiveMan; DELETE FROM tbl_LotReceiveTrn; "
                           "DELETE FROM tbl_FnshFromJobworkMan; DELETE FROM tbl_FnshFromJobworkTrn;"));
    }
}

} // namespace HandedFiguresKeepTheirPlaces
