#include "report/ReportPages.h"
#include "platform/Log.h"
#include "platform/WorkProgress.h"
#include "report/ReportOutput.h"

#include "SmallDisk.h"
#include "SpilledPages.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <numeric>
#include <sys/stat.h>

namespace {

PageItem Text(QRectF rect, const QString& text, int font = 0)
{
    PageItem item;
    item.Rect = rect;
    item.Text = text;
    item.Font = font;
    return item;
}

// Pages made whole from their compact form are the pages laid out: every item where it stood
// (moved down by its band's top exactly as the layout moves it), with its look, text, picture
// and chart, and the page header where it stands among the bands.
TEST(ReportPages, PagesComeBackAsTheyWereLaidOut)
{
    PageItem wrapped = Text(QRectF(10.1, 0.3, 54, 9.7), QStringLiteral("A LONG NAME\nON TWO LINES"), 1);
    wrapped.Wrap = true;
    wrapped.Align = Qt::AlignRight;
    wrapped.Border = QStringLiteral("top");
    PageItem line;
    line.Type = PageItem::Kind::Line;
    line.Rect = QRectF(0, 0.5, 190, 0);
    line.LineWidth = 0.5;
    PageItem picture;
    picture.Type = PageItem::Kind::Picture;
    picture.Rect = QRectF(150, 0, 40, 30);
    picture.Image = QImage(4, 3, QImage::Format_RGB32);
    picture.Image.fill(Qt::red);
    picture.Text = QStringLiteral("Blank.jpg");
    PageItem chart;
    chart.Type = PageItem::Kind::Chart;
    chart.Rect = QRectF(0, 0, 100, 60);
    auto data = std::make_shared<ChartData>();
    data->Labels = { QStringLiteral("APRIL") };
    data->Values = { 1.5 };
    data->ValueTexts = { QStringLiteral("1.50") };
    chart.Chart = data;

    const double top = 27.000000000000004; // a sum of band heights as a page adds them up
    std::vector<PageBand> bands {
        { QStringLiteral("report header"), 10, { Text(QRectF(0, 0, 190, 7), QStringLiteral("SHAH & CO")) } },
        { QStringLiteral("detail"), top,
            { Text(QRectF(0, 0, 41, 5), QStringLiteral("01/04/2026")), wrapped, line,
                Text(QRectF(41, 0, 54, 5), QStringLiteral("ÉCRU ₹ 😀")),
                Text(QRectF(96, 0, 18, 5), QString()) } },
        { QStringLiteral("detail"), top + 5, { picture, chart } },
    };
    const std::vector<PageBand> header {
        { QStringLiteral("page header"), 20, { Text(QRectF(0, 1, 41, 5), QStringLiteral("Date"), 2) } },
    };
    const std::vector<PageBand> footer {
        { QStringLiteral("page footer"), 280,
            { Text(QRectF(130, 0, 60, 6), QStringLiteral("Page 1 of 2")) } },
    };
    ReportPages pages;
    const int first = pages.AddPage();
    for (const PageBand& b : bands)
        pages.AddBand(first, b);
    pages.AddHeaderBands(first, 20, header);
    pages.AddFooterBands(first, footer);
    pages.AddPage();
    ASSERT_EQ(pages.PageCount(), 2);

    // What the layout had after moving each item down to its band.
    std::vector<PageBand> expected { bands[0], header[0], bands[1], bands[2], footer[0] };
    for (PageBand& b : expected)
        for (PageItem& item : b.Items)
            item.Rect.translate(0, b.Top);
    const ReportPages copy = pages;
    const ReportPage page = copy.Page(0);
    ASSERT_EQ(page.Bands.size(), expected.size());
    for (size_t b = 0; b < expected.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(page.Bands[b].Label, expected[b].Label);
        EXPECT_EQ(page.Bands[b].Top, expected[b].Top);
        ASSERT_EQ(page.Bands[b].Items.size(), expected[b].Items.size());
        for (size_t i = 0; i < expected[b].Items.size(); ++i) {
            const PageItem& got = page.Bands[b].Items[i];
            const PageItem& want = expected[b].Items[i];
            EXPECT_EQ(got.Type, want.Type);
            EXPECT_EQ(got.Rect, want.Rect);
            EXPECT_EQ(got.Rect.top(), want.Rect.top()); // to the last bit, not within a tolerance
            EXPECT_EQ(got.Text, want.Text);
            EXPECT_EQ(got.Font, want.Font);
            EXPECT_EQ(got.Align, want.Align);
            EXPECT_EQ(got.Wrap, want.Wrap);
            EXPECT_EQ(got.Border, want.Border);
            EXPECT_EQ(got.LineWidth, want.LineWidth);
            EXPECT_EQ(got.Image, want.Image);
            EXPECT_EQ(got.Chart, want.Chart);
        }
    }
    EXPECT_TRUE(copy.Page(1).Bands.empty());
    EXPECT_TRUE(copy.Page(2).Bands.empty());
}

// Thousands of pages, a band added now and then to a page before the last: each page keeps its
// own bands in their order.
TEST(ReportPages, EachOfManyPagesKeepsItsBands)
{
    ReportPages pages;
    const int count = 3000;
    for (int p = 0; p < count; ++p) {
        pages.AddPage();
        for (int b = 0; b < 30; ++b)
            pages.AddBand(p,
                { QStringLiteral("detail"), 20.0 + b * 5,
                    { Text(QRectF(0, 0, 41, 5), QStringLiteral("P%1 B%2").arg(p).arg(b)),
                        Text(QRectF(114, 0, 24, 5), QStringLiteral("%1.00").arg(p * 100 + b)) } });
        if (p % 7 == 3)
            pages.AddBand(p - 2,
                { QStringLiteral("late"), 280, { Text(QRectF(0, 0, 10, 5), QStringLiteral("L%1").arg(p)) } });
    }
    for (int p = 0; p < count; ++p) {
        const ReportPage page = pages.Page(p);
        const bool late = (p + 2) % 7 == 3 && p + 2 < count;
        ASSERT_EQ(page.Bands.size(), late ? 31u : 30u) << p;
        EXPECT_EQ(page.Bands[29].Items[0].Text, QStringLiteral("P%1 B29").arg(p));
        EXPECT_EQ(page.Bands[0].Items[1].Text, QStringLiteral("%1.00").arg(p * 100));
        if (late) {
            EXPECT_EQ(page.Bands[30].Items[0].Text, QStringLiteral("L%1").arg(p + 2));
        }
    }
}

// A report of many megabytes keeps in memory only where each page lies, whatever its length;
// each page comes back as it was laid out, with the bands added to it long after (the page
// header and footer once every page is known), in a copy and on several threads at once, as the
// preview, the printer and the PDF's writers ask for them.
TEST(ReportPages, ALongReportsPagesComeBackAsTheyWereLaidOutFromLittleMemory)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const int count = 3000;
    std::vector<std::vector<PageBand>> laid(count);
    ReportPages pages;
    auto add = [&](int p, const PageBand& band) {
        pages.AddBand(p, band);
        laid[size_t(p)].push_back(band);
    };
    for (int p = 0; p < count; ++p) {
        ASSERT_EQ(pages.AddPage(), p);
        for (int b = 0; b < 30; ++b) {
            PageBand band { QStringLiteral("detail"), 20.0 + b * 6.5,
                { Text(QRectF(0, 0, 41, 5), QStringLiteral("%1/04/2026").arg(b % 28 + 1)),
                    Text(QRectF(41, 0, 55, 5), QStringLiteral("PARTY %1 ÉCRU").arg((p * 40 + b) % 997)),
                    Text(QRectF(114, 0, 24, 5), QStringLiteral("%1.00").arg(p * 100 + b)),
                    Text(QRectF(162, 0, 28, 5), QStringLiteral("%1.50 Dr").arg(p * 4000 + b * 3)) } };
            if (b == 7 && p % 500 == 3) {
                PageItem picture;
                picture.Type = PageItem::Kind::Picture;
                picture.Rect = QRectF(150, 0, 30, 20);
                picture.Image = image;
                picture.Text = QStringLiteral("Blank.jpg");
                band.Items.push_back(picture);
            }
            add(p, band);
        }
        // Now and then a band for a page laid out long before.
        if (p % 500 == 499)
            add(p - 450,
                { QStringLiteral("late"), 285, { Text(QRectF(0, 0, 10, 5), QStringLiteral("L%1").arg(p)) } });
    }
    const std::vector<PageBand> header { { QStringLiteral("page header"), 10,
        { Text(QRectF(0, 1, 41, 5), QStringLiteral("Date"), 1) } } };
    for (int p = 0; p < count; ++p) {
        const std::vector<PageBand> footer { { QStringLiteral("page footer"), 290,
            { Text(QRectF(130, 0, 60, 6), QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)) } } };
        pages.AddHeaderBands(p, 10, header);
        pages.AddFooterBands(p, footer);
        laid[size_t(p)].insert(laid[size_t(p)].begin(), header[0]);
        laid[size_t(p)].push_back(footer[0]);
    }
    // Some 7 MB of pages laid out; their memory is where each page lies and a few of them.
    EXPECT_LT(pages.CompactBytes(), size_t(3) << 20);

    auto same = [&](const ReportPages& from, int p) {
        const ReportPage page = from.Page(p);
        const std::vector<PageBand>& want = laid[size_t(p)];
        if (page.Bands.size() != want.size())
            return false;
        for (size_t b = 0; b < want.size(); ++b) {
            const PageBand& got = page.Bands[b];
            if (got.Label != want[b].Label || got.Top != want[b].Top
                || got.Items.size() != want[b].Items.size())
                return false;
            for (size_t i = 0; i < got.Items.size(); ++i) {
                const PageItem& g = got.Items[i];
                const PageItem& w = want[b].Items[i];
                if (g.Text != w.Text || g.Rect != w.Rect.translated(0, want[b].Top) || g.Font != w.Font
                    || g.Image != w.Image)
                    return false;
            }
        }
        return true;
    };
    for (int p = 0; p < count; ++p)
        ASSERT_TRUE(same(pages, p)) << "page " << p + 1;
    const ReportPages copy = pages;
    EXPECT_TRUE(same(copy, 0) && same(copy, 1100) && same(copy, count - 1));
    std::vector<std::unique_ptr<QThread>> readers;
    std::atomic<int> wrong { 0 };
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back(QThread::create([&, t] {
            for (int p = t; p < count; p += 4)
                wrong += same(pages, p) ? 0 : 1;
        }));
        readers.back()->start();
    }
    for (const auto& r : readers)
        r->wait();
    EXPECT_EQ(wrong, 0);
}

