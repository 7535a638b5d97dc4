#pragma once

#include <QByteArray>
#include <vector>

class QIODevice;

// PDF files written by Qt's PDF writer, joined page after page into one document, so that the
// pages of a long report can be written side by side and read as one file.
namespace PdfJoin {
// Writes the pages of `parts` (each a whole file as Qt's PDF writer leaves it), in order, into
// `out` from its start: one page tree holding every page, the first part's catalog and document
// information, and every other object of every part renumbered and otherwise copied untouched
// (a page's content names its fonts and pictures through that page's own resources, so a part's
// fonts serve its pages only). False when a part is not such a file or `out` cannot be written.
bool Join(const std::vector<QByteArray>& parts, QIODevice& out);
} // namespace PdfJoin
