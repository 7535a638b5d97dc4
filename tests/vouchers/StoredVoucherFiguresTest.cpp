// Vouchers whose amounts have more places than the boxes and cells that show them show them as
// stored, and an Update of a voucher as loaded writes every row as it stood. One table over the
// voucher windows.
#include "VoucherTestSupport.h"
#include "WindowAreaTest.h"
#include "common/MasterFormProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "vouchers/JournalVoucher.h"
#include "vouchers/RegisterVouchersWindows.h"
#include "vouchers/frmCashBankEntry.h"
#include "vouchers/frmJournalEntry.h"

#include "QueryRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace StoredVoucherFigures {

using P = MasterFormProtocol;

// Text that does not parse has no result to dereference, so pass only well-formed literals. Money
// counts ten-thousandths: "1000.1255" is 10001255 units, with no rounding.
Money Amount(const char* text)
{
    return *Money::FromText(QString::fromLatin1(text));
}

class StoredVoucherFiguresTest : public WindowAreaTest<VoucherTest> {
protected:
    StoredVoucherFiguresTest()
        : WindowAreaTest(QSize(1100, 800))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RegisterVouchersWindows();
    }

public:
    // The window of that name shown as a child of the main window, its vouchers browsed from the
    // first.
    template <class W> W& Browsed(const char* name)
    {
        // The cast is unchecked: the name must be the one registered for W.
        auto* w = static_cast<W*>(Forms::GetByName(QString::fromLatin1(name)));
        ShowChild(w);
        QApplication::setActiveWindow(MainWindow());
        w->Protocol().cmd[P::First]->click();
        return *w;
    }
    // One text of the tables the two kinds of voucher are stored in, so that a single comparison
    // before and after Update covers them all.
    QString Tables() const
    {
        return TableRows(Db(),
            { "tbl_TrnMan", "tbl_CashBankEntryTrn", "tbl_OutStandingRecPay", "tbl_JournalMan",
                "tbl_JournalTrn" },
            "rowid")
            .join(u'\n');
    }
};

struct VoucherCase {
    const char* Name;
    std::function<void(const Database&)> Store;
    // The window showing the voucher: its protocol and the texts of the odd amounts.
    std::function<std::pair<MasterFormProtocol*, QStringList>(StoredVoucherFiguresTest&)> Show;
    // Compared in order with the texts Show returns, so both lists must name the amounts in the
    // same sequence.
    QStringList Shown;
};

TEST_F(StoredVoucherFiguresTest, AVoucherLoadedAndUpdatedUnchangedKeepsEveryStoredAmount)
{
    const VoucherCase cases[] = {
        { "cash receipt",
            [](const Database& db) {
                // Two places would show 1000.13, and an Update reading that back would store
                // 10001300 units instead of 10001255.
                CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Amount("1000.1255"));
                v.Slots[0] = { Discount, Amount("10.0625") };
                v.SaveNew(db);
            },
            [](StoredVoucherFiguresTest& t) {
                // Set before the window is opened, since this parameter decides which book it
                // shows.
                State().Params.CashBankBook = CashBankBook::CashReceipts().Name;
                frmCashBankEntry& f = t.Browsed<frmCashBankEntry>("frmCashBankEntry");
                return std::pair { &f.Protocol(),
                    QStringList { f.txtAmount->text(), f.txtExtraAmount[0]->text() } };
            },
            { "1000.1255", "10.0625" } },
        { "journal",
            [](const Database& db) {
                JournalVoucher v;
                v.Date = QDate(2026, 5, 10);
                v.MainCode = Bank;
                // The main amount equals the single line's amount, so the journal balances.
                v.DbAmts = Amount("100.1255");
                v.Lines.push_back({ Ambica, {}, QStringLiteral("J1"), {}, Money(), Amount("100.1255") });
                v.SaveNew(db);
            },
            [](StoredVoucherFiguresTest& t) {
                frmJournalEntry& f = t.Browsed<frmJournalEntry>("frmJournalEntry");
                QStringList shown { f.txtDebitMainAmt->text() };
                // Searches the whole first row instead of fixing a column. The prefix also matches
                // a rounded "100.13", which then fails the comparison rather than going unnoticed.
                for (int c = 0; c < f.MSHFlexGrid1->Cols(); ++c)
                    if (f.MSHFlexGrid1->TextMatrix(1, c).startsWith(QStringLiteral("100.")))
                        shown << f.MSHFlexGrid1->TextMatrix(1, c);
                return std::pair { &f.Protocol(), shown };
            },
            { "100.1255", "100.1255" } },
    };
    for (const VoucherCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Store(Db());
        // Taken after Store and before the window opens, so it includes earlier cases' rows and
        // also catches a write made by merely loading the voucher.
        const QString stored = Tables();
        const auto [protocol, shown] = c.Show(*this);
        EXPECT_EQ(shown.join(u'|').toStdString(), c.Shown.join(u'|').toStdString());
        dialogs->Clear();
        // Without a Yes the Update would write nothing, and the unchanged tables would prove
        // nothing.
        dialogs->Answer(MsgResult::Yes);
        protocol->cmd[P::Update]->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
        EXPECT_EQ(Tables().toStdString(), stored.toStdString());
        // Drops the window so the next case opens afresh; protocol belongs to that window and must
        // not be used after this.
        Forms::Reset();
    }
}

} // namespace StoredVoucherFigures
} // namespace
