#include "report/pdf/PdfPageCanvas.h"

#include "report/pdf/PdfFonts.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

struct PdfPageCanvas::Shaped {
    QList<QGlyphRun> Runs;
    double Ascent = 0;
};

// What the painter draws, written into the canvas's content.
class PdfPageCanvas::Engine : public QPaintEngine {
public:
    explicit Engine(PdfPageCanvas& canvas)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , canvas_(canvas)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        canvas_.EndText();
        return true;
    }
    void updateState(const QPaintEngineState&) override { }
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF* lines, int count) override
    {
        QPainter& p = *painter();
        if (p.pen().style() == Qt::NoPen || !canvas_.Clip(p))
            return;
        QTransform t;
        if (!Stroking(p, t))
            return;
        QByteArray& out = canvas_.content_;
        for (int i = 0; i < count; ++i) {
            const QLineF l = t.map(lines[i]);
            Point(out, l.p1());
            out += "m ";
            Point(out, l.p2());
            out += "l\n";
        }
        out += "S\n";
    }

    void drawRects(const QRectF* rects, int count) override
    {
        QTransform t;
        bool fill = false;
        bool stroke = false;
        if (!Outlining(*painter(), t, fill, stroke))
            return;
        if (t.type() > QTransform::TxScale)
            return Fail(true);
        QByteArray& out = canvas_.content_;
        for (int i = 0; i < count; ++i) {
            const QRectF r = t.mapRect(rects[i]);
            Point(out, r.topLeft());
            Number(out, r.width(), 3);
            out += ' ';
            Number(out, r.height(), 3);
            out += " re\n";
        }
        out += stroke && fill ? "B\n" : stroke ? "S\n" : "f\n";
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        const Shaped& shaped = Shape(font, text);
        // Set out from the line's top; the painter gives the baseline.
        canvas_.Line(*painter(), at, shaped.Runs, text, font.bold(), font.italic(), -shaped.Ascent);
    }

    // A picture, as the painter scales it into its place, carried in the page's content.
    void drawImage(
        const QRectF& r, const QImage& image, const QRectF& from, Qt::ImageConversionFlags) override
    {
        QPainter& p = *painter();
        const QTransform t = p.combinedTransform();
        if (t.type() > QTransform::TxScale || image.isNull())
            return Fail(true);
        if (!canvas_.Clip(p))
            return;
        canvas_.EndText();
        const QRectF at = t.mapRect(r);
        // At most the dots the page gives it (a photograph shown small takes no more room than
        // paper can show); whatever shows through its clear parts is the white of the paper.
        QImage picture = image.copy(from.toAlignedRect());
        const QSize room(std::max(1, qRound(at.width())), std::max(1, qRound(at.height())));
        if (picture.width() > room.width() || picture.height() > room.height())
            picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage rgb(picture.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QPainter onto(&rgb);
            onto.drawImage(0, 0, picture);
        }
        QByteArray& out = canvas_.content_;
        out += "q ";
        Number(out, at.width(), 3);
        out += " 0 0 ";
        Number(out, -at.height(), 3);
        out += ' ';
        Point(out, at.bottomLeft());
        out += "cm\nBI /W " + QByteArray::number(rgb.width()) + " /H " + QByteArray::number(rgb.height())
            + " /CS /RGB /BPC 8 ID\n";
        for (int y = 0; y < rgb.height(); ++y)
            out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        out += "\nEI Q\n";
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& from) override
    {
        drawImage(r, pixmap.toImage(), from, Qt::AutoColor);
    }
    // Shapes (a pie's slices, a legend's marks) filled with a plain colour and drawn round with the pen.
    void drawPath(const QPainterPath& path) override
    {
        QTransform t;
        bool fill = false;
        bool stroke = false;
        if (!Outlining(*painter(), t, fill, stroke))
            return;
        QByteArray& out = canvas_.content_;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isCurveTo() && i + 2 < path.elementCount()) {
                Point(out, t.map(QPointF(e.x, e.y)));
                Point(out, t.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y)));
                Point(out, t.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y)));
                out += "c\n";
                i += 2;
                continue;
            }
            Point(out, t.map(QPointF(e.x, e.y)));
            out += e.isMoveTo() ? "m\n" : "l\n";
        }
        const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
        if (fill)
            out += stroke ? (evenOdd ? "B*\n" : "B\n") : (evenOdd ? "f*\n" : "f\n");
        else
            out += "S\n";
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // A line of several steps: no report draws one.
        if (mode == PolylineMode)
            return Fail(true);
        QPainterPath path;
        if (count <= 0)
            return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawEllipse(const QRectF& r) override
    {
        QPainterPath path;
        path.addEllipse(r);
        drawPath(path);
    }

    // Nothing else a report's pages draw; a page that does goes another way.
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { Fail(true); }
    void drawPoints(const QPointF*, int) override { Fail(true); }

