#include "report/ReportOutput.h"

#include "platform/FileFault.h"
#include "platform/Log.h"
#include "platform/Rounding.h"
#include "platform/WorkProgress.h"
#include "report/FigureGlyphs.h"
#include "report/PdfDocument.h"
#include "report/PdfFonts.h"
#include "report/PdfJoin.h"
#include "report/PdfPageCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace ReportOutput {
namespace {

PrintHandler& Handler()
{
    static PrintHandler handler;
    return handler;
}

const QColor Palette[] = {
    QColor(0x1f, 0x77, 0xb4),
    QColor(0xff, 0x7f, 0x0e),
    QColor(0x2c, 0xa0, 0x2c),
    QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd),
    QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2),
    QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf),
    QColor(0x39, 0x3b, 0x79),
    QColor(0xad, 0x49, 0x4a),
};

QColor Colour(size_t i)
{
    return Palette[i % (sizeof(Palette) / sizeof(Palette[0]))];
}

class PagePainter {
public:
    PagePainter(QPainter& p, const ReportPages& pages, double pxPerMm)
        : p_(p)
        , s_(pxPerMm)
        , canvas_(dynamic_cast<PdfPageCanvas*>(p.device()))
    {
        const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
        // Font sizes are points on paper: scaled to the device and the zoom.
        const double scale = s_ * 25.4 / (dpi > 0 ? dpi : 96);
        for (const ReportFont& f : pages.Fonts) {
            QFont font(f.Family);
            font.setPointSizeF(f.Size * scale);
            font.setBold(f.Bold);
            font.setItalic(f.Italic);
            font.setUnderline(f.Underline);
            fonts_.push_back(font);
        }
    }

    void Paint(const ReportPage& page)
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p_.setPen(Qt::black);
        int currentFont = -1;
        for (const PageBand& band : page.Bands)
            for (const PageItem& item : band.Items) {
                const QRectF r(item.Rect.left() * s_, item.Rect.top() * s_, item.Rect.width() * s_,
                    item.Rect.height() * s_);
                switch (item.Type) {
                case PageItem::Kind::Text: {
                    if (item.Font != currentFont) {
                        p_.setFont(fonts_[size_t(item.Font)]);
                        currentFont = item.Font;
                    }
                    if (!item.Border.isEmpty())
                        Border(r, item.Border, item.LineWidth);
                    const int flags = item.Align
                        | (item.Wrap ? int(Qt::TextWordWrap | Qt::AlignTop)
                                     : int(Qt::AlignVCenter | Qt::TextSingleLine));
                    const QRectF inner = r.adjusted(item.Inset * s_, 0, -item.Inset * s_, 0);
                    if (!item.Wrap && Shaped(inner, flags, item.Font, item.Text))
                        break;
                    if (!item.Wrap && Narrowed(inner, flags, item.Text))
                        break;
                    p_.drawText(inner, flags, item.Text);
                    break;
                }
                case PageItem::Kind::Line:
                    p_.setPen(QPen(Qt::black, std::max(item.LineWidth * s_, 0.5)));
                    p_.drawLine(r.topLeft(), r.bottomRight());
                    p_.setPen(Qt::black);
                    break;
                case PageItem::Kind::Box:
                    p_.setPen(QPen(Qt::black, std::max(item.LineWidth * s_, 0.5)));
                    p_.drawRect(r);
                    p_.setPen(Qt::black);
                    break;
                case PageItem::Kind::Picture:
                    Picture(r, item.Image);
                    break;
                case PageItem::Kind::Chart:
                    if (item.Chart) {
                        p_.save();
                        if (item.Chart->Kind == ChartKind::Pie)
                            Pie(r, *item.Chart, fonts_[size_t(item.Font)]);
                        else
                            Bars(r, *item.Chart, fonts_[size_t(item.Font)]);
                        p_.restore();
                        currentFont = -1;
                    }
                    break;
                }
            }
        p_.restore();
    }

