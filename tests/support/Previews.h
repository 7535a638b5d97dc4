#pragma once

#include "report/ReportPages.h"
#include "report/ReportViewer.h"

#include <QString>
#include <QStringList>

// The report previews the windows of a test opened. Header only: for test binaries that link the
// report viewer.
namespace Previews {

// A range window's From and To typed and its Report pressed, as the user does.
template <class Window> void ReportRange(Window& w, const char* from, const char* to)
{
    w.txtFrom->setText(QString::fromLatin1(from));
    w.txtTo->setText(QString::fromLatin1(to));
    w.cmdReport->setFocus();
    w.cmdReport->click();
}

// The one preview open; nullptr when there is none or more than one.
inline ReportViewer* One()
{
    const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
    return open.size() == 1 ? open.front() : nullptr;
}

// The text of the one preview open; empty when there is none or more than one.
inline QString Text()
{
    ReportViewer* v = One();
    return v && v->Pages() ? v->Pages()->ToText() : QString();
}

inline void CloseAll()
{
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;
}

// The detail lines of the one preview open (what follows "detail: "), each with its runs of
// spaces made one where `simplified`; the previews then close.
inline QStringList TakeDetails(bool simplified = false)
{
    QStringList out;
    for (const QString& line : Text().split(u'\n'))
        if (line.startsWith(QStringLiteral("detail: ")))
            out << (simplified ? line.mid(8).simplified() : line.mid(8));
    CloseAll();
    return out;
}

} // namespace Previews
