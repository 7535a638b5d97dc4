#include "app/frmProcessbar.h"

#include "common/ucProgressBar.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

frmProcessbar::frmProcessbar()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , ucProgressBar1(new ucProgressBar(this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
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
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        cmdCancel->setEnabled(false);
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ucProgressBar1, 1);
    layout->addWidget(cmdCancel);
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
    if (event->key() == Qt::Key_Escape && cmdCancel->isVisible() && cmdCancel->isEnabled()) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
