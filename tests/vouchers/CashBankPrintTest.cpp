/*
 * Checks the text that CashBankPrint builds for a printed cash or bank voucher: maps from slot
 * number to a Name='value' string, and the selection string that goes with them. The first test
 * compares whole maps for four voucher types, so a missing, extra or altered slot fails. The
 * second follows the slots that depend on the typed number and on the A/C Pay flag. Both start
 * from the same sample values and company, and change only the fields under test.
 */
#include "vouchers/CashBankPrint.h"

#include <gtest/gtest.h>

namespace {

// The two names differ so that the printed party shows which field was picked, and the apostrophe
// in Remarks exercises quote doubling. VBNo is not filled in here, and the first test relies on
// that for its bare BillNo prefix.
CashBankPrint::Values Shown(const char* type)
{
    CashBankPrint::Values v;
    v.Type = QString::fromLatin1(type);
    v.FirstName = QStringLiteral("FIRST");
    v.SecondName = QStringLiteral("SECOND");
    v.DateText = QStringLiteral("10/06/2026");
    v.AmountText = QStringLiteral("1500.00");
    v.AmountInWords = QStringLiteral("Rupees One Thousand Five Hundred Only");
    v.Remarks = QStringLiteral("D'SOUZA");
    v.ChqDdNo = QStringLiteral("77");
    v.SerialText = QStringLiteral("7");
    return v;
}

CompanyContext Company()
{
    CompanyContext c;
    c.CurrentBusinessType = QStringLiteral("PROCESSORS");
    c.CurrentCompanyAdd1 = QStringLiteral("RING ROAD");
    c.CurrentCompanyAdd2 = QStringLiteral("UDHNA");
    c.CurrentCompanyCity = QStringLiteral("SURAT");
    return c;
}

// The slots each book's voucher print passes, as one table.
TEST(CashBankPrintTest, VoucherFormulasPerBook)
{
    const std::map<int, QString> common = { { 0, QStringLiteral("Title='SHAH TEXTILES'") },
        { 1, QStringLiteral("CompanyBusinessType='PROCESSORS'") },
        { 2, QStringLiteral("CompanyAdd1='RING ROAD'") }, { 3, QStringLiteral("CompanyAdd2='UDHNA'") },
        { 4, QStringLiteral("CompanyCity='SURAT'") }, { 6, QStringLiteral("Date='10/06/2026'") },
        { 7, QStringLiteral("Amount='1500.00'") },
        // No number typed: the prefix alone.
        { 8, QStringLiteral("BillNo='BillNo: '") },
        { 9, QStringLiteral("AmtInWords='Rupees One Thousand Five Hundred Only'") },
        { 10, QStringLiteral("Remarks='D''SOUZA'") },
        { 11, QStringLiteral("CompanyBusinessType='PROCESSORS'") }, { 16, QStringLiteral("SlipNo='7'") } };
    struct Case {
        const char* Type;
        const char* Party;
        const char* Heading;
        const char* RecIssue;
        const char* Cheque; // slot 15; "" for the cash books, which pass neither 14 nor 15
    };
    // CIR and BSB print FirstName as the party, CEP and BCB print SecondName. The comparison is
    // exact, so the space in "Pay To :" and the differing first letter of ChqDDNo and chqDDNo
    // matter.
    const Case cases[] = {
        { "CIR", "FIRST", "Cash Receipt Slip", "Receive From:", "" },
        { "CEP", "SECOND", "Cash Payment Slip", "Pay To:", "" },
        { "BSB", "FIRST", "Payment Receipt Slip", "Receive From:", "ChqDDNo='77'" },
        { "BCB", "SECOND", "Payment Slip", "Pay To :", "chqDDNo='77'" },
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because slots are added and slot 8 is erased below.
        std::map<int, QString> expected = common;
        expected[5] = QStringLiteral("PrintPartyName='%1'").arg(QString::fromLatin1(c.Party));
        expected[12] = QStringLiteral("CashHeading='%1'").arg(QString::fromLatin1(c.Heading));
        expected[13] = QStringLiteral("RecIssue='%1'").arg(QString::fromLatin1(c.RecIssue));
        if (*c.Cheque) {
            expected[14] = QStringLiteral("chqDDName='Chq/DD No:'");
            expected[15] = QString::fromLatin1(c.Cheque);
        }
        CashBankPrint::Values v = Shown(c.Type);
        // The expected map has no slot 17, so passing one despite the flag would fail the
        // comparison.
        v.ACPay = true; // the voucher print never passes A/C Pay
        EXPECT_EQ(CashBankPrint::VoucherFormulas(v, Company(), QStringLiteral("SHAH TEXTILES")), expected)
            << c.Type;
        // The cheque print: the same slots, without slot 8 while no number is typed.
        v.ACPay = false;
        expected.erase(8);
        EXPECT_EQ(CashBankPrint::ChequeFormulas(v, Company(), QStringLiteral("SHAH TEXTILES")), expected)
            << c.Type;
    }
}

TEST(CashBankPrintTest, ChequeSlotsFollowTheNumberAndTheTick)
{
    CashBankPrint::Values v = Shown("BCB");
    v.VBNo = QStringLiteral("P-9");
    v.ACPay = true;
    // Holds the result for P-9 with the flag set; later changes to v do not reach it, so slot 17
    // can still be read from it below.
    auto f = CashBankPrint::ChequeFormulas(v, Company(), QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(f[8], QStringLiteral("BillNo='BillNo: P-9'"));
    v.VBNo = QStringLiteral("D'9");
    EXPECT_EQ(CashBankPrint::ChequeFormulas(v, Company(), QStringLiteral("SHAH TEXTILES"))[8],
        QStringLiteral("BillNo='BillNo: D''9'"));
    v.VBNo = QStringLiteral("P-9");
    EXPECT_EQ(f[17], QStringLiteral("ACPay='A/C Pay Only'"));
    EXPECT_EQ(CashBankPrint::ChequeSelection(true), QStringLiteral("{@ACPay}={@ACPay}"));
    v.ACPay = false;
    // Uses count because operator[] would insert an empty entry instead of showing that the slot
    // is absent.
    EXPECT_EQ(CashBankPrint::ChequeFormulas(v, Company(), QStringLiteral("SHAH TEXTILES")).count(17), 0u);
    EXPECT_EQ(CashBankPrint::ChequeSelection(false), QStringLiteral("{@SlipNo}={@SlipNo}"));
    // The serial goes in as a bare number, while the type is quoted.
    EXPECT_EQ(CashBankPrint::VoucherSelection(QStringLiteral("CIR"), 7),
        QStringLiteral("{qry_CashBankEntryReports.SrNo} =7 and {qry_CashBankEntryReports.Type} = 'CIR'"));
}

} // namespace