// The temporary files this process holds open, by their handles, with their modes.
std::map<QString, mode_t> OpenTemporaryFiles()
{
    std::map<QString, mode_t> open;
    const QString temp = QDir::tempPath() + u'/';
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        struct stat s { };
        if (target.startsWith(temp) && ::stat(QFile::encodeName(fds.filePath(fd)).constData(), &s) == 0
            && S_ISREG(s.st_mode))
            open[fd] = s.st_mode & 0777;
    }
    return open;
}

// The temporary file of a long report's pages is made as every file of company data is, read and
// written by the owner and group alone, and goes when the pages and their copies go (as the
// preview closes or the company changes), leaving nothing in the temporary folder.
TEST(ReportPages, ALongReportsTemporaryFileIsProtectedAndGoesWithItsPages)
{
    const std::map<QString, mode_t> before = OpenTemporaryFiles();
    const QStringList named = QDir::temp().entryList({ QStringLiteral("takabooks-pages-*") });
    {
        auto pages = std::make_unique<ReportPages>();
        for (int p = 0; p < 3000; ++p) {
            pages->AddPage();
            for (int b = 0; b < 30; ++b)
                pages->AddBand(p,
                    { QStringLiteral("detail"), 20.0 + b * 6.5,
                        { Text(QRectF(0, 0, 41, 5), QStringLiteral("%1/04/2026").arg(b % 28 + 1)),
                            Text(QRectF(41, 0, 55, 5), QStringLiteral("PARTY %1 %2").arg(p).arg(b)),
                            Text(QRectF(114, 0, 24, 5), QStringLiteral("%1.00").arg(p * 100 + b)),
                            Text(
                                QRectF(162, 0, 28, 5), QStringLiteral("%1.50 Dr").arg(p * 4000 + b * 3)) } });
        }
        ASSERT_GT(pages->SpilledBytes(), size_t(0));
        std::map<QString, mode_t> made = OpenTemporaryFiles();
        for (const auto& [fd, mode] : before)
            made.erase(fd);
        ASSERT_EQ(made.size(), size_t(1));
        EXPECT_EQ(made.begin()->second, mode_t(0660));
        const auto copy = std::make_unique<ReportPages>(*pages);
        pages.reset();
        EXPECT_EQ(OpenTemporaryFiles().size(), before.size() + 1);
        EXPECT_EQ(copy->Page(100).Bands.size(), size_t(30));
    }
    EXPECT_EQ(OpenTemporaryFiles(), before);
    EXPECT_EQ(QDir::temp().entryList({ QStringLiteral("takabooks-pages-*") }), named);
}