private:
    // Screen fonts come in whole pixels, so a line that fits on paper may take a few pixels more
    // in the preview: there it is drawn that much narrower, whole, never cut at its box's side.
    bool Narrowed(const QRectF& inner, int flags, const QString& text)
    {
        const QPaintDevice* device = p_.device();
        if (!device || device->logicalDpiX() > ScreenDpiAtMost || text.isEmpty() || inner.width() <= 0)
            return false;
        const double need = QFontMetricsF(p_.font(), device).horizontalAdvance(text);
        if (need <= inner.width())
            return false;
        const double k = inner.width() / need;
        p_.save();
        p_.translate(inner.left(), 0);
        p_.scale(k, 1);
        p_.drawText(QRectF(0, inner.top(), need, inner.height()), flags, text);
        p_.restore();
        return true;
    }
    // Paper and PDF are set at far more dots than this; the layout fits their texts already.
    static constexpr int ScreenDpiAtMost = 300;

    // On paper and in a PDF, a line of text set out once in its font and drawn again wherever it
    // comes: a long report repeats its dates, names and captions page after page, and setting out
    // a text costs more than writing it. Placed as drawText places a single line in its box; texts
    // it would treat otherwise (tabs, line breaks, "&", right to left, drawn lines under or
    // through) and texts wider than their box take the road above.
    struct ShapedLine {
        QList<QGlyphRun> Runs;
        double Width = 0; // what the box must hold
        double Advance = 0; // what the alignment moves by
        double Height = 0;
    };

    static bool Plain(const QString& text, const QFont& font)
    {
        if (font.underline() || font.overline() || font.strikeOut() || text.isRightToLeft())
            return false;
        for (const QChar c : text)
            if (c < u' ' || c == u'&' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
        return true;
    }

    const ShapedLine& Shape(int font, const QString& text)
    {
        if (shaped_.size() <= size_t(font))
            shaped_.resize(size_t(font) + 1);
        ShapedTexts& known = shaped_[size_t(font)];
        // Amounts, dates and numbers, most of them met once, are set out from their figures.
        if (!known.Figures)
            known.Figures = std::make_unique<FigureGlyphs>(p_.font(), p_.device());
        QGlyphRun figures;
        double advance = 0;
        double width = 0;
        if (known.Figures->SetOut(text, figures, advance, width)) {
            figure_.Runs = { figures };
            figure_.Width = width;
            figure_.Advance = advance;
            figure_.Height = known.Figures->Height();
            return figure_;
        }
        // Other texts are kept as long as they come back (names, captions); the texts of a
        // generation not met in the next are let go.
        const auto found = known.Recent.constFind(text);
        if (found != known.Recent.constEnd())
            return *found;
        if (known.Recent.size() >= ShapedKeptAtMost) {
            known.Older = std::move(known.Recent);
            known.Recent.clear();
        }
        const auto older = known.Older.find(text);
        if (older != known.Older.end()) {
            ShapedLine kept = std::move(*older);
            known.Older.erase(older);
            return *known.Recent.insert(text, std::move(kept));
        }
        QTextLayout layout(text, p_.font(), p_.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(LineWidthUnbounded);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        ShapedLine shaped;
        shaped.Runs = layout.glyphRuns();
        shaped.Width = line.naturalTextWidth();
        shaped.Advance = line.horizontalAdvance();
        shaped.Height = line.ascent() + line.descent();
        return *known.Recent.insert(text, std::move(shaped));
    }
    static constexpr qsizetype ShapedKeptAtMost = 1024;
    static constexpr double LineWidthUnbounded = 0x01000000;

    bool Shaped(const QRectF& inner, int flags, int font, const QString& text)
    {
        const QPaintDevice* device = p_.device();
        if (!device || device->logicalDpiX() < ScreenDpiAtMost || text.isEmpty()
            || !(flags & Qt::TextSingleLine) || (flags & Qt::AlignJustify) || !Plain(text, p_.font()))
            return false;
        const ShapedLine& line = Shape(font, text);
        if (line.Advance > inner.width())
            return false;
        double x = 0;
        double y = 0;
        if (flags & Qt::AlignBottom)
            y = inner.height() - line.Height;
        else if (flags & Qt::AlignVCenter)
            y = (inner.height() - line.Height) / 2;
        if (flags & Qt::AlignRight)
            x = inner.width() - line.Width;
        else if (flags & Qt::AlignHCenter)
            x = (inner.width() - line.Width) / 2;
        // Cut at the box only when it does not hold the text, as drawText cuts.
        const bool cut = !inner.contains(QRectF(inner.x() + x, inner.y() + y, line.Width, line.Height));
        if (flags & Qt::AlignRight)
            x = inner.width() - line.Advance;
        else if (flags & Qt::AlignHCenter)
            x = (inner.width() - line.Advance) / 2;
        if (cut) {
            p_.save();
            p_.setClipRect(inner, Qt::IntersectClip);
        }
        const QPointF at(inner.x() + x, inner.y() + y);
        for (const QGlyphRun& run : line.Runs) {
            // A PDF page takes the glyphs as they were set out.
            if (canvas_)
                canvas_->DrawGlyphRun(p_, at, run);
            else
                p_.drawGlyphRun(at, run);
        }
        if (cut)
            p_.restore();
        return true;
    }

    void Border(const QRectF& r, const QString& border, double width)
    {
        p_.setPen(QPen(Qt::black, std::max(width * s_, 0.5)));
        if (border == QStringLiteral("box"))
            p_.drawRect(r);
        if (border == QStringLiteral("top") || border == QStringLiteral("topbottom"))
            p_.drawLine(r.topLeft(), r.topRight());
        if (border == QStringLiteral("bottom") || border == QStringLiteral("topbottom"))
            p_.drawLine(r.bottomLeft(), r.bottomRight());
        p_.setPen(Qt::black);
    }

    void Picture(const QRectF& r, const QImage& image)
    {
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            return;
        // The longer side fills the frame; the picture keeps its proportions and is centred.
        const double scale = std::min(r.width() / image.width(), r.height() / image.height());
        const QSizeF size(image.width() * scale, image.height() * scale);
        const QRectF target(r.left() + (r.width() - size.width()) / 2,
            r.top() + (r.height() - size.height()) / 2, size.width(), size.height());
        p_.drawImage(target, image);
    }

    QRectF Title(QRectF r, const QString& title, const QFont& font)
    {
        if (title.isEmpty())
            return r;
        QFont bold = font;
        bold.setBold(true);
        p_.setFont(bold);
        const double h = QFontMetricsF(bold, p_.device()).height() * 1.6;
        p_.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignCenter, title);
        r.setTop(r.top() + h);
        return r;
    }

    void Bars(QRectF r, const ChartData& c, const QFont& font)
    {
        r = Title(r, c.Title, font);
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * 0.85);
        p_.setFont(small);
        const QFontMetricsF fm(small, p_.device());
        double top = 0, bottom = 0;
        for (double v : c.Values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
        const std::vector<double> ticks = AxisTicks(bottom, top);
        bottom = ticks.front();
        top = ticks.back();
        double labelWidth = 0;
        for (double v : ticks)
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(Rounding::FormatFixed(v, 0)));
        const QRectF plot(r.left() + labelWidth + fm.height() * 0.6, r.top() + fm.height(),
            r.width() - labelWidth - fm.height() * 1.2, r.height() - fm.height() * 3);
        if (plot.width() <= 0 || plot.height() <= 0)
            return;
        auto yOf = [&](double v) { return plot.bottom() - (v - bottom) / (top - bottom) * plot.height(); };
        p_.setPen(QPen(QColor(200, 200, 200), 0));
        for (double v : ticks) {
            const double y = yOf(v);
            p_.setPen(QPen(QColor(210, 210, 210), 0));
            p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(r.left(), y - fm.height() / 2, labelWidth, fm.height()),
                Qt::AlignRight | Qt::AlignVCenter, Rounding::FormatFixed(v, 0));
        }
        p_.setPen(QPen(Qt::black, 0));
        p_.drawLine(plot.bottomLeft(), plot.topLeft());
        p_.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
        const size_t n = c.Values.size();
        if (n == 0)
            return;
        const double slot = plot.width() / double(n);
        for (size_t i = 0; i < n; ++i) {
            const double x = plot.left() + slot * double(i);
            const double y0 = yOf(0);
            const double y1 = yOf(c.Values[i]);
            const QRectF bar(x + slot * 0.2, std::min(y0, y1), slot * 0.6, std::abs(y1 - y0));
            p_.fillRect(bar, Colour(i));
            p_.setPen(Qt::black);
            const QString label = fm.elidedText(c.Labels[i], Qt::ElideRight, slot);
            p_.drawText(
                QRectF(x, plot.bottom() + 2, slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop, label);
            if (fm.horizontalAdvance(c.ValueTexts[i]) <= slot && !c.ValueTexts[i].isEmpty())
                p_.drawText(QRectF(x, std::min(y0, y1) - fm.height(), slot, fm.height()),
                    Qt::AlignHCenter | Qt::AlignBottom, c.ValueTexts[i]);
        }
    }

    void Pie(QRectF r, const ChartData& c, const QFont& font)
    {
        r = Title(r, c.Title, font);
        p_.setFont(font);
        const QFontMetricsF fm(font, p_.device());
        double total = 0;
        for (double v : c.Values)
            total += std::max(v, 0.0);
        const double d = std::min(r.height(), r.width() * 0.5) * 0.95;
        const QRectF circle(r.left() + (r.width() * 0.5 - d) / 2, r.top() + (r.height() - d) / 2, d, d);
        p_.setPen(QPen(Qt::black, 0));
        if (total <= 0) {
            p_.drawEllipse(circle);
            p_.drawText(circle, Qt::AlignCenter, QStringLiteral("0.00"));
        } else {
            double start = 90.0;
            for (size_t i = 0; i < c.Values.size(); ++i) {
                const double v = std::max(c.Values[i], 0.0);
                if (v <= 0)
                    continue;
                const double span = v / total * 360.0;
                p_.setBrush(Colour(i));
                p_.drawPie(circle, int(std::lround(start * 16)), -int(std::lround(span * 16)));
                start -= span;
            }
            p_.setBrush(Qt::NoBrush);
        }
        // The legend: colour, name, figure and share of the whole.
        const double lineH = fm.height() * 1.3;
        const double legendLeft = r.left() + r.width() * 0.52;
        double y = r.top() + std::max(0.0, (r.height() - lineH * double(c.Labels.size())) / 2);
        for (size_t i = 0; i < c.Labels.size(); ++i) {
            const double share = total > 0 ? std::max(c.Values[i], 0.0) / total * 100 : 0;
            p_.fillRect(QRectF(legendLeft, y + lineH * 0.2, fm.height() * 0.8, fm.height() * 0.8), Colour(i));
            p_.drawText(QRectF(legendLeft + fm.height(), y, r.right() - legendLeft - fm.height(), lineH),
                Qt::AlignLeft | Qt::AlignVCenter,
                c.Labels[i] + QStringLiteral("   ") + c.ValueTexts[i] + QStringLiteral("   (")
                    + Rounding::FormatFixed(share, 2) + QStringLiteral(" %)"));
            y += lineH;
        }
    }

    QPainter& p_;
    double s_;
    PdfPageCanvas* canvas_;
    std::vector<QFont> fonts_;
    struct ShapedTexts {
        QHash<QString, ShapedLine> Recent, Older;
        std::unique_ptr<FigureGlyphs> Figures;
    };
    std::vector<ShapedTexts> shaped_;
    ShapedLine figure_;
};

