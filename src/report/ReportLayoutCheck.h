#pragma once

#include <QStringList>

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
} // namespace ReportLayoutCheck
