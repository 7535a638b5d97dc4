#pragma once

#include "report/ReportData.h"
#include "report/ReportPages.h"

#include <QHash>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// A band being formatted for one record, handed to the window that watches the band by name:
// it reads the band's field objects and may put pictures into its picture objects.
class SectionFormatEvent {
public:
    SectionFormatEvent(QString section, std::function<ReportValue(const QString&)> fieldValue)
        : section_(std::move(section))
        , fieldValue_(std::move(fieldValue))
    {
    }

    const QString& Section() const { return section_; }
    // The value a named element of the band shows for this record (NULL when there is none).
    ReportValue FieldValue(const QString& elementName) const { return fieldValue_(elementName); }
    void SetPicture(const QString& elementName, const QImage& image, const QString& fileName = {});
    // Loads the picture file into the element, read at the size the element prints at; false
    // (and nothing changed) when it cannot be read.
    bool SetPictureFile(const QString& elementName, const QString& path);
    // The size in millimetres each named element of the band prints at (empty: not known).
    void SetPrintedSizes(std::function<QSizeF(const QString&)> sizeOf) { sizeOf_ = std::move(sizeOf); }

    struct Picture {
        QImage Image;
        QString Name;
    };
    const std::map<QString, Picture>& Pictures() const { return pictures_; }

private:
    QString section_;
    std::function<ReportValue(const QString&)> fieldValue_;
    std::function<QSizeF(const QString&)> sizeOf_;
    std::map<QString, Picture> pictures_; // by element name in lower case
};

using SectionHandler = std::function<void(SectionFormatEvent&)>;

// Where a subreport's rows come from: one fetch per main record, with the values of its links.
class SubreportSource {
public:
    virtual ~SubreportSource() = default;
    virtual ReportData Fetch(const std::vector<ReportValue>& linkValues) = 0;
    QHash<QString, ReportValue> Formulas; // formula fields set by the program, by lower-case name
};

struct LayoutInput {
    std::shared_ptr<ReportDefinition> Definition;
    ReportData Data; // the rows, already selected and in order (groups first)
    QHash<QString, ReportValue> Formulas; // formula fields set by the program, by lower-case name
    QHash<QString, SectionHandler> Sections; // by band name in lower case
    std::map<const ElementDef*, std::shared_ptr<SubreportSource>> Subreports;
    // The short date format the report prints with, taken when the run began ("" for the
    // settings' own as it is laid out): a layout on a thread of its own reads no setting.
    QString ShortDate;
    // The program and install folders its pictures are found in, and amount in words as the
    // program words it, taken when the run began too ("" or empty for Paths' and the installed
    // wording as it is laid out).
    QString ProgramFolder;
    QString InstallFolder;
    std::function<QString(Money)> AmountInWords;
    // Threads a whole layout of streamed rows may take: they are read on one, their detail bands
    // built on the others and placed on the layout's own. 0 for as many as the cores the layout
    // may run on (CoresToRunOn), 1 for the layout's thread alone; the pages are the same either way.
    int Threads = 0;
};

namespace ReportLayout {
// Binds the report's formulas to the data's columns without laying anything out; ReportError
// names the first field or formula the report uses that the data does not have.
void Check(const ReportDefinition& def, const ReportData& shape);
// Lays the report out in pages. With `stop`, the layout ends early, throwing Stopped, once the
// flag is set (the preview it was for closed); `pagesStarted`, when given, follows the pages
// begun so far (a preview waiting for the layout shows how far it is).
ReportPages LayOut(const LayoutInput& input, const std::atomic<bool>* stop = nullptr,
    std::atomic<int>* pagesStarted = nullptr);
struct Stopped { };

// Page 1 of a report laid out alone, so that a long report's first page shows before the rest
// is laid out. It stands as in the whole report, but for the page count in its page header and
// footer, which is not known yet and shows as nothing (null). Only for reports that read
// nothing outside their rows while laid out (no subreports, section handlers or pictures); for
// others there is nothing. `Whole` when the report ends on page 1 (and is then all there).
struct FirstPage {
    ReportPages Pages;
    bool Whole = false;
};
std::optional<FirstPage> LayOutFirstPage(const LayoutInput& input);
// The same for the first `pages` pages (a page further on in the preview, before the whole report
// is laid out); `stop` and `pagesStarted` as for LayOut().
std::optional<FirstPage> LayOutFirstPages(const LayoutInput& input, int pages,
    const std::atomic<bool>* stop = nullptr, std::atomic<int>* pagesStarted = nullptr);
// The file of a shipped or program picture: the program folder first, then the install folder.
QString FindPicture(const QString& relative);
QString FindPicture(const QString& programFolder, const QString& installFolder, const QString& relative);
// Pictures are read at the size they print at, at this many dots an inch.
constexpr double PictureDpi = 300;
// The picture of a file read fitted into a frame of `mm` millimetres at PictureDpi by its longer
// side (never enlarged; whole when `mm` is empty), so that a large photo printed small never
// stands whole in memory; null when it cannot be read.
QImage ReadPicture(const QString& path, const QSizeF& mm);
// The cores the calling thread may run on (those of the machine, less what its affinity leaves out).
int CoresToRunOn();
// Names the calling thread (up to 15 characters), so that a profile or a debugger tells a
// layout's threads apart.
void NameThread(const char* name);
} // namespace ReportLayout