private:
    void Fail(bool really)
    {
        if (really)
            canvas_.failed_ = true;
    }

    void Point(QByteArray& out, const QPointF& p)
    {
        Number(out, p.x(), 3);
        out += ' ';
        Number(out, p.y(), 3);
        out += ' ';
    }

    // Sets up a shape: the brush's colour when `fill`, the pen when `stroke`; `t` maps its points.
    // False when there is nothing to draw, or (the page failed) a brush other than a plain colour.
    bool Outlining(const QPainter& p, QTransform& t, bool& fill, bool& stroke)
    {
        stroke = p.pen().style() != Qt::NoPen;
        const Qt::BrushStyle brush = p.brush().style();
        fill = brush == Qt::SolidPattern;
        if ((brush != Qt::NoBrush && !fill) || (!stroke && !fill)) {
            Fail(brush != Qt::NoBrush);
            return false;
        }
        if (!canvas_.Clip(p))
            return false;
        t = p.combinedTransform();
        if (stroke && !Stroking(p, t))
            return false;
        canvas_.EndText();
        if (fill)
            canvas_.FillColour(p.brush().color());
        return true;
    }

    // Sets the pen's width, ends and colour for a stroke; `t` becomes what maps its points.
    // False (the page failed) for a pen other than a plain one, or a transform that would
    // stretch its width unevenly.
    bool Stroking(const QPainter& p, QTransform& t)
    {
        const QPen pen = p.pen();
        t = p.combinedTransform();
        if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern
            || t.type() > QTransform::TxScale || std::abs(std::abs(t.m11()) - std::abs(t.m22())) > 1e-9) {
            Fail(true);
            return false;
        }
        canvas_.EndText();
        QByteArray& out = canvas_.content_;
        Graphics& g = canvas_.graphics_;
        const double width = pen.widthF() * std::abs(t.m11());
        if (width != g.LineWidth) {
            Number(out, width, 4);
            out += " w\n";
            g.LineWidth = width;
        }
        const int cap = pen.capStyle() == Qt::SquareCap ? 2 : pen.capStyle() == Qt::RoundCap ? 1 : 0;
        if (cap != g.Cap) {
            out += QByteArray::number(cap) + " J\n";
            g.Cap = cap;
        }
        const int join = pen.joinStyle() == Qt::BevelJoin ? 2 : pen.joinStyle() == Qt::RoundJoin ? 1 : 0;
        if (join != g.Join) {
            out += QByteArray::number(join) + " j\n";
            g.Join = join;
        }
        canvas_.StrokeColour(pen.color());
        return true;
    }

    // A text laid out by the painter, set out again alone in its font: its glyphs are those the
    // painter's layout gave it.
    const Shaped& Shape(const QFont& font, const QString& text);

    PdfPageCanvas& canvas_;
    QHash<QString, Shaped> shaped_;
};

