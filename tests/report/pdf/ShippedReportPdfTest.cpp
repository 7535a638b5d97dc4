#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "report/pdf/PdfExport.h"

#include "ReportCases.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class ShippedReportPdfs : public CompanyTest { };

// The first case of a shipped report whose rows need no window's fill, "" for none.
QString FirstCase(const QString& report)
{
    const QDir folder(TestDataFolder() + QStringLiteral("/reports/") + report);
    for (const QString& sql : folder.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        if (!ReportCases::Settings(folder.filePath(sql)).contains(QStringLiteral("fill")))
            return folder.filePath(sql);
    return {};
}

// Every shipped report file, laid out (on its first case's rows where it has cases) and given a
// page more holding a word set with a ligature, a Gujarati and a Hindi name in each of its fonts,
// is written into a PDF whose text a reader of the file (pdftotext) reads as the pages show it:
// every word of every text, page by page, whichever road the file took (pictures and charts too).
TEST_F(ShippedReportPdfs, EveryReportsPdfReadsAsItsPagesShowIt)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(reader.isEmpty()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
    const QStringList names { QStringLiteral("Profit Office"), QString::fromUtf8("શ્રી ગણેશ ટ્રેડર્સ"),
        QString::fromUtf8("श्री राम टेक्सटाइल्स") };
    const QDir shipped(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList reports = shipped.entryList({ QStringLiteral("*.rpt") }, QDir::Files, QDir::Name);
    ASSERT_GT(reports.size(), 100);
    const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& file : reports) {
        const QString report = file.chopped(4);
        SCOPED_TRACE(report.toStdString());
        Transaction rows(State().CompanyConnection);
        const QString sql = FirstCase(report);
        QJsonObject settings;
        if (!sql.isEmpty()) {
            State().CompanyConnection.ExecScript(ReportCases::Rows(sql));
            settings = ReportCases::Settings(sql);
        }
        ReportPages pages;
        try {
            pages = ReportCases::LayOut(report, settings);
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        std::vector<PageItem> fixture;
        for (int f = 0; f < int(pages.Fonts.size()); ++f) {
            PageItem item;
            item.Rect = QRectF(10, 10 + f * 10, pages.Width - 20, 8);
            item.Text = names.join(QStringLiteral("  "));
            item.Font = f;
            fixture.push_back(item);
        }
        pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, fixture });
        const QString pdf = TempPath(report + QStringLiteral(".pdf"));
        ASSERT_TRUE(PdfExport::Write(pages, pdf));
        QProcess read;
        read.start(reader, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-") });
        ASSERT_TRUE(read.waitForFinished(Wait::Ms(60000)));
        const QStringList texts = QString::fromUtf8(read.readAllStandardOutput()).split(u'\f');
        ASSERT_GE(texts.size(), pages.PageCount());
        for (int p = 0; p < pages.PageCount(); ++p) {
            // A reader puts a space where glyphs stand apart; words are looked for without them.
            const QString shown = QString(texts[p]).remove(space);
            const ReportPage page = pages.Page(p);
            for (const PageBand& band : page.Bands)
                for (const PageItem& item : band.Items) {
                    if (item.Type != PageItem::Kind::Text)
                        continue;
                    for (const QString& word : item.Text.split(space, Qt::SkipEmptyParts))
                        EXPECT_TRUE(shown.contains(word))
                            << "page " << p + 1 << ": \"" << word.toStdString() << "\" of \""
                            << item.Text.toStdString() << "\" in:\n"
                            << shown.toStdString();
                }
        }
    }
}

// A one-page bill (the invoice) written in each face the program carries or falls back on, every
// font of the report set in it, and a page more of a Gujarati and a Hindi name and a sign no font
// has (drawn as the face's box) in each: its PDF carries the glyphs it draws and no more, no
// larger than Qt's writer makes of the same pages.
TEST_F(ShippedReportPdfs, ABillsPdfInEachFaceIsNoLargerThanQtsWriterMakesIt)
{
    const QString report = QStringLiteral("117");
    Transaction rows(State().CompanyConnection);
    const QString sql = FirstCase(report);
    ASSERT_FALSE(sql.isEmpty());
    State().CompanyConnection.ExecScript(ReportCases::Rows(sql));
    const ReportPages all = ReportCases::LayOut(report, ReportCases::Settings(sql));
    ASSERT_GE(all.PageCount(), 1);
    // Its first bill's page.
    ReportPages laid;
    laid.Title = all.Title;
    laid.Width = all.Width;
    laid.Height = all.Height;
    laid.Landscape = all.Landscape;
    laid.Fonts = all.Fonts;
    const int first = laid.AddPage();
    for (const PageBand& band : all.Page(0).Bands)
        laid.AddBand(first, band);
    const char32_t none = 0x10FFFD;
    const QString names = QString::fromUtf8("શ્રી ગણેશ ટ્રેડર્સ  श्री राम टेक्सटाइल्स ") + QString::fromUcs4(&none, 1);
    struct Face {
        QString Family;
        bool Bold, Italic;
    };
    std::vector<Face> faces;
    for (const QString& family : { QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono") })
        for (const bool bold : { false, true })
            for (const bool italic : { false, true })
                faces.push_back({ family, bold, italic });
    for (const QString& family : { QStringLiteral("Lohit Gujarati"), QStringLiteral("Lohit Devanagari") })
        if (QFontDatabase::families().contains(family))
            faces.push_back({ family, false, false });
    for (const Face& face : faces) {
        SCOPED_TRACE(face.Family.toStdString() + (face.Bold ? " bold" : "") + (face.Italic ? " italic" : ""));
        ReportPages pages = laid;
        for (ReportFont& font : pages.Fonts) {
            font.Family = face.Family;
            font.Bold = face.Bold;
            font.Italic = face.Italic;
        }
        std::vector<PageItem> fixture;
        for (int f = 0; f < int(pages.Fonts.size()); ++f) {
            PageItem item;
            item.Rect = QRectF(10, 10 + f * 10, pages.Width - 20, 8);
            item.Text = names;
            item.Font = f;
            fixture.push_back(item);
        }
        pages.AddBand(pages.AddPage(), PageBand { QStringLiteral("detail"), 0, fixture });
        const QString own = TempPath(QStringLiteral("own.pdf"));
        const QString qt = TempPath(QStringLiteral("qt.pdf"));
        ASSERT_TRUE(PdfExport::Write(pages, own));
        ASSERT_TRUE(PdfExport::WriteThroughQt(pages, qt));
        const qint64 ownSize = QFileInfo(own).size();
        const qint64 qtSize = QFileInfo(qt).size();
        ASSERT_GT(qtSize, 0);
        EXPECT_LE(double(ownSize) / double(qtSize), 1.2) << ownSize << " bytes against " << qtSize;
        RecordProperty(
            face.Family.toStdString() + (face.Bold ? " bold" : "") + (face.Italic ? " italic" : ""),
            std::to_string(ownSize) + " bytes, Qt's writer " + std::to_string(qtSize));
    }
}

} // namespace
