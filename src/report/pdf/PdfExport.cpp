#include "report/pdf/PdfExport.h"

#include "platform/FileFault.h"
#include "platform/Log.h"
#include "report/ReportPagePainter.h"
#include "report/pdf/PdfDocument.h"
#include "report/pdf/PdfFonts.h"
#include "report/pdf/PdfJoin.h"
#include "report/pdf/PdfPageCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>

namespace PdfExport {
namespace {

// Dots to the inch a PDF's pages are drawn at.
constexpr int PdfDpi = 300;

void SetUpPdf(QPdfWriter& writer, const ReportPages& pages)
{
    writer.setTitle(pages.Title);
    writer.setCreator(QStringLiteral("TakaBooks"));
    writer.setResolution(PdfDpi);
    writer.setPageSize(ReportPagePainter::PageSize(pages));
    writer.setPageOrientation(pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A long report is painted by a few writers side by side, each taking the next run of pages
// into a PDF of its own in memory, and the runs are joined in order: setting out and writing the
// text is most of an export's time, and every page is the same work. A writer that is slowed
// (a busy machine) takes fewer runs, so the runs are a few times as many as the writers. Every
// core the machine has, up to eight: a user waits for the whole file.
constexpr int PdfMostWorkers = 8;
constexpr int PdfPagesPerWorker = 50;
constexpr int PdfRunsPerWorker = 3;
constexpr int PdfPagesPerRun = 200;
// A ledger's page of text as written, a little over.
constexpr qsizetype PdfBytesPerPage = 4096;

struct PdfRun {
    int From = 0;
    int To = 0;
    QByteArray Bytes;
    bool Opened = false;
};

struct PdfRunsState {
    std::mutex Lock;
    std::condition_variable Changed;
    int Done = 0;
    int Finished = 0;
    std::atomic<size_t> Next { 0 };
    std::atomic<bool> Stop { false };
    std::exception_ptr Unread; // a page could not be read back: the export fails with it
};

void PaintPdfRun(const ReportPages& pages, PdfRun& run, PdfRunsState& state)
{
    // Room for the run's pages at the outset, not grown a piece at a time.
    run.Bytes.reserve(qsizetype(run.To - run.From) * PdfBytesPerPage);
    QBuffer buffer(&run.Bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPdf(writer, pages);
    QPainter painter;
    if (!painter.begin(&writer))
        return;
    run.Opened = true;
    // Fonts of its own: a font keeps its engines for the thread that uses it.
    ReportPagePainter pp(painter, pages, writer.resolution() / 25.4);
    for (int i = run.From; i < run.To && !state.Stop; ++i) {
        if (i > run.From)
            writer.newPage();
        pp.Paint(pages.Page(i));
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            ++state.Done;
        }
        state.Changed.notify_one();
    }
    painter.end();
}

void PaintPdfRuns(const ReportPages& pages, std::vector<PdfRun>& runs, PdfRunsState& state)
{
    try {
        for (size_t k = state.Next++; k < runs.size() && !state.Stop; k = state.Next++)
            PaintPdfRun(pages, runs[k], state);
    } catch (const ReportError&) {
        // A page that cannot be read back: every writer stops, and the export fails with it.
        state.Stop = true;
        const std::lock_guard<std::mutex> lock(state.Lock);
        if (!state.Unread)
            state.Unread = std::current_exception();
    }
    // Told under the lock: once the window's thread sees the last writer finished, no writer
    // touches the state again.
    const std::lock_guard<std::mutex> lock(state.Lock);
    ++state.Finished;
    state.Changed.notify_one();
}

// The PDF's file as every road writes it: written beside its place under another name and put
// there when whole. Qt's file keeps no reason for a write cut short (some bytes written, then the
// disk filled); the system's error number of the call that failed is kept here.
class PdfFile : public QIODevice {
public:
    explicit PdfFile(const QString& path)
        : file_(path)
    {
    }

    bool Open()
    {
        errno = 0;
        if (!file_.open(QIODevice::WriteOnly)) {
            Keep();
            return false;
        }
        return open(QIODevice::WriteOnly);
    }
    // The last of the file written while it is still there, so that a disk it filled is seen;
    // then the file put in its place.
    bool Commit()
    {
        errno = 0;
        if (!file_.flush() || file_.error() != QFileDevice::NoError) {
            Keep();
            return false;
        }
        errno = 0;
        if (!file_.commit()) {
            Keep();
            return false;
        }
        return true;
    }
    void Cancel() { file_.cancelWriting(); }

    const QFileDevice& File() const { return file_; }
    int ErrorNumber() const { return error_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        errno = 0;
        const qint64 written = file_.write(data, size);
        if (written != size)
            Keep();
        return written;
    }

private:
    void Keep()
    {
        if (!error_)
            error_ = errno;
    }

    QSaveFile file_;
    int error_ = 0;
};

// The PDF's message when its file could not be written, with the system's reason; the system's
// own text goes to the log.
QString NotWritten(const QString& path, const PdfFile& file)
{
    const int error = file.ErrorNumber();
    const QString why = error ? FileFault::Words(error) : FileFault::Words(file.File());
    Log::Write(QStringLiteral("The PDF %1 cannot be written: %2")
                   .arg(path, FileFault::SystemText(file.File(), error)));
    return why.isEmpty()
        ? QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path))
        : QStringLiteral("The file %1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), why);
}

// The pages written by `workers` writers and joined into `out` (the file at `path`); false when
// `progress` stopped it.
bool WritePdfSideBySide(
    const ReportPages& pages, PdfFile& out, const QString& path, int workers, const PageProgress& progress)
{
    const int count = pages.PageCount();
    const int runCount = std::clamp(count / PdfPagesPerRun, workers, workers * PdfRunsPerWorker);
    std::vector<PdfRun> runs(static_cast<size_t>(runCount));
    for (int k = 0; k < runCount; ++k) {
        runs[size_t(k)].From = int(qint64(count) * k / runCount);
        runs[size_t(k)].To = int(qint64(count) * (k + 1) / runCount);
    }
    PdfRunsState state;
    std::vector<std::unique_ptr<QThread>> threads;
    // However this ends (a progress window that throws too), no writer outlives what it paints.
    struct PdfWorkersWaited {
        PdfRunsState& State;
        std::vector<std::unique_ptr<QThread>>& Threads;
        ~PdfWorkersWaited()
        {
            State.Stop = true;
            for (const std::unique_ptr<QThread>& thread : Threads)
                thread->wait();
            // Taken once more before the runs go: the writers' last touches come before it.
            const std::lock_guard<std::mutex> lock(State.Lock);
        }
    } waited { state, threads };
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create([&pages, &runs, &state] { PaintPdfRuns(pages, runs, state); }));
        threads.back()->start();
    }
    // Progress is told here, on the thread of the window, page by page as the writers finish
    // them; and again every little while when none did, so that the window keeps painting.
    int reported = 0;
    bool stopped = false;
    for (;;) {
        int done = 0;
        int finished = 0;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            state.Changed.wait_for(lock, std::chrono::milliseconds(40),
                [&] { return state.Done != reported || state.Finished == workers; });
            done = state.Done;
            finished = state.Finished;
        }
        if (progress && !stopped) {
            for (int d = reported + 1; d <= done && !stopped; ++d)
                stopped = !progress(d, count);
            if (done == reported && finished < workers && !stopped)
                stopped = !progress(done, count);
            if (stopped)
                state.Stop = true;
        }
        reported = done;
        if (finished == workers)
            break;
    }
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();
    {
        const std::lock_guard<std::mutex> lock(state.Lock);
        if (state.Unread)
            std::rethrow_exception(state.Unread);
    }
    if (stopped)
        return false;
    std::vector<QByteArray> parts;
    for (PdfRun& run : runs) {
        if (!run.Opened) {
            Log::Write(QStringLiteral("The PDF %1 cannot be written: a writer of its pages could not start.")
                           .arg(path));
            throw ReportError(QStringLiteral("The file %1 cannot be written.").arg(path));
        }
        parts.push_back(std::move(run.Bytes));
    }
    if (!PdfJoin::Join(parts, out))
        throw ReportError(NotWritten(path, out));
    return true;
}

