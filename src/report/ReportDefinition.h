#pragma once

#include "report/ReportExpression.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

// A report file (JSON, see REPORT_FORMAT.md) as read: page, data source, formulas, groups and
// sections with their elements. Positions and sizes are in millimetres.
struct ReportFont {
    QString Family = QStringLiteral("DejaVu Sans");
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const ReportFont&) const = default;
};

enum class ElementType { Text, Field, Line, Box, Picture, Chart, Subreport };
enum class ChartKind { Bar, Pie };

struct ReportDefinition;

struct ElementDef {
    ElementType Type = ElementType::Text;
    QString Name;
    double X = 0, Y = 0, W = 0, H = 0;
    QString Text; // fixed text
    QString Source; // expression text, kept for messages
    ExprPtr Expr; // field value, picture file name, chart value
    ExprPtr VisibleIf;
    ReportFormat Format;
    int Align = 0; // Qt::Alignment
    bool CanGrow = false;
    bool Visible = true; // a hidden field still gives its value to section handlers
    int Font = 0;
    QString Border; // "", "box", "top", "bottom", "topbottom"
    double LineWidth = 0.25;
    QString Folder; // picture: folder of the program folder the file name is in
    QString Blank; // picture: shown first, and when there is no file
    ChartKind Chart = ChartKind::Bar;
    ExprPtr Category;
    std::shared_ptr<ReportDefinition> Subreport;
    std::vector<std::pair<QString, ExprPtr>> Links; // subreport column = expression on the main row
};

struct BandDef {
    QString Name;
    double Height = 0;
    std::vector<ElementDef> Elements;
    ExprPtr VisibleIf;
    bool NewPageBefore = false;
    bool NewPageAfter = false;
};

struct GroupDef {
    QString Name;
    QString Field;
    bool Descending = false;
    bool NewPage = false; // each group after the first starts a new page
    bool RepeatHeader = false; // the header shows again at the top of each page the group goes on
    std::vector<BandDef> Header;
    std::vector<BandDef> Footer;
};

struct PageDef {
    double Width = 210;
    double Height = 297;
    double Left = 10, Top = 10, Right = 10, Bottom = 10;
    bool Landscape = false;
};

struct ReportDefinition {
    QString Path;
    QString Title;
    PageDef Page;
    QString Source;
    QStringList OtherNames;
    QHash<QString, QString> FieldMap; // "tbl_x.col" in lower case -> column
    QStringList Money;
    QStringList Dates;
    QStringList Sort;
    std::vector<std::pair<QString, QString>> Formulas; // formula fields and their texts
    std::vector<std::pair<QString, ExprPtr>> Computed;
    std::vector<GroupDef> Groups;
    std::vector<BandDef> ReportHeader, PageHeader, Detail, ReportFooter, PageFooter;
    std::vector<ReportFont> Fonts; // element fonts; 0 is the report's own
    // The nodes of the report's expressions (its subreports' are their own), numbered from 0.
    int ExprNodes = 0;

    // Reads a report file; ReportError says what is wrong and where.
    static std::shared_ptr<ReportDefinition> Load(const QString& path);
    static std::shared_ptr<ReportDefinition> Parse(const QByteArray& json, const QString& path);

    // Every band of the report and its groups (not subreports).
    std::vector<const BandDef*> AllBands() const;
};
