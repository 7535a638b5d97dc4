#include "app/frmWelcome.h"

#include "common/GuardedSlots.h"
#include "common/ucProgressBar.h"
#include "db/DatabaseFaults.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmWelcome::frmWelcome(std::function<bool()> openCompanyList)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
    , ProgressBar1(new ucProgressBar(this))
    , Timer2(new QTimer(this))
    , open_(std::move(openCompanyList))
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Welcome to TakaBooks"));
    // Only the bar shows: the window is exactly the bar, so nothing of it needs to be
    // transparent (a desktop without compositing would paint a transparent part black).
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetColor(Qt::red);
    ProgressBar1->SetColor2(Qt::blue);
    ProgressBar1->SetScrolling(1);
    ProgressBar1->SetValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar1);
    resize(Twips(6000), Twips(400));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setCursor(Qt::WaitCursor);
    Timer2->setInterval(85);
    Connect(Timer2, &QTimer::timeout, this, &frmWelcome::Tick);
    Timer2->start();
}

void frmWelcome::Tick()
{
    const int value = std::min(ProgressBar1->Value() + 5, 100);
    ProgressBar1->SetValue(value);
    if (value == 25)
        setWindowTitle(QStringLiteral("Please Wait....."));
    else if (value == 65)
        setWindowTitle(QStringLiteral("Load Database....."));
    else if (value >= 90) {
        setWindowTitle(QStringLiteral("Load Reports......"));
        Timer2->stop();
        // Out of the way before the company list opens: a box it shows must not lie under it.
        hide();
        try {
            ok_ = open_ ? open_() : true;
        } catch (const DbError& e) {
            DatabaseFaults::Tell(e, DatabaseFaults::CompanyListNotOpened);
            ok_ = false;
            QCoreApplication::exit(1);
        }
        close();
    }
}
