#include "report/ReportPages.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

QString ReportPagesDescribe(const PageItem& item)
{
    switch (item.Type) {
    case PageItem::Kind::Text:
        return QString(item.Text).replace(u'\n', QStringLiteral(" / "));
    case PageItem::Kind::Picture:
        return QStringLiteral("[picture ") + (item.Image.isNull() ? QStringLiteral("none") : item.Text)
            + u']';
    case PageItem::Kind::Chart: {
        if (!item.Chart)
            return {};
        const ChartData& c = *item.Chart;
        QStringList parts;
        for (size_t i = 0; i < c.Labels.size(); ++i)
            parts << c.Labels[i] + u' ' + c.ValueTexts[i];
        return QStringLiteral("[%1 chart%2: %3]")
            .arg(c.Kind == ChartKind::Pie ? QStringLiteral("pie") : QStringLiteral("bar"),
                c.Title.isEmpty() ? QString() : QStringLiteral(" \"") + c.Title + u'"',
                parts.join(QStringLiteral(", ")));
    }
    default:
        return {};
    }
}

} // namespace

QString ReportPages::ToText() const
{
    QString out;
    const int count = int(Pages.size());
    for (int p = 0; p < count; ++p) {
        out += QStringLiteral("=== Page %1 of %2 ===\n").arg(p + 1).arg(count);
        for (const PageBand& band : Pages[size_t(p)].Bands) {
            std::vector<const PageItem*> items;
            for (const PageItem& item : band.Items)
                if (item.Type != PageItem::Kind::Line && item.Type != PageItem::Kind::Box)
                    items.push_back(&item);
            // Top to bottom (to a tenth of a millimetre), then left to right.
            std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
                const long ya = std::lround(a->Rect.top() * 10);
                const long yb = std::lround(b->Rect.top() * 10);
                return ya != yb ? ya < yb : a->Rect.left() < b->Rect.left();
            });
            QStringList texts;
            for (const PageItem* item : items) {
                const QString t = ReportPagesDescribe(*item);
                if (!t.isEmpty())
                    texts << t;
            }
            if (!texts.isEmpty())
                out += band.Label + QStringLiteral(": ") + texts.join(QStringLiteral(" | ")) + u'\n';
        }
    }
    return out;
}