// Reports are written by a road of their own: each page drawn on a PdfPageCanvas, which writes
// each line of text as one run of glyphs where Qt's writer writes a command per glyph, and tells
// the text each glyph stands for; a long report's pages drawn by a few writers side by side and
// written into the file in order as they come; each font embedded once for the whole document.
// Against Qt's writer for the cash ledger's 3,637 pages: a sixth of the work, half the file. A
// page it cannot write (a font it cannot embed) sends the whole export to Qt's writer.
enum class TextPdf { Written, Stopped, OtherRoad };

// Pages a writer may draw ahead of the page written last.
constexpr int TextPdfAheadPerWorker = 32;
// zlib's fastest: a page of glyph runs is a tenth of Qt's, and its compression was a third of the
// work at the default level, for a sixth less file.
constexpr int TextPdfCompression = 1;

struct TextPdfPage {
    QByteArray Compressed;
    std::vector<int> Fonts;
    bool Ready = false;
};

// One writer's canvas, painter and fonts (a font keeps its engines for the thread that uses it).
class TextPdfDrawer {
public:
    TextPdfDrawer(const ReportPages& pages, PdfFonts& fonts, QSizeF points)
        : pages_(pages)
        , canvas_(fonts, points, PdfDpi)
    {
        if (painter_.begin(&canvas_))
            pp_.emplace(painter_, pages, PdfDpi / 25.4);
    }
    ~TextPdfDrawer()
    {
        if (painter_.isActive())
            painter_.end();
    }
    // Page `i` drawn and compressed; false when it cannot be written this way.
    bool Draw(int i, TextPdfPage& page)
    {
        if (!pp_)
            return false;
        canvas_.BeginPage();
        pp_->Paint(pages_.Page(i));
        page.Compressed = qCompress(canvas_.TakeContent(), TextPdfCompression);
        page.Fonts = canvas_.PageFonts();
        return !canvas_.Failed();
    }
    const std::vector<std::vector<float>>& Advances() const { return canvas_.Advances(); }

private:
    const ReportPages& pages_;
    PdfPageCanvas canvas_;
    QPainter painter_;
    std::optional<ReportPagePainter> pp_;
};

