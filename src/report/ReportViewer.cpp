#include "report/ReportViewer.h"

#include "db/DatabaseFaults.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"
#include "platform/WorkProgress.h"
#include "report/ReportOutput.h"
#include "report/ReportPagePainter.h"
#include "report/pdf/PdfExport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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
        ReportPagePainter(painter, *p, s).Paint(owner_->shown_);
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
        [this] { MoveBy(-1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(pageLabel_);
    button(QStringLiteral(">"), named(QStringLiteral("Next page"), QKeySequence(Qt::Key_PageDown)),
        [this] { MoveBy(1); });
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
    // While the keys wait for pages the label tells how far their layout is.
    tick_ = new QTimer(this);
    tick_->setInterval(50);
    connect(tick_, &QTimer::timeout, this, &ReportViewer::UpdatePage);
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

namespace {

// Tells the viewer on the window's thread, by name, that a layout of its own thread is done,
// however it ends: nothing of ours is handed from the thread to the window's. The preview waits
// for the thread before it goes, so it is there to be told.
struct TellDone {
    QObject* Viewer;
    const char* Slot;
    unsigned Number;
    ~TellDone() { QMetaObject::invokeMethod(Viewer, Slot, Qt::QueuedConnection, Q_ARG(unsigned, Number)); }
};

} // namespace

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> first, CountedRest rest, Ahead ahead)
{
    SetPages(std::move(first));
    ahead_ = std::move(ahead);
    stop_ = false;
    pagesStarted_ = 0;
    const unsigned number = ++restNumber_;
    rest_ = std::async(std::launch::async, [this, number, rest = std::move(rest)] {
        ReportLayout::NameThread("report-layout");
        const TellDone tell { this, "RestDone", number };
        return rest(stop_, pagesStarted_);
    });
    UpdatePage();
}

void ReportViewer::RestDone(unsigned rest)
{
    // A rest stopped and replaced tells too: only the one laid out now is taken.
    if (rest != restNumber_ || !rest_.valid() || stopped_)
        return;
    TakeWhole();
}

void ReportViewer::TakeWhole()
{
    std::shared_ptr<const ReportPages> whole;
    if (!Take(rest_, whole))
        return;
    // A layout ahead still at work serves no more; it is dropped when it has stopped.
    if (aheadJob_)
        aheadJob_->Stop = true;
    pages_ = std::move(whole);
    page_ = std::min(page_, std::max(ShownCount() - 1, 0));
    view_->Resize();
    if (ReadShown())
        Settle();
}

void ReportViewer::AheadDone(unsigned ahead)
{
    if (!aheadJob_ || aheadJob_->Number != ahead || stopped_)
        return;
    const std::unique_ptr<AheadJob> job = std::move(aheadJob_);
    std::shared_ptr<const ReportPages> part;
    try {
        if (!Take(job->Result, part))
            return;
    } catch (const ReportLayout::Stopped&) {
        // Given up (Esc), or the whole came first.
        Settle();
        return;
    }
    if (!part) {
        // This report is not laid out ahead: what is further on waits for the whole.
        ahead_ = {};
    } else if (rest_.valid()) {
        if (part->PageCount() < job->Pages)
            aheadEnds_ = part->PageCount();
        if (part->PageCount() > ShownCount()) {
            pages_ = std::move(part);
            view_->Resize();
            if (!ReadShown())
                return;
        }
    }
    Settle();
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
    StopLayouts();
    close();
    return false;
}

bool ReportViewer::EndKnown() const
{
    return !rest_.valid() || (aheadEnds_ >= 0 && ShownCount() >= aheadEnds_);
}

void ReportViewer::MoveBy(int pages)
{
    Target to = target_.value_or(Target { false, page_, false });
    to.Offset += pages;
    to.Typed = false;
    MoveTo(to);
}

void ReportViewer::MoveTo(Target target)
{
    if (stopped_)
        return;
    if (!target.FromLast)
        target.Offset = std::max(target.Offset, 0);
    else
        target.Offset = std::min(target.Offset, 0);
    target_ = target;
    // The arrows pressed before the move scroll the page left.
    scrollSteps_ = 0;
    Settle();
}

void ReportViewer::Settle()
{
    if (stopped_)
        return;
    if (target_) {
        const Target to = *target_;
        if (to.FromLast && !rest_.valid()) {
            target_.reset();
            if (!ShowAt(ShownCount() - 1 + to.Offset))
                return;
        } else if (!to.FromLast && (to.Offset < ShownCount() || EndKnown())) {
            target_.reset();
            // A page number typed past the report's end goes nowhere.
            if (!(to.Typed && to.Offset >= ShownCount()) && !ShowAt(to.Offset))
                return;
        } else if (!to.FromLast && ahead_ && !aheadJob_) {
            // The pages up to the one asked for are laid out again from the first, beside the
            // rest; the rest, if it is done first, serves instead. One layout ahead at a time:
            // keys pressed while it works ask for the pages past it when it is done.
            auto job = std::make_unique<AheadJob>();
            job->Pages = to.Offset + 1;
            job->Number = ++aheadNumber_;
            job->Result = std::async(std::launch::async, [this, job = job.get(), ahead = ahead_] {
                ReportLayout::NameThread("report-ahead");
                const TellDone tell { this, "AheadDone", job->Number };
                return ahead(job->Stop, job->Started, job->Pages);
            });
            aheadJob_ = std::move(job);
        }
    }
    if (!target_ && scrollSteps_ != 0) {
        QScrollBar* bar = scroll_->verticalScrollBar();
        for (; scrollSteps_ > 0; --scrollSteps_)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        for (; scrollSteps_ < 0; ++scrollSteps_)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    // Prints and exports once the whole report is there, in the order asked, after the page.
    std::vector<Output> outputs;
    if (!target_ && !rest_.valid())
        outputs.swap(outputs_);
    if (Waiting() && !hourglass_) {
        hourglass_ = std::make_unique<WaitCursor>();
        tick_->start();
    } else if (!Waiting() && hourglass_) {
        hourglass_.reset();
        tick_->stop();
    }
    UpdatePage();
    for (const Output& out : outputs) {
        if (stopped_)
            break;
        if (out.Print)
            Print();
        else
            Export(out.Path);
    }
}

bool ReportViewer::ShowAt(int index)
{
    if (ShownCount() == 0)
        return true;
    page_ = std::clamp(index, 0, ShownCount() - 1);
    scroll_->verticalScrollBar()->setValue(0);
    return ReadShown();
}

bool ReportViewer::ReadShown()
{
    try {
        shown_ = pages_ ? pages_->Page(page_) : ReportPage();
    } catch (const ReportError& e) {
        // Pages that cannot be read back from their file: no page is shown without its lines.
        shown_ = ReportPage();
        StopLayouts();
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        close();
        return false;
    }
    UpdatePage();
    return true;
}

void ReportViewer::GiveUp()
{
    target_.reset();
    outputs_.clear();
    scrollSteps_ = 0;
    if (aheadJob_)
        aheadJob_->Stop = true;
    Settle();
}

const ReportPages* ReportViewer::Pages()
{
    if (rest_.valid() && !stopped_) {
        rest_.wait();
        TakeWhole();
    }
    return pages_.get();
}

int ReportViewer::ShownCount() const
{
    return pages_ ? pages_->PageCount() : 0;
}

void ReportViewer::StopRest()
{
    if (aheadJob_) {
        aheadJob_->Stop = true;
        aheadJob_.reset();
    }
    if (!rest_.valid())
        return;
    stop_ = true;
    rest_.wait();
    rest_ = {};
}

void ReportViewer::StopLayouts()
{
    stopped_ = true;
    target_.reset();
    outputs_.clear();
    hourglass_.reset();
    tick_->stop();
    StopRest();
}

void ReportViewer::ClosePreviews()
{
    for (ReportViewer* preview : OpenPreviews()) {
        preview->StopLayouts();
        preview->close();
    }
}

void ReportViewer::SetPages(std::shared_ptr<const ReportPages> pages)
{
    StopRest();
    ahead_ = {};
    aheadEnds_ = -1;
    target_.reset();
    scrollSteps_ = 0;
    pages_ = std::move(pages);
    page_ = 0;
    close_->setVisible(isWindow());
    if (fitWidth_)
        FitWidth();
    view_->Resize();
    ReadShown();
    Settle();
}

int ReportViewer::PageCount()
{
    Pages();
    return ShownCount();
}

void ReportViewer::ShowPage(int index)
{
    MoveTo(Target { false, index, false });
}

void ReportViewer::ShowLastPage()
{
    MoveTo(Target { true, 0, false });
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
    if (ok && number >= 1)
        MoveTo(Target { false, number - 1, true });
    goToPage_->selectAll();
}

void ReportViewer::UpdatePage()
{
    if (Waiting()) {
        const int started
            = aheadJob_ && target_ && !target_->FromLast ? aheadJob_->Started.load() : pagesStarted_.load();
        pageLabel_->setText(QStringLiteral("Laying out page %1...").arg(std::max(1, started)));
    } else {
        // "+" while the rest of the report is being laid out.
        pageLabel_->setText(ShownCount() == 0 ? QStringLiteral("No pages")
                                              : QStringLiteral("Page %1 of %2%3")
                                                    .arg(page_ + 1)
                                                    .arg(ShownCount())
                                                    .arg(LayingOut() ? QStringLiteral("+") : QString()));
    }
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
    if (stopped_)
        return;
    if (rest_.valid()) {
        // Once the whole report is there; asked twice, it prints once.
        if (std::none_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.Print; }))
            outputs_.push_back({ true, {} });
        Settle();
        return;
    }
    Print();
}

