#pragma once

#include "report/ReportPages.h"

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

// Laid-out reports on screen and paper (report/pdf writes them into PDF files).
namespace ReportOutput {
// Told after each page how many of how many are done; false stops the work.
using PageProgress = std::function<bool(int done, int total)>;

// Paints one page at the painter's origin, `pxPerMm` device pixels to the millimetre.
void PaintPage(QPainter& painter, const ReportPages& pages, int page, double pxPerMm);
// The texts the preview would cut at `zoom` on a screen of `dpi` dots to the inch, each told with
// its page (none: empty). Screen fonts come in whole pixels, so a text there may take a little
// more room than on paper.
QStringList PreviewCuts(const ReportPages& pages, double zoom, int dpi = 96);
// Prints every page on the printer, `copies` times over (the printer collates when it can);
// false when `progress` stopped it, the print job aborted.
bool Print(const ReportPages& pages, QPrinter& printer, int copies, const PageProgress& progress = {});
// Prints straight to the default printer, as a report sent to the printer without a preview.
void PrintDirect(const ReportPages& pages, int copies, const QString& title);

// Where direct prints go instead of a printer (tests; nullptr for the printer again).
using PrintHandler = std::function<void(const ReportPages& pages, int copies, const QString& title)>;
void SetPrintHandler(PrintHandler handler);
} // namespace ReportOutput
