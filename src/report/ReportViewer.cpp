#include "report/ReportViewer.h"

#include "db/DatabaseFaults.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"
#include "platform/WorkProgress.h"
#include "report/ReportOutput.h"
#include "report/pdf/PdfExport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<QPointer<ReportViewer>>& Previews()
{
    static QList<QPointer<ReportViewer>> list;
    return list;
}

} // namespace

class ReportViewer::PageView : public QWidget {
public:
    explicit PageView(ReportViewer* owner)
        : QWidget(nullptr)
        , owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    double PxPerMm() const { return logicalDpiY() / 25.4 * owner_->zoom_; }

    void Resize()
    {
        const ReportPages* p = owner_->pages_.get();
        if (!p) {
            resize(1, 1);
            return;
        }
        resize(int(p->Width * PxPerMm()) + 2 * Gap, int(p->Height * PxPerMm()) + 2 * Gap);
        update();
    }

    static constexpr int Gap = 12;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const ReportPages* p = owner_->pages_.get();
        if (!p || p->PageCount() == 0)
            return;
        const double s = PxPerMm();
        const QRectF sheet(Gap, Gap, p->Width * s, p->Height * s);
        painter.fillRect(sheet.translated(3, 3), QColor(80, 80, 80));
        painter.fillRect(sheet, Qt::white);
        painter.translate(Gap, Gap);
        ReportOutput::PaintPage(painter, *p, owner_->page_, s);
    }

private:
    ReportViewer* owner_;
};

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto button = [&](const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    // The buttons take no focus: their tips name the keys that do what they do.
    const auto named = [](const QString& tip, const QKeySequence& key) -> QString {
        return tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')';
    };
    button(QStringLiteral("|<"), named(QStringLiteral("First page"), QKeySequence(Qt::Key_Home)),
        [this] { ShowPage(0); });
    button(QStringLiteral("<"), named(QStringLiteral("Previous page"), QKeySequence(Qt::Key_PageUp)),
        [this] { ShowPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(pageLabel_);
    button(QStringLiteral(">"), named(QStringLiteral("Next page"), QKeySequence(Qt::Key_PageDown)),
        [this] { ShowPage(page_ + 1); });
    button(QStringLiteral(">|"), named(QStringLiteral("Last page"), QKeySequence(Qt::Key_End)),
        [this] { ShowLastPage(); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setFocusPolicy(Qt::NoFocus);
    zoomBox_->setToolTip(QStringLiteral("Zoom (%1, %2)")
                             .arg(QKeySequence(Qt::CTRL | Qt::Key_Plus).toString(QKeySequence::NativeText),
                                 QKeySequence(Qt::CTRL | Qt::Key_Minus).toString(QKeySequence::NativeText)));
    zoomBox_->addItem(QStringLiteral("Page Width"), 0.0);
    for (int z : { 50, 75, 100, 125, 150, 200 })
        zoomBox_->addItem(QString::number(z) + u'%', z / 100.0);
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double z = zoomBox_->itemData(i).toDouble();
        if (z <= 0)
            FitWidth();
        else
            SetZoom(z);
    });
    bar->addWidget(zoomBox_);
    goToPage_ = new QLineEdit(this);
    goToPage_->setObjectName(QStringLiteral("GoToPage"));
    goToPage_->setPlaceholderText(QStringLiteral("Go to page"));
    goToPage_->setToolTip(QStringLiteral("Type a page number and press Enter"));
    goToPage_->setValidator(new QIntValidator(1, 999999, goToPage_));
    goToPage_->setFixedWidth(goToPage_->fontMetrics().horizontalAdvance(QStringLiteral("Go to page")) + 16);
    goToPage_->setVisible(false);
    connect(goToPage_, &QLineEdit::returnPressed, this, [this] { GoToPage(goToPage_->text()); });
    bar->addWidget(goToPage_);
    print_
        = button(QStringLiteral("&Print"), QStringLiteral("Print the report"), [this] { PrintWithDialog(); });
    export_ = button(QStringLiteral("&Export PDF"), QStringLiteral("Save the report as a PDF file"),
        [this] { ExportPdf(); });
    // Reached by Tab and by their access keys (Alt+P, Alt+E) as well as by Ctrl+P and Ctrl+E,
    // which work wherever the focus is in the viewer and which their tips name.
    for (auto [b, keys] : { std::pair { print_, QKeySequence(Qt::CTRL | Qt::Key_P) },
             std::pair { export_, QKeySequence(Qt::CTRL | Qt::Key_E) } }) {
        b->setFocusPolicy(Qt::StrongFocus);
        auto* key = new QAction(b->text(), this);
        key->setShortcut(keys);
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QAction::triggered, b, [b = b] {
            if (b->isVisible())
                b->click();
        });
        addAction(key);
        b->setToolTip(b->toolTip() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')');
    }
    bar->addStretch(1);
    close_ = button(QStringLiteral("Close"), QStringLiteral("Close the preview"), [this] { close(); });
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(this);
    scroll_->setWidget(view_);
    // The page width is fitted to the room the scroll area really has.
    scroll_->installEventFilter(this);
    // A click on the page leaves the keys with the viewer: PgDn and PgUp turn pages wherever
    // the mouse last was, the arrows move within the page.
    scroll_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll_, 1);
    setFocusPolicy(Qt::StrongFocus);
    if (!parent) {
        setAttribute(Qt::WA_DeleteOnClose);
        Previews().append(this);
        opener_ = QApplication::focusWidget();
    }
    UpdatePage();
}

