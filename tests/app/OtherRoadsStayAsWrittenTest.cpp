// A document another road writes (the year end's openings, the openings called from last year,
// the opening bills made from outstanding bills) opened in its window and updated with nothing
// typed is every row as that road wrote it. The roads run for real; each window that shows what
// they write walks every document it lists, updating each, and the company is compared whole.
#include "AppTestSupport.h"

#include "QueryRows.h"
#include "app/RegisterWindows.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "yearend/CallOpeningBalances.h"
#include "yearend/YearEnd.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <set>

namespace {

using P = MasterFormProtocol;

// A window that shows what the roads write, as its menu item opens it.
struct Shows {
    const char* Window;
    std::function<void()> Prepare; // the values its menu item sets
};

std::vector<Shows> Windows()
{
    auto book
        = [](const char* b) { return [b] { State().Params.OpeningBillBook = QString::fromLatin1(b); }; };
    return {
        { "frmOpenBalMaster", {} },
        { "frmOpSalPurBillWisePendingEntry", book("Sales") },
        { "frmOpSalPurBillWisePendingEntry", book("Purchase") },
        { "frmOpSalPurBillWisePendingEntry", book("GenPur") },
        { "frmDygIIFmt1LotRegisterInEntry", {} },
        { "frmAccountMaster", {} },
        { "frmItemMaster", {} },
        { "frmEmployeeMaster", {} },
    };
}

// The window and the book it opens on, its menu item's values set.
QString Opened(const Shows& shows)
{
    if (!shows.Prepare)
        return QString::fromLatin1(shows.Window);
    shows.Prepare();
    return QString::fromLatin1(shows.Window) + u' ' + State().Params.OpeningBillBook;
}

class OtherRoadsStayAsWrittenTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
        // Last year's books: a party with an opening balance of more places than shown, a sale
        // bill part paid with an agent, a purchase and a general purchase bill outstanding, an
        // item's stock, an employee's advance and a lot round half dispatched.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'SHAH', 'CASH', "
            "12345678), "
            "(102, 'PATEL', 'CASH', -5000), (103, 'AGENT', 'CASH', 0);"
            "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 12.345);"
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar, JoiningDate) VALUES (1, 'RAMU', "
            "5001250, "
            "'2025-01-01');"
            "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, AgentCode, BasicAmt, InvoiceAmt, DueDays, "
            "Type, "
            "MarkOutStandingCleared) VALUES (1, '2026-06-01', '45', 101, 103, 1000005000, 1000005000, 30, "
            "'SAL', '');"
            "INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, AgentCode, BasicAmt, InvoiceAmt, DueDays, "
            "Type, "
            "MarkOutStandingCleared) VALUES (1, '2026-06-02', 'P9', 102, 0, 7001234, 7001234, 0, 'PUR', ''), "
            "(2, '2026-06-03', 'G1', 102, 103, 3000000, 3000000, 15, 'GPR', '');"
            "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
            "RecPayAmount) VALUES (1, 101, 'SAL', '45', '2026-07-01', 30001250);"
            "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, "
            "TotalMtrs, TotalAmt) VALUES (1, '7', '2026-05-01', 101, 0, 0, 0);"
            "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, "
            "Rate, Amount, LotPaltiNo, Remarks, Width) VALUES (1, 1, 1, 'L15', 0, 150, 150.25, 'D', 0.875, "
            "0, 2, "
            "'rush', 44.5);"));
    }
    // The new year's company open, as the user opens it after the year end.
    void OpenNext()
    {
        ProgramState& s = State();
        s.DatabasePath = Paths::CompanyDatabase(QStringLiteral("NEXT"));
        s.CompanyConnection = CompanyFiles::OpenCompanyDatabase(s.DatabasePath);
        s.Company.CompanyFolderName = QStringLiteral("NEXT");
        s.Company.CompanyFromDate = QDate(2027, 4, 1);
        s.Company.CompanyToDate = QDate(2028, 3, 31);
    }
    // Every table of the open company, every row as stored, whatever place in its table it holds.
    static QString Company()
    {
        QStringList rows;
        Statement tables = Db().Query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (tables.Step()) {
            QStringList table = ExactRows(Db(), tables.Column(0).ToText());
            for (QString& row : table)
                row = table.front() + row.section(u'|', 1);
            std::sort(table.begin() + 1, table.end());
            rows << table;
        }
        return rows.join(u'\n');
    }
    static const Database& Db() { return State().CompanyConnection; }
    // Each window walks its documents from the first, each updated with nothing typed: the
    // company stays as the roads wrote it. Answers how many documents were updated.
    int UpdateEveryDocument(const QString& road, QStringList& faults, std::set<QString>& walked)
    {
        int updated = 0;
        for (const Shows& shows : Windows()) {
            const QString opened = Opened(shows);
            auto* form = Forms::GetByName(QString::fromLatin1(shows.Window));
            if (!form)
                continue;
            ShowChild(form);
            QApplication::setActiveWindow(FrameOf(form));
            auto* protocol = form->findChild<MasterFormProtocol*>();
            if (!protocol)
                continue;
            // A window opening on a new entry shows its first document by Refresh.
            dialogs->Answer(MsgResult::Yes); // the new entry left unsaved
            if (protocol->IsAddState() && protocol->cmd[P::Refresh] && protocol->cmd[P::Refresh]->isEnabled())
                protocol->cmd[P::Refresh]->click();
            else if (protocol->cmd[P::First] && protocol->cmd[P::First]->isEnabled())
                protocol->cmd[P::First]->click();
            if (protocol->IsAddState()) { // the road wrote none it shows
                dialogs->Answer(MsgResult::Yes);
                Forms::Unload(form);
                continue;
            }
            for (int shown = 0; shown < 20; ++shown) {
                const QString before = Company();
                dialogs->Clear();
                dialogs->Answer(MsgResult::Yes);
                protocol->cmd[P::Update]->click();
                QApplication::processEvents();
                ++updated;
                walked.insert(opened);
                if (Company() != before)
                    faults << road + u'/' + opened + QStringLiteral(" document %1: ").arg(shown + 1)
                            + dialogs->Texts().join(u'|') + u'\n' + Changed(before, Company());
                dialogs->Clear();
                protocol->cmd[P::Next]->click();
                if (dialogs->Texts().contains(QStringLiteral("This is Last record...")))
                    break;
            }
            dialogs->Answer(MsgResult::Yes);
            Forms::Unload(form);
            QApplication::processEvents();
        }
        return updated;
    }
    // The rows of `after` that differ from `before`.
    static QString Changed(const QString& before, const QString& after)
    {
        const QStringList was = before.split(u'\n'), now = after.split(u'\n');
        QStringList changed;
        for (const QString& row : was)
            if (!now.contains(row))
                changed << QStringLiteral("- ") + row;
        for (const QString& row : now)
            if (!was.contains(row))
                changed << QStringLiteral("+ ") + row;
        return changed.join(u'\n');
    }
};

TEST_F(OtherRoadsStayAsWrittenTest, WhatTheYearEndAndTheCalledOpeningsWriteIsUpdatedAsWritten)
{
    QStringList faults;
    std::set<QString> walked;
    YearEnd::Run(State().CompanyConnection, State().CompanyListConnection, QStringLiteral("TEST"),
        QStringLiteral("NEXT"), State().Company.CompanyToDate);
    OpenNext();
    EXPECT_GE(UpdateEveryDocument(QStringLiteral("year end"), faults, walked), 8);

    CallOpeningBalances::Options all;
    all.AccOpBal = all.ItemOpBal = all.SaleBills = all.PurchaseBills = all.GenPurBills = true;
    CallOpeningBalances::Run(State().CompanyConnection, State().CompanyListConnection, QDate(2028, 3, 31),
        QStringLiteral("TEST"), all);
    EXPECT_GE(UpdateEveryDocument(QStringLiteral("called openings"), faults, walked), 8);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n\n").toStdString();
    // Each window showed a document one of the roads wrote.
    for (const Shows& shows : Windows())
        EXPECT_TRUE(walked.count(Opened(shows))) << qPrintable(Opened(shows));
}

} // namespace