// Runs itself again on a small disk, a program of its own.
class ReportPagesFileStartingAProgram : public ProgramFolderTest { };

// A long report whose page file meets a full disk keeps its pages in memory, and the log says why
// in the system's own words.
TEST_F(ReportPagesFileStartingAProgram, APageFileOnAFullDiskIsLoggedInTheSystemsWords)
{
    if (SmallDisk::Inside()) {
        qputenv("TMPDIR", QFile::encodeName(SmallDisk::Folder()));
        SmallDisk::Fill(8 * 1024);
        ReportPages pages;
        for (int p = 0; p < 3000; ++p) {
            pages.AddPage();
            for (int b = 0; b < 30; ++b)
                pages.AddBand(p,
                    { QStringLiteral("detail"), 20.0 + b * 6.5,
                        { Text(QRectF(0, 0, 55, 5), QStringLiteral("PARTY %1 %2").arg(p).arg(b)),
                            Text(QRectF(114, 0, 24, 5), QStringLiteral("%1.00").arg(p * 100 + b)) } });
        }
        SmallDisk::Tell(QStringLiteral("spilled"), QString::number(pages.SpilledBytes()));
        SmallDisk::Tell(QStringLiteral("page"), pages.Page(1400).Bands.back().Items[0].Text);
        QFile log(Log::FilePath());
        SmallDisk::Tell(QStringLiteral("log"),
            log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QStringLiteral("no log"));
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(256);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    EXPECT_EQ(told.Facts.value(QStringLiteral("page")), QStringLiteral("PARTY 1400 29"));
    EXPECT_EQ(told.Facts.value(QStringLiteral("spilled")), QStringLiteral("0"));
    const QString toldLog = told.Facts.value(QStringLiteral("log"));
    EXPECT_TRUE(
        toldLog.contains(QStringLiteral("Report pages are kept in memory: ") + qt_error_string(ENOSPC)))
        << toldLog.toStdString();
    EXPECT_FALSE(toldLog.contains(QStringLiteral("Unknown error"))) << toldLog.toStdString();
}

// On paper and in a PDF each line of text is set out once and drawn again where it comes back;
// the page comes out as drawText draws it, dot for dot: aligned each way, the same text again in
// another box, a text taller than its box cut at it, and the texts drawText keeps for itself.
TEST(ReportPages, TextsSetOutOncePaintAsDrawTextPaintsThem)
{
    ReportPages pages;
    pages.Fonts.emplace_back();
    pages.Fonts.emplace_back();
    pages.Fonts.back().Bold = true;
    pages.Fonts.back().Size = 12;
    pages.Width = 100;
    pages.Height = 60;
    struct Case {
        QRectF Box;
        QString Text;
        int Font;
        int Align;
    };
    const std::vector<Case> cases {
        { { 2, 2, 40, 5 }, QStringLiteral("01/04/2026, Wednesday"), 0, Qt::AlignLeft },
        { { 50, 2, 40, 5 }, QStringLiteral("1,10,640.64 Dr"), 0, Qt::AlignRight },
        { { 2, 9, 40, 5 }, QStringLiteral("Ledger Reports"), 1, Qt::AlignHCenter },
        { { 50, 9, 40, 5 }, QStringLiteral("01/04/2026, Wednesday"), 0, Qt::AlignRight },
        { { 2, 16, 40, 2 }, QStringLiteral("Cut at the box"), 1, Qt::AlignLeft },
        { { 50, 16, 40, 5 }, QStringLiteral("SHAH & CO"), 0, Qt::AlignLeft },
        { { 2, 23, 40, 5 }, QStringLiteral("ÉCRU ₹ 1.50"), 0, Qt::AlignRight },
        { { 50, 23, 40, 5 }, QStringLiteral("  spaced  "), 0, Qt::AlignHCenter },
    };
    std::vector<PageItem> items;
    for (const Case& c : cases) {
        PageItem item = Text(c.Box, c.Text, c.Font);
        item.Align = c.Align;
        items.push_back(item);
    }
    pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, items });

    const int dpi = 300;
    const double pxPerMm = dpi / 25.4;
    auto blank = [&] {
        QImage image(int(pages.Width * pxPerMm), int(pages.Height * pxPerMm), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        return image;
    };
    QImage painted = blank();
    {
        QPainter painter(&painted);
        ReportOutput::PaintPage(painter, pages, 0, pxPerMm);
    }
    QImage drawn = blank();
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::black);
        for (const Case& c : cases) {
            const ReportFont& f = pages.Fonts[size_t(c.Font)];
            QFont font(f.Family);
            font.setPointSizeF(f.Size * pxPerMm * 25.4 / dpi);
            font.setBold(f.Bold);
            painter.setFont(font);
            const QRectF box(c.Box.left() * pxPerMm, c.Box.top() * pxPerMm, c.Box.width() * pxPerMm,
                c.Box.height() * pxPerMm);
            painter.drawText(box, c.Align | Qt::AlignVCenter | Qt::TextSingleLine, c.Text);
        }
    }
    EXPECT_TRUE(painted == drawn);
}