const PdfPageCanvas::Shaped& PdfPageCanvas::Engine::Shape(const QFont& font, const QString& text)
{
    const QString key = font.key() + QChar(0) + text;
    const auto found = shaped_.constFind(key);
    if (found != shaped_.constEnd())
        return *found;
    if (shaped_.size() >= 512)
        shaped_.clear();
    QTextLayout layout(text, font, &canvas_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    Shaped shaped;
    shaped.Runs = layout.glyphRuns();
    shaped.Ascent = line.ascent();
    return *shaped_.insert(key, std::move(shaped));
}

PdfPageCanvas::PdfPageCanvas(PdfFonts& fonts, QSizeF points, int dpi)
    : fonts_(fonts)
    , points_(points)
    , dpi_(dpi)
    , engine_(std::make_unique<Engine>(*this))
{
}

PdfPageCanvas::~PdfPageCanvas() = default;

QPaintEngine* PdfPageCanvas::paintEngine() const
{
    return engine_.get();
}

int PdfPageCanvas::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return qRound(points_.width() * dpi_ / 72);
    case PdmHeight:
        return qRound(points_.height() * dpi_ / 72);
    case PdmWidthMM:
        return qRound(points_.width() * 25.4 / 72);
    case PdmHeightMM:
        return qRound(points_.height() * 25.4 / 72);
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

void PdfPageCanvas::BeginPage()
{
    // A page of a ledger takes some ten kilobytes.
    content_.clear();
    content_.reserve(16 << 10);
    pageFonts_.clear();
    graphics_ = Graphics {};
    clipped_ = false;
    inText_ = false;
    textFont_ = -1;
    textPlaced_ = false;
    // The page is drawn in dots from its top left; PDF measures points from its bottom left.
    const double scale = 72.0 / dpi_;
    Number(content_, scale, 8);
    content_ += " 0 0 ";
    Number(content_, -scale, 8);
    content_ += " 0 ";
    Number(content_, points_.height(), 4);
    content_ += " cm\n";
}

QByteArray PdfPageCanvas::TakeContent()
{
    EndText();
    if (clipped_) {
        content_ += "Q\n";
        clipped_ = false;
        graphics_ = beforeClip_;
    }
    return std::exchange(content_, QByteArray());
}

const std::vector<int>& PdfPageCanvas::PageFonts() const
{
    return pageFonts_;
}

bool PdfPageCanvas::Failed() const
{
    return failed_;
}

const std::vector<std::vector<float>>& PdfPageCanvas::Advances() const
{
    return advances_;
}

double PdfPageCanvas::GlyphWidth(double advance, double pixelSize)
{
    return std::round(advance / pixelSize * 1e6) / 1000;
}

void PdfPageCanvas::Number(QByteArray& out, double value, int decimals)
{
    static constexpr double Scales[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8 };
    decimals = std::clamp(decimals, 0, 8);
    const double scaled = std::round(std::abs(value) * Scales[decimals]);
    if (!(scaled < 9e15)) {
        // Beyond what a page holds; written as it comes.
        char buffer[64];
        const std::to_chars_result r
            = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 0);
        out.append(buffer, r.ptr - buffer);
        return;
    }
    auto whole = static_cast<unsigned long long>(scaled);
    char buffer[32];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    int digits = 0;
    // The decimals, trailing zeros left out, then the whole part.
    bool any = false;
    for (; digits < decimals; ++digits, whole /= 10) {
        const char d = char('0' + whole % 10);
        if (any || d != '0') {
            *--p = d;
            any = true;
        }
    }
    if (any)
        *--p = '.';
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (value < 0 && (any || p[0] != '0' || end - p > 1))
        *--p = '-';
    out.append(p, end - p);
}

void PdfPageCanvas::DrawGlyphRuns(
    const QPainter& painter, const QPointF& at, const QList<QGlyphRun>& runs, const QString& text)
{
    Line(painter, at, runs, text, painter.font().bold(), painter.font().italic(), 0);
}

void PdfPageCanvas::Line(const QPainter& painter, const QPointF& origin, const QList<QGlyphRun>& runs,
    const QString& text, bool bold, bool italic, double down)
{
    std::vector<int> fonts;
    std::vector<std::vector<uint32_t>> glyphs;
    std::vector<qsizetype> drawn;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QRawFont raw = runs[r].rawFont();
        // Glyphs no font on the system has: nothing drawn, as the painter draws nothing for them.
        if (!raw.isValid())
            continue;
        const int font = FontOf(raw, bold, italic);
        if (font < 0) {
            failed_ = true;
            return;
        }
        fonts.push_back(font);
        const QList<quint32> indexes = runs[r].glyphIndexes();
        glyphs.emplace_back(indexes.begin(), indexes.end());
        drawn.push_back(r);
    }
    std::vector<std::vector<Spoken>> spoken;
    const bool mapped = Spokens(text, fonts, glyphs, spoken);
    // Runs that cannot be matched to the text: the whole line says it once.
    if (!mapped && !drawn.empty()) {
        EndText();
        content_ += "/Span<</ActualText";
        TextString(content_, text);
        content_ += ">>BDC\n";
    }
    for (size_t k = 0; k < drawn.size(); ++k) {
        const QGlyphRun& run = runs[drawn[k]];
        QList<QPointF> positions = run.positions();
        if (down != 0)
            for (QPointF& q : positions)
                q.ry() += down;
        Glyphs(painter, origin, fonts[k], run.rawFont(), run.glyphIndexes(), positions,
            mapped ? spoken[k] : std::vector<Spoken> {});
    }
    if (!mapped && !drawn.empty()) {
        EndText();
        content_ += "EMC\n";
    }
}

