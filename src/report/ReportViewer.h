#pragma once

#include "report/ReportPages.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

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
    // own; the whole takes the first page's place when it is ready. Whatever needs the whole (a
    // later page, the page count, print, export) waits for it. `rest` is asked to stop (it may
    // throw then) when the preview closes first.
    using Rest = std::function<std::shared_ptr<const ReportPages>(const std::atomic<bool>& stop)>;
    void SetPages(std::shared_ptr<const ReportPages> first, Rest rest);
    // The same, the rest counting the pages it has begun: what waits for it shows how far it is.
    using CountedRest = std::function<std::shared_ptr<const ReportPages>(
        const std::atomic<bool>& stop, std::atomic<int>& pagesStarted)>;
    void SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest);
    // The same, `ahead` laying out the report's first pages alone (as many as asked, fewer where
    // the report ends first): a key that goes to a page not there yet (PgDn, the next page) waits
    // only for the pages up to it, not for the whole.
    using Ahead = std::function<std::shared_ptr<const ReportPages>(
        const std::atomic<bool>& stop, std::atomic<int>& pagesStarted, int pages)>;
    void SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest, Ahead ahead);
    // True while the rest of the report is being laid out.
    bool LayingOut() const { return rest_.valid(); }
    // True while a key that needs the whole report waits for it: the window keeps answering and
    // shows "Laying out page N..."; Esc gives up the wait (not the preview), which stays on the
    // pages it has.
    bool Waiting() const { return waiting_; }
    // The whole report (waits for it).
    const ReportPages* Pages();
    int PageCount();
    int CurrentPage() const { return page_; }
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

    // The printer dialog, then the print with the copies chosen there, under the progress window.
    void PrintWithDialog();
    // Writes the pages into a PDF file; asks for the file when `path` is empty. The progress
    // window shows while it is written and may stop it. False when nothing was written.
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
    // The rest's layout is done: the whole takes the first pages' place.
    Q_INVOKABLE void RestDone();
    void UpdatePage();
    int ShownCount() const;
    // Takes the whole report when it is being laid out, waiting for it; false when it failed
    // (the preview then says why and closes).
    bool Complete();
    // Waits for the rest with the window answering; false when the wait was given up.
    bool WaitForRest();
    // Waits with the window answering until `ready`, showing the pages `started` has reached;
    // false when the wait was given up or the preview closed meanwhile.
    bool WaitUntil(const std::function<bool()>& ready, const std::atomic<int>& started);
    // Lays out the report's first `pages` pages ahead of the rest, waiting for them; false when
    // the wait was given up or the layout failed.
    bool LayOutAhead(int pages);
    // Takes what a layout on a thread of its own made; when it failed, the preview says why,
    // closes and answers false.
    bool Take(std::future<std::shared_ptr<const ReportPages>>& job, std::shared_ptr<const ReportPages>& into);
    // Stops the rest's layout, if any, and drops what it made.
    void StopRest();
    // Stops every layout of the preview for good and waits for them; a wait under way ends.
    void StopLayouts();
    static void GiveFocusBack(QWidget* opener);

    std::shared_ptr<const ReportPages> pages_;
    std::future<std::shared_ptr<const ReportPages>> rest_;
    Ahead ahead_;
    std::atomic<bool> stop_ { false }; // the rest's thread reads it; the preview waits for it
    // The layout of pages ahead of the rest, while a key waits for it.
    std::future<std::shared_ptr<const ReportPages>> aheadJob_;
    std::atomic<bool> aheadStop_ { false };
    bool stopped_ = false; // the preview is closing: it takes no layout any more
    std::atomic<int> pagesStarted_ { 0 }; // the rest's thread writes it
    bool waiting_ = false;
    bool giveUp_ = false;
    bool closeAfterWait_ = false;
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
