#include "report/pdf/PdfExport.h"
#include "platform/Log.h"
#include "platform/WorkProgress.h"
#include "report/ReportPages.h"

#include "PdfFileCheck.h"
#include "SmallDisk.h"
#include "SpilledPages.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <numeric>

namespace {

PageItem Text(QRectF rect, const QString& text, int font = 0)
{
    PageItem item;
    item.Rect = rect;
    item.Text = text;
    item.Font = font;
    return item;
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

// A font file's tables, by tag; none when it is not one.
std::map<QByteArray, QByteArray> FontTables(const QByteArray& file)
{
    std::map<QByteArray, QByteArray> tables;
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= file.size() ? qFromBigEndian<quint16>(file.constData() + at) : 0u;
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= file.size() ? qFromBigEndian<quint32>(file.constData() + at) : 0u;
    };
    for (uint i = 0; i < u16(4); ++i) {
        const qsizetype entry = 12 + qsizetype(i) * 16;
        tables[file.mid(entry, 4)] = file.mid(qsizetype(u32(entry + 8)), qsizetype(u32(entry + 12)));
    }
    return tables;
}

// A font file holding `tables`.
QByteArray FontFileOf(const std::map<QByteArray, QByteArray>& tables)
{
    const auto be16 = [](QByteArray& out, quint16 v) { out.append(char(v >> 8)).append(char(v & 0xFF)); };
    const auto be32 = [&](QByteArray& out, quint32 v) {
        be16(out, quint16(v >> 16));
        be16(out, quint16(v & 0xFFFF));
    };
    QByteArray file;
    be32(file, 0x00010000);
    const auto count = quint16(tables.size());
    quint16 power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    be16(file, count);
    be16(file, quint16(power * 16));
    be16(file, log);
    be16(file, quint16(count * 16 - power * 16));
    quint32 offset = 12 + quint32(count) * 16;
    QByteArray data;
    for (const auto& [tag, table] : tables) {
        quint32 sum = 0;
        QByteArray padded = table;
        while (padded.size() % 4)
            padded.append('\0');
        for (qsizetype at = 0; at < padded.size(); at += 4)
            sum += qFromBigEndian<quint32>(padded.constData() + at);
        file.append(tag);
        be32(file, sum);
        be32(file, offset + quint32(data.size()));
        be32(file, quint32(table.size()));
        data.append(padded);
    }
    return file + data;
}

// A name table naming the face `family`, Regular (Windows, Unicode, English).
QByteArray NameTable(const QString& family)
{
    const QString names[] = { family, QStringLiteral("Regular"), family, QString(family).remove(u' ') };
    const quint16 ids[] = { 1, 2, 4, 6 };
    QByteArray strings, records;
    const auto be16 = [](QByteArray& out, quint16 v) { out.append(char(v >> 8)).append(char(v & 0xFF)); };
    for (int i = 0; i < 4; ++i) {
        QByteArray text;
        for (const QChar c : names[i])
            be16(text, c.unicode());
        for (const quint16 v :
            { quint16(3), quint16(1), quint16(0x409), ids[i], quint16(text.size()), quint16(strings.size()) })
            be16(records, v);
        strings.append(text);
    }
    QByteArray table;
    be16(table, 0);
    be16(table, 4);
    be16(table, quint16(6 + records.size()));
    return table + records + strings;
}

// The regular DejaVu Sans under a family of its own, its OS/2 table cut to `os2` bytes (none:
// whole) and its hhea table damaged by `hhea`, installed for the program; "" when the face is not
// on this machine or the font engine does not take it.
QString InstalledFace(
    const QString& family, qsizetype os2 = -1, const std::function<void(QByteArray&)>& hhea = {})
{
    for (const char* folder : { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu" }) {
        QFile face(QString::fromLatin1(folder) + QStringLiteral("/DejaVuSans.ttf"));
        if (!face.open(QIODevice::ReadOnly))
            continue;
        std::map<QByteArray, QByteArray> tables = FontTables(face.readAll());
        tables[QByteArrayLiteral("name")] = NameTable(family);
        if (os2 >= 0)
            tables[QByteArrayLiteral("OS/2")].truncate(os2);
        if (hhea)
            hhea(tables[QByteArrayLiteral("hhea")]);
        if (QFontDatabase::addApplicationFontFromData(FontFileOf(tables)) < 0)
            return {};
        return family;
    }
    return {};
}

// The dark pixels of the PDF's first page as poppler's renderer draws it (-1: not drawn).
int DarkPixels(const QString& pdf)
{
    const QString png = pdf + QStringLiteral(".page");
    if (QProcess::execute(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, png })
        != 0)
        return -1;
    const QImage page(png + QStringLiteral(".png"));
    if (page.isNull())
        return -1;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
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
    EXPECT_FALSE(PdfExport::Write(pages, path, [&](int done, int total) {
        return WorkProgress::Start(QStringLiteral("Export PDF"))->Advance(done, total);
    }));
    EXPECT_EQ(progress.Steps, (std::vector<std::pair<int, int>> { { 1, 5 }, { 2, 5 } }));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });

    progress.Steps.clear();
    progress.StopAfter = -1;
    EXPECT_TRUE(PdfExport::Write(
        pages, path, [&](int done, int total) { return progress.Steps.emplace_back(done, total), true; }));
    EXPECT_EQ(progress.Steps.back(), std::make_pair(5, 5));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });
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
        ASSERT_GT(PdfExport::Workers(count), 1);
    }
    EXPECT_EQ(PdfExport::Workers(40), 1);
    // A user waits for the whole file: a long report takes every core, up to eight.
    EXPECT_EQ(PdfExport::Workers(3637), std::clamp(QThread::idealThreadCount(), 1, 8));
    const ReportPages pages = LongNumbered(count);
    const QString path = TempPath(QStringLiteral("ledger.pdf"));
    std::vector<int> steps;
    const QThread* window = QThread::currentThread();
    bool elsewhere = false;
    ASSERT_TRUE(PdfExport::Write(pages, path, [&](int done, int total) {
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
// too narrow for it, a name wrapped onto lines, a bordered total, signs beyond Latin, a name read
// right to left, a fixed-pitch font, signs the font lacks (in a fallback font where the machine
// has one, else drawn as the font's box for a missing sign). The file holds together, each face is
// embedded once, and the text read from it is the text laid out, ligatures, right to left and
// missing signs included.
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
        text({ 50, 50, 40, 5 }, "شاہ ٹیکسٹائل", 0, Qt::AlignRight),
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
    ASSERT_TRUE(PdfExport::Write(pages, own));
    ASSERT_TRUE(PdfExport::WriteThroughQt(pages, qt));
    const CheckedPdf got = CheckedPdf::Read(PdfFileBytes(own));
    const CheckedPdf want = CheckedPdf::Read(PdfFileBytes(qt));
    ASSERT_TRUE(got.Problem.isEmpty()) << got.Problem.toStdString();
    ASSERT_TRUE(want.Problem.isEmpty()) << want.Problem.toStdString();
    // Each face once, as Qt's writer: regular, bold, fixed-pitch and the fallback if there is one.
    EXPECT_GE(got.FontPrograms, 3);
    EXPECT_EQ(got.FontPrograms, want.FontPrograms);
    ASSERT_EQ(got.PageTexts.size(), size_t(2));
    for (size_t p = 0; p < 2; ++p) {
        QString laid;
        const ReportPage page = pages.Page(int(p));
        for (const PageItem& item : page.Bands[0].Items)
            laid += item.Text;
        laid.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(QString(got.PageTexts[p]).remove(QRegularExpression(QStringLiteral("\\s"))).toStdString(),
            laid.toStdString());
    }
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
            EXPECT_NEAR(g[i].X, w[i].X, 0.01);
            EXPECT_NEAR(g[i].Y, w[i].Y, 0.01);
            EXPECT_NEAR(g[i].Size, w[i].Size, 0.01);
        }
    }
}