ReportViewer::~ReportViewer()
{
    StopRest();
    Previews().removeAll(QPointer<ReportViewer>(this));
    Previews().removeAll(QPointer<ReportViewer>());
}

QList<ReportViewer*> ReportViewer::OpenPreviews()
{
    QList<ReportViewer*> out;
    for (const auto& p : Previews())
        if (p)
            out << p.data();
    return out;
}

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> first, Rest rest)
{
    SetPages(std::move(first),
        [rest = std::move(rest)](const std::atomic<bool>& stop, std::atomic<int>&) { return rest(stop); });
}

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest)
{
    SetPages(std::move(first), std::move(rest), Ahead());
}

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest, Ahead ahead)
{
    SetPages(std::move(first));
    ahead_ = std::move(ahead);
    stop_ = false;
    pagesStarted_ = 0;
    rest_ = std::async(std::launch::async, [this, rest = std::move(rest)] {
        // Told on the window's thread when done, however it ends; the preview waits for this
        // thread before it goes, so it is there to be told. Told by name: the queued call is
        // made in Qt's own code, nothing of ours handed from this thread to the window's.
        struct Tell {
            ReportViewer* Viewer;
            ~Tell() { QMetaObject::invokeMethod(Viewer, "RestDone", Qt::QueuedConnection); }
        } tell { this };
        return rest(stop_, pagesStarted_);
    });
    UpdatePage();
}

void ReportViewer::RestDone()
{
    Complete();
}

bool ReportViewer::WaitForRest()
{
    using namespace std::chrono_literals;
    return WaitUntil([this] { return rest_.wait_for(0s) == std::future_status::ready; }, pagesStarted_);
}

