#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "report/pdf/PdfExport.h"

#include "ReportCases.h"
#include "TestFixtures.h"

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
        ASSERT_TRUE(read.waitForFinished(60000));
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

} // namespace
