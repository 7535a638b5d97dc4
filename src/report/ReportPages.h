#pragma once

#include "report/ReportDefinition.h"

#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

// A laid-out report: pages of positioned items in millimetres, ready to be painted on a screen,
// a printer or a PDF, or written out as text for tests.
struct ChartData {
    ChartKind Kind = ChartKind::Bar;
    QString Title;
    std::vector<QString> Labels;
    std::vector<double> Values;
    std::vector<QString> ValueTexts;
};

struct PageItem {
    enum class Kind { Text, Line, Box, Picture, Chart };
    Kind Type = Kind::Text;
    QRectF Rect;
    QString Text; // text items; the picture's file name for pictures
    int Font = 0;
    int Align = 0; // Qt::Alignment
    bool Wrap = false;
    double Inset = 0; // text items: millimetres kept clear inside the box at the left and right
    QString Border;
    double LineWidth = 0.25;
    QImage Image;
    std::shared_ptr<const ChartData> Chart;
};

// One printed band: the section it came from ("detail", "group header Account" ...) and its items.
struct PageBand {
    QString Label;
    double Top = 0;
    std::vector<PageItem> Items;
};

struct ReportPage {
    std::vector<PageBand> Bands;
};

struct ReportPages {
    QString Title;
    double Width = 210;
    double Height = 297;
    bool Landscape = false;
    std::vector<ReportFont> Fonts;
    std::vector<ReportPage> Pages;
    int DetailRows = 0; // detail records printed (main report)

    // The pages as text: each page's bands in order, each band's item texts left to right
    // (pictures and charts as a short description), for tests and diagnostics.
    QString ToText() const;
};