// PDFs drawn back by poppler's renderer, a program of its own.
using PdfDrawnBack = ReportPagesOut;

// A face whose tables HarfBuzz's subsetter refuses (its OS/2 table cut short, as a damaged face
// installed by a user has it), which the font engine and Qt's writer read past: its figures are
// written with a font program that holds them, and poppler draws them as it draws those of the
// face whole; no font of the file is empty.
TEST_F(PdfDrawnBack, FiguresInAFaceTheSubsetterRefusesAreDrawnFromTheWholeFace)
{
    const QString damaged = InstalledFace(QStringLiteral("Damaged Figures Sans"), 40);
    const QString whole = InstalledFace(QStringLiteral("Whole Figures Sans"));
    if (damaged.isEmpty() || whole.isEmpty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
    const QRawFont cut = QRawFont::fromFont(QFont(damaged));
    ASSERT_EQ(cut.familyName(), damaged);
    ASSERT_EQ(cut.fontTable("OS/2").size(), 40);
    auto written = [&](const QString& family, const QString& name) {
        ReportPages pages;
        pages.Width = 120;
        pages.Height = 40;
        pages.Fonts.emplace_back();
        pages.Fonts.back().Family = family;
        pages.Fonts.back().Size = 20;
        pages.AddBand(pages.AddPage(),
            PageBand { QStringLiteral("detail"), 0,
                { Text(QRectF(5, 5, 110, 15), QStringLiteral("1234.50 9876")) } });
        const QString path = TempPath(name);
        EXPECT_TRUE(PdfExport::Write(pages, path));
        return path;
    };
    const QString bad = written(damaged, QStringLiteral("damaged.pdf"));
    const QString good = written(whole, QStringLiteral("whole.pdf"));
    const QByteArray bytes = PdfFileBytes(bad);
    const CheckedPdf pdf = CheckedPdf::Read(bytes);
    ASSERT_TRUE(pdf.Problem.isEmpty()) << pdf.Problem.toStdString();
    ASSERT_EQ(pdf.PageTexts.size(), size_t(1));
    EXPECT_EQ(QString(pdf.PageTexts[0]).remove(u' ').remove(u'\t'), QStringLiteral("1234.509876"));
    const QRegularExpression length1(QStringLiteral("/Length1 (\\d+)"));
    int programs = 0;
    for (auto m = length1.globalMatch(QString::fromLatin1(bytes)); m.hasNext(); ++programs)
        EXPECT_GT(m.next().captured(1).toInt(), 0) << "an empty font program";
    EXPECT_EQ(programs, 1);
    const int drawn = DarkPixels(bad);
    const int want = DarkPixels(good);
    ASSERT_GT(want, 500);
    EXPECT_NEAR(drawn, want, want / 20) << "the figures are not drawn";
}

// A face whose hhea table is damaged (as some installed faces have it), which the font engine
// reads past: HarfBuzz's subsetter leaves the table out, and a viewer then cannot open the font
// program at all. Each damage gives a PDF whose text poppler draws as it draws Qt's writer's PDF
// of the same page (a face that gives no advances sets its glyphs on one another in both), and as
// the sound face where the damage leaves the advances.
TEST_F(PdfDrawnBack, TextInAFaceWithADamagedHheaIsDrawn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
    const QString sound = InstalledFace(QStringLiteral("Sound Hhea Sans"));
    if (sound.isEmpty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const struct {
        const char* Damage;
        std::function<void(QByteArray&)> Do;
        bool Advances;
    } damages[] = {
        { "version", [](QByteArray& t) { t[0] = char(0x7F); }, true },
        { "every byte 0xFF", [](QByteArray& t) { t.fill(char(0xFF)); }, true },
        { "every byte 0", [](QByteArray& t) { t.fill('\0'); }, false },
        { "cut to 20 bytes", [](QByteArray& t) { t.truncate(20); }, false },
    };
    auto pages = [](const QString& family) {
        ReportPages pages;
        pages.Width = 120;
        pages.Height = 40;
        pages.Fonts.emplace_back();
        pages.Fonts.back().Family = family;
        pages.Fonts.back().Size = 20;
        pages.AddBand(pages.AddPage(),
            PageBand { QStringLiteral("detail"), 0,
                { Text(QRectF(5, 5, 110, 15), QStringLiteral(". 1,234.56 9876")) } });
        return pages;
    };
    const QString soundPdf = TempPath(QStringLiteral("sound.pdf"));
    ASSERT_TRUE(PdfExport::Write(pages(sound), soundPdf));
    const int soundDrawn = DarkPixels(soundPdf);
    ASSERT_GT(soundDrawn, 500);
    int n = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.Damage);
        const QString family = QStringLiteral("Damaged Hhea Sans %1").arg(++n);
        ASSERT_EQ(InstalledFace(family, -1, damage.Do), family);
        ASSERT_EQ(QRawFont::fromFont(QFont(family)).familyName(), family);
        const QString path = TempPath(QStringLiteral("damaged%1.pdf").arg(n));
        const QString qt = TempPath(QStringLiteral("qt%1.pdf").arg(n));
        ASSERT_TRUE(PdfExport::Write(pages(family), path));
        ASSERT_TRUE(PdfExport::WriteThroughQt(pages(family), qt));
        const CheckedPdf pdf = CheckedPdf::Read(PdfFileBytes(path));
        ASSERT_TRUE(pdf.Problem.isEmpty()) << pdf.Problem.toStdString();
        ASSERT_EQ(pdf.PageTexts.size(), size_t(1));
        EXPECT_EQ(QString(pdf.PageTexts[0]).remove(u' ').remove(u'\t'), QStringLiteral(".1,234.569876"));
        const int drawn = DarkPixels(path);
        const int want = DarkPixels(qt);
        ASSERT_GT(want, 100);
        EXPECT_NEAR(drawn, want, want / 20) << "the text is not drawn as Qt's writer draws it";
        if (damage.Advances) {
            EXPECT_NEAR(drawn, soundDrawn, soundDrawn / 20) << "the text is not drawn as the sound face's";
        }
    }
}

