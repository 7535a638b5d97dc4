#include "report/FigureGlyphs.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>
#include <functional>
#include <mutex>

namespace {

// Figures, the signs beside them, capitals (voucher and bill numbers: "CR 1204", "S-118") and the
// small letter of "Dr" and "Cr".
constexpr char16_t FigureCharacters[] = u"0123456789 .,-+/:()%ABCDEFGHIJKLMNOPQRSTUVWXYZr";

// The text as one line from its top.
QList<QGlyphRun> FigureRuns(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return layout.glyphRuns();
}

// Every pair of the characters side by side, once each (a de Bruijn sequence, closed).
QString FigurePairs(const QString& characters)
{
    const int k = int(characters.size());
    QString out;
    std::vector<int> a(3, 0);
    const std::function<void(int, int)> next = [&](int t, int p) {
        if (t > 2) {
            if (2 % p == 0)
                for (int j = 1; j <= p; ++j)
                    out += characters[a[size_t(j)]];
            return;
        }
        a[size_t(t)] = a[size_t(t - p)];
        next(t + 1, p);
        for (int j = a[size_t(t - p)] + 1; j < k; ++j) {
            a[size_t(t)] = j;
            next(t + 1, t);
        }
    };
    next(1, 1);
    return out + out.front();
}

FigureGlyphs::Learnt Learn(const QFont& font, QPaintDevice* device)
{
    FigureGlyphs::Learnt l;
    l.Index.fill(-1);
    const QString characters = QString::fromUtf16(FigureCharacters);
    const auto count = size_t(characters.size());
    const QString pairs = FigurePairs(characters);
    QTextLayout layout(pairs, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != pairs.size())
        return l;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    l.Baseline = at[0].y();
    l.Height = line.ascent() + line.descent();
    // Each character one glyph of its own, wherever it stands.
    l.Glyphs.assign(count, 0);
    std::vector<bool> seen(count, false);
    for (qsizetype k = 0; k < pairs.size(); ++k) {
        const auto i = size_t(characters.indexOf(pairs[k]));
        if (at[k].y() != l.Baseline || (seen[i] && l.Glyphs[i] != glyphs[k]))
            return l;
        l.Glyphs[i] = glyphs[k];
        seen[i] = true;
    }
    const QList<QPointF> advances = runs[0].rawFont().advancesForGlyphIndexes(
        QList<quint32>(l.Glyphs.begin(), l.Glyphs.end()), QRawFont::UseDesignMetrics);
    if (advances.size() != qsizetype(count))
        return l;
    for (size_t i = 0; i < count; ++i)
        l.Advances.push_back(advances[qsizetype(i)].x());
    // Each pair kerned by what stands between them beyond the first one's advance.
    l.Kerning.assign(count * count, 0);
    for (qsizetype k = 0; k + 1 < pairs.size(); ++k) {
        const auto a = size_t(characters.indexOf(pairs[k]));
        const auto b = size_t(characters.indexOf(pairs[k + 1]));
        l.Kerning[a * count + b] = at[k + 1].x() - at[k].x() - l.Advances[a];
    }
    // What a character's glyph reaches past its advance, at the end of a text.
    for (size_t i = 0; i < count; ++i) {
        QTextLayout alone(characters[qsizetype(i)], font, device);
        alone.beginLayout();
        QTextLine only = alone.createLine();
        only.setLineWidth(0x01000000);
        alone.endLayout();
        l.Overhangs.push_back(std::max(0.0, only.naturalTextWidth() - only.horizontalAdvance()));
    }
    for (size_t i = 0; i < count; ++i)
        l.Index[characters[qsizetype(i)].unicode()] = int(i);
    l.Usable = true;
    return l;
}

} // namespace

FigureGlyphs::FigureGlyphs(const QFont& font, QPaintDevice* device)
{
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<const Learnt>> known;
    const QString key = font.key() + u'@' + QString::number(device->logicalDpiX()) + u'x'
        + QString::number(device->logicalDpiY());
    {
        // Learnt by the first to ask; writers side by side wait for it rather than learn again.
        const std::lock_guard<std::mutex> guard(lock);
        learnt_ = known.value(key);
        if (!learnt_)
            learnt_ = *known.insert(key, std::make_shared<const Learnt>(Learn(font, device)));
    }
    if (!learnt_->Usable)
        return;
    // The font as this thread sets it out, which must give the glyphs learnt.
    const QList<QGlyphRun> runs = FigureRuns(QStringLiteral("0"), font, device);
    if (runs.size() == 1 && runs[0].glyphIndexes() == QList<quint32> { learnt_->Glyphs[0] })
        raw_ = runs[0].rawFont();
}

double FigureGlyphs::Height() const
{
    return learnt_->Height;
}

bool FigureGlyphs::SetOut(const QString& text, QGlyphRun& run, double& advance, double& width) const
{
    const qsizetype n = text.size();
    if (!raw_.isValid() || n == 0 || text.front() == u' ' || text.back() == u' ')
        return false;
    const Learnt& l = *learnt_;
    const size_t count = l.Advances.size();
    QList<quint32> glyphs(n);
    QList<QPointF> positions(n);
    double x = 0;
    int before = -1;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = text[k].unicode();
        const int i = c < 128 ? l.Index[c] : -1;
        if (i < 0)
            return false;
        if (before >= 0)
            x += l.Advances[size_t(before)] + l.Kerning[size_t(before) * count + size_t(i)];
        glyphs[k] = l.Glyphs[size_t(i)];
        positions[k] = QPointF(x, l.Baseline);
        before = i;
    }
    advance = x + l.Advances[size_t(before)];
    width = advance + l.Overhangs[size_t(before)];
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return true;
}