struct TextPdfState {
    std::mutex Lock;
    std::condition_variable Drawn; // the window's thread waits for pages
    std::condition_variable Room; // the writers wait for room ahead
    std::vector<TextPdfPage> Ahead; // page i at i % size
    int Next = 0;
    int Written = 0;
    bool Stop = false;
    bool Failed = false;
    std::exception_ptr Unread; // a page could not be read back: the export fails with it
    std::vector<std::vector<float>> Advances; // of every writer's glyphs, by font
};

void TextPdfAdvances(std::vector<std::vector<float>>& all, const std::vector<std::vector<float>>& mine)
{
    if (all.size() < mine.size())
        all.resize(mine.size());
    for (size_t f = 0; f < mine.size(); ++f) {
        if (all[f].size() < mine[f].size())
            all[f].resize(mine[f].size(), -1);
        for (size_t g = 0; g < mine[f].size(); ++g)
            if (mine[f][g] >= 0)
                all[f][g] = mine[f][g];
    }
}

void DrawTextPdfPages(const ReportPages& pages, PdfFonts& fonts, QSizeF points, TextPdfState& state)
{
    const int count = pages.PageCount();
    const int ahead = int(state.Ahead.size());
    TextPdfDrawer drawer(pages, fonts, points);
    bool failed = false;
    for (;;) {
        int i = 0;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            state.Room.wait(lock, [&] {
                return state.Stop || state.Failed || state.Unread || state.Next >= count
                    || state.Next < state.Written + ahead;
            });
            if (state.Stop || state.Failed || state.Unread || state.Next >= count)
                break;
            i = state.Next++;
        }
        TextPdfPage page;
        try {
            if (!drawer.Draw(i, page)) {
                failed = true;
                break;
            }
        } catch (const ReportError&) {
            const std::lock_guard<std::mutex> lock(state.Lock);
            if (!state.Unread)
                state.Unread = std::current_exception();
            break;
        }
        page.Ready = true;
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            state.Ahead[size_t(i % ahead)] = std::move(page);
        }
        state.Drawn.notify_one();
    }
    // The last touch of the state, told under the lock, so that whoever takes the lock after this
    // writer ended sees all it did.
    const std::lock_guard<std::mutex> lock(state.Lock);
    state.Failed = state.Failed || failed;
    TextPdfAdvances(state.Advances, drawer.Advances());
    state.Drawn.notify_one();
}

// The fonts embedded and the file closed; a face no viewer could draw sends the export to Qt's
// writer.
TextPdf FinishTextPdf(
    PdfDocument& document, const std::vector<std::vector<float>>& advances, const QString& path, PdfFile& out)
{
    switch (document.Finish(advances)) {
    case PdfDocument::Finished::Written:
        return TextPdf::Written;
    case PdfDocument::Finished::FontRefused:
        return TextPdf::OtherRoad;
    case PdfDocument::Finished::NotWritten:
        break;
    }
    throw ReportError(NotWritten(path, out));
}

