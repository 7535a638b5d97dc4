#pragma once

#include "report/ReportPages.h"

#include <functional>

// Laid-out reports written into PDF files.
namespace PdfExport {
// Told after each page how many of how many are done; false stops the work.
using PageProgress = std::function<bool(int done, int total)>;

// Writes every page into a PDF file; ReportError when the file cannot be written. The file is
// written beside its place under another name and renamed when whole, so that it is never seen
// half written; false (and the file as it was) when `progress` stopped the work.
bool Write(const ReportPages& pages, const QString& path, const PageProgress& progress = {});
// The same through Qt's own PDF writer, the road of pages the program's writer cannot draw (and
// tests, to hold the other road's pages to it).
bool WriteThroughQt(const ReportPages& pages, const QString& path, const PageProgress& progress = {});
// How many writers share the PDF export of a report of `pages` pages: one for a short report, a
// few side by side for a long one (their runs of pages joined into the one file).
int Workers(int pages);
} // namespace PdfExport
