#include "report/ReportPages.h"
#include "platform/Log.h"
#include "platform/WorkProgress.h"
#include "report/ReportOutput.h"

#include "PdfFileCheck.h"
#include "SmallDisk.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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

// The progress window's answers, scripted: it stops the work after `stopAfter` steps.
struct ScriptedProgress {
    int StopAfter = -1;
    std::vector<std::pair<int, int>> Steps;
    QStringList Started;
    ScriptedProgress()
    {
        WorkProgress::SetStarter([this](const WorkProgress::Work& work) {
            Started << work.What;
            struct Run : WorkProgress::Run {
                ScriptedProgress* Owner;
                explicit Run(ScriptedProgress* o)
                    : Owner(o)
                {
                }
                bool Advance(int done, int total) override
                {
                    Owner->Steps.emplace_back(done, total);
                    return Owner->StopAfter < 0 || int(Owner->Steps.size()) < Owner->StopAfter;
                }
            };
            return std::make_unique<Run>(this);
        });
    }
    ~ScriptedProgress() { WorkProgress::SetStarter(nullptr); }
};

ReportPages Numbered(int count)
{
    ReportPages pages;
    pages.Fonts.emplace_back();
    for (int p = 0; p < count; ++p)
        pages.AddBand(pages.AddPage(),
            { QStringLiteral("detail"), 10,
                { Text(QRectF(0, 0, 50, 5), QStringLiteral("Page %1").arg(p + 1)) } });
    return pages;
}

class ReportPagesOut : public ProgramFolderTest {
protected:
    // out/ledger.pdf holding "old", as an earlier export left it; "" when it cannot be written.
    QString OldPdf()
    {
        QDir().mkpath(TempPath(QStringLiteral("out")));
        const QString path = TempPath(QStringLiteral("out/ledger.pdf"));
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return {};
        return path;
    }
};

// A PDF export tells the progress window each page; stopped, it leaves the file as it was and
// nothing half written beside it.
TEST_F(ReportPagesOut, AStoppedPdfLeavesNoHalfFile)
{
    const ReportPages pages = Numbered(5);
    const QString path = OldPdf();
    ASSERT_FALSE(path.isEmpty());
    ScriptedProgress progress;
    progress.StopAfter = 2;
    EXPECT_FALSE(ReportOutput::WritePdf(pages, path, [&](int done, int total) {
        return WorkProgress::Start(QStringLiteral("Export PDF"))->Advance(done, total);
    }));
    EXPECT_EQ(progress.Steps, (std::vector<std::pair<int, int>> { { 1, 5 }, { 2, 5 } }));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });

    progress.Steps.clear();
    progress.StopAfter = -1;
    EXPECT_TRUE(ReportOutput::WritePdf(
        pages, path, [&](int done, int total) { return progress.Steps.emplace_back(done, total), true; }));
    EXPECT_EQ(progress.Steps.back(), std::make_pair(5, 5));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });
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

// A report long enough for several writers: a bold heading, a text, a rule, and on some pages a
// picture, each run's fonts and pictures its own.
ReportPages LongNumbered(int count)
{
    ReportPages pages;
    pages.Fonts.emplace_back();
    pages.Fonts.emplace_back();
    pages.Fonts.back().Bold = true;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int p = 0; p < count; ++p) {
        PageItem rule;
        rule.Type = PageItem::Kind::Line;
        rule.Rect = QRectF(0, 6, 190, 0);
        PageBand band { QStringLiteral("detail"), 10,
            { Text(QRectF(0, 0, 50, 5), QStringLiteral("Ledger"), 1), rule,
                Text(QRectF(100, 8, 50, 5), QStringLiteral("Page %1").arg(p + 1)) } };
        if (p % 37 == 5) {
            PageItem picture;
            picture.Type = PageItem::Kind::Picture;
            picture.Rect = QRectF(150, 20, 30, 20);
            picture.Image = image;
            band.Items.push_back(picture);
        }
        pages.AddBand(pages.AddPage(), band);
    }
    return pages;
}

