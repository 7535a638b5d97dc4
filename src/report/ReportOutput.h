#pragma once

#include "report/ReportPages.h"

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

// Laid-out reports on paper, screen and PDF.
namespace ReportOutput {
// Told after each page how many of how many are done; false stops the work.
using PageProgress = std::function<bool(int done, int total)>;

// Paints one page at the painter's origin, `pxPerMm` device pixels to the millimetre.
void PaintPage(QPainter& painter, const ReportPages& pages, int page, double pxPerMm);
// The texts the preview would cut at `zoom` on a screen of `dpi` dots to the inch, each told with
// its page (none: empty). Screen fonts come in whole pixels, so a text there may take a little
// more room than on paper.
QStringList PreviewCuts(const ReportPages& pages, double zoom, int dpi = 96);
// Writes every page into a PDF file; ReportError when the file cannot be written. The file is
// written beside its place under another name and renamed when whole, so that it is never seen
// half written; false (and the file as it was) when `progress` stopped the work.
bool WritePdf(const ReportPages& pages, const QString& path, const PageProgress& progress = {});
// The same through Qt's own PDF writer, the road pages with pictures or charts take (and tests,
// to hold the other road's pages to it).
bool WritePdfThroughQt(const ReportPages& pages, const QString& path, const PageProgress& progress = {});
// How many writers share the PDF export of a report of `pages` pages: one for a short report, a
// few side by side for a long one (their runs of pages joined into the one file).
int PdfWorkers(int pages);
// Prints every page on the printer, `copies` times over (the printer collates when it can);
// false when `progress` stopped it, the print job aborted.
bool Print(const ReportPages& pages, QPrinter& printer, int copies, const PageProgress& progress = {});
// Prints straight to the default printer, as a report sent to the printer without a preview.
void PrintDirect(const ReportPages& pages, int copies, const QString& title);

// The value axis of a bar chart over values from `low` to `high`: whole, evenly stepped numbers
// from a multiple of the step at or below both `low` and 0 to one at or above both `high` and 0
// (0 and 1 when there is nothing to show).
std::vector<double> AxisTicks(double low, double high);

// Where direct prints go instead of a printer (tests; nullptr for the printer again).
using PrintHandler = std::function<void(const ReportPages& pages, int copies, const QString& title)>;
void SetPrintHandler(PrintHandler handler);
} // namespace ReportOutput