QPageSize PageSize(const ReportPages& pages)
{
    const QSizeF portrait
        = pages.Landscape ? QSizeF(pages.Height, pages.Width) : QSizeF(pages.Width, pages.Height);
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Dots to the inch a PDF's pages are drawn at.
constexpr int PdfDpi = 300;

void SetUpPdf(QPdfWriter& writer, const ReportPages& pages)
{
    writer.setTitle(pages.Title);
    writer.setCreator(QStringLiteral("TakaBooks"));
    writer.setResolution(PdfDpi);
    writer.setPageSize(PageSize(pages));
    writer.setPageOrientation(pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A long report is painted by a few writers side by side, each taking the next run of pages
// into a PDF of its own in memory, and the runs are joined in order: setting out and writing the
// text is most of an export's time, and every page is the same work. A writer that is slowed
// (a busy machine) takes fewer runs, so the runs are a few times as many as the writers. Every
// core the machine has, up to eight: a user waits for the whole file.
constexpr int PdfMostWorkers = 8;
constexpr int PdfPagesPerWorker = 50;
constexpr int PdfRunsPerWorker = 3;
constexpr int PdfPagesPerRun = 200;
// A ledger's page of text as written, a little over.
constexpr qsizetype PdfBytesPerPage = 4096;

struct PdfRun {
    int From = 0;
    int To = 0;
    QByteArray Bytes;
    bool Opened = false;
};

struct PdfRunsState {
    std::mutex Lock;
    std::condition_variable Changed;
    int Done = 0;
    int Finished = 0;
    std::atomic<size_t> Next { 0 };
    std::atomic<bool> Stop { false };
};

void PaintPdfRun(const ReportPages& pages, PdfRun& run, PdfRunsState& state)
{
    // Room for the run's pages at the outset, not grown a piece at a time.
    run.Bytes.reserve(qsizetype(run.To - run.From) * PdfBytesPerPage);
    QBuffer buffer(&run.Bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPdf(writer, pages);
    QPainter painter;
    if (!painter.begin(&writer))
        return;
    run.Opened = true;
    // Fonts of its own: a font keeps its engines for the thread that uses it.
    PagePainter pp(painter, pages, writer.resolution() / 25.4);
    for (int i = run.From; i < run.To && !state.Stop; ++i) {
        if (i > run.From)
            writer.newPage();
        pp.Paint(pages.Page(i));
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            ++state.Done;
        }
        state.Changed.notify_one();
    }
    painter.end();
}

void PaintPdfRuns(const ReportPages& pages, std::vector<PdfRun>& runs, PdfRunsState& state)
{
    for (size_t k = state.Next++; k < runs.size() && !state.Stop; k = state.Next++)
        PaintPdfRun(pages, runs[k], state);
    // Told under the lock: once the window's thread sees the last writer finished, no writer
    // touches the state again.
    const std::lock_guard<std::mutex> lock(state.Lock);
    ++state.Finished;
    state.Changed.notify_one();
}

// The PDF's message when its file could not be written, with the system's reason; the file's own
// error goes to the log.
QString NotWritten(const QString& path, const QFileDevice& file)
{
    const QString why = FileFault::Words(file);
    Log::Write(QStringLiteral("The PDF %1 cannot be written: %2").arg(path, file.errorString()));
    return why.isEmpty()
        ? QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path))
        : QStringLiteral("The file %1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), why);
}

// The pages written by `workers` writers and joined into `out` (the file at `path`); false when
// `progress` stopped it.
bool WritePdfSideBySide(
    const ReportPages& pages, QSaveFile& out, const QString& path, int workers, const PageProgress& progress)
{
    const int count = pages.PageCount();
    const int runCount = std::clamp(count / PdfPagesPerRun, workers, workers * PdfRunsPerWorker);
    std::vector<PdfRun> runs(static_cast<size_t>(runCount));
    for (int k = 0; k < runCount; ++k) {
        runs[size_t(k)].From = int(qint64(count) * k / runCount);
        runs[size_t(k)].To = int(qint64(count) * (k + 1) / runCount);
    }
    PdfRunsState state;
    std::vector<std::unique_ptr<QThread>> threads;
    // However this ends (a progress window that throws too), no writer outlives what it paints.
    struct PdfWorkersWaited {
        PdfRunsState& State;
        std::vector<std::unique_ptr<QThread>>& Threads;
        ~PdfWorkersWaited()
        {
            State.Stop = true;
            for (const std::unique_ptr<QThread>& thread : Threads)
                thread->wait();
        }
    } waited { state, threads };
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create([&pages, &runs, &state] { PaintPdfRuns(pages, runs, state); }));
        threads.back()->start();
    }
    // Progress is told here, on the thread of the window, page by page as the writers finish
    // them; and again every little while when none did, so that the window keeps painting.
    int reported = 0;
    bool stopped = false;
    for (;;) {
        int done = 0;
        int finished = 0;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            state.Changed.wait_for(lock, std::chrono::milliseconds(40),
                [&] { return state.Done != reported || state.Finished == workers; });
            done = state.Done;
            finished = state.Finished;
        }
        if (progress && !stopped) {
            for (int d = reported + 1; d <= done && !stopped; ++d)
                stopped = !progress(d, count);
            if (done == reported && finished < workers && !stopped)
                stopped = !progress(done, count);
            if (stopped)
                state.Stop = true;
        }
        reported = done;
        if (finished == workers)
            break;
    }
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();
    if (stopped)
        return false;
    std::vector<QByteArray> parts;
    for (PdfRun& run : runs) {
        if (!run.Opened) {
            Log::Write(QStringLiteral("The PDF %1 cannot be written: a writer of its pages could not start.")
                           .arg(path));
            throw ReportError(QStringLiteral("The file %1 cannot be written.").arg(path));
        }
        parts.push_back(std::move(run.Bytes));
    }
    if (!PdfJoin::Join(parts, out))
        throw ReportError(NotWritten(path, out));
    return true;
}