// Pages of a long ledger: a heading in bold, then lines of dates, numbers, names and amounts.
ReportPages LedgerPages(int count, const QString& family)
{
    ReportPages pages;
    pages.Fonts.emplace_back();
    pages.Fonts.back().Family = family;
    pages.Fonts.emplace_back();
    pages.Fonts.back().Family = family;
    pages.Fonts.back().Bold = true;
    for (int p = 0; p < count; ++p) {
        PageBand band { QStringLiteral("detail"), 0,
            { Text(QRectF(0, 0, 120, 6), QStringLiteral("Cash Ledger   Page %1").arg(p + 1), 1) } };
        for (int l = 0; l < 40; ++l) {
            const int n = p * 40 + l;
            band.Items.push_back(Text(QRectF(0, 8 + l * 6, 25, 5),
                QStringLiteral("%1/%2/2026")
                    .arg(n % 28 + 1, 2, 10, QChar(u'0'))
                    .arg(n % 12 + 1, 2, 10, QChar(u'0'))));
            band.Items.push_back(Text(QRectF(26, 8 + l * 6, 15, 5), QString::number(1000 + n)));
            band.Items.push_back(
                Text(QRectF(42, 8 + l * 6, 80, 5), QStringLiteral("PARTY %1 TEXTILES & CO").arg(n % 97)));
            PageItem amount = Text(QRectF(125, 8 + l * 6, 30, 5),
                QStringLiteral("%1.%2 Dr").arg(n * 37 % 100000).arg(n % 100, 2, 10, QChar(u'0')));
            amount.Align = Qt::AlignRight;
            band.Items.push_back(amount);
        }
        pages.AddBand(pages.AddPage(), band);
    }
    return pages;
}

