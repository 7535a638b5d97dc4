#include "common/ExportGridToExcel.h"

#include "TestFixtures.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"

#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <zip.h>

namespace {

QByteArray ZipEntry(const QString& path, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, name, 0)) {
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(std::max<zip_int64_t>(zip_fread(f, data.data(), st.size), 0)));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return data;
}

// The cells of the first sheet of a workbook, with what their style says.
struct Workbook {
    struct Cell {
        QString Text;
        bool Number = false;
        bool Bold = false;
        bool Bordered = false;
        QString Font;
    };
    std::map<QString, Cell> Cells; // by reference ("A1", "AD4")
    std::map<int, double> Widths; // by column from 1

    const Cell& At(const char* ref) const
    {
        static const Cell none;
        const auto it = Cells.find(QString::fromLatin1(ref));
        return it == Cells.end() ? none : it->second;
    }

    static Workbook Read(const QString& path)
    {
        Workbook wb;
        QStringList strings;
        {
            QXmlStreamReader x(ZipEntry(path, "xl/sharedStrings.xml"));
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement) {
                    if (x.name() == u"si")
                        strings.append(QString());
                    else if (x.name() == u"t")
                        strings.back() += x.readElementText();
                }
        }
        struct Font {
            bool Bold = false;
            QString Name;
        };
        std::vector<Font> fonts;
        std::vector<bool> borders;
        std::vector<std::pair<int, int>> xfs; // font, border
        {
            QXmlStreamReader x(ZipEntry(path, "xl/styles.xml"));
            QString section;
            while (!x.atEnd()) {
                const auto token = x.readNext();
                if (token != QXmlStreamReader::StartElement)
                    continue;
                const auto n = x.name();
                if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                    section = n.toString();
                else if (n == u"font" && section == u"fonts")
                    fonts.push_back({});
                else if (n == u"b" && section == u"fonts")
                    fonts.back().Bold = true;
                else if (n == u"name" && section == u"fonts")
                    fonts.back().Name = x.attributes().value(QLatin1String("val")).toString();
                else if (n == u"border" && section == u"borders")
                    borders.push_back(false);
                else if ((n == u"left" || n == u"right" || n == u"top" || n == u"bottom")
                    && section == u"borders")
                    borders.back() = borders.back() || x.attributes().hasAttribute(QLatin1String("style"));
                else if (n == u"xf" && section == u"cellXfs")
                    xfs.push_back({ x.attributes().value(QLatin1String("fontId")).toInt(),
                        x.attributes().value(QLatin1String("borderId")).toInt() });
            }
        }
        QXmlStreamReader x(ZipEntry(path, "xl/worksheets/sheet1.xml"));
        QString ref;
        Cell* cell = nullptr;
        bool shared = false;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == u"col") {
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    wb.Widths[c] = a.value(QLatin1String("width")).toDouble();
            } else if (x.name() == u"c") {
                cell = &wb.Cells[a.value(QLatin1String("r")).toString()];
                shared = a.value(QLatin1String("t")) == u"s";
                const auto [font, border] = xfs.at(size_t(a.value(QLatin1String("s")).toInt()));
                cell->Bold = fonts.at(size_t(font)).Bold;
                cell->Font = fonts.at(size_t(font)).Name;
                cell->Bordered = borders.at(size_t(border));
            } else if (x.name() == u"v" && cell) {
                const QString v = x.readElementText();
                cell->Number = !shared;
                cell->Text = shared ? strings.at(v.toInt()) : v;
            }
        }
        return wb;
    }
};

class ExportGridToExcelTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        State().CompanyName = QStringLiteral("TEST COMPANY");
        SetSpreadsheetOpener([this](const QString& path) {
            opened.append(path);
            return opens;
        });
    }
    void TearDown() override
    {
        SetSpreadsheetOpener(nullptr);
        for (const QString& path : written)
            QFile::remove(path);
        ProgramFolderTest::TearDown();
    }
    QString Export(const FlexGrid& grid, const QString& title, const QString& subTitle)
    {
        const QString path = ExportGridToExcel(grid, title, subTitle);
        if (!path.isEmpty())
            written.append(path);
        return path;
    }

    bool opens = true;
    QStringList opened, written;
};