QByteArray PdfFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A long report is written by a few writers side by side and joined: the file holds together,
// with every page in order and its text through its own fonts; the progress window hears each
// page once, in order, on its own thread.
TEST_F(ReportPagesOut, ALongPdfWrittenSideBySideIsOneWholeFile)
{
    const int count = 450;
    if (QThread::idealThreadCount() > 1) {
        ASSERT_GT(ReportOutput::PdfWorkers(count), 1);
    }
    EXPECT_EQ(ReportOutput::PdfWorkers(40), 1);
    // A user waits for the whole file: a long report takes every core, up to eight.
    EXPECT_EQ(ReportOutput::PdfWorkers(3637), std::clamp(QThread::idealThreadCount(), 1, 8));
    const ReportPages pages = LongNumbered(count);
    const QString path = TempPath(QStringLiteral("ledger.pdf"));
    std::vector<int> steps;
    const QThread* window = QThread::currentThread();
    bool elsewhere = false;
    ASSERT_TRUE(ReportOutput::WritePdf(pages, path, [&](int done, int total) {
        elsewhere = elsewhere || QThread::currentThread() != window || total != count;
        if (steps.empty() || steps.back() != done)
            steps.push_back(done);
        return true;
    }));
    EXPECT_FALSE(elsewhere);
    std::vector<int> each(count);
    std::iota(each.begin(), each.end(), 1);
    if (!steps.empty() && steps.front() == 0)
        steps.erase(steps.begin());
    EXPECT_EQ(steps, each);

    const CheckedPdf pdf = CheckedPdf::Read(PdfFileBytes(path));
    ASSERT_TRUE(pdf.Problem.isEmpty()) << pdf.Problem.toStdString();
    EXPECT_EQ(pdf.Catalogs, 1);
    ASSERT_EQ(pdf.PageTexts.size(), size_t(count));
    for (int p = 0; p < count; ++p) {
        // The writer maps the space's glyph back to a tab.
        EXPECT_EQ(QString(pdf.PageTexts[size_t(p)]).replace(u'\t', u' '),
            QStringLiteral("LedgerPage %1").arg(p + 1));
    }
}

// A page of text, lines and boxes is written into its PDF as Qt's own writer draws it: every
// glyph of every text in its place (to a hundredth of a point) and size, in each font it is set
// in: aligned each way, kerned, a text cut at its box, one with "&", a text squeezed into a box
// too narrow for it, a name wrapped onto lines, a bordered total, signs beyond Latin, a fixed-pitch
// font, signs the font lacks (set in a fallback font). The file holds together and reads the same
// text.
TEST_F(ReportPagesOut, TextPagesStandInTheirPdfWhereQtsWriterPutsThem)
{
    ReportPages pages;
    pages.Width = 100;
    pages.Height = 80;
    pages.Fonts.emplace_back();
    pages.Fonts.emplace_back();
    pages.Fonts.back().Bold = true;
    pages.Fonts.back().Size = 12;
    pages.Fonts.emplace_back();
    pages.Fonts.back().Family = QStringLiteral("DejaVu Sans Mono");
    pages.Fonts.back().Size = 7;
    auto text = [](QRectF box, const char* t, int font = 0, int align = Qt::AlignLeft) {
        PageItem item = Text(box, QString::fromUtf8(t), font);
        item.Align = align;
        return item;
    };
    std::vector<PageItem> items {
        text({ 2, 2, 40, 5 }, "01/04/2026, Wednesday"),
        text({ 50, 2, 40, 5 }, "1,10,640.64 Dr", 0, Qt::AlignRight),
        text({ 2, 9, 40, 5 }, "Ledger Reports", 1, Qt::AlignHCenter),
        text({ 50, 9, 40, 5 }, "AVATAR Ty Wo fi fl", 0, Qt::AlignRight),
        text({ 2, 16, 40, 2 }, "Cut at the box", 1),
        text({ 50, 16, 40, 5 }, "SHAH & CO"),
        text({ 2, 23, 40, 5 }, "ÉCRU ₹ 1.50", 0, Qt::AlignRight),
        text({ 50, 23, 40, 5 }, "  spaced  ", 0, Qt::AlignHCenter),
        text({ 2, 30, 20, 5 }, "A TEXT FAR TOO WIDE FOR ITS BOX"),
        text({ 50, 30, 40, 5 }, "CR 12345  mono 007", 2),
        text({ 2, 56, 40, 3 }, "上海 TEXTILES"),
    };
    PageItem wrapped = text({ 2, 40, 30, 15 }, "A LONG NAME OF A PARTY THAT WRAPS ONTO LINES");
    wrapped.Wrap = true;
    items.push_back(wrapped);
    PageItem total = text({ 50, 40, 40, 6 }, "Total 1,234.00", 1, Qt::AlignRight);
    total.Border = QStringLiteral("topbottom");
    total.Inset = 1.25;
    items.push_back(total);
    PageItem line;
    line.Type = PageItem::Kind::Line;
    line.Rect = QRectF(0, 60, 100, 0);
    items.push_back(line);
    PageItem box;
    box.Type = PageItem::Kind::Box;
    box.Rect = QRectF(5, 65, 50, 10);
    box.LineWidth = 0.5;
    items.push_back(box);
    pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, items });
    items.resize(4);
    pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 12.5, items });

    const QString own = TempPath(QStringLiteral("own.pdf"));
    const QString qt = TempPath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(ReportOutput::WritePdf(pages, own));
    ASSERT_TRUE(ReportOutput::WritePdfThroughQt(pages, qt));
    const CheckedPdf got = CheckedPdf::Read(PdfFileBytes(own));
    const CheckedPdf want = CheckedPdf::Read(PdfFileBytes(qt));
    ASSERT_TRUE(got.Problem.isEmpty()) << got.Problem.toStdString();
    ASSERT_TRUE(want.Problem.isEmpty()) << want.Problem.toStdString();
    // Each face once: regular, bold, fixed-pitch and the fallback.
    EXPECT_EQ(got.FontPrograms, 4);
    ASSERT_EQ(got.PageGlyphs.size(), size_t(2));
    ASSERT_EQ(want.PageGlyphs.size(), size_t(2));
    for (size_t p = 0; p < 2; ++p) {
        const auto& g = got.PageGlyphs[p];
        const auto& w = want.PageGlyphs[p];
        ASSERT_EQ(g.size(), w.size()) << "page " << p + 1;
        ASSERT_GT(g.size(), size_t(50));
        for (size_t i = 0; i < g.size(); ++i) {
            SCOPED_TRACE(
                QStringLiteral("page %1, glyph %2 \"%3\"").arg(p + 1).arg(i).arg(w[i].Text).toStdString());
            EXPECT_EQ(g[i].Text, w[i].Text);
            EXPECT_NEAR(g[i].X, w[i].X, 0.01);
            EXPECT_NEAR(g[i].Y, w[i].Y, 0.01);
            EXPECT_NEAR(g[i].Size, w[i].Size, 0.01);
        }
    }
}