// A long ledger's PDF carries the glyphs it draws and no more: no larger than Qt's writer makes
// of the same pages, for a report laid out by one writer and one by several side by side, also
// where a sign the face lacks is drawn as its box.
TEST_F(ReportPagesOut, ALongLedgersPdfIsNoLargerThanQtsWriterMakesIt)
{
    const char32_t none = 0x10FFFD;
    for (const int count : { 30, 160 }) {
        SCOPED_TRACE(count);
        ReportPages pages = LedgerPages(count, QStringLiteral("DejaVu Sans"));
        pages.AddBand(pages.AddPage(),
            PageBand { QStringLiteral("detail"), 0,
                { Text(QRectF(0, 0, 80, 5), QString::fromUcs4(&none, 1) + QStringLiteral(" SIGN")) } });
        const QString own = TempPath(QStringLiteral("own.pdf"));
        const QString qt = TempPath(QStringLiteral("qt.pdf"));
        ASSERT_TRUE(PdfExport::Write(pages, own));
        ASSERT_TRUE(PdfExport::WriteThroughQt(pages, qt));
        const qint64 ownSize = QFileInfo(own).size();
        const qint64 qtSize = QFileInfo(qt).size();
        ASSERT_GT(qtSize, 0);
        EXPECT_LE(double(ownSize) / double(qtSize), 1.2) << ownSize << " bytes against " << qtSize;
        RecordProperty(std::to_string(count + 1) + " pages",
            std::to_string(ownSize) + " bytes, Qt's writer " + std::to_string(qtSize));
    }
}