// Pages of text, lines and boxes (nearly every report) are written by a road of their own: each
// page drawn on a PdfPageCanvas, which writes each line of text as one run of glyphs where Qt's
// writer writes a command per glyph; a long report's pages drawn by a few writers side by side
// and written into the file in order as they come; each font embedded once for the whole
// document. Against Qt's writer for the cash ledger's 3,637 pages: a sixth of the work, half the
// file. A page it cannot write (a font it cannot embed) sends the whole export to Qt's writer.
enum class TextPdf { Written, Stopped, OtherRoad };

// Pages a writer may draw ahead of the page written last.
constexpr int TextPdfAheadPerWorker = 32;
// zlib's fastest: a page of glyph runs is a tenth of Qt's, and its compression was a third of the
// work at the default level, for a sixth less file.
constexpr int TextPdfCompression = 1;

struct TextPdfPage {
    QByteArray Compressed;
    std::vector<int> Fonts;
    bool Ready = false;
};

// One writer's canvas, painter and fonts (a font keeps its engines for the thread that uses it).
class TextPdfDrawer {
public:
    TextPdfDrawer(const ReportPages& pages, PdfFonts& fonts, QSizeF points)
        : pages_(pages)
        , canvas_(fonts, points, PdfDpi)
    {
        if (painter_.begin(&canvas_))
            pp_.emplace(painter_, pages, PdfDpi / 25.4);
    }
    ~TextPdfDrawer()
    {
        if (painter_.isActive())
            painter_.end();
    }
    // Page `i` drawn and compressed; false when it cannot be written this way.
    bool Draw(int i, TextPdfPage& page)
    {
        if (!pp_)
            return false;
        canvas_.BeginPage();
        pp_->Paint(pages_.Page(i));
        page.Compressed = qCompress(canvas_.TakeContent(), TextPdfCompression);
        page.Fonts = canvas_.PageFonts();
        return !canvas_.Failed();
    }
    const std::vector<std::vector<float>>& Advances() const { return canvas_.Advances(); }

private:
    const ReportPages& pages_;
    PdfPageCanvas canvas_;
    QPainter painter_;
    std::optional<PagePainter> pp_;
};

