// A proposal of nothing never empties what is stored. Every cell a registered window's grid
// proposes into (a job rate from its round, item and job; a lot's rate; line 1's lot number; a
// line's round) is walked on a stored line: the line is picked again through each of its lists to
// every record in turn (records with a proposal, records with none) and back to its own, and each
// fact typed there is typed over and then typed back. The stored figure is never emptied, and
// whenever the line stands on its own facts again it shows the figure it was stored with; Update
// then writes the document as it stood.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/LotIssueChallan.h"
#include "jobwork/LotReceipt.h"
#include "lotregister/Dispatch.h"
#include "lotregister/LotInChallan.h"
#include "lotregister/LotInReturnChallan.h"
#include "platform/FlexGrid.h"

#include "ListChoice.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <map>
#include <set>

namespace ProposalsOnStoredLines {

// Parties, items, jobs (a rate for an item on PRINTING only), rounds with a rate and without
// (L2, J2 hold none), and the lots sent to the job worker.
const char* const Masters = R"(
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
    ('SD', 'SUNDRY DEBTORS', 1003, '6500', 8), ('SC', 'SUNDRY CREDITORS', 1003, '6000', 9);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (101, 'SHAH FABRICS', 'SD', 0), (201, 'RAJ PROCESSORS', 'SC', 0), (302, 'JOB CHARGES', 'PURC', 0);
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'WHITE POPLIN', 'Pics');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate, EmployeeRate) VALUES
    (1, 'DYEING', 0, 0), (2, 'PRINTING', 0, 0), (3, 'WASHING', 0, 0);
INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, SaleRate) VALUES
    (1, 1, 2, 14), (2, 2, 2, 16);
INSERT INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'SHAH PROCESSORS', 'SP/');
INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, ChallanDate, JobworkCode, ItemCode) VALUES
    (1, 'S1', '2026-05-03', 201, 1);
INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate)
    VALUES (1, 1, 1, 100, 1, 'J1', 'J1', 10), (1, 2, 1, 100, 1, 'J2', 'J2', 0), (1, 3, 1, 100, 1, 'J3', 'J3', 12);
)";

class ProposalsOnStoredLinesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Db().ExecScript(QString::fromLatin1(Masters));
        const QDate on(2026, 6, 10);
        // The rounds received and issued: L1 at 12.50, L2 without a rate, L3 at 8.
        const std::vector<LotInChallan::Line> rounds {
            { "1", {}, "L1", "0", "500", "D", "12.50", "0", "1", {} },
            { "1", {}, "L2", "0", "500", "D", "0", "0", "1", {} },
            { "1", {}, "L3", "0", "500", "D", "8", "0", "1", {} },
        };
        LotInChallan in;
        in.ChallanNo = QStringLiteral("IN-1");
        in.ChallanDate = on;
        in.PartyCode = QStringLiteral("101");
        in.Lines = rounds;
        Write(in);
        LotIssueChallan issue;
        issue.ChallanNo = QStringLiteral("LI-1");
        issue.ChallanDate = on;
        issue.PartyCode = QStringLiteral("101");
        issue.Lines = rounds;
        Write(issue);
        LotInReturnChallan back;
        back.ChallanNo = QStringLiteral("R-1");
        back.ChallanDate = on;
        back.PartyCode = QStringLiteral("101");
        back.Lines = { { "1", {}, "L1", "2", "10", "44", "2.50", "25.00", "1", {} } };
        Write(back);
        // A dispatch and a lot receipt of L1 at 10.00 for 100 pieces, DYEING (no rate row).
        const FinishLines::Line finish { "L1", "1", "GREY POPLIN", "1", "DYEING", "10.00", "N", "100", "0",
            "0", {}, "100.00", "500.00", "0.00", "1000.00", "100", "1", {}, {} };
        Dispatch d;
        d.FirmCode = QStringLiteral("1");
        d.ChallanNo = d.InvoiceNo = QStringLiteral("SP/1");
        d.InvoiceDate = on;
        d.PartyCode = QStringLiteral("101");
        d.Lines = { finish };
        Write(d);
        LotReceipt r;
        r.FirmCode = QStringLiteral("1");
        r.ChallanNo = r.InvoiceNo = QStringLiteral("LR-1");
        r.InvoiceDate = on;
        r.PartyCode = QStringLiteral("101");
        r.Lines = { finish };
        Write(r);
        // A job work receipt of J1 at 8 typed for 50 pieces.
        JobworkReceipt j;
        j.ChallanNo = j.InvoiceNo = QStringLiteral("JR-1");
        j.InvoiceDate = on;
        j.JobworkCode = QStringLiteral("201");
        j.BookCode = QStringLiteral("302");
        j.Lines = { { {}, "J1", "GREY POPLIN", {}, "50", "1", "GREY POPLIN", "50", "N", "8", "400.00", {} } };
        Write(j);
        RegisterWindows();
        Main();
    }
    template <class Document> void Write(Document& d)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        d.WriteNew(Db());
        tx.Commit();
    }
};

// Every row of every table, its values with their types.
QStringList StoredRows(const Database& db)
{
    QStringList rows;
    Statement tables = db.Query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (tables.Step()) {
        const QString table = tables.GetText(QStringLiteral("name"));
        QStringList columns;
        Statement info = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), table);
        while (info.Step())
            columns << QStringLiteral("quote(\"%1\")").arg(info.GetText(QStringLiteral("name")));
        Statement st = db.Query(QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(u','), table));
        QStringList texts;
        while (st.Step()) {
            QStringList cells;
            for (int c = 0; c < st.ColumnCount(); ++c)
                cells << st.Column(c).ToText();
            texts << table + u' ' + cells.join(u'|');
        }
        texts.sort();
        rows << texts;
    }
    return rows;
}

