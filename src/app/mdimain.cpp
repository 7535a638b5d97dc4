#include "app/mdimain.h"

#include "common/FormHelpers.h"
#include "platform/Clock.h"
#include "platform/Formats.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>

mdimain::mdimain() : area_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("TakaBooks ") + QStringLiteral(TAKABOOKS_VERSION));
    area_->setBackground(Qt::white);
    setCentralWidget(area_);
    SetMainArea(area_);
    const int widths[5] = {0, 90, 90, 300, 260};
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(widths[i]);
        statusBar()->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
    Tick();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &mdimain::Tick);
    clock->start(1000);
    resize(1024, 700);
}

QLabel* mdimain::Panel(int number) const
{
    return number >= 1 && number <= 5 ? panels_[number - 1] : nullptr;
}

void mdimain::SetPanelText(int number, const QString& text)
{
    if (QLabel* p = Panel(number))
        p->setText(text);
}

void mdimain::Tick()
{
    const QDateTime now = Clock::Now();
    panels_[1]->setText(Formats::FormatShortDate(now.date()));
    panels_[2]->setText(Formats::FormatTime(now.time()));
}
