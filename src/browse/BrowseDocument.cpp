/*
 * Reads the printout in one pass, building a line until a line feed or form feed closes it, and
 * leaves break lines in the list for PageCount to count.
 */
#include "browse/BrowseDocument.h"

namespace BrowseDocument {

std::vector<BrowseLine> Parse(const QByteArray& bytes)
{
    std::vector<BrowseLine> lines;
    BrowseLine current;
    bool open = false; // something of the current line has been read
    bool afterBreak = false; // the form feed's own line end is still to come
    auto endLine = [&] {
        lines.push_back(std::move(current));
        current = {};
        open = false;
    };
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\r')
            continue;
        // A form feed followed by CR LF gives one break line and no empty line after it, while a
        // blank line elsewhere is kept.
        if (c == '\n') {
            if (!afterBreak)
                endLine();
            afterBreak = false;
            continue;
        }
        afterBreak = false;
        if (c == 12) {
            if (open)
                endLine();
            current.PageBreak = true;
            endLine();
            afterBreak = true;
            continue;
        }
        open = true;
        switch (c) {
        case 14:
            if (current.DoubleWidthFrom < 0)
                current.DoubleWidthFrom = int(current.Text.size());
            break;
        // At column 5 a tab adds 3 spaces, at column 8 a full 8.
        case '\t':
            current.Text += QString(8 - current.Text.size() % 8, u' ');
            break;
        default:
            if (c >= 32 && c != 127)
                current.Text += QChar(c); // Latin-1
            break;
        }
    }
    // A last line without a line end is kept; a final line feed adds no empty line.
    if (open)
        endLine();
    return lines;
}

int PageCount(const std::vector<BrowseLine>& lines)
{
    int pages = 1;
    for (const BrowseLine& l : lines)
        pages += l.PageBreak ? 1 : 0;
    return pages;
}

} // namespace BrowseDocument
