/*
 * Checks the report on department-wise opening balances: its item and department filters, and its
 * way into the entry window. Choices reach the window through Lookup::Deliver, which stands in for
 * picking a row in a list; Report then turns them into a sub header and a selection formula, and
 * the preview shows which stored entries passed. The filter cases build on one another, so their
 * order matters. The second test follows an entry from the lookup's SQL to the window that edits
 * it.
 */
#include "stores/frmItemDeptWiseOpBalReport.h"
#include "stores/frmItemDeptWiseOpBal.h"

#include "StoresWindowTest.h"
#include "common/LookupKinds.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"

#include <QLineEdit>

namespace {

using namespace StoresTestData;

// Compares the sub header with itself, which holds for each record, so the report runs unfiltered.
const QString All = QStringLiteral("{@SubHeader}={@SubHeader}");

class ItemDeptWiseOpBalReportTest : public StoresWindowTest {
protected:
    void SetUp() override
    {
        StoresWindowTest::SetUp();
        // Each remark names the pair its entry is stored under, so the printed text alone tells
        // which entries passed a filter. Entry 1 is item 1 (YARN) in department 2 (DYEING), hence
        // 'YARN IN DYEING'. SrNo ties a line to its entry, so the numbers in both tables must
        // agree.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'WEAVING'), (2, 'DYEING');"
            "INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (1, 1, 2), (2, 2, 1), "
            "(3, 1, 1);"
            "INSERT INTO tbl_ItemDeptWiseOpBalTrn (SrNo, RowNo, OpDt, OpQty, Remarks) VALUES "
            "(1, 1, '2026-04-01', 1, 'YARN IN DYEING'), (2, 1, '2026-04-01', 2, 'DYE IN WEAVING'), "
            "(3, 1, '2026-04-01', 3, 'YARN IN WEAVING');"));
    }
    frmItemDeptWiseOpBalReport& Open() { return Show<frmItemDeptWiseOpBalReport>(); }
    // The remarks the preview prints, and the preview closed.
    QStringList Printed()
    {
        QStringList out;
        const QString text = PreviewText();
        // The result follows the order of this list, not the order of printing, so the expected
        // lists in the cases must keep to it.
        for (const char* r : { "YARN IN DYEING", "DYE IN WEAVING", "YARN IN WEAVING" })
            if (text.contains(QString::fromLatin1(r)))
                out << QString::fromLatin1(r);
        ClosePreviews();
        return out;
    }
};

