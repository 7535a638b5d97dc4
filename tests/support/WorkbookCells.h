/*
 * Unpacks a finished workbook and turns its XML back into cells a test can compare. The sheet
 * itself holds little more than indexes, so Read loads the shared strings and the style tables
 * first and resolves each cell against them as it meets it. ZipEntry supplies each XML part as
 * bytes, and the lookup tables live only as long as the call. What remains is plain maps, which At
 * searches by cell reference.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <vector>
#include <zip.h>

// A workbook a test had written, read back: an entry of its zip, its first sheet's cells.
inline QByteArray ZipEntry(const QString& path, const char* name)
{
    // A file that cannot be opened, a missing entry and a failed read come back alike as an empty
    // array.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, name, 0)) {
            data.resize(qsizetype(st.size));
            // Cuts the buffer to the bytes really read; the -1 of a failed read becomes 0, so no
            // unread bytes pass for content.
            data.resize(qsizetype(std::max<zip_int64_t>(zip_fread(f, data.data(), st.size), 0)));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return data;
}

// The cells of the first sheet of a workbook, with what their style says.
struct Workbook {
    struct Cell {
        QString Text;
        bool Number = false;
        bool Bold = false;
        bool Bordered = false;
        QString Font;
        QString Format; // the number format's code, "" for the general one
    };
    std::map<QString, Cell> Cells; // by reference ("A1", "AD4")
    std::map<int, double> Widths; // by column from 1

    const Cell& At(const char* ref) const
    {
        // Static because a reference to it is returned. A cell absent from the sheet therefore
        // looks like an empty, unstyled one.
        static const Cell none;
        const auto it = Cells.find(QString::fromLatin1(ref));
        return it == Cells.end() ? none : it->second;
    }

    // Without a shared strings part the string list just stays empty, but a cell whose style index
    // has no entry throws std::out_of_range.
    static Workbook Read(const QString& path)
    {
        Workbook wb;
        QStringList strings;
        {
            QXmlStreamReader x(ZipEntry(path, "xl/sharedStrings.xml"));
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement) {
                    // Cells refer to strings by position, so each si adds an entry even when it
                    // has no text. Rich text splits one string over several t elements: "Bill "
                    // and "No" join into "Bill No".
                    if (x.name() == u"si")
                        strings.append(QString());
                    else if (x.name() == u"t")
                        strings.back() += x.readElementText();
                }
        }
        struct Font {
            bool Bold = false;
            QString Name;
        };
        std::vector<Font> fonts;
        // True once one side has a style attribute; a bare left or top element draws no line.
        std::vector<bool> borders;
        struct Xf {
            // Font and Border are positions in the vectors above, while NumFmt is an id to look up
            // in numFmts.
            int Font, Border, NumFmt;
        };
        std::vector<Xf> xfs;
        std::map<int, QString> numFmts;
        {
            QXmlStreamReader x(ZipEntry(path, "xl/styles.xml"));
            QString section;
            while (!x.atEnd()) {
                const auto token = x.readNext();
                if (token != QXmlStreamReader::StartElement)
                    continue;
                const auto n = x.name();
                // The same element names recur in other parts of the styles, so they count only
                // under the right section; a stray xf or font would shift every later index.
                if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                    section = n.toString();
                else if (n == u"numFmt")
                    numFmts[x.attributes().value(QLatin1String("numFmtId")).toInt()]
                        = x.attributes().value(QLatin1String("formatCode")).toString();
                else if (n == u"font" && section == u"fonts")
                    fonts.push_back({});
                else if (n == u"b" && section == u"fonts")
                    fonts.back().Bold = true;
                else if (n == u"name" && section == u"fonts")
                    fonts.back().Name = x.attributes().value(QLatin1String("val")).toString();
                else if (n == u"border" && section == u"borders")
                    borders.push_back(false);
                else if ((n == u"left" || n == u"right" || n == u"top" || n == u"bottom")
                    && section == u"borders")
                    borders.back() = borders.back() || x.attributes().hasAttribute(QLatin1String("style"));
                else if (n == u"xf" && section == u"cellXfs")
                    xfs.push_back({ x.attributes().value(QLatin1String("fontId")).toInt(),
                        x.attributes().value(QLatin1String("borderId")).toInt(),
                        x.attributes().value(QLatin1String("numFmtId")).toInt() });
            }
        }
        QXmlStreamReader x(ZipEntry(path, "xl/worksheets/sheet1.xml"));
        QString ref;
        Cell* cell = nullptr;
        bool shared = false;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == u"col") {
                // One col element can cover a range: min 2, max 4, width 12 sets columns 2, 3 and
                // 4 to 12.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    wb.Widths[c] = a.value(QLatin1String("width")).toDouble();
            } else if (x.name() == u"c") {
                // The pointer stays good while more cells are added, as std::map does not move its
                // elements.
                cell = &wb.Cells[a.value(QLatin1String("r")).toString()];
                shared = a.value(QLatin1String("t")) == u"s";
                // A cell without an s attribute gives 0 here, the first style.
                const Xf& xf = xfs.at(size_t(a.value(QLatin1String("s")).toInt()));
                cell->Bold = fonts.at(size_t(xf.Font)).Bold;
                cell->Font = fonts.at(size_t(xf.Font)).Name;
                cell->Bordered = borders.at(size_t(xf.Border));
                cell->Format = numFmts.count(xf.NumFmt) ? numFmts.at(xf.NumFmt) : QString();
            } else if (x.name() == u"v" && cell) {
                const QString v = x.readElementText();
                // With t="s" a value of 3 means the fourth shared string; otherwise the text is
                // "3" itself, as stored and without its number format applied.
                cell->Number = !shared;
                cell->Text = shared ? strings.at(v.toInt()) : v;
            }
        }
        return wb;
    }
};
