#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One line of a printout as the viewer shows it: printer control bytes taken out, a form feed
// turned into a page-break line, double-width print remembered from where it starts.
struct BrowseLine {
    QString Text;
    int DoubleWidthFrom = -1; // column (from 0) where double width starts; -1 none
    bool PageBreak = false;
};

namespace BrowseDocument {

// Reads a single-byte printout (CR LF or LF lines). Bytes 14 (double width for the rest of the
// line), 15 and 18 (condensed print on and off) and other control bytes take no room; tabs go
// to the next multiple of eight; a form feed (12) becomes a page-break line.
std::vector<BrowseLine> Parse(const QByteArray& bytes);

// Pages of a parsed printout: one more than its page breaks.
int PageCount(const std::vector<BrowseLine>& lines);

} // namespace BrowseDocument