// Signs that no font on the system has are drawn as the font's box for a missing sign (or not at
// all), by both writers alike, and cost the export nothing else: the file is written, its glyphs
// where Qt's writer puts them, and its text is the text laid out.
TEST_F(ReportPagesOut, SignsNoFontHasLeaveTheRestOfThePdfAsQtsWriterWritesIt)
{
    ReportPages pages;
    pages.Width = 100;
    pages.Height = 40;
    pages.Fonts.emplace_back();
    // A sign of the last plane's private use, which no font gives.
    const char32_t none = 0x10FFFD;
    PageItem name
        = Text(QRectF(2, 2, 80, 5), QString::fromUcs4(&none, 1) + QStringLiteral(" TEXTILES ₹ 12.00"));
    pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, { name } });
    const QString own = TempPath(QStringLiteral("own.pdf"));
    const QString qt = TempPath(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(PdfExport::Write(pages, own));
    ASSERT_TRUE(PdfExport::WriteThroughQt(pages, qt));
    const CheckedPdf got = CheckedPdf::Read(PdfFileBytes(own));
    const CheckedPdf want = CheckedPdf::Read(PdfFileBytes(qt));
    ASSERT_TRUE(got.Problem.isEmpty()) << got.Problem.toStdString();
    ASSERT_TRUE(want.Problem.isEmpty()) << want.Problem.toStdString();
    ASSERT_EQ(got.PageTexts.size(), size_t(1));
    EXPECT_EQ(got.PageTexts[0].toStdString(), name.Text.toStdString());
    ASSERT_EQ(got.PageGlyphs.size(), size_t(1));
    ASSERT_EQ(want.PageGlyphs.size(), size_t(1));
    ASSERT_EQ(got.PageGlyphs[0].size(), want.PageGlyphs[0].size());
    for (size_t i = 0; i < got.PageGlyphs[0].size(); ++i)
        EXPECT_NEAR(got.PageGlyphs[0][i].X, want.PageGlyphs[0][i].X, 0.01);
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
    ASSERT_TRUE(PdfExport::Write(pages, path, [&](int done, int total) {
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
    EXPECT_FALSE(PdfExport::Write(pages, path, [&](int done, int) {
        last = done;
        return done < 120;
    }));
    EXPECT_EQ(last, 120);
    EXPECT_EQ(PdfFileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });
}

// Run again on a small disk, a program of its own.
using ReportPagesOutStartingAProgram = ReportPagesOut;

// A PDF that cannot be written says why, in words, with the system's own text in the log, and the
// file there stays as it was: a folder that is not there, and a disk that fills, for one writer
// and for several side by side.
TEST_F(ReportPagesOutStartingAProgram, APdfThatCannotBeWrittenSaysWhy)
{
    auto failure = [](const ReportPages& pages, const QString& path) {
        try {
            PdfExport::Write(pages, path);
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
        QFile log(Log::FilePath());
        SmallDisk::Tell(QStringLiteral("log"),
            log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QStringLiteral("no log"));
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
    // The log keeps the system's own words for each, as it gave them.
    const QString toldLog = told.Facts.value(QStringLiteral("log"));
    const QString systemWords = QStringLiteral("The PDF %1 cannot be written: %2")
                                    .arg(told.Facts.value(QStringLiteral("path")), qt_error_string(ENOSPC));
    EXPECT_EQ(toldLog.count(systemWords), 2) << toldLog.toStdString();
    EXPECT_FALSE(toldLog.contains(QStringLiteral("Unknown error"))) << toldLog.toStdString();
}

// A report whose pages cannot be read back from their temporary file (cut short, or every read
// refused) is not exported with pages missing: the export fails in words naming the report, the
// file there stays as it was with nothing beside it, and the log has one line of the cause; on
// each road, with one writer and with several.
TEST_F(ReportPagesOut, APdfOfPagesThatCannotBeReadBackIsNotWritten)
{
    const struct {
        const char* Road;
        int Pages, Lines;
        bool (*Write)(const ReportPages&, const QString&, const PdfExport::PageProgress&);
    } roads[] = {
        { "text, one writer", 80, 1000, PdfExport::Write },
        { "text, several writers", 3000, 30, PdfExport::Write },
        { "Qt's writer, one", 80, 1000, PdfExport::WriteThroughQt },
        { "Qt's writer, several", 3000, 30, PdfExport::WriteThroughQt },
    };
    for (const auto fault : { SpilledPages::Fault::CutShort, SpilledPages::Fault::Unreadable })
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.Road)
                + (fault == SpilledPages::Fault::CutShort ? ", cut short" : ", unreadable"));
            QFile::remove(Log::FilePath());
            const SpilledPages::Report report
                = SpilledPages::Make(QStringLiteral("Cash Ledger"), road.Pages, road.Lines);
            ASSERT_GT(report.Pages->SpilledBytes(), size_t(0));
            ASSERT_EQ(PdfExport::Workers(road.Pages) > 1, road.Pages > 100);
            ASSERT_TRUE(SpilledPages::Break(report.Handle, fault));
            const QString path = OldPdf();
            ASSERT_FALSE(path.isEmpty());
            std::string told = "written";
            try {
                road.Write(*report.Pages, path, {});
            } catch (const ReportError& e) {
                told = e.Message().toStdString();
            }
            EXPECT_TRUE(QString::fromStdString(told).startsWith(
                QStringLiteral("The report Cash Ledger cannot be read back: ")))
                << told;
            EXPECT_EQ(PdfFileBytes(path), QByteArray("old"));
            EXPECT_EQ(
                QDir(TempPath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "ledger.pdf" });
            QFile log(Log::FilePath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("could not be read back")), 1);
        }
}

} // namespace
