// Writes the program's icon as PNG files for the desktop: make_icon <folder> <size>...
#include "app/AppIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>

// Gives exit status 2 when arguments are missing and 1 at the first size that fails; images
// written before that one stay in the folder.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon <folder> <size>...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString file = folder.filePath(QStringLiteral("takabooks-%1.png").arg(size));
        // toInt gives 0 for text that is not a number, so "abc" stops here before anything is
        // drawn.
        if (size <= 0 || !DrawAppIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