bool ReportViewer::WaitUntil(const std::function<bool()>& ready, const std::atomic<int>& started)
{
    waiting_ = true;
    giveUp_ = false;
    {
        const WaitCursor wait;
        QEventLoop loop;
        QTimer tick;
        auto look = [&] {
            if (giveUp_ || closeAfterWait_ || ready()) {
                loop.quit();
                return;
            }
            pageLabel_->setText(QStringLiteral("Laying out page %1...").arg(std::max(1, started.load())));
        };
        connect(&tick, &QTimer::timeout, &loop, look);
        tick.start(50);
        look();
        if (waiting_ && !giveUp_ && !closeAfterWait_ && !ready())
            loop.exec();
    }
    waiting_ = false;
    UpdatePage();
    if (closeAfterWait_) {
        // Closed while it waited: it closes once the wait is over, not from within it.
        closeAfterWait_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    return !giveUp_;
}

bool ReportViewer::Take(
    std::future<std::shared_ptr<const ReportPages>>& job, std::shared_ptr<const ReportPages>& into)
{
    try {
        into = job.get();
        return true;
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    } catch (const DbError& e) {
        // Rows read as they are laid out: the database may fail the layout half way (busy,
        // damaged), which closes the preview as an unreadable report would.
        DatabaseFaults::Tell(e, DatabaseFaults::ReportNotMade, windowTitle());
    }
    close();
    return false;
}

bool ReportViewer::Complete()
{
    using namespace std::chrono_literals;
    // Closing: what was stopped is no report to show.
    if (stopped_)
        return false;
    if (!rest_.valid())
        return true;
    // Asked again while it waits (the rest's own call when done, another key): the first waiter
    // takes the whole.
    if (waiting_)
        return false;
    if (rest_.wait_for(0s) != std::future_status::ready && !WaitForRest())
        return false;
    std::shared_ptr<const ReportPages> whole;
    if (!Take(rest_, whole))
        return false;
    pages_ = std::move(whole);
    page_ = std::min(page_, std::max(ShownCount() - 1, 0));
    view_->Resize();
    UpdatePage();
    return true;
}

bool ReportViewer::LayOutAhead(int pages)
{
    using namespace std::chrono_literals;
    if (!rest_.valid() || !ahead_ || waiting_ || stopped_)
        return Complete();
    aheadStop_ = false;
    std::atomic<int> started { 0 };
    // The pages up to the one asked for are laid out again from the first, beside the rest; the
    // rest, if it is done first, serves instead.
    aheadJob_ = std::async(std::launch::async,
        [this, &started, pages, ahead = ahead_] { return ahead(aheadStop_, started, pages); });
    std::future<std::shared_ptr<const ReportPages>>& job = aheadJob_;
    const auto done = [](auto& f) { return f.wait_for(0s) == std::future_status::ready; };
    const bool waited = WaitUntil([&] { return done(job) || done(rest_); }, started);
    if (!waited || done(rest_)) {
        aheadStop_ = true;
        job.wait();
        job = {};
        // The rest's own call to take the whole came while this waited, and was passed over.
        if (waited)
            return Complete();
        if (rest_.valid() && done(rest_))
            QMetaObject::invokeMethod(
                this, [this] { Complete(); }, Qt::QueuedConnection);
        return false;
    }
    std::shared_ptr<const ReportPages> part;
    try {
        if (!Take(job, part))
            return false;
    } catch (const ReportLayout::Stopped&) {
        return false;
    }
    if (!part)
        return Complete();
    if (part->PageCount() > ShownCount()) {
        pages_ = std::move(part);
        view_->Resize();
        UpdatePage();
    }
    return true;
}

const ReportPages* ReportViewer::Pages()
{
    Complete();
    return pages_.get();
}

int ReportViewer::ShownCount() const
{
    return pages_ ? pages_->PageCount() : 0;
}

void ReportViewer::StopRest()
{
    if (!rest_.valid())
        return;
    stop_ = true;
    rest_.wait();
    rest_ = {};
}

void ReportViewer::StopLayouts()
{
    stopped_ = true;
    stop_ = true;
    aheadStop_ = true;
    if (aheadJob_.valid())
        aheadJob_.wait();
    if (rest_.valid())
        rest_.wait();
    // A wait under way still looks at the rest: it goes with the preview.
    if (!waiting_)
        rest_ = {};
}

void ReportViewer::ClosePreviews()
{
    for (ReportViewer* preview : OpenPreviews()) {
        preview->StopLayouts();
        if (preview->waiting_) {
            preview->closeAfterWait_ = true;
            preview->hide();
        } else
            preview->close();
    }
}

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> pages)
{
    StopRest();
    ahead_ = {};
    pages_ = std::move(pages);
    page_ = 0;
    close_->setVisible(isWindow());
    if (fitWidth_)
        FitWidth();
    view_->Resize();
    UpdatePage();
}