bool PdfPageCanvas::Spokens(const QString& text, const std::vector<int>& fonts,
    const std::vector<std::vector<uint32_t>>& glyphs, std::vector<std::vector<Spoken>>& spoken)
{
    spoken.assign(fonts.size(), {});
    // Each run's clusters: one glyph for each character by the face's map (most lines), or as
    // HarfBuzz sets the characters out in the face (ligatures, conjuncts). A run stands for the
    // characters after the last run's; characters between stand for glyphs no font had.
    auto clusters = [&](const PdfFontFace& face, const std::vector<uint32_t>& run, int from,
                        int to) -> std::optional<std::vector<PdfFontFace::Cluster>> {
        std::vector<PdfFontFace::Cluster> one;
        bool same = true;
        for (int at = from; same && at < to;) {
            const int units
                = at + 1 < to && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
            const char32_t c
                = units == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
            const int i = int(one.size());
            same = size_t(i) < run.size() && face.Glyph(c) == run[size_t(i)];
            one.push_back(PdfFontFace::Cluster { i, i + 1, at, at + units });
            at += units;
        }
        if (same && one.size() == run.size())
            return one;
        const QString part = text.mid(from, to - from);
        std::optional<std::vector<PdfFontFace::Cluster>> shaped = face.Clusters(part, run);
        if (shaped)
            for (PdfFontFace::Cluster& c : *shaped) {
                c.From += from;
                c.To += from;
            }
        return shaped;
    };
    const int length = int(text.size());
    int at = 0;
    // Lines set out in several fonts are few and short: each run is looked for in the text left.
    int tries = 0;
    constexpr int TriesAtMost = 256;
    for (size_t k = 0; k < fonts.size(); ++k) {
        const KnownFont& known = Known(fonts[k]);
        const bool last = k + 1 == fonts.size();
        // The last run most likely stands for all the text left (most lines: one run in all).
        std::optional<std::vector<PdfFontFace::Cluster>> found
            = last ? clusters(*known.FaceOf, glyphs[k], at, length) : std::nullopt;
        for (int from = at; !found && from < length; ++from)
            for (int to = from + 1; !found && to <= length; ++to) {
                if (last && from == at && to == length)
                    continue;
                if (++tries > TriesAtMost)
                    return false;
                found = clusters(*known.FaceOf, glyphs[k], from, to);
            }
        if (!found)
            return false;
        std::vector<Spoken>& mine = spoken[k];
        for (const PdfFontFace::Cluster& c : *found) {
            const QStringView part = QStringView(text).mid(c.From, c.To - c.From);
            if (c.GlyphTo - c.GlyphFrom == 1) {
                // Most glyphs read as their character by the face's own map, known without a lock.
                const uint32_t first = glyphs[k][size_t(c.GlyphFrom)];
                const char32_t mapped = known.FaceOf->Character(first);
                const bool reads = mapped ? (part.size() == 1 ? part[0].unicode() == mapped
                                                              : part.size() == 2
                                               && QChar::surrogateToUcs4(part[0], part[1]) == mapped)
                                          : fonts_.ReadsAs(known.Face, first, part.toString());
                if (reads)
                    continue;
            }
            if (!mine.empty() && mine.back().To == c.GlyphFrom)
                mine.back().To = c.GlyphTo, mine.back().Text += part;
            else
                mine.push_back(Spoken { c.GlyphFrom, c.GlyphTo, part.toString() });
        }
        at = found->empty() ? at : found->back().To;
    }
    return true;
}

const PdfPageCanvas::KnownFont& PdfPageCanvas::Known(int font) const
{
    for (const KnownFont& k : known_)
        if (k.Font == font)
            return k;
    return known_.front();
}