struct TextPdfState {
    std::mutex Lock;
    std::condition_variable Drawn; // the window's thread waits for pages
    std::condition_variable Room; // the writers wait for room ahead
    std::vector<TextPdfPage> Ahead; // page i at i % size
    int Next = 0;
    int Written = 0;
    bool Stop = false;
    bool Failed = false;
    std::vector<std::vector<float>> Advances; // of every writer's glyphs, by font
};

void TextPdfAdvances(std::vector<std::vector<float>>& all, const std::vector<std::vector<float>>& mine)
{
    if (all.size() < mine.size())
        all.resize(mine.size());
    for (size_t f = 0; f < mine.size(); ++f) {
        if (all[f].size() < mine[f].size())
            all[f].resize(mine[f].size(), -1);
        for (size_t g = 0; g < mine[f].size(); ++g)
            if (mine[f][g] >= 0)
                all[f][g] = mine[f][g];
    }
}

void DrawTextPdfPages(const ReportPages& pages, PdfFonts& fonts, QSizeF points, TextPdfState& state)
{
    const int count = pages.PageCount();
    const int ahead = int(state.Ahead.size());
    TextPdfDrawer drawer(pages, fonts, points);
    bool failed = false;
    for (;;) {
        int i = 0;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            state.Room.wait(lock, [&] {
                return state.Stop || state.Failed || state.Next >= count
                    || state.Next < state.Written + ahead;
            });
            if (state.Stop || state.Failed || state.Next >= count)
                break;
            i = state.Next++;
        }
        TextPdfPage page;
        if (!drawer.Draw(i, page)) {
            failed = true;
            break;
        }
        page.Ready = true;
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            state.Ahead[size_t(i % ahead)] = std::move(page);
        }
        state.Drawn.notify_one();
    }
    {
        const std::lock_guard<std::mutex> lock(state.Lock);
        state.Failed = state.Failed || failed;
        TextPdfAdvances(state.Advances, drawer.Advances());
    }
    state.Drawn.notify_one();
}