int ReportViewer::PageCount()
{
    Complete();
    return ShownCount();
}

void ReportViewer::ShowPage(int index)
{
    if (index >= ShownCount() && !LayOutAhead(index + 1))
        return;
    if (ShownCount() == 0)
        return;
    page_ = std::clamp(index, 0, ShownCount() - 1);
    scroll_->verticalScrollBar()->setValue(0);
    UpdatePage();
}

void ReportViewer::ShowLastPage()
{
    // The last page is known only once the whole report is laid out; a wait given up stays on
    // the page shown.
    if (Complete())
        ShowPage(ShownCount() - 1);
}

void ReportViewer::SetZoom(double zoom)
{
    fitWidth_ = false;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    view_->Resize();
    UpdatePage();
}

void ReportViewer::StepZoom(int steps)
{
    // The box's zooms rise after its first item (the page's width).
    int index = -1;
    if (steps > 0) {
        for (int i = 1; i < zoomBox_->count() && index < 0; ++i)
            if (zoomBox_->itemData(i).toDouble() > zoom_ + 1e-6)
                index = i;
    } else if (steps < 0) {
        for (int i = zoomBox_->count() - 1; i >= 1 && index < 0; --i)
            if (zoomBox_->itemData(i).toDouble() < zoom_ - 1e-6)
                index = i;
    }
    if (index < 0)
        return;
    zoomBox_->setCurrentIndex(index);
    SetZoom(zoomBox_->itemData(index).toDouble());
}

void ReportViewer::FitWidth()
{
    fitWidth_ = true;
    if (pages_ && pages_->Width > 0) {
        // Room for the vertical scroll bar is always kept, so that fitting does not depend on it.
        const double available = scroll_->width() - 2 * scroll_->frameWidth()
            - scroll_->verticalScrollBar()->sizeHint().width() - 2 * PageView::Gap;
        zoom_ = std::clamp(available / (pages_->Width * logicalDpiY() / 25.4), 0.1, 8.0);
    }
    view_->Resize();
    UpdatePage();
}

void ReportViewer::SetButtons(bool print, bool exportPdf, bool zoom, bool goToPage)
{
    print_->setVisible(print);
    export_->setVisible(exportPdf);
    zoomBox_->setVisible(zoom);
    goToPage_->setVisible(goToPage);
}

bool ReportViewer::ShowsGoToPage() const
{
    return !goToPage_->isHidden();
}

void ReportViewer::GoToPage(const QString& typed)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (ok && number >= 1 && number <= PageCount())
        ShowPage(number - 1);
    goToPage_->selectAll();
}

void ReportViewer::UpdatePage()
{
    // "+" while the rest of the report is being laid out.
    pageLabel_->setText(ShownCount() == 0 ? QStringLiteral("No pages")
                                          : QStringLiteral("Page %1 of %2%3")
                                                .arg(page_ + 1)
                                                .arg(ShownCount())
                                                .arg(LayingOut() ? QStringLiteral("+") : QString()));
    view_->update();
}

namespace {

// What a preview's title names: its window's caption, without the report file after it.
QString Caption(const QString& title)
{
    const qsizetype file = title.indexOf(QStringLiteral(" ( "));
    return (file > 0 && title.endsWith(u')') ? title.left(file) : title).trimmed();
}

// A preview's print or export as the progress window shows it: counted in pages, over the preview.
WorkProgress::Work Work(const QString& what, const QString& caption, QWidget* preview)
{
    WorkProgress::Work work;
    work.What = what;
    work.Caption = caption;
    work.Steps = QStringLiteral("pages");
    work.Over = preview->window();
    return work;
}

// The program's progress window over a long print or export, step by step.
ReportOutput::PageProgress Shown(WorkProgress::Run& run)
{
    return [&run](int done, int total) { return run.Advance(done, total); };
}

} // namespace

