/*
 * Checks the values that go into printed invoices: the number of copies, the selection of serials,
 * the formulas carrying letterhead and company details, and the list of sale bills. The copies and
 * selection cases work on plain values without a database. The letterhead cases fill the company
 * context and one firm row, turn a firm code into a Letterhead and pass it to
 * InvoicePrint::Formulas. The bill list cases write bills and read them back through
 * MultiBillList::Bills. Lists are compared element by element, so a changed order fails just as a
 * changed value does.
 */
#include "BillTestData.h"

#include "bills/InvoicePrint.h"
#include "bills/Letterhead.h"
#include "bills/MultiBillList.h"

namespace {

TEST(InvoicePrintTest, CopiesAreTheLeadingNumberRoundedHalfToEven)
{
    // Reading stops where the number ends, so 2abc gives 2, and text without a leading number
    // gives 0. A half goes to the even neighbour: 2.5 to 2, 3.5 to 4, 0.5 to 0. A negative number
    // gives 0, and one above 32767 is held at 32768, so twenty digits do not overflow.
    const std::pair<const char*, int> cases[] = {
        { "2", 2 },
        { "2.5", 2 },
        { "3.5", 4 },
        { "2abc", 2 },
        { " 1", 1 },
        { "", 0 },
        { "abc", 0 },
        { "0.5", 0 },
        { "-3", 0 },
        { "99", 99 },
        { "150", 150 },
        { "32767", 32767 },
        { "32768", 32768 },
        { "99999999999999999999", 32768 },
    };
    for (auto [text, copies] : cases) {
        EXPECT_EQ(InvoicePrint::Copies(QString::fromLatin1(text)), copies) << text;
        // Both values used for numbers out of range, 0 and 32768, must be refused with a message;
        // 1 and 32767 are still accepted and give an empty string.
        EXPECT_EQ(InvoicePrint::CopiesRefusal(copies).isEmpty(), copies >= 1 && copies <= 32767) << text;
    }
    EXPECT_EQ(InvoicePrint::CopiesRefusal(0),
        QStringLiteral("The Bill Is Not Printed: No Of Bill Copy Must Be From 1 To 32767..."));
}

TEST(InvoicePrintTest, SerialsSelection)
{
    EXPECT_EQ(InvoicePrint::SerialsSelection({}), QString());
    // The serials stay in the order handed, 12 before 3, without sorting.
    EXPECT_EQ(InvoicePrint::SerialsSelection({ 12, 3 }), QStringLiteral("{qry_Invoice.SerialNo} in [12, 3]"));
}

class LetterheadTest : public BillTest {
protected:
    void SetUp() override
    {
        BillTest::SetUp();
        // CompanyGSTDated gets no value here; both formula tests expect that as an empty
        // GSTDated=''.
        CompanyContext& c = State().Company;
        c.CurrentCompanyAdd1 = QStringLiteral("4 Textile Market");
        c.CurrentCompanyAdd2 = QStringLiteral("Ring Road");
        c.CurrentCompanyCity = QStringLiteral("Surat");
        c.CurrentCompanyPhone = QStringLiteral("0261 1111111");
        c.CurrentBusinessType = QStringLiteral("Job Work Processors");
        c.CompanyCSTNo = QStringLiteral("CST/1");
        c.CompanyCSTDated = QDate(2020, 4, 1);
        c.CompanyGSTNo = QStringLiteral("GST/2");
        c.CompanyPANNo = QStringLiteral("PAN3");
        c.CompanyTDSNo = QStringLiteral("TDS4");
        c.CompanySaleQtyUnit = QStringLiteral("Mtrs");
        c.CompanySaleRateUnit = QStringLiteral("Rate/Mtr");
        c.CompanySalePiecesUnit = QStringLiteral("Takas");
        // The firm's phone, 999, differs from the company's, so a formula that took its phone from
        // the firm would show.
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name, Add1, Add2, City, Phone) "
                                    "VALUES (3, 'NAVKAR PROCESSORS', 'Plot 9', 'GIDC', 'Pandesara', '999')"));
    }
};