TextPdf WriteTextPdf(
    const ReportPages& pages, PdfFile& out, const QString& path, const PageProgress& progress)
{
    const int count = pages.PageCount();
    const int workers = Workers(count);
    const QSizeF points = QPageLayout(ReportPagePainter::PageSize(pages),
        pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF())
                              .fullRectPoints()
                              .size();
    PdfFonts fonts;
    PdfDocument document(out, fonts, pages.Title, points);
    if (!document.Begin())
        throw ReportError(NotWritten(path, out));
    if (workers == 1) {
        // A short report on this thread, page after page.
        std::vector<std::vector<float>> advances;
        {
            TextPdfDrawer drawer(pages, fonts, points);
            for (int i = 0; i < count; ++i) {
                TextPdfPage page;
                if (!drawer.Draw(i, page))
                    return TextPdf::OtherRoad;
                if (!document.AddPage(page.Compressed, page.Fonts))
                    throw ReportError(NotWritten(path, out));
                if (progress && !progress(i + 1, count))
                    return TextPdf::Stopped;
            }
            advances = drawer.Advances();
        }
        return FinishTextPdf(document, advances, path, out);
    }
    TextPdfState state;
    state.Ahead.resize(size_t(workers * TextPdfAheadPerWorker));
    std::vector<std::unique_ptr<QThread>> threads;
    // However this ends (a disk that fills, a progress window that throws), no writer outlives
    // what it draws.
    struct TextPdfWorkersWaited {
        TextPdfState& State;
        std::vector<std::unique_ptr<QThread>>& Threads;
        ~TextPdfWorkersWaited()
        {
            {
                const std::lock_guard<std::mutex> lock(State.Lock);
                State.Stop = true;
            }
            State.Room.notify_all();
            for (const std::unique_ptr<QThread>& thread : Threads)
                thread->wait();
            // Taken once more before the state goes: the writers' last touches come before it.
            const std::lock_guard<std::mutex> lock(State.Lock);
        }
    } waited { state, threads };
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create(
            [&pages, &fonts, points, &state] { DrawTextPdfPages(pages, fonts, points, state); }));
        threads.back()->start();
    }
    // The pages go into the file in order on this thread, the window's, which tells the progress
    // page by page; and again every little while when none came, so that the window keeps
    // painting.
    int written = 0;
    while (written < count) {
        std::vector<TextPdfPage> ready;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            const auto next = [&] { return state.Ahead[size_t(written % int(state.Ahead.size()))].Ready; };
            state.Drawn.wait_for(
                lock, std::chrono::milliseconds(40), [&] { return state.Failed || state.Unread || next(); });
            if (state.Unread)
                std::rethrow_exception(state.Unread);
            if (state.Failed)
                return TextPdf::OtherRoad;
            for (int i = written; i < count; ++i) {
                TextPdfPage& page = state.Ahead[size_t(i % int(state.Ahead.size()))];
                if (!page.Ready)
                    break;
                ready.push_back(std::move(page));
                page = TextPdfPage {};
            }
        }
        for (const TextPdfPage& page : ready) {
            if (!document.AddPage(page.Compressed, page.Fonts))
                throw ReportError(NotWritten(path, out));
            ++written;
            if (progress && !progress(written, count))
                return TextPdf::Stopped;
        }
        if (ready.empty() && progress && !progress(written, count))
            return TextPdf::Stopped;
        {
            const std::lock_guard<std::mutex> lock(state.Lock);
            state.Written = written;
        }
        state.Room.notify_all();
    }
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();
    // What the writers left is read under their lock: QThread::wait orders their last writes
    // before these reads too, but in a way ThreadSanitizer cannot see (Qt is not built with it).
    std::vector<std::vector<float>> advances;
    {
        const std::lock_guard<std::mutex> lock(state.Lock);
        if (state.Failed)
            return TextPdf::OtherRoad;
        advances = std::move(state.Advances);
    }
    return FinishTextPdf(document, advances, path, out);
}

void CommitPdf(PdfFile& file, const QString& path)
{
    if (!file.Commit()) {
        const QString message = NotWritten(path, file);
        file.Cancel();
        throw ReportError(message);
    }
}

} // namespace

int Workers(int pages)
{
    const int ideal = std::max(1, QThread::idealThreadCount());
    return std::clamp(std::min(ideal, pages / PdfPagesPerWorker), 1, PdfMostWorkers);
}

bool Write(const ReportPages& pages, const QString& path, const PageProgress& progress)
{
    {
        PdfFile file(path);
        if (!file.Open())
            throw ReportError(NotWritten(path, file));
        switch (WriteTextPdf(pages, file, path, progress)) {
        case TextPdf::Written:
            CommitPdf(file, path);
            return true;
        case TextPdf::Stopped:
            file.Cancel();
            return false;
        case TextPdf::OtherRoad:
            file.Cancel();
            break;
        }
    }
    return WriteThroughQt(pages, path, progress);
}

bool WriteThroughQt(const ReportPages& pages, const QString& path, const PageProgress& progress)
{
    PdfFile file(path);
    if (!file.Open())
        throw ReportError(NotWritten(path, file));
    const int count = pages.PageCount();
    const int workers = Workers(count);
    if (workers > 1) {
        if (!WritePdfSideBySide(pages, file, path, workers, progress)) {
            file.Cancel();
            return false;
        }
    } else {
        QPdfWriter writer(&file);
        SetUpPdf(writer, pages);
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(NotWritten(path, file));
        ReportPagePainter pp(painter, pages, writer.resolution() / 25.4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            pp.Paint(pages.Page(i));
            if (progress && !progress(i + 1, count)) {
                painter.end();
                file.Cancel();
                return false;
            }
        }
        painter.end();
    }
    CommitPdf(file, path);
    return true;
}

} // namespace PdfExport