void ReportViewer::PrintWithDialog()
{
    if (!Complete() || !pages_)
        return;
    // The pages stay while the screen repaints during the print, whatever happens to the viewer.
    const std::shared_ptr<const ReportPages> pages = pages_;
    const QString title = windowTitle();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages->Title);
    // "Print to File" proposes the user's documents folder, not the folder the program was
    // started in (the program folder, beside the company data). The name alone: the dialog still
    // starts on the default printer, and clears the name when a printer is chosen.
    printer.setOutputFileName(Paths::ProposedFile(pages->Title, QStringLiteral(".pdf")));
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        const std::unique_ptr<WorkProgress::Run> progress = WorkProgress::Start(
            Work(QStringLiteral("Print"), QStringLiteral("Printing ") + Caption(title), this));
        ReportOutput::Print(*pages, printer, printer.copyCount(), Shown(*progress));
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, title);
    }
}

bool ReportViewer::ExportPdf(const QString& path)
{
    if (!Complete() || !pages_)
        return false;
    const std::shared_ptr<const ReportPages> pages = pages_;
    const QString title = windowTitle();
    QString file = path;
    if (file.isEmpty()) {
        FileRequest request;
        request.Type = FileRequest::Kind::Save;
        request.Title = QStringLiteral("Export PDF");
        request.Folder = Paths::ProposedFile(pages->Title, QStringLiteral(".pdf"));
        request.Filter = QStringLiteral("PDF files (*.pdf)");
        file = Dialogs().ChooseFile(request);
        if (file.isEmpty())
            return false;
        if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            file += QStringLiteral(".pdf");
    }
    try {
        const std::unique_ptr<WorkProgress::Run> progress
            = WorkProgress::Start(Work(QStringLiteral("Export PDF"),
                QStringLiteral("Exporting ") + Caption(title) + QStringLiteral(" to PDF"), this));
        return PdfExport::Write(*pages, file, Shown(*progress));
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, title);
        return false;
    }
}

void ReportViewer::SetOpener(QWidget* opener)
{
    opener_ = opener;
}

void ReportViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page has the keys as the preview opens; Tab goes on to the buttons.
    if (isWindow() && !focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void ReportViewer::closeEvent(QCloseEvent* event)
{
    if (waiting_) {
        closeAfterWait_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted() || !isWindow() || !opener_)
        return;
    GiveFocusBack(opener_);
    // Once the preview is gone the desktop activates a window of its own choosing: the opener's
    // window and control take the focus again after that.
    QWidget* opener = opener_;
    QTimer::singleShot(0, opener, [opener] { GiveFocusBack(opener); });
}

void ReportViewer::GiveFocusBack(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled())
        return;
    // A child window of the main window is made the active one first, or its area would give
    // the focus to the child it finds active.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            break;
        }
    w->window()->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        ShowPage(page_ - 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // The parts of a page wider zooms leave below the window or beside it are reached from
        // the keyboard too.
        const bool across = event->key() == Qt::Key_Right || event->key() == Qt::Key_Left;
        QScrollBar* bar = across ? scroll_->horizontalScrollBar() : scroll_->verticalScrollBar();
        bar->triggerAction(event->key() == Qt::Key_Down || event->key() == Qt::Key_Right
                ? QAbstractSlider::SliderSingleStepAdd
                : QAbstractSlider::SliderSingleStepSub);
        return;
    }
    // With Ctrl or without it.
    case Qt::Key_Home:
        ShowPage(0);
        return;
    case Qt::Key_End:
        ShowLastPage();
        return;
    // Ctrl++ (also Ctrl+=, the same key unshifted, and the keypad's) and Ctrl+-, where the zoom
    // box shows.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        if ((event->modifiers() & Qt::ControlModifier) && !zoomBox_->isHidden()) {
            StepZoom(event->key() == Qt::Key_Minus ? -1 : 1);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (waiting_) {
            giveUp_ = true;
            return;
        }
        if (isWindow()) {
            close();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_ && event->type() == QEvent::Resize && fitWidth_)
        FitWidth();
    return QWidget::eventFilter(watched, event);
}
