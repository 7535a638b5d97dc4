#pragma once

#include "report/ReportDefinition.h"

#include <QImage>
#include <QRectF>
#include <memory>
#include <string>
#include <vector>

// A laid-out report: pages of positioned items in millimetres, ready to be painted on a screen,
// a printer or a PDF, or written out as text for tests.
struct ChartData {
    ChartKind Kind = ChartKind::Bar;
    QString Title;
    std::vector<QString> Labels;
    std::vector<double> Values;
    std::vector<QString> ValueTexts;
};

struct PageItem {
    enum class Kind { Text, Line, Box, Picture, Chart };
    Kind Type = Kind::Text;
    QRectF Rect;
    QString Text; // text items; the picture's file name for pictures
    int Font = 0;
    int Align = 0; // Qt::Alignment
    bool Wrap = false;
    double Inset = 0; // text items: millimetres kept clear inside the box at the left and right
    QString Border;
    double LineWidth = 0.25;
    QImage Image;
    std::shared_ptr<const ChartData> Chart;
};

// One printed band: the section it came from ("detail", "group header Account" ...) and its items.
struct PageBand {
    QString Label;
    double Top = 0;
    std::vector<PageItem> Items;
};

struct ReportPage {
    std::vector<PageBand> Bands;
};

// The pages are kept compact: an item is the look it shares with the items placed alike (kind,
// place within its band, font, alignment, border) and its own text, a few bytes. A page is made
// whole only when it is painted, printed or read, so that a report of thousands of pages takes a
// few kilobytes a page instead of an object per item. Past the first few megabytes the pages are
// kept in a temporary file and read back as they are asked for: however long the report, its
// memory is the same. Page() may be called from several threads at once.
class ReportPages {
public:
    ReportPages();
    ~ReportPages();
    ReportPages(const ReportPages& o);
    ReportPages& operator=(const ReportPages& o);
    ReportPages(ReportPages&& o) noexcept;
    ReportPages& operator=(ReportPages&& o) noexcept;

    QString Title;
    double Width = 210;
    double Height = 297;
    bool Landscape = false;
    std::vector<ReportFont> Fonts;
    int DetailRows = 0; // detail records printed (main report)

    int PageCount() const;
    // Page `index` (0 first) with its bands in printed order; none outside the report.
    // ReportError, naming the report, when the page cannot be read back from its temporary file:
    // a page is never handed over without its lines.
    ReportPage Page(int index) const;

    // How the layout writes pages. Bands carry their items placed within the band: an item's
    // rectangle is moved down by the band's Top.
    // Starts a page at the end; answers its index.
    int AddPage();
    void AddBand(int page, const PageBand& band);
    // The page header's bands go in before the first band that stands at or below `top`; the
    // page footer's after every other.
    void AddHeaderBands(int page, double top, const std::vector<PageBand>& bands);
    void AddFooterBands(int page, const std::vector<PageBand>& bands);

    // Reads back every page set aside in the temporary file, as a print does before it starts;
    // ReportError, naming the report, as Page() when one cannot be read.
    void CheckReadBack() const;

    // Whether any page holds a picture or a chart (or only texts, lines and boxes).
    bool HoldsPicturesOrCharts() const;

    // Bytes the pages hold in memory, and in their temporary file (for the benchmarks and tests
    // of a long report).
    size_t CompactBytes() const;
    size_t SpilledBytes() const;

    // The pages as text: each page's bands in order, each band's item texts left to right
    // (pictures and charts as a short description), for tests and diagnostics.
    QString ToText() const;

private:
    struct Store;
    std::unique_ptr<Store> store_;
};
