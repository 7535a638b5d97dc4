#include "app/frmProcessbar.h"

#include "common/ucProgressBar.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QVBoxLayout>

frmProcessbar::frmProcessbar()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , ucProgressBar1(new ucProgressBar(this))
{
    setObjectName(QStringLiteral("frmProcessbar"));
    ucProgressBar1->setObjectName(QStringLiteral("ucProgressBar1"));
    ucProgressBar1->SetMin(0);
    ucProgressBar1->SetMax(100);
    ucProgressBar1->SetColor(Qt::red);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ucProgressBar1);
}

void frmProcessbar::ShowAt(QWidget* mainWindow)
{
    // The main window's left edge and width, its height less 1500 twips from its top.
    if (mainWindow) {
        const QRect r = mainWindow->frameGeometry();
        setGeometry(r.left(), r.top() + r.height() - Twips(1500), r.width(), Twips(400));
    } else {
        resize(Twips(6000), Twips(400));
    }
    show();
    QCoreApplication::processEvents();
}

void frmProcessbar::Advance(int value)
{
    ucProgressBar1->SetValue(std::min(100, value));
    ucProgressBar1->update();
    QCoreApplication::processEvents();
}