int PdfPageCanvas::FontOf(const QRawFont& raw, bool bold, bool italic)
{
    for (const KnownFont& k : known_)
        if (k.Bold == bold && k.Italic == italic && k.Raw == raw)
            return k.Font;
    const int font = fonts_.Of(raw, bold, italic);
    const PdfFonts::Font made = font >= 0 ? fonts_.At(font) : PdfFonts::Font { -1, 0, false, false };
    known_.push_back(KnownFont { raw, bold, italic, font, made.Face,
        made.Face >= 0 ? &fonts_.Face(made.Face) : nullptr, made.Emboldened, made.Slanted });
    if (font >= 0 && int(advances_.size()) <= font)
        advances_.resize(size_t(font) + 1);
    return font;
}

bool PdfPageCanvas::Clip(const QPainter& painter)
{
    const bool want = painter.hasClipping();
    QRectF rect;
    if (want) {
        const QTransform t = painter.combinedTransform();
        const QPainterPath path = painter.clipPath();
        // Only a rectangle is clipped to: four sides, each along an axis.
        bool square = t.type() <= QTransform::TxScale && path.elementCount() <= 5;
        for (int i = 1; square && i < path.elementCount(); ++i) {
            const QPainterPath::Element a = path.elementAt(i - 1);
            const QPainterPath::Element b = path.elementAt(i);
            square = b.type == QPainterPath::LineToElement && (a.x == b.x || a.y == b.y);
        }
        if (!square) {
            failed_ = true;
            return false;
        }
        rect = t.mapRect(painter.clipBoundingRect());
    }
    if (want == clipped_ && (!want || rect == clip_))
        return true;
    EndText();
    if (clipped_) {
        content_ += "Q\n";
        graphics_ = beforeClip_;
        clipped_ = false;
    }
    if (want) {
        beforeClip_ = graphics_;
        content_ += "q ";
        Number(content_, rect.x(), 3);
        content_ += ' ';
        Number(content_, rect.y(), 3);
        content_ += ' ';
        Number(content_, rect.width(), 3);
        content_ += ' ';
        Number(content_, rect.height(), 3);
        content_ += " re W n\n";
        clipped_ = true;
        clip_ = rect;
    }
    return true;
}

void PdfPageCanvas::EndText()
{
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
        textFont_ = -1;
        textPlaced_ = false;
    }
}

void PdfPageCanvas::StrokeColour(const QColor& c)
{
    Colour(graphics_.Stroke, c, " RG\n");
}

void PdfPageCanvas::FillColour(const QColor& c)
{
    Colour(graphics_.Fill, c, " rg\n");
}

void PdfPageCanvas::Colour(QRgb& set, const QColor& c, const char* op)
{
    const QRgb rgb = c.rgba();
    if (rgb == set)
        return;
    set = rgb;
    Number(content_, qRed(rgb) / 255.0, 4);
    content_ += ' ';
    Number(content_, qGreen(rgb) / 255.0, 4);
    content_ += ' ';
    Number(content_, qBlue(rgb) / 255.0, 4);
    content_ += op;
}

