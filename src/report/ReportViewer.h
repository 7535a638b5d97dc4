#pragma once

#include "report/ReportPages.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class ReportUnreadable;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QToolButton;
class WaitCursor;

// Shows laid-out report pages: page through, zoom, print (the printer dialog sets the copies)
// and export to PDF. As a window of its own it is the report preview; inside another window it
// is that window's report viewer.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void SetPages(std::shared_ptr<const ReportPages> pages);
    // A long report's first page, shown while `rest` lays the whole report out on a thread of its
    // own; the whole takes the first page's place when it is ready. `rest` is asked to stop (it
    // may throw then) when the preview closes first.
    using Rest = std::function<std::shared_ptr<const ReportPages>(const std::atomic<bool>& stop)>;
    void SetPages(std::shared_ptr<const ReportPages> first, Rest rest);
    // The same, the rest counting the pages it has begun: what waits for it shows how far it is.
    using CountedRest = std::function<std::shared_ptr<const ReportPages>(
        const std::atomic<bool>& stop, std::atomic<int>& pagesStarted)>;
    void SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest);
    // The same, `ahead` laying out the report's first pages alone (as many as asked, fewer where
    // the report ends first; nothing where it cannot): a key that goes to a page not there yet
    // (PgDn, the next page) waits only for the pages up to it, not for the whole.
    using Ahead = std::function<std::shared_ptr<const ReportPages>(
        const std::atomic<bool>& stop, std::atomic<int>& pagesStarted, int pages)>;
    void SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest, Ahead ahead);
    // True while the rest of the report is being laid out.
    bool LayingOut() const { return rest_.valid(); }
    // True while the keys wait for pages not laid out yet: a page further on, the last page, a
    // print or an export (which need the whole). No key waits in its own handler: the keys
    // pressed meanwhile count from the page asked for, the window keeps answering and shows
    // "Laying out page N...", and the page shows (the print or export starts) when it is there.
    // Esc gives up the wait (not the preview), which stays on the page it shows.
    bool Waiting() const { return target_.has_value() || !outputs_.empty(); }
    // The whole report, waiting for it without the window answering meanwhile (for callers that
    // are not the keys: tests, benchmarks).
    const ReportPages* Pages();
    int PageCount();
    int CurrentPage() const { return page_; }
    // Goes to page `index` (0 first), or to the last page; one not laid out yet shows when it is.
    void ShowPage(int index);
    void ShowLastPage();

    // 1.0 = the page at its printed size on the screen; FitWidth() fits the page's width.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void FitWidth();
    // The next zoom of the zoom box above (`steps` > 0) or below the one shown, as Ctrl++ and
    // Ctrl+- take it; none past the box's first or last.
    void StepZoom(int steps);

    // The buttons a report run may switch on; the fourth is a box that goes to the page whose
    // number is typed into it.
    void SetButtons(bool print, bool exportPdf, bool zoom, bool goToPage = false);
    bool ShowsGoToPage() const;
    // What Enter in that box does: the page of the typed number, when there is one.
    void GoToPage(const QString& typed);

    // The printer dialog, then the print with the copies chosen there, under the progress window;
    // once the whole report is there.
    void PrintWithDialog();
    // Writes the pages into a PDF file; asks for the file when `path` is empty. The progress
    // window shows while it is written and may stop it. False when nothing was written: also
    // while the report is still laid out, the file being written once the whole is there.
    bool ExportPdf(const QString& path = {});

    // The report previews open as windows of their own, oldest first.
    static QList<ReportViewer*> OpenPreviews();
    // Closes every report preview, as the company they were made from closes: their layouts are
    // stopped and waited for before this returns, so that none reads the company afterwards. A
    // preview waiting for its layout is hidden at once and goes when its wait is over.
    static void ClosePreviews();

    // The control that gets the focus back when the preview closes: the one that had it when the
    // preview was made, unless its opener names another (a print window that hides itself names
    // the window it prints for).
    void SetOpener(QWidget* opener);
    QWidget* Opener() const { return opener_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;
    // Where the keys have sent the preview: a page counted from the first, or from the last once
    // the whole report is there. A page number typed goes nowhere past the report's end.
    struct Target {
        bool FromLast = false;
        int Offset = 0;
        bool Typed = false;
    };
    // A print or export asked for before the whole report was there.
    struct Output {
        bool Print = false;
        QString Path;
    };
    // A layout of the report's first pages ahead of the rest.
    struct AheadJob {
        std::atomic<bool> Stop { false };
        std::atomic<int> Started { 0 };
        int Pages = 0;
        unsigned Number = 0;
        std::future<std::shared_ptr<const ReportPages>> Result; // last: waited for first
    };
    // The rest's layout (number `rest`) or a layout ahead (number `ahead`) is done.
    Q_INVOKABLE void RestDone(unsigned rest);
    Q_INVOKABLE void AheadDone(unsigned ahead);
    // Moves the keys' target by `pages`, from the page asked for if one is awaited.
    void MoveBy(int pages);
    void MoveTo(Target target);
    // Shows the page the keys asked for once it is there, starting what lays it out meanwhile,
    // and then the prints and exports asked for once the whole is there.
    void Settle();
    // Shows page `index` of the pages there (read from them); false when it cannot be read (the
    // preview then says why and closes).
    bool ShowAt(int index);
    // Reads the page shown from the pages; false as ShowAt().
    bool ReadShown();
    // The whole report in place of the pages shown, once its layout is done.
    void TakeWhole();
    void UpdatePage();
    int ShownCount() const;
    // True when the pages there are the report's last (whole, or ended in a layout ahead).
    bool EndKnown() const;
    // Takes what a layout on a thread of its own made; when it failed, the preview says why,
    // closes and answers false.
    bool Take(std::future<std::shared_ptr<const ReportPages>>& job, std::shared_ptr<const ReportPages>& into);
    // Gives up what the keys wait for.
    void GiveUp();
    // Stops the rest's layout, if any, and drops what it made.
    void StopRest();
    // Stops every layout of the preview for good and waits for them.
    void StopLayouts();
    void Print();
    bool Export(const QString& path);
    // A print or export met pages that cannot be read back: told under `title`, and the preview
    // closes.
    void Unreadable(const ReportUnreadable& e, const QString& title);
    static void GiveFocusBack(QWidget* opener);

    std::shared_ptr<const ReportPages> pages_;
    ReportPage shown_; // page_ of pages_, read when it is shown: the paint reads no file
    std::future<std::shared_ptr<const ReportPages>> rest_;
    unsigned restNumber_ = 0;
    Ahead ahead_;
    std::atomic<bool> stop_ { false }; // the rest's thread reads it; the preview waits for it
    std::unique_ptr<AheadJob> aheadJob_;
    unsigned aheadNumber_ = 0;
    int aheadEnds_ = -1; // the report's page count, when a layout ahead found its end
    bool stopped_ = false; // the preview is closing: it takes no layout any more
    std::atomic<int> pagesStarted_ { 0 }; // the rest's thread writes it
    std::optional<Target> target_;
    std::vector<Output> outputs_;
    int scrollSteps_ = 0; // Down and Up pressed while a page is awaited, for that page
    std::unique_ptr<WaitCursor> hourglass_;
    QTimer* tick_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fitWidth_ = true;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* goToPage_ = nullptr;
    QToolButton* print_ = nullptr;
    QToolButton* export_ = nullptr;
    QToolButton* close_ = nullptr;
    QPointer<QWidget> opener_;
};
