/*
 * Loads the DejaVu Sans files from two Linux font folders and makes that family the application's
 * default.
 */
#include "platform/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

namespace Fonts {

void Install()
{
    for (const char* folder : { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu" }) {
        QDir dir(QString::fromLatin1(folder));
        // A folder that does not exist lists no files, so it is simply passed over.
        for (const QString& f : dir.entryList({ QStringLiteral("DejaVuSans*.ttf") }, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(f));
    }
    QApplication::setFont(Sans());
}

QFont Sans(double pointSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pointSize);
    return f;
}

QFont Mono(double pointSize)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    // If the family is missing, the hint steers Qt towards another fixed-width font.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pointSize);
    return f;
}

} // namespace Fonts
