#pragma once

#include <QFontMetricsF>
#include <QStringList>
#include <array>
#include <functional>

class Database;
struct ReportDefinition;
struct ReportFont;
struct ReportPages;

// What a report file must keep to so that nothing prints over something else: in a band no two
// texts, fields or pictures overlap, nothing runs past the page's printable width, and a fixed
// text fits its box. A laid-out report's texts are measured against their boxes the same way.
namespace ReportLayoutCheck {
// The faults of a report file and its subreports, one text each ("" for none).
QStringList Faults(const ReportDefinition& def);
// The laid-out texts wider than their boxes (a text that wraps is passed over).
QStringList Overflows(const ReportPages& pages);
// Millimetres a text takes in the font, on paper or in the preview at its own size.
double TextWidth(const ReportFont& font, const QString& text);

// TextWidth for many texts of one font: the font is looked up once, not per text.
class TextMeasure {
public:
    explicit TextMeasure(const ReportFont& font);
    double Width(const QString& text) const;
    // True when the text (plain letters, figures and signs) fits well inside the width, told
    // from its characters' widths without measuring it whole; false means measure it.
    bool SurelyFits(const QString& text, double widthMm) const;
    // The text with each figure written as 0 when the font sets all ten figures alike (as
    // report fonts do), so that texts differing only in their figures are measured once.
    QString FiguresAsZero(const QString& text) const;
    // Whether the text is `zeroed` (a text as FiguresAsZero gives it) but for its figures, read
    // without making a text: the two measure alike.
    bool MeasuresAs(const QString& text, const QString& zeroed) const;

private:
    double CharWidth(char16_t c) const;

    std::array<QFontMetricsF, 2> metrics_;
    mutable std::array<double, 128> charWidths_ {};
    bool evenFigures_ = false;
};

// Texts keep this clear inside each side of their box (a quarter of a narrow box), so that two
// texts of boxes side by side are never closer than twice it.
constexpr double TextPad = 1.25;
double TextInset(double boxWidth);
// A text that cannot grow and does not fit its box is set smaller, down to this part of its size.
constexpr double MinTextScale = 0.6;

// What a column holds: names (as long as a master allows, longer than any box, so they must
// wrap), amounts, other numbers, dates.
enum class DataKind { Unknown, Name, Amount, Number, Date };
// The kind of a column (or the column a sum adds up) of a report's or subreport's source.
using ColumnKinds = std::function<DataKind(const ReportDefinition& report, const QString& field)>;
// The kinds of the columns of the sources in a database, as the report engine reads them.
ColumnKinds KindsIn(const Database& db);
// The faults of a report file with every field at its widest value: a name that cannot grow,
// and a fixed text, an amount (the largest) or a date cut even when set smaller. A title or
// company name a window hands over is checked at a long company name; other formulas a window
// hands over are passed over.
QStringList WidestFaults(const ReportDefinition& def, const ColumnKinds& kinds);
} // namespace ReportLayoutCheck
