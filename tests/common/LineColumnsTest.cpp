#include "common/LineColumns.h"

#include "TestFixtures.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace {

// A line with a date among its fields, as dated opening quantities hold it.
struct DatedQtyLine {
    QString RowNo;
    QDate Day;
    QString Qty;
};

const LineTable<DatedQtyLine>& DatedQtyGrid()
{
    using LineColumns::Reader;
    using LineColumns::Shown;
    static const LineTable<DatedQtyLine> table({
        { QString(), 285 },
        { QStringLiteral("RowNo"), 650, false, &DatedQtyLine::RowNo, Reader::Trimmed },
        { QStringLiteral("Date"), 1500, false, &DatedQtyLine::Day, Reader::ShortDate, Shown::ShortDate },
        { QStringLiteral("Qty"), 1500, true, &DatedQtyLine::Qty },
    });
    return table;
}

using LineColumnsDateTest = ProgramFolderTest;

// A date column reads and shows the settings' short date, never the machine's locale; a cell that
// holds no such date stores no date and a line without one shows an empty cell.
TEST_F(LineColumnsDateTest, ADateColumnReadsAndShowsTheShortDateOfTheSettings)
{
    struct Case {
        const char* Format;
        const char* Cell;
        QDate Read;
        const char* Shown; // the cell of the line read back
    };
    const Case cases[] = {
        { "dd/MM/yyyy", "05/04/2026", QDate(2026, 4, 5), "05/04/2026" },
        { "dd/MM/yyyy", " 31/03/2027 ", QDate(2027, 3, 31), "31/03/2027" },
        { "dd/MM/yyyy", "", QDate(), "" },
        { "dd/MM/yyyy", "2026-04-05", QDate(2026, 4, 5), "05/04/2026" }, // a stored date's own form
        { "dd/MM/yyyy", "5 April", QDate(), "" },
        { "dd/MM/yyyy", "31/02/2027", QDate(), "" },
        { "MM-dd-yyyy", "04-05-2026", QDate(2026, 4, 5), "04-05-2026" },
        { "MM-dd-yyyy", "05/04/2026", QDate(), "" },
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("SHORT_DATE"),
            QString::fromLatin1(k.Format), Paths::ConfigFile()));
        Settings::Reload();
        const DatedQtyLine l = DatedQtyGrid().Read(
            [&](int c) { return c == 2 ? QString::fromLatin1(k.Cell) : QStringLiteral(" 1 "); });
        EXPECT_EQ(l.Day, k.Read) << k.Format << " \"" << k.Cell << '"';
        EXPECT_EQ(l.RowNo, QStringLiteral("1"));
        EXPECT_EQ(l.Qty, QStringLiteral(" 1 "));
        EXPECT_EQ(DatedQtyGrid().Cells(l), (QStringList { "", "1", QString::fromLatin1(k.Shown), " 1 " }))
            << k.Format << " \"" << k.Cell << '"';
        EXPECT_EQ(DatedQtyGrid().ReadCell(2, QString::fromLatin1(k.Cell)).ToDate(), k.Read);
    }
}

// A quantity and an amount as their cells show them: the format's places and every further digit
// stored, so that a line read back from its cells is the line stored.
TEST(LineColumnsTest, AStoredFigureShowsItsFormatsPlacesAndEveryFurtherDigit)
{
    struct FigureLine {
        double Qty = 0;
        Money Amount;
    };
    using LineColumns::Reader;
    using LineColumns::Shown;
    const LineTable<FigureLine> grid({
        { QStringLiteral("Qty"), 1000, true, &FigureLine::Qty, Reader::Real, Shown::Fixed, 3 },
        { QStringLiteral("Amount"), 1000, true, &FigureLine::Amount, Reader::Amount, Shown::Amount, 2 },
    });
    const struct {
        double Qty;
        int64_t AmountUnits;
        const char *QtyCell, *AmountCell;
    } cases[] = {
        { 2.5, 1000000, "2.500", "100.00" },
        { 1.23456, 1004560, "1.23456", "100.456" },
        { 0.1 + 0.2, 1, "0.300", "0.0001" },
        { -4.0625, -1004500, "-4.0625", "-100.45" },
    };
    for (const auto& c : cases) {
        const FigureLine stored { c.Qty, Money::FromUnits(c.AmountUnits) };
        const QStringList cells = grid.Cells(stored);
        EXPECT_EQ(cells, (QStringList { QString::fromLatin1(c.QtyCell), QString::fromLatin1(c.AmountCell) }));
        const FigureLine read = grid.Read([&](int column) { return cells.value(column); });
        EXPECT_EQ(read.Qty, Rounding::Decimal::FromDouble(c.Qty).ToDouble()) << c.QtyCell;
        EXPECT_EQ(read.Amount, stored.Amount) << c.AmountCell;
    }
}

} // namespace