// Signs that no font on the system has are drawn by neither writer, and cost the export nothing
// else: the file is written, with the text of the signs there are.
TEST_F(ReportPagesOut, SignsNoFontHasLeaveTheRestOfThePdfAsQtsWriterWritesIt)
{
    ReportPages pages;
    pages.Width = 100;
    pages.Height = 40;
    pages.Fonts.emplace_back();
    PageItem name = Text(QRectF(2, 2, 80, 5), QString::fromUtf8("राम TEXTILES ₹ 12.00"));
    pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, { name } });
    const QString own = TempPath(QStringLiteral("own.pdf"));
    const QString qt = TempPath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(ReportOutput::WritePdf(pages, own));
    ASSERT_TRUE(ReportOutput::WritePdfThroughQt(pages, qt));
    const CheckedPdf got = CheckedPdf::Read(PdfFileBytes(own));
    const CheckedPdf want = CheckedPdf::Read(PdfFileBytes(qt));
    ASSERT_TRUE(got.Problem.isEmpty()) << got.Problem.toStdString();
    ASSERT_TRUE(want.Problem.isEmpty()) << want.Problem.toStdString();
    ASSERT_EQ(got.PageTexts.size(), size_t(1));
    EXPECT_TRUE(got.PageTexts[0].contains(QStringLiteral("TEXTILES"))) << got.PageTexts[0].toStdString();
    EXPECT_EQ(got.PageTexts, want.PageTexts);
}

