#include "report/pdf/PdfJoin.h"

#include "PdfFileCheck.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// A PDF as the report export writes one, its pages numbered from `first`; `bold` and `picture`
// give it a second font and an image of its own.
QByteArray NumberedPdf(int first, int pages, bool bold = false, bool picture = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Cash (Ledger) %1").arg(first));
    writer.setCreator(QStringLiteral("TakaBooks"));
    writer.setResolution(300);
    QPainter painter(&writer);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        painter.drawText(QPointF(100, 100), QStringLiteral("Page%1").arg(first + p));
        painter.drawLine(QPointF(0, 200), QPointF(2000, 200));
        if (bold) {
            QFont b(QStringLiteral("DejaVu Sans"), 12);
            b.setBold(true);
            painter.setFont(b);
            painter.drawText(QRectF(100, 300, 1500, 100), Qt::AlignRight, QStringLiteral("Total"));
        }
        if (picture)
            painter.drawImage(QRectF(100, 500, 200, 200), image);
    }
    painter.end();
    return bytes;
}

// Runs of pages written apart join into one document that holds together: one catalog, one page
// tree with every page in order, each page's text read through its own run's fonts.
TEST(PdfJoin, RunsOfPagesBecomeOneDocument)
{
    const std::vector<QByteArray> parts {
        NumberedPdf(1, 3),
        NumberedPdf(4, 2, true, true),
        NumberedPdf(6, 1, false, true),
        NumberedPdf(7, 2, true),
    };
    for (const QByteArray& part : parts)
        ASSERT_TRUE(CheckedPdf::Read(part).Problem.isEmpty()) << CheckedPdf::Read(part).Problem.toStdString();

    QByteArray joined;
    QBuffer out(&joined);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfJoin::Join(parts, out));
    const CheckedPdf pdf = CheckedPdf::Read(joined);
    EXPECT_TRUE(pdf.Problem.isEmpty()) << pdf.Problem.toStdString();
    EXPECT_EQ(pdf.Catalogs, 1);
    EXPECT_EQ(pdf.PageTrees, 1);
    ASSERT_EQ(pdf.PageTexts.size(), 8u);
    for (int p = 0; p < 8; ++p) {
        const QString expected = QStringLiteral("Page%1").arg(p + 1)
            + (p == 3 || p == 4 || p >= 6 ? QStringLiteral("Total") : QString());
        EXPECT_EQ(pdf.PageTexts[size_t(p)], expected);
    }
    // The document is named as the first run names it.
    EXPECT_TRUE(pdf.Info.contains("/Creator")) << pdf.Info.toStdString();
    EXPECT_EQ(pdf.Info, CheckedPdf::Read(parts[0]).Info);

    // One run alone comes out as it went in, page for page.
    QByteArray single;
    QBuffer one(&single);
    one.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfJoin::Join({ parts[1] }, one));
    const CheckedPdf alone = CheckedPdf::Read(single);
    EXPECT_TRUE(alone.Problem.isEmpty()) << alone.Problem.toStdString();
    EXPECT_EQ(alone.PageTexts, CheckedPdf::Read(parts[1]).PageTexts);
}

// What is not a whole PDF of the writer is refused, not joined into a broken file.
TEST(PdfJoin, RefusesWhatIsNotAWholeFile)
{
    const QByteArray good = NumberedPdf(1, 2);
    const qsizetype xref = good.lastIndexOf("xref\n0 ");
    QByteArray movedObject = good;
    movedObject.insert(good.indexOf("2 0 obj"), "\n");
    QByteArray danglingReference = good;
    danglingReference.replace("/Pages 3 0 R", "/Pages 9999 0 R");
    const struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        { "nothing", QByteArray() },
        { "cut short", good.left(good.size() / 2) },
        { "no table", good.left(xref) + good.mid(good.lastIndexOf("trailer")) },
        { "an object not where the table says", movedObject },
        { "a reference to nothing", danglingReference },
        { "not a PDF", QByteArray("hello startxref 3 %%EOF") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray joined;
        QBuffer out(&joined);
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(PdfJoin::Join({ good, c.Bytes }, out));
    }
    QByteArray joined;
    QBuffer out(&joined);
    out.open(QIODevice::WriteOnly);
    EXPECT_FALSE(PdfJoin::Join({}, out));
}

} // namespace