void ReportViewer::Print()
{
    if (!pages_)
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
    } catch (const ReportUnreadable& e) {
        Unreadable(e, title);
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, title);
    }
}

bool ReportViewer::ExportPdf(const QString& path)
{
    if (stopped_)
        return false;
    if (rest_.valid()) {
        // Once the whole report is there; asked twice, it is written once.
        if (std::all_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.Print; }))
            outputs_.push_back({ false, path });
        Settle();
        return false;
    }
    return Export(path);
}

bool ReportViewer::Export(const QString& path)
{
    if (!pages_)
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
    } catch (const ReportUnreadable& e) {
        Unreadable(e, title);
        return false;
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, title);
        return false;
    }
}

void ReportViewer::Unreadable(const ReportUnreadable& e, const QString& title)
{
    // Pages that cannot be read back serve no page, print or export after: the preview goes, as
    // it does when a page moved to cannot be read.
    const QPointer<ReportViewer> self(this);
    MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, title);
    if (!self)
        return;
    StopLayouts();
    close();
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
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // What the keys waited for goes with the preview.
    target_.reset();
    outputs_.clear();
    hourglass_.reset();
    tick_->stop();
    if (!isWindow() || !opener_)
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
        // On the last page there is no page to turn to: the key moves down the page instead.
        if (!target_ && EndKnown() && page_ >= ShownCount() - 1) {
            scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        }
        MoveBy(1);
        return;
    case Qt::Key_PageUp:
        MoveBy(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // The parts of a page wider zooms leave below the window or beside it are reached from
        // the keyboard too; down and up within the page awaited, once it shows.
        const bool across = event->key() == Qt::Key_Right || event->key() == Qt::Key_Left;
        if (!across && target_) {
            scrollSteps_ += event->key() == Qt::Key_Down ? 1 : -1;
            return;
        }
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
        if (Waiting()) {
            GiveUp();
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