// A long report of text is written by a few writers side by side into one file that holds
// together, every page in order with its text, and each font embedded once for the whole
// document rather than once for each run of pages.
TEST_F(ReportPagesOut, ALongPdfOfTextCarriesEachFontOnce)
{
    const int count = 450;
    ReportPages pages;
    pages.Fonts.emplace_back();
    pages.Fonts.emplace_back();
    pages.Fonts.back().Bold = true;
    for (int p = 0; p < count; ++p) {
        PageItem rule;
        rule.Type = PageItem::Kind::Line;
        rule.Rect = QRectF(0, 6, 190, 0);
        pages.AddBand(pages.AddPage(),
            { QStringLiteral("detail"), 10,
                { Text(QRectF(0, 0, 50, 5), QStringLiteral("Ledger"), 1), rule,
                    Text(QRectF(100, 8, 50, 5),
                        QStringLiteral("Page %1, Party %2").arg(p + 1).arg(p % 13)) } });
    }
    const QString path = TempPath(QStringLiteral("ledger.pdf"));
    std::vector<int> steps;
    ASSERT_TRUE(ReportOutput::WritePdf(pages, path, [&](int done, int total) {
        EXPECT_EQ(total, count);
        if (steps.empty() || steps.back() != done)
            steps.push_back(done);
        return true;
    }));
    if (!steps.empty() && steps.front() == 0)
        steps.erase(steps.begin());
    std::vector<int> each(count);
    std::iota(each.begin(), each.end(), 1);
    EXPECT_EQ(steps, each);
    const CheckedPdf pdf = CheckedPdf::Read(PdfFileBytes(path));
    ASSERT_TRUE(pdf.Problem.isEmpty()) << pdf.Problem.toStdString();
    EXPECT_EQ(pdf.Catalogs, 1);
    EXPECT_EQ(pdf.FontPrograms, 2);
    ASSERT_EQ(pdf.PageTexts.size(), size_t(count));
    for (int p = 0; p < count; ++p)
        EXPECT_EQ(pdf.PageTexts[size_t(p)], QStringLiteral("LedgerPage %1, Party %2").arg(p + 1).arg(p % 13));
}

// Stopped while the writers work, a long export leaves the file as it was and nothing beside it.
TEST_F(ReportPagesOut, AStoppedLongPdfLeavesNoHalfFile)
{
    const ReportPages pages = LongNumbered(450);
    const QString path = OldPdf();
    ASSERT_FALSE(path.isEmpty());
    int last = 0;
    EXPECT_FALSE(ReportOutput::WritePdf(pages, path, [&](int done, int) {
        last = done;
        return done < 120;
    }));
    EXPECT_EQ(last, 120);
    EXPECT_EQ(PdfFileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });
}

// A PDF that cannot be written says why, in words, with the system's own text in the log, and the
// file there stays as it was: a folder that is not there, and a disk that fills, for one writer
// and for several side by side.
TEST_F(ReportPagesOut, APdfThatCannotBeWrittenSaysWhy)
{
    auto failure = [](const ReportPages& pages, const QString& path) {
        try {
            ReportOutput::WritePdf(pages, path);
        } catch (const ReportError& e) {
            return e.Message();
        }
        return QStringLiteral("written");
    };
    if (SmallDisk::Inside()) {
        const QString path = SmallDisk::Folder() + QStringLiteral("/ledger.pdf");
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        SmallDisk::Fill(8 * 1024);
        SmallDisk::Tell(QStringLiteral("one"), failure(Numbered(60), path));
        SmallDisk::Tell(QStringLiteral("several"), failure(LongNumbered(450), path));
        SmallDisk::Tell(QStringLiteral("old"), QString::fromLatin1(PdfFileBytes(path)));
        SmallDisk::Tell(QStringLiteral("files"), QDir(SmallDisk::Folder()).entryList(QDir::Files).join(u' '));
        SmallDisk::Tell(QStringLiteral("path"), path);
        return;
    }
    const QString missing = TempPath(QStringLiteral("none/ledger.pdf"));
    EXPECT_EQ(failure(Numbered(2), missing).toStdString(),
        QStringLiteral("The file %1 cannot be written: the folder does not exist.")
            .arg(missing)
            .toStdString());
    QFile log(Log::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("The PDF %1 cannot be written: ").arg(missing)))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains(qt_error_string(ENOENT))) << logged.toStdString();

    const SmallDisk::Told told = SmallDisk::Run(256);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    const std::string full = QStringLiteral("The file %1 cannot be written: the disk is full.")
                                 .arg(told.Facts.value(QStringLiteral("path")))
                                 .toStdString();
    EXPECT_EQ(told.Facts.value(QStringLiteral("one")).toStdString(), full);
    EXPECT_EQ(told.Facts.value(QStringLiteral("several")).toStdString(), full);
    EXPECT_EQ(told.Facts.value(QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_EQ(told.Facts.value(QStringLiteral("files")), QStringLiteral("ballast ledger.pdf"));
}

} // namespace