TEST_F(ExportGridToExcelTest, EveryColumnBeyondZWithHeadingsAndABoldBorderedTitleRow)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(30);
    for (int c = 1; c < 30; ++c) {
        grid.SetTextMatrix(0, c, QStringLiteral("Col %1").arg(c));
        grid.SetTextMatrix(1, c, QStringLiteral("%1.50").arg(c));
        grid.SetTextMatrix(2, c, QStringLiteral("r2c%1").arg(c));
    }
    grid.SetTextMatrix(1, 1, QStringLiteral("007"));
    grid.SetTextMatrix(2, 2, QStringLiteral("A rather long description of a ledger row"));

    const QString path
        = Export(grid, QStringLiteral("Editing Entry"), QStringLiteral("From 01/04/2026 to 30/04/2026"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(opened, QStringList { path });
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    const Workbook wb = Workbook::Read(path);
    EXPECT_EQ(wb.At("A1").Text, QStringLiteral("TEST COMPANY"));
    EXPECT_TRUE(wb.At("A1").Bold);
    EXPECT_EQ(wb.At("A1").Font, QStringLiteral("Tahoma"));
    EXPECT_EQ(wb.At("A2").Text, QStringLiteral("Editing Entry"));
    EXPECT_TRUE(wb.At("A2").Bold);
    EXPECT_EQ(wb.At("A3").Text, QStringLiteral("From 01/04/2026 to 30/04/2026"));
    EXPECT_TRUE(wb.At("A3").Bold);
    EXPECT_FALSE(wb.At("A3").Bordered);

    // The grid's title row on sheet row 2, bold with borders; its data below, unbordered.
    for (const char* ref : { "B2", "Z2", "AA2", "AD2" }) {
        EXPECT_TRUE(wb.At(ref).Bold) << ref;
        EXPECT_TRUE(wb.At(ref).Bordered) << ref;
    }
    EXPECT_EQ(wb.At("B2").Text, QStringLiteral("Col 1"));
    EXPECT_EQ(wb.At("Z2").Text, QStringLiteral("Col 25"));
    EXPECT_EQ(wb.At("AA2").Text, QStringLiteral("Col 26"));
    EXPECT_EQ(wb.At("AD2").Text, QStringLiteral("Col 29"));
    EXPECT_EQ(wb.At("AD3").Text, QStringLiteral("29.5"));
    EXPECT_TRUE(wb.At("AD3").Number);
    EXPECT_EQ(wb.At("AD4").Text, QStringLiteral("r2c29"));
    EXPECT_FALSE(wb.At("AD4").Bold);
    EXPECT_FALSE(wb.At("AD4").Bordered);
    EXPECT_EQ(wb.At("B3").Text, QStringLiteral("007")); // leading zeros stay text
    EXPECT_FALSE(wb.At("B3").Number);
    EXPECT_EQ(wb.Cells.count(QStringLiteral("AE2")), 0u);

    // Columns as wide as their longest text.
    EXPECT_GT(wb.Widths.at(3), wb.Widths.at(4));
    EXPECT_GT(wb.Widths.at(30), 0);
}

TEST_F(ExportGridToExcelTest, EmptyTitleLeavesTheGridTextAndTheSubTitleIsAlwaysWritten)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(4);
    grid.SetTextMatrix(0, 0, QStringLiteral("Sr"));
    grid.SetTextMatrix(1, 0, QStringLiteral("x"));
    grid.SetTextMatrix(2, 3, QStringLiteral("Last"));

    const Workbook wb = Workbook::Read(Export(grid, QString(), QString()));
    EXPECT_EQ(wb.At("A2").Text, QStringLiteral("Sr"));
    EXPECT_TRUE(wb.At("A2").Bordered);
    EXPECT_EQ(wb.At("A3").Text, QString());
    EXPECT_TRUE(wb.At("A3").Bold);
    EXPECT_EQ(wb.At("D4").Text, QStringLiteral("Last"));
    EXPECT_EQ(wb.Cells.count(QStringLiteral("E2")), 0u);
}

TEST_F(ExportGridToExcelTest, TellsWhereTheWorkbookIsWhenNothingOpensIt)
{
    opens = false;
    FlexGrid grid;
    grid.SetRows(2);
    grid.SetCols(2);
    const QString path = Export(grid, QStringLiteral("Balance Sheet"), QStringLiteral("\""));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(path)) << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
}

} // namespace