TextPdf WriteTextPdf(
    const ReportPages& pages, QSaveFile& out, const QString& path, const PageProgress& progress)
{
    const int count = pages.PageCount();
    const int workers = PdfWorkers(count);
    const QSizeF points = QPageLayout(
        PageSize(pages), pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF())
                              .fullRectPoints()
                              .size();
    PdfFonts fonts;
    PdfDocument document(out, fonts, pages.Title, points);
    if (!document.Begin())
        throw ReportError(NotWritten(path, out));
    if (workers == 1) {
        // A short report on this thread, page after page.
        std::vector<std::vector<float>> advances;
        {
            TextPdfDrawer drawer(pages, fonts, points);
            for (int i = 0; i < count; ++i) {
                TextPdfPage page;
                if (!drawer.Draw(i, page))
                    return TextPdf::OtherRoad;
                if (!document.AddPage(page.Compressed, page.Fonts))
                    throw ReportError(NotWritten(path, out));
                if (progress && !progress(i + 1, count))
                    return TextPdf::Stopped;
            }
            advances = drawer.Advances();
        }
        if (!document.Finish(advances))
            throw ReportError(NotWritten(path, out));
        return TextPdf::Written;
    }
    TextPdfState state;
    state.Ahead.resize(size_t(workers * TextPdfAheadPerWorker));
    std::vector<std::unique_ptr<QThread>> threads;
    // However this ends (a disk that fills, a progress window that throws), no writer outlives
    // what it draws.
    struct TextPdfWorkersWaited {
        TextPdfState& State;
        std::vector<std::unique_ptr<QThread>>& Threads;
        ~TextPdfWorkersWaited()
        {
            {
                const std::lock_guard<std::mutex> lock(State.Lock);
                State.Stop = true;
            }
            State.Room.notify_all();
            for (const std::unique_ptr<QThread>& thread : Threads)
                thread->wait();
        }
    } waited { state, threads };
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create(
            [&pages, &fonts, points, &state] { DrawTextPdfPages(pages, fonts, points, state); }));
        threads.back()->start();
    }
    // The pages go into the file in order on this thread, the window's, which tells the progress
    // page by page; and again every little while when none came, so that the window keeps
    // painting.
    int written = 0;
    while (written < count) {
        std::vector<TextPdfPage> ready;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            const auto next = [&] { return state.Ahead[size_t(written % int(state.Ahead.size()))].Ready; };
            state.Drawn.wait_for(lock, std::chrono::milliseconds(40), [&] { return state.Failed || next(); });
            if (state.Failed)
                return TextPdf::OtherRoad;
            for (int i = written; i < count; ++i) {
                TextPdfPage& page = state.Ahead[size_t(i % int(state.Ahead.size()))];
                if (!page.Ready)
                    break;
                ready.push_back(std::move(page));
                page = TextPdfPage {};
            }
        }
        for (const TextPdfPage& page : ready) {
            if (!document.AddPage(page.Compressed, page.Fonts))
                throw ReportError(NotWritten(path, out));
            ++written;
            if (progress && !progress(written, count))
                return TextPdf::Stopped;
        }
        if (ready.empty() && progress && !progress(written, count))
            return TextPdf::Stopped;
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            state.Written = written;
        }
        state.Room.notify_all();
    }
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();
    if (state.Failed)
        return TextPdf::OtherRoad;
    if (!document.Finish(state.Advances))
        throw ReportError(NotWritten(path, out));
    return TextPdf::Written;
}

