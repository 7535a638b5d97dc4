#pragma once

#include "report/ReportPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <set>
#include <unistd.h>

// A long report whose pages are mostly set aside in their temporary file, and that file broken as
// a disk fault or a file cut short leaves it. Header only: for test binaries that link the report
// engine.
namespace SpilledPages {

// The handles of the files this process holds open in the temporary folder.
inline std::set<int> OpenTemporaryHandles()
{
    std::set<int> open;
    const QString temp = QDir::tempPath() + u'/';
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget().startsWith(temp))
            open.insert(fd.toInt());
    return open;
}

struct Report {
    std::shared_ptr<ReportPages> Pages;
    int Handle = -1; // of the pages' temporary file
};

// `count` pages titled `title`, each "<title> page N" then `lines` ledger lines; the first pages
// are the first set aside.
inline Report Make(const QString& title, int count = 3000, int lines = 30)
{
    const std::set<int> before = OpenTemporaryHandles();
    Report report;
    report.Pages = std::make_shared<ReportPages>();
    ReportPages& pages = *report.Pages;
    pages.Title = title;
    pages.Fonts.emplace_back();
    for (int p = 0; p < count; ++p) {
        pages.AddPage();
        PageItem heading;
        heading.Rect = QRectF(0, 0, 100, 6);
        heading.Text = QStringLiteral("%1 page %2").arg(title).arg(p + 1);
        pages.AddBand(p, { QStringLiteral("page header"), 10, { heading } });
        for (int b = 0; b < lines; ++b) {
            PageItem date, party, amount;
            date.Rect = QRectF(0, 0, 41, 5);
            date.Text = QStringLiteral("%1/04/2026").arg(b % 28 + 1);
            party.Rect = QRectF(41, 0, 55, 5);
            party.Text = QStringLiteral("PARTY %1 %2").arg(p).arg(b);
            amount.Rect = QRectF(114, 0, 24, 5);
            amount.Text = QStringLiteral("%1.00").arg(p * 100 + b);
            pages.AddBand(p, { QStringLiteral("detail"), 20.0 + (b % 40) * 6.5, { date, party, amount } });
        }
    }
    for (const int fd : OpenTemporaryHandles())
        if (!before.count(fd))
            report.Handle = fd;
    return report;
}

enum class Fault { CutShort, Unreadable };

// Breaks the temporary file behind `handle`: cut to nothing, or every read of it refused by the
// system ("Bad file descriptor").
inline bool Break(int handle, Fault fault)
{
    if (fault == Fault::CutShort)
        return ::ftruncate(handle, 0) == 0;
    const int writeOnly = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool done = writeOnly >= 0 && ::dup2(writeOnly, handle) == handle;
    if (writeOnly >= 0)
        ::close(writeOnly);
    return done;
}

} // namespace SpilledPages