// The four pairs of filters, each run replacing the one before; the clear buttons bring "all"
// back.
TEST_F(ItemDeptWiseOpBalReportTest, FiltersSubHeadersAndClearButtons)
{
    frmItemDeptWiseOpBalReport& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dept. Item Wise Op. Bal.Report"));
    ReportControl& c = f.CrystalReport1.Control;
    // Choose changes the window from the state the case before left; the other fields are what the
    // run must then give.
    struct Case {
        const char* Name;
        std::function<void()> Choose;
        const char* SubHeader;
        QString Selection;
        QStringList Printed;
    };
    // The steps add up: pick the item, add the department, clear the item, clear the department.
    // Moving or dropping one changes what the later cases start from.
    const Case cases[] = {
        { "item",
            [] {
                // The code arrives with a leading blank, yet the selection must read "= 1".
                Lookup::Deliver(QStringLiteral("ItemDeptWiseOpBalReportItem"), { " 1", "YARN", {} });
            },
            "(Particular Item and All Departments)", "{qry_ItemDeptWiseOpBalReport.ItemCode} = 1",
            { "YARN IN DYEING", "YARN IN WEAVING" } },
        { "item and department",
            [] {
                // The item chosen in the case before still holds, so both conditions are expected,
                // joined by "and".
                Lookup::Deliver(QStringLiteral("ItemDeptWiseOpBalReportDept"), { "1", "WEAVING", {} });
            },
            "(Particular Item and Paticular Department)",
            "{qry_ItemDeptWiseOpBalReport.ItemCode} = 1 and {qry_ItemDeptWiseOpBalReport.DeptCode} = 1",
            { "YARN IN WEAVING" } },
        { "department", [&f] { QTest::mouseClick(f.cmdClearItem, Qt::LeftButton); },
            "(All Items and Particular Department)", "{qry_ItemDeptWiseOpBalReport.DeptCode} = 1",
            { "DYE IN WEAVING", "YARN IN WEAVING" } },
        { "all", [&f] { QTest::mouseClick(f.cmdClearDept, Qt::LeftButton); },
            "(All Items and All Departments)", All,
            { "YARN IN DYEING", "DYE IN WEAVING", "YARN IN WEAVING" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Choose();
        Click(f.cmdReport);
        // Seven characters take in the slash, so a file such as 155.rpt would not match.
        EXPECT_EQ(c.ReportFileName.right(7), QStringLiteral("/55.rpt"));
        EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
        EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeader='") + QString::fromLatin1(k.SubHeader) + u'\'');
        EXPECT_EQ(c.SelectionFormula, k.Selection);
        // Printed also closes the preview, so the next case reads the text of its own run.
        EXPECT_EQ(Printed(), k.Printed);
    }
    // The item was cleared in the third case and the department in the fourth, so both boxes must
    // be empty by now.
    EXPECT_EQ(f.txtItemName->text(), QString());
    EXPECT_EQ(f.txtDeptCode->text(), QString());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u',').toStdString();
}

// The editing entry lists the entries by item name, filters item names containing the text and
// opens the chosen one in the entry window.
TEST_F(ItemDeptWiseOpBalReportTest, EditingEntryListsAndOpensTheEntries)
{
    const LookupKindDef* k = LookupKinds::Find(QStringLiteral("ItemDeptWiseOpBalReportOnLine"));
    // The test cannot go on without the definition, as k is dereferenced below.
    ASSERT_NE(k, nullptr);
    // Runs one of the lookup's statements with the pattern bound to :filter and joins the first
    // three columns of each row, such as "YARN|1|DYEING" for entry 1.
    auto list = [&](const QString& sql, const QString& pattern) {
        Recordset rs = Recordset::OpenNamed(Db(), sql, { { QStringLiteral(":filter"), pattern } });
        QStringList rows;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            rows << rs.Field(0).ToText() + u'|' + rs.Field(1).ToText() + u'|' + rs.Field(2).ToText();
        return rows;
    };
    EXPECT_EQ(list(k->ListSql, {}), (QStringList { "DYE|2|WEAVING", "YARN|1|DYEING", "YARN|3|WEAVING" }));
    // Lower-case "ar" must find YARN, so the match ignores case and works inside the name; DYE
    // does not contain it and drops out.
    EXPECT_EQ(list(k->FilterSql, LookupKinds::Pattern(QStringLiteral("ar"), k->Match_)),
        (QStringList { "YARN|1|DYEING", "YARN|3|WEAVING" }));

    frmItemDeptWiseOpBalReport& f = Open();
    Click(f.cmdOnline);
    // The click only asks for the list by its kind; the choice itself is delivered by the next
    // step.
    EXPECT_EQ(opened, QStringList { QStringLiteral("ItemDeptWiseOpBalReportOnLine") });
    Lookup::Deliver(QStringLiteral("ItemDeptWiseOpBalReportOnLine"), { "3", "YARN", {} });
    auto& entry = Forms::Get<frmItemDeptWiseOpBal>();
    EXPECT_TRUE(entry.isVisible());
    // Entry 3 was stored as item 1 in department 1, so WEAVING shows that the entry was loaded by
    // its number, not just by the name YARN, which entry 1 shares.
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(entry.txtDeptName->text(), QStringLiteral("WEAVING"));
    // The window must hold the stored entry for editing, not a new one.
    EXPECT_FALSE(entry.Protocol().IsAddState());
}

} // namespace
