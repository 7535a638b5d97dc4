#include "report/ReportOutput.h"

#include "platform/WorkProgress.h"
#include "report/ReportPagePainter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <climits>

namespace ReportOutput {
namespace {

PrintHandler& Handler()
{
    static PrintHandler handler;
    return handler;
}

} // namespace

void PaintPage(QPainter& painter, const ReportPages& pages, int page, double pxPerMm)
{
    if (page < 0 || page >= pages.PageCount())
        return;
    ReportPagePainter(painter, pages, pxPerMm).Paint(pages.Page(page));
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

namespace {

// A print given up half way; Print to File leaves no file with pages missing.
void Abandon(QPrinter& printer, QPainter& painter, const QString& file)
{
    printer.abort();
    painter.end();
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace

bool Print(const ReportPages& pages, QPrinter& printer, int copies, const PageProgress& progress)
{
    printer.setPageSize(ReportPagePainter::PageSize(pages));
    printer.setPageOrientation(pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(pages.Title);
    copies = std::max(1, copies);
    const bool printerCopies = printer.supportsMultipleCopies();
    if (printerCopies)
        printer.setCopyCount(copies);
    // Every page is read back before the printer starts (Qt's printers cannot take back a job
    // once begun, and Print to File empties the file at once): a report that cannot be read back
    // prints nothing and leaves the file as it was.
    pages.CheckReadBack();
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer cannot be opened."));
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    ReportPagePainter pp(painter, pages, printer.resolution() / 25.4);
    bool first = true;
    const int count = pages.PageCount();
    const int rounds = printerCopies ? 1 : copies;
    try {
        for (int c = 0; c < rounds; ++c)
            for (int i = 0; i < count; ++i) {
                if (!first)
                    printer.newPage();
                first = false;
                pp.Paint(pages.Page(i));
                if (progress && !progress(c * count + i + 1, rounds * count)) {
                    Abandon(printer, painter, file);
                    return false;
                }
            }
    } catch (const ReportError&) {
        // A page that could not be read back after all.
        Abandon(printer, painter, file);
        throw;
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

void SetPrintHandler(PrintHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace ReportOutput
