#include "app/frmProcessbar.h"

#include "common/GuardedSlots.h"
#include "common/ucProgressBar.h"
#include "platform/Twips.h"
#include "platform/WorkProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmProcessbar::frmProcessbar()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , ucProgressBar1(new ucProgressBar(this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , lblCaption(new QLabel(this))
{
    setObjectName(QStringLiteral("frmProcessbar"));
    // Nothing else may be clicked or typed into while the work runs, but everything repaints.
    setWindowModality(Qt::ApplicationModal);
    ucProgressBar1->setObjectName(QStringLiteral("ucProgressBar1"));
    ucProgressBar1->SetMin(0);
    ucProgressBar1->SetMax(100);
    ucProgressBar1->SetColor(Qt::red);
    ucProgressBar1->SetColor2(Qt::white);
    ucProgressBar1->SetScrolling(1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->hide();
    Connect(cmdCancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        cmdCancel->setEnabled(false);
    });
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->hide();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(lblCaption);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ucProgressBar1, 1);
    layout->addWidget(cmdCancel);
    rows->addLayout(layout);
}

void frmProcessbar::ShowOver(QWidget* window, const QString& caption, bool escOnly)
{
    cmdCancel->setVisible(true);
    lblCaption->setVisible(true);
    SetCaption(caption);
    // A framed box so that it reads apart from the page beneath it.
    setAutoFillBackground(true);
    layout()->setContentsMargins(Twips(150), Twips(120), Twips(150), Twips(120));
    const QRect over = window
        ? window->frameGeometry()
        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                            : QRect(0, 0, Twips(9000), Twips(3000)));
    const int width = std::min(over.width(), std::max(Twips(6000), over.width() / 2));
    const int height = sizeHint().height();
    setGeometry(
        over.left() + (over.width() - width) / 2, over.top() + (over.height() - height) / 2, width, height);
    show();
    raise();
    activateWindow();
    if (escOnly) {
        cmdCancel->setFocusPolicy(Qt::NoFocus);
        setFocusPolicy(Qt::StrongFocus);
        setFocus();
    } else {
        // Esc, Space or Enter stop the work at once.
        cmdCancel->setFocus();
    }
    QCoreApplication::processEvents();
}

void frmProcessbar::SetCaption(const QString& caption)
{
    lblCaption->setText(caption);
}

void frmProcessbar::ShowAt(QWidget* mainWindow, bool mayCancel)
{
    cmdCancel->setVisible(mayCancel);
    // The main window's left edge and width, its height less 1500 twips from its top.
    if (mainWindow) {
        const QRect r = mainWindow->frameGeometry();
        setGeometry(r.left(), r.top() + r.height() - Twips(1500), r.width(), Twips(400));
    } else {
        resize(Twips(6000), Twips(400));
    }
    show();
    if (mayCancel) {
        // Esc, Space or Enter stop the work at once.
        activateWindow();
        cmdCancel->setFocus();
    }
    QCoreApplication::processEvents();
}

bool frmProcessbar::Advance(int value)
{
    ucProgressBar1->SetValue(std::min(100, value));
    ucProgressBar1->update();
    QCoreApplication::processEvents();
    return !cancelled_;
}

void frmProcessbar::keyPressEvent(QKeyEvent* event)
{
    Guarded(this, [&] {
        if (event->key() == Qt::Key_Escape && cmdCancel->isVisible() && cmdCancel->isEnabled()) {
            cmdCancel->click();
            return;
        }
        QWidget::keyPressEvent(event);
    });
}

namespace {

// Long work under the window: the screen is painted again a few times a second, not at every
// step, so that a report of thousands of pages loses no time to it.
class ProcessbarRun : public WorkProgress::Run {
public:
    explicit ProcessbarRun(const WorkProgress::Work& work)
        : over_(work.Over ? work.Over->window() : QApplication::activeWindow())
        , caption_(work.Caption)
        , steps_(work.Steps)
    {
        if (caption_.isEmpty())
            bar_.ShowAt(over_, true);
        else
            bar_.ShowOver(over_, caption_, work.StoppedByEscOnly);
        shown_.start();
    }
    ~ProcessbarRun() override
    {
        bar_.close();
        // The keys go back to the window the work was started from.
        if (over_)
            over_->activateWindow();
    }
    bool Advance(int done, int total) override
    {
        if (shown_.elapsed() >= 40 || done >= total) {
            shown_.restart();
            if (!caption_.isEmpty() && !steps_.isEmpty())
                bar_.SetCaption(
                    QStringLiteral("%1: %2 of %3 %4").arg(caption_).arg(done).arg(total).arg(steps_));
            bar_.Advance(total > 0 ? int(qint64(done) * 100 / total) : 100);
        }
        return !bar_.Cancelled();
    }

private:
    QPointer<QWidget> over_;
    QString caption_, steps_;
    frmProcessbar bar_;
    QElapsedTimer shown_;
};

} // namespace

void frmProcessbar::ShowOverLongWork()
{
    WorkProgress::SetStarter(
        [](const WorkProgress::Work& work) { return std::make_unique<ProcessbarRun>(work); });
}