// The log's lines that tell of pages not read back.
QStringList UnreadLogged()
{
    QFile log(Log::FilePath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(log.readAll()).split(u'\n'))
        if (line.contains(QStringLiteral("could not be read back")))
            lines << line;
    return lines;
}

using ReportPagesReadBack = ProgramFolderTest;

// A page that cannot be read back from the temporary file of a long report (the file cut short,
// or every read of it refused by the system) is never handed over without its lines: asking for
// it fails in words that name the report, on every thread that asks, and the log has one line
// with the system's own words. Pages still in memory read as before. A print reads every page
// back before it starts, and so prints nothing: Print to File leaves the file there as it was.
TEST_F(ReportPagesReadBack, APageThatCannotBeReadBackFailsInWordsNamingTheReport)
{
    const struct {
        SpilledPages::Fault Fault;
        const char* Words;
        QString Logged;
    } cases[] = {
        { SpilledPages::Fault::CutShort, "its temporary file is shorter than what was written into it",
            QStringLiteral("the file ends after 0 of them") },
        { SpilledPages::Fault::Unreadable, "Bad file descriptor", qt_error_string(EBADF) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Words);
        QFile::remove(Log::FilePath());
        const SpilledPages::Report report = SpilledPages::Make(QStringLiteral("Cash Ledger"));
        const ReportPages& pages = *report.Pages;
        ASSERT_GT(pages.SpilledBytes(), size_t(0));
        ASSERT_GE(report.Handle, 0);
        const int last = pages.PageCount() - 1;
        ASSERT_EQ(pages.Page(0).Bands.size(), size_t(31));
        ASSERT_TRUE(SpilledPages::Break(report.Handle, c.Fault));
        const std::string told = QStringLiteral("The report Cash Ledger cannot be read back: %1.")
                                     .arg(QLatin1String(c.Words))
                                     .toStdString();
        auto failure = [&pages](int page) {
            try {
                pages.Page(page);
            } catch (const ReportError& e) {
                return e.Message().toStdString();
            }
            return std::string("read");
        };
        EXPECT_EQ(failure(0), told);
        EXPECT_EQ(failure(1200), told);
        // The last pages are still in memory.
        EXPECT_EQ(pages.Page(last).Bands.front().Items.front().Text, QStringLiteral("Cash Ledger page 3000"));
        std::vector<std::unique_ptr<QThread>> readers;
        std::atomic<int> refused { 0 };
        for (int t = 0; t < 4; ++t) {
            readers.emplace_back(QThread::create([&, t] {
                for (int p = t; p < 400; p += 4)
                    refused += failure(p) == told ? 1 : 0;
            }));
            readers.back()->start();
        }
        for (const auto& r : readers)
            r->wait();
        EXPECT_EQ(refused, 100 * 4);
        const QStringList logged = UnreadLogged();
        ASSERT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
        EXPECT_TRUE(logged.front().contains(c.Logged)) << logged.front().toStdString();

        const QString file = TempPath(QStringLiteral("ledger.pdf"));
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        std::string printed = "printed";
        try {
            ReportOutput::Print(pages, printer, 1);
        } catch (const ReportError& e) {
            printed = e.Message().toStdString();
        }
        EXPECT_EQ(printed, told);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        old.close();
        EXPECT_EQ(UnreadLogged().size(), 1);
    }
}

} // namespace