// The last of the file written while it is still there, so that a disk it filled is seen; then
// the file put in its place.
void CommitPdf(QSaveFile& file, const QString& path)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString message = NotWritten(path, file);
        file.cancelWriting();
        throw ReportError(message);
    }
    if (!file.commit())
        throw ReportError(NotWritten(path, file));
}

} // namespace

void PaintPage(QPainter& painter, const ReportPages& pages, int page, double pxPerMm)
{
    if (page < 0 || page >= pages.PageCount())
        return;
    PagePainter(painter, pages, pxPerMm).Paint(pages.Page(page));
}

namespace {

// Paints nothing: tells the texts that would be drawn past the side of the box they are clipped to.
class CutFinder : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawLines(const QLineF*, int) override { }
    void drawRects(const QRectF*, int) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        const QPainter* painter = this->painter();
        if (!painter || !painter->hasClipping())
            return;
        const QRectF clip = painter->clipBoundingRect();
        // Half a pixel is how the glyphs round; less than that is not a cut.
        const double scale = std::max(painter->transform().m11(), 1e-9);
        if (p.x() + ti.width() > clip.right() + 0.5 / scale || p.x() < clip.left() - 0.5 / scale)
            Cuts << ti.text();
    }
    QStringList Cuts;
};

// A screen of `dpi` dots to the inch whose painting the finder watches.
class ScreenLike : public QPaintDevice {
public:
    ScreenLike(int dpi, QSize size)
        : dpi_(dpi)
        , size_(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &engine_; }
    CutFinder& Finder() const { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / dpi_);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / dpi_);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int dpi_;
    QSize size_;
    mutable CutFinder engine_;
};

} // namespace