TEST_F(LetterheadTest, FirmOrCompany)
{
    const ProgramState& s = State();
    struct Case {
        int64_t Firm;
        Letterhead Expected;
    };
    const Case cases[] = {
        { 0,
            { QStringLiteral("TEST COMPANY"), QStringLiteral("4 Textile Market"), QStringLiteral("Ring Road"),
                QStringLiteral("Surat") } },
        { 3,
            { QStringLiteral("NAVKAR PROCESSORS"), QStringLiteral("Plot 9"), QStringLiteral("GIDC"),
                QStringLiteral("Pandesara") } },
        // A firm without a row: the company's letterhead.
        { 8,
            { QStringLiteral("TEST COMPANY"), QStringLiteral("4 Textile Market"), QStringLiteral("Ring Road"),
                QStringLiteral("Surat") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Firm);
        const Letterhead l = Letterhead::For(Db(), c.Firm, s.Company, s.CompanyName);
        EXPECT_EQ(l.Title, c.Expected.Title);
        EXPECT_EQ(l.Add1, c.Expected.Add1);
        EXPECT_EQ(l.Add2, c.Expected.Add2);
        EXPECT_EQ(l.City, c.Expected.City);
    }
}

TEST_F(LetterheadTest, TheEighteenFormulasInOrder)
{
    const ProgramState& s = State();
    const Letterhead firm = Letterhead::For(Db(), 3, s.Company, s.CompanyName);
    // Title and address follow firm 3, while the phone, tax numbers and units stay the company's.
    // The two flags, true and false, become YES for the party's name and NO for its address.
    EXPECT_EQ(InvoicePrint::Formulas(firm, s.Company, s.CompanyName, true, false),
        QStringList({
            "Title='NAVKAR PROCESSORS'",
            "CompanyAdd1='Plot 9'",
            "CompanyAdd2='GIDC'",
            "CompanyCity='Pandesara'",
            "CST='CST/1'",
            "CSTDated='01/04/2020'",
            "GST='GST/2'",
            "GSTDated=''",
            "For='For  TEST COMPANY'", // the company also on a firm's letterhead
            "Quantity='Mtrs'",
            "Rate='Rate/Mtr'",
            "Pieces='Takas'",
            "PrintPartyNameYesNo='YES'",
            "PrintPartyAddYesNo='NO'",
            "CompanyBusinessType='Job Work Processors'",
            "CompanyPhone='0261 1111111'",
            "PANNo='PAN3'",
            "TDSNo='TDS4'",
        }));
}

TEST_F(LetterheadTest, TheSixteenFormulasOfSeveralBills)
{
    const ProgramState& s = State();
    // Neither a letterhead nor flags are handed in: title and address are the company's, and both
    // party formulas are YES. Business type and phone are left out, which makes 16 formulas
    // instead of 18.
    EXPECT_EQ(InvoicePrint::MultiFormulas(s.Company, s.CompanyName),
        QStringList({
            "Title='TEST COMPANY'",
            "CompanyAdd1='4 Textile Market'",
            "CompanyAdd2='Ring Road'",
            "CompanyCity='Surat'",
            "CST='CST/1'",
            "CSTDated='01/04/2020'",
            "GST='GST/2'",
            "GSTDated=''",
            "For='For  TEST COMPANY'",
            "Quantity='Mtrs'",
            "Rate='Rate/Mtr'",
            "Pieces='Takas'",
            "PANNo='PAN3'",
            "TDSNo='TDS4'",
            "PrintPartyNameYesNo='YES'",
            "PrintPartyAddYesNo='YES'",
        }));
}

class MultiBillListTest : public BillTest {
protected:
    void SetUp() override
    {
        BillTest::SetUp();
        Account(101, QStringLiteral("AMBICA MILLS"));
        Item(1, QStringLiteral("DYEING"));
    }
    void SaleBill(int64_t srNo, const char* bvNo, QDate date, int lines = 1, const char* type = "SAL")
    {
        Header h;
        h.SrNo = srNo;
        h.BVNo = QString::fromLatin1(bvNo);
        h.Party = 101;
        h.Date = date;
        h.Type = QString::fromLatin1(type);
        Bill(h);
        // A bill with several lines shows whether the list repeats it for each line.
        for (int i = 1; i <= lines; ++i)
            Line(srNo, h.Type, 1, 10, 2, i);
    }
    QStringList Listed(QDate from, QDate to)
    {
        QStringList out;
        for (const auto& b : MultiBillList::Bills(Db(), from, to))
            out << QString::number(b.SerialNo) + u'/' + b.BVNo;
        return out;
    }
};

TEST_F(MultiBillListTest, EachSaleBillOnceInTextOrder)
{
    SaleBill(1, "9", QDate(2026, 5, 1), 3);
    SaleBill(2, "10", QDate(2026, 5, 2));
    SaleBill(3, "11", QDate(2026, 6, 30));
    SaleBill(4, "10", QDate(2026, 5, 3)); // the same number again: by serial
    SaleBill(2, "1", QDate(2026, 5, 2), 2, "RSL"); // a return of the same serial is no sale bill
    SaleBill(5, "12", QDate(2026, 7, 1));
    // Numbers sort as text, so 10 and 11 come before 9. Both end dates count: serial 1 lies on the
    // first day and serial 3 on the last, while serial 5 falls one day after.
    EXPECT_EQ(Listed(QDate(2026, 5, 1), QDate(2026, 6, 30)), QStringList({ "2/10", "4/10", "3/11", "1/9" }));
    EXPECT_EQ(Listed(QDate(2026, 5, 2), QDate(2026, 5, 2)), QStringList({ "2/10" }));
    EXPECT_TRUE(Listed(QDate(2026, 8, 1), QDate(2026, 9, 1)).isEmpty());
}

} // namespace
