/*
 * Checks the marking of invoices as paid for a party and a range of dates, on a company database
 * holding seven invoice headers. The marking test runs a table of cases over those headers, reads
 * the paid serials back as one string and compares it with the expected one. A second test covers
 * the choices made beforehand: the list of names, the code found from a name and the refusal of
 * reversed dates.
 */
#include "LotTestData.h"
#include "TestFixtures.h"

#include "lotregister/MultiplePaymentReceived.h"

namespace {

class MultiplePaymentReceivedTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        LotTestData::AddParty(Db(), 101, QStringLiteral("AMBICA MILLS"));
        LotTestData::AddParty(Db(), 102, QStringLiteral("D'SOUZA PRINTS"));
        // Invoices 1 to 4 of Ambica on 9, 10, 11 and 12 May, 5 of D'Souza on 10 May, 6 of Ambica
        // of the year before, already paid: 7 of Ambica on 11 May.
        const struct {
            int64_t SrNo, Party;
            QDate Date;
            const char* Paid;
        } rows[] = { { 1, 101, QDate(2026, 5, 9), "NO" }, { 2, 101, QDate(2026, 5, 10), "NO" },
            { 3, 101, QDate(2026, 5, 11), "NO" }, { 4, 101, QDate(2026, 5, 12), "NO" },
            { 5, 102, QDate(2026, 5, 10), "NO" }, { 6, 101, QDate(2025, 12, 1), "NO" },
            { 7, 101, QDate(2026, 5, 11), "YES" } };
        for (const auto& r : rows)
            LotTestData::AddPaymentHeader(Db(), r.SrNo, r.Party, r.Date, QString::fromLatin1(r.Paid));
    }
    // The serials marked paid.
    QString Paid() const { return LotTestData::PaidSerials(Db()); }
};

TEST_F(MultiplePaymentReceivedTest, ThePartysInvoicesOfTheRangeBothEndsIncluded)
{
    struct Case {
        const char* Name;
        std::optional<int64_t> Party;
        QDate From, To;
        const char* Paid;
    };
    // Serial 7 is paid from the start, so it stands in every expected string. Reversed dates match
    // no invoice, hence "7" alone, while serial 6 of December 2025 is marked like the others once
    // the range reaches back to it.
    const Case cases[] = {
        { "one day", 101, QDate(2026, 5, 10), QDate(2026, 5, 10), "2 7" },
        { "both ends", 101, QDate(2026, 5, 10), QDate(2026, 5, 11), "2 3 7" },
        { "every party", std::nullopt, QDate(2026, 5, 10), QDate(2026, 5, 10), "2 5 7" },
        { "outside the year", 101, QDate(2025, 4, 1), QDate(2025, 12, 31), "6 7" },
        { "reversed", 101, QDate(2026, 5, 12), QDate(2026, 5, 9), "7" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes the marks of the case before, or they would pile up: "every party" would find "2
        // 3 5 7" instead of "2 5 7".
        Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET PmtRecd = 'NO' WHERE SrNo <> 7"));
        MultiplePaymentReceived::Mark(Db(), c.Party, c.From, c.To);
        EXPECT_EQ(Paid(), QString::fromLatin1(c.Paid));
    }
}

TEST_F(MultiplePaymentReceivedTest, PartyNamesCodesAndTheDateRule)
{
    // Every account, the template's own among them, in name order.
    const QStringList names = MultiplePaymentReceived::PartyNames(Db());
    EXPECT_TRUE(names.contains(QStringLiteral("AMBICA MILLS")));
    EXPECT_TRUE(names.contains(QStringLiteral("D'SOUZA PRINTS")));
    EXPECT_EQ(names.size(), Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    // The lookup ignores case but wants the whole name, so the first part alone gives no code.
    EXPECT_EQ(MultiplePaymentReceived::PartyCode(Db(), QStringLiteral("d'souza prints")), 102);
    EXPECT_EQ(MultiplePaymentReceived::PartyCode(Db(), QStringLiteral("D'SOUZA")), std::nullopt);
    EXPECT_EQ(MultiplePaymentReceived::Check(QDate(2026, 5, 2), QDate(2026, 5, 1)),
        QStringList({ "(To Date) cannot be Lesser than (From Date)..." }));
    // Equal dates pass, as a range of one day.
    EXPECT_TRUE(MultiplePaymentReceived::Check(QDate(2026, 5, 1), QDate(2026, 5, 1)).isEmpty());
}

} // namespace
