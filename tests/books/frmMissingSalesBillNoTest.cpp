/*
 * Checks that the missing bill number window writes the gaps between the sales bill numbers to a
 * table and previews them, and that it refuses a gap that is too wide. Bills supplies the numbers
 * and has to run before the report button is pressed. The rows in tbl_TempMissingBillNo show what
 * a run wrote, and MissingFlag must read NO after a print and after a refusal.
 */
#include "books/frmMissingSalesBillNo.h"

#include "ReportWindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class frmMissingSalesBillNoTest : public ReportWindowTest {
protected:
    QString MissingFlag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempMissingBillNo FROM tbl_TempTablesInUse")).ToText();
    }
    void Bills(std::initializer_list<const char*> numbers)
    {
        int serial = 0;
        for (const char* no : numbers) {
            ++serial;
            // The running serial is also the day in April 2026, so the third bill is dated 3 April
            // whatever its number; more than 30 bills would run out of valid dates.
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date) VALUES (?, 'SAL', ?, ?)"),
                serial, QString::fromLatin1(no), QDate(2026, 4, serial));
        }
    }
};

TEST_F(frmMissingSalesBillNoTest, PreviewsTheMissingNumbers)
{
    Bills({ "1", "2", "5" });
    frmMissingSalesBillNo& f = Open<frmMissingSalesBillNo>(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Missing Sales Bill No."));
    EXPECT_EQ(f.FrameNote->title(), QStringLiteral("Important Note"));
    EXPECT_EQ(f.lblNote->text(),
        QStringLiteral("This Report Will Be Displayed For Numeric Bill Nos Only. It Will Not Consider Alpha "
                       "Numeric Bill Nos."));
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/missingsalesbill.rpt")));
    const QString text = Previews::Text();
    // This is the date of bill 2, the last one before the gap.
    EXPECT_TRUE(text.contains(QStringLiteral("02/04/2026"))) << text.toStdString();
    // Bills 1, 2 and 5 leave out 3 and 4, hence two rows.
    EXPECT_EQ(Rows("tbl_TempMissingBillNo"), 2);
    EXPECT_EQ(MissingFlag(), QStringLiteral("NO"));
}

TEST_F(frmMissingSalesBillNoTest, AGapTooLargeIsToldAndNothingIsWritten)
{
    Bills({ "1", "3" });
    frmMissingSalesBillNo& f = Open<frmMissingSalesBillNo>(QString());
    f.cmdReport->click();
    Previews::CloseAll();
    // The first run must leave its row for number 2, because the check after the refusal relies on
    // it.
    ASSERT_EQ(Rows("tbl_TempMissingBillNo"), 1);
    // With bills 1 and 20000003 the gap runs from 2 to 20000002, which is 20000001 numbers.
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET BVNo = '20000003' WHERE BVNo = '3'"));
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(Previews::One(), nullptr);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts().front().contains(QStringLiteral("From 2 To 20000002")))
        << dialogs->Texts().front().toStdString();
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Missing Sales Bill No."));
    // The earlier run's rows stand: the refused fill wrote nothing, not even its delete.
    EXPECT_EQ(Rows("tbl_TempMissingBillNo"), 1);
    EXPECT_EQ(MissingFlag(), QStringLiteral("NO"));
}

} // namespace