QStringList PreviewCuts(const ReportPages& pages, double zoom, int dpi)
{
    QStringList cuts;
    const double pxPerMm = dpi / 25.4 * zoom;
    for (int page = 0; page < pages.PageCount(); ++page) {
        ScreenLike screen(dpi, QSize(int(pages.Width * pxPerMm) + 1, int(pages.Height * pxPerMm) + 1));
        {
            QPainter painter(&screen);
            PaintPage(painter, pages, page, pxPerMm);
        }
        for (const QString& text : screen.Finder().Cuts)
            cuts << QStringLiteral("page %1 at %2 %: \"%3\" is cut")
                        .arg(page + 1)
                        .arg(qRound(zoom * 100))
                        .arg(text);
    }
    return cuts;
}

int PdfWorkers(int pages)
{
    const int ideal = std::max(1, QThread::idealThreadCount());
    return std::clamp(std::min(ideal, pages / PdfPagesPerWorker), 1, PdfMostWorkers);
}

bool WritePdf(const ReportPages& pages, const QString& path, const PageProgress& progress)
{
    if (!pages.HoldsPicturesOrCharts()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw ReportError(NotWritten(path, file));
        switch (WriteTextPdf(pages, file, path, progress)) {
        case TextPdf::Written:
            CommitPdf(file, path);
            return true;
        case TextPdf::Stopped:
            file.cancelWriting();
            return false;
        case TextPdf::OtherRoad:
            file.cancelWriting();
            break;
        }
    }
    return WritePdfThroughQt(pages, path, progress);
}

bool WritePdfThroughQt(const ReportPages& pages, const QString& path, const PageProgress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(NotWritten(path, file));
    const int count = pages.PageCount();
    const int workers = PdfWorkers(count);
    if (workers > 1) {
        if (!WritePdfSideBySide(pages, file, path, workers, progress)) {
            file.cancelWriting();
            return false;
        }
    } else {
        QPdfWriter writer(&file);
        SetUpPdf(writer, pages);
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(NotWritten(path, file));
        PagePainter pp(painter, pages, writer.resolution() / 25.4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            pp.Paint(pages.Page(i));
            if (progress && !progress(i + 1, count)) {
                painter.end();
                file.cancelWriting();
                return false;
            }
        }
        painter.end();
    }
    CommitPdf(file, path);
    return true;
}

bool Print(const ReportPages& pages, QPrinter& printer, int copies, const PageProgress& progress)
{
    printer.setPageSize(PageSize(pages));
    printer.setPageOrientation(pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(pages.Title);
    copies = std::max(1, copies);
    const bool printerCopies = printer.supportsMultipleCopies();
    if (printerCopies)
        printer.setCopyCount(copies);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer cannot be opened."));
    PagePainter pp(painter, pages, printer.resolution() / 25.4);
    bool first = true;
    const int count = pages.PageCount();
    const int rounds = printerCopies ? 1 : copies;
    for (int c = 0; c < rounds; ++c)
        for (int i = 0; i < count; ++i) {
            if (!first)
                printer.newPage();
            first = false;
            pp.Paint(pages.Page(i));
            if (progress && !progress(c * count + i + 1, rounds * count)) {
                printer.abort();
                painter.end();
                return false;
            }
        }
    painter.end();
    return true;
}

void PrintDirect(const ReportPages& pages, int copies, const QString& title)
{
    if (Handler()) {
        Handler()(pages, copies, title);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    const std::unique_ptr<WorkProgress::Run> progress = WorkProgress::Start(QStringLiteral("Print"));
    Print(pages, printer, copies, [&](int done, int total) { return progress->Advance(done, total); });
}

std::vector<double> AxisTicks(double low, double high)
{
    const double top = std::max(high, 0.0);
    const double bottom = std::min(low, 0.0);
    // Steps of 1, 2, 5 (and 2.5 from 25 on) times a power of ten, never below 1: the labels are
    // whole numbers, so a smaller step would print one number twice.
    const double raw = std::max((top - bottom) / 5, 1.0);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag * 10;
    for (double m : { 1.0, 2.0, 2.5, 5.0, 10.0 }) {
        if (m == 2.5 && mag < 10)
            continue;
        if (mag * m >= raw) {
            step = mag * m;
            break;
        }
    }
    const long long first = std::llround(std::floor(bottom / step));
    long long last = std::llround(std::ceil(top / step));
    if (last == first)
        last = first + 1;
    std::vector<double> ticks;
    for (long long i = first; i <= last; ++i)
        ticks.push_back(double(i) * step);
    return ticks;
}

void SetPrintHandler(PrintHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace ReportOutput