void PdfPageCanvas::Glyphs(const QPainter& painter, const QPointF& origin, int font, const QRawFont& raw,
    const QList<quint32>& glyphs, const QList<QPointF>& positions, const std::vector<Spoken>& spoken)
{
    if (glyphs.isEmpty() || glyphs.size() != positions.size() || !Clip(painter))
        return;
    const QTransform t = painter.combinedTransform();
    if (t.type() > QTransform::TxScale) {
        failed_ = true;
        return;
    }
    if (painter.pen().color().alpha() != 255) {
        failed_ = true;
        return;
    }
    // The glyphs' advances, asked of the font once.
    std::vector<float>& advance = advances_[size_t(font)];
    QList<quint32> unknown;
    for (const quint32 g : glyphs) {
        if (advance.size() <= g)
            advance.resize(size_t(g) + 1, -1);
        if (advance[g] < 0)
            unknown.append(g);
    }
    if (!unknown.isEmpty()) {
        const QList<QPointF> found = raw.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < unknown.size() && i < found.size(); ++i)
            advance[unknown[i]] = float(found[i].x());
    }
    if (!inText_) {
        content_ += "BT\n";
        inText_ = true;
    }
    FillColour(painter.pen().color());
    const double size = raw.pixelSize();
    if (textFont_ != font) {
        content_ += "/F" + QByteArray::number(font) + ' ';
        Number(content_, size, 4);
        content_ += " Tf\n";
        textFont_ = font;
        if (std::find(pageFonts_.begin(), pageFonts_.end(), font) == pageFonts_.end())
            pageFonts_.push_back(font);
    }
    // Bold asked of a face without it: its outlines stroked as well as filled, a thirtieth of the
    // size wide, about as much as the font engine thickens them on screen and paper.
    const bool embolden = Known(font).Emboldened;
    const bool slant = Known(font).Slanted;
    if (embolden) {
        StrokeColour(painter.pen().color());
        const double width = size / 30;
        if (width != graphics_.LineWidth) {
            Number(content_, width, 4);
            content_ += " w\n";
            graphics_.LineWidth = width;
        }
    }
    if (graphics_.Render != (embolden ? 2 : 0)) {
        graphics_.Render = embolden ? 2 : 0;
        content_ += embolden ? "2 Tr\n" : "0 Tr\n";
    }
    static const char hex[] = "0123456789ABCDEF";
    const qsizetype n = glyphs.size();
    size_t next = 0; // the next glyphs that say what they stand for
    bool open = false; // within a TJ's array
    bool saying = false; // within the glyphs of spoken[next]
    for (qsizetype from = 0; from < n;) {
        // A run of glyphs on one baseline, from where its first stands.
        qsizetype to = from + 1;
        while (to < n && positions[to].y() == positions[from].y())
            ++to;
        const QPointF start = t.map(origin + positions[from]);
        // Italic asked of a face without it: slanted as the font engine slants it.
        const double matrix[4] = { t.m11(), t.m12(), -t.m21() + (slant ? 0.2126 * t.m22() : 0), -t.m22() };
        if (!textPlaced_ || !std::equal(matrix, matrix + 4, textMatrix_)) {
            for (int k = 0; k < 4; ++k) {
                Number(content_, matrix[k], 6);
                content_ += ' ';
                textMatrix_[k] = matrix[k];
            }
            Number(content_, start.x(), 3);
            content_ += ' ';
            Number(content_, start.y(), 3);
            content_ += " Tm";
            textPlaced_ = true;
        } else {
            // From where the text before began, in the text's own units.
            const QPointF move = QTransform(matrix[0], matrix[1], matrix[2], matrix[3], 0, 0)
                                     .inverted()
                                     .map(start - textAt_);
            Number(content_, move.x(), 3);
            content_ += ' ';
            Number(content_, move.y(), 3);
            content_ += " Td";
        }
        textAt_ = start;
        double pen = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (!saying && next < spoken.size() && spoken[next].From == i) {
                if (open)
                    content_ += ">]TJ\n";
                open = false;
                content_ += "/Span<</ActualText";
                TextString(content_, spoken[next].Text);
                content_ += ">>BDC\n";
                saying = true;
            }
            if (!open) {
                content_ += "[<";
                open = true;
            }
            const double x = positions[i].x() - positions[from].x();
            // Kerning and the like: the glyph stands apart from where the one before it ends.
            const double adjust = std::round((pen - x) * 1e6 / size) / 1000;
            if (std::abs(adjust) >= 0.001) {
                content_ += '>';
                Number(content_, adjust, 3);
                content_ += '<';
                pen -= adjust * size / 1000;
            }
            const quint32 g = glyphs[i];
            const char code[4]
                = { hex[(g >> 12) & 0xF], hex[(g >> 8) & 0xF], hex[(g >> 4) & 0xF], hex[g & 0xF] };
            content_.append(code, 4);
            pen += GlyphWidth(advance[g], size) * size / 1000;
            if (saying && spoken[next].To == i + 1) {
                content_ += ">]TJ\nEMC\n";
                open = false;
                saying = false;
                ++next;
            }
        }
        if (open)
            content_ += ">]TJ\n";
        open = false;
        from = to;
    }
    // Glyphs past the run's end cannot close what they said; the content closes it.
    if (saying)
        content_ += "EMC\n";
}

void PdfPageCanvas::TextString(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    out += "<FEFF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char code[4] = { hex[(u >> 12) & 0xF], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF], hex[u & 0xF] };
        out.append(code, 4);
    }
    out += '>';
}