QStringList Line(const FlexGrid* g, int row)
{
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
        cells << g->TextMatrix(row, c);
    return cells;
}

TEST_F(ProposalsOnStoredLinesTest, AStoredFigureStaysUnlessAProposalWithAFigureReplacesItsFacts)
{
    using K = GridEntryEditor::Column::Kind;
    std::set<QString> declared, walked;
    QStringList faults;
    ForEveryWindow([&](const QString&, QWidget* shown, bool) {
        const QPointer<QWidget> form = shown;
        std::vector<GridEntryEditor*> editors;
        for (GridEntryEditor* e : form->findChildren<GridEntryEditor*>())
            if (!e->ProposedColumns().empty())
                editors.push_back(e);
        if (editors.empty())
            return;
        const QString window = QString::fromLatin1(form->metaObject()->className());
        for (const GridEntryEditor* e : editors)
            for (const auto& [c, facts] : e->ProposedColumns())
                declared.insert(window + u'/' + e->Grid()->TextMatrix(0, c));
        auto* protocol = form->findChild<MasterFormProtocol*>();
        if (!protocol)
            return;
        const auto showStored = [&] {
            dialogs->AgreeToEverything(true);
            protocol->AddRecord();
            protocol->MoveFirst();
            if (protocol->IsAddState())
                protocol->BrowseButtons();
            QApplication::processEvents();
            return form && form->isVisible() && !protocol->CurrentKey().IsNull();
        };
        // Written by the document classes, the document is written once more as the window writes it.
        if (!showStored())
            return;
        protocol->UpdateRecord();
        for (GridEntryEditor* e : editors) {
            FlexGrid* g = e->Grid();
            for (const auto& [c, facts] : e->ProposedColumns()) {
                if (!showStored())
                    return;
                const QString where = window + u'/' + g->TextMatrix(0, c);
                const QStringList own = Line(g, 1);
                const QString stored = own.value(c);
                const QStringList before = StoredRows(Db());
                const auto onOwnFacts = [&, facts = facts] {
                    for (const int f : facts)
                        if (g->TextMatrix(1, f) != own.value(f))
                            return false;
                    return true;
                };
                int roads = 0;
                const auto check = [&, c = c](const QString& road) {
                    ++roads;
                    const QString now = g->TextMatrix(1, c);
                    if (!stored.trimmed().isEmpty() && now.trimmed().isEmpty())
                        faults << where + QStringLiteral(": \"") + stored + QStringLiteral("\" emptied by ")
                                + road;
                    else if (onOwnFacts() && now != stored)
                        faults << where + QStringLiteral(": \"") + stored + QStringLiteral("\" became \"")
                                + now + QStringLiteral("\" by ") + road
                                + QStringLiteral(", the line on its own facts");
                };
                // Each list of the line, every record in turn, then the line's own.
                for (int l = 0; l < int(e->Columns().size()); ++l) {
                    const GridEntryEditor::Column& column = e->Columns()[size_t(l)];
                    if (column.Type != K::Lookup || !Lookup::HasReturn(column.LookupKind))
                        continue;
                    const QString heading = g->TextMatrix(0, l);
                    for (int nth = 1; nth <= 4; ++nth) {
                        e->BeginAt(1, l);
                        if (!ChooseFromList(column.LookupKind, false, {}, nth))
                            break;
                        check(heading + QStringLiteral(" row %1").arg(nth));
                    }
                    e->BeginAt(1, l);
                    if (ChooseFromList(column.LookupKind, false, own.value(l)))
                        check(QStringLiteral("its own ") + heading);
                }
                // Each fact typed: another, then its own again.
                for (const int f : facts) {
                    if (e->Columns()[size_t(f)].Type != K::Text)
                        continue;
                    for (const QString& typed : { QStringLiteral("Z9"), own.value(f) }) {
                        e->BeginAt(1, f);
                        e->Box()->selectAll();
                        QTest::keyClicks(e->Box(), typed);
                        QTest::keyClick(e->Box(), Qt::Key_Return);
                        QApplication::processEvents();
                        check(g->TextMatrix(0, f) + QStringLiteral(" typed ") + typed);
                    }
                }
                if (roads == 0)
                    faults << where + QStringLiteral(": no road to walk");
                if (g->TextMatrix(1, c) != stored)
                    faults << where + QStringLiteral(": \"") + stored + QStringLiteral("\" ended as \"")
                            + g->TextMatrix(1, c) + u'"';
                e->HideBox();
                protocol->UpdateRecord();
                QApplication::processEvents();
                if (const QStringList after = StoredRows(Db()); after != before) {
                    QStringList changed;
                    for (const QString& row : after)
                        if (!before.contains(row))
                            changed << row;
                    faults << where + QStringLiteral(": Update wrote ") + changed.join(QStringLiteral("; "));
                }
                walked.insert(where);
            }
        }
    });
    std::printf("proposals walked: %s\n", qPrintable(QStringList(walked.begin(), walked.end()).join(u' ')));
    EXPECT_FALSE(declared.empty());
    EXPECT_EQ(walked, declared);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace ProposalsOnStoredLines
