/*
 * Checks the texts that steer the item consumption reports, namely the record selection, report
 * file and heading, and the list of names to choose from. The texts are built from a name and a
 * period without a database, and an empty name stands for no restriction. The name list is read
 * from stored bills, so that test fills the masters and saves bills first.
 */
#include "stores/ItemConsumptionReports.h"

#include "StoresTestData.h"
#include "TestFixtures.h"

namespace {

using namespace StoresTestData;

class ItemConsumptionReportsTest : public CompanyTest { };

TEST_F(ItemConsumptionReportsTest, SelectionsQuoteTheNameAndTakeThePeriod)
{
    const QDate from(2026, 4, 1), to(2026, 6, 15);
    // Month and day are padded to two digits, so April is written 04.
    const QString period = QStringLiteral(
        "{qry_ItemConsumptionReports.InvoiceDate} in Date (2026,04,01) to Date (2026,06,15)");
    EXPECT_EQ(
        ItemConsumptionReports::Selection(ItemConsumptionReports::Particular::Item, QString(), from, to),
        period);
    // With no name the selection is the period alone, the same for items and parties.
    EXPECT_EQ(
        ItemConsumptionReports::Selection(ItemConsumptionReports::Particular::Party, QString(), from, to),
        period);
    EXPECT_EQ(ItemConsumptionReports::Selection(
                  ItemConsumptionReports::Particular::Item, QStringLiteral("YARN"), from, to),
        QStringLiteral("({qry_ItemConsumptionReports.ItemName}= 'YARN') and ") + period);
    // The quote inside the name is doubled; a single one would end the quoted text early and break
    // the formula.
    EXPECT_EQ(ItemConsumptionReports::Selection(
                  ItemConsumptionReports::Particular::Party, QStringLiteral("D'SOUZA PRINTS"), from, to),
        QStringLiteral("({qry_ItemConsumptionReports.PartyName}= 'D''SOUZA PRINTS') and ") + period);
    EXPECT_EQ(ItemConsumptionReports::ReportFile(ItemConsumptionReports::Particular::Item),
        QStringLiteral("\\RPTFiles\\140.rpt"));
    EXPECT_EQ(ItemConsumptionReports::ReportFile(ItemConsumptionReports::Particular::Party),
        QStringLiteral("\\RPTFiles\\141.rpt"));
    EXPECT_EQ(
        ItemConsumptionReports::BillSelection(12), QStringLiteral("{qry_ItemConsumptionReports.SrNo}=12"));
    // The leading space stays when there is no name to stand before it.
    EXPECT_EQ(ItemConsumptionReports::SubHeader(QString(), from, to),
        QStringLiteral(" (From 01/04/2026 to 15/06/2026)"));
    EXPECT_EQ(ItemConsumptionReports::SubHeader(QStringLiteral("YARN"), from, to),
        QStringLiteral("YARN (From 01/04/2026 to 15/06/2026)"));
}

TEST_F(ItemConsumptionReportsTest, NamesAreTheDistinctNamesOfTheLinesByName)
{
    // No bill is stored yet, and the list is empty rather than an error.
    EXPECT_TRUE(ItemConsumptionReports::Names(Db(), ItemConsumptionReports::Particular::Item).isEmpty());
    AddMasters(Db());
    ItemConsumptionBill b = Bill(QStringLiteral("1"));
    b.Lines.push_back(
        Line("C-2", Dye, QStringLiteral("DYE"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1", "2"));
    // Repeats an item and a party already used, so a list that is not distinct would show them
    // twice.
    b.Lines.push_back(
        Line("C-3", Yarn, QStringLiteral("YARN"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1", "2"));
    b.SaveNew(Db());
    // A line whose item left the master adds no empty name.
    b.Lines = { Line("C-4", 9, QString(), Shah, QStringLiteral("SHAH MILLS"), "1", "1") };
    // Saving the same object again makes a second bill. Item 9 is in no master, and SaveNew stores
    // the line without asking for its name.
    b.SaveNew(Db());
    EXPECT_EQ(ItemConsumptionReports::Names(Db(), ItemConsumptionReports::Particular::Item),
        (QStringList { "DYE", "YARN" }));
    EXPECT_EQ(ItemConsumptionReports::Names(Db(), ItemConsumptionReports::Particular::Party),
        (QStringList { "D'SOUZA PRINTS", "SHAH MILLS" }));
}

} // namespace
