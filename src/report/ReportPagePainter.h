#pragma once

#include "report/ReportPages.h"

#include <memory>
#include <vector>

class QPageSize;
class QPainter;

// Draws laid-out pages on any painter: the preview's screen, paper and PDF. Lines of text are set
// out once and drawn again wherever they come back; a GlyphRunDevice is handed them as set out.
class ReportPagePainter {
public:
    // Pages of `pages` painted at the painter's origin, `pxPerMm` device pixels to the millimetre.
    ReportPagePainter(QPainter& painter, const ReportPages& pages, double pxPerMm);
    ~ReportPagePainter();

    void Paint(const ReportPage& page);

    // The paper the pages are laid out on.
    static QPageSize PageSize(const ReportPages& pages);
    // The value axis of a bar chart over values from `low` to `high`: whole, evenly stepped numbers
    // from a multiple of the step at or below both `low` and 0 to one at or above both `high` and 0
    // (0 and 1 when there is nothing to show).
    static std::vector<double> AxisTicks(double low, double high);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
