#pragma once

#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

// While one stands, the program's real boxes show (instead of the scripted ones), each answered by
// the clerk's keys once the desktop shows it active: Yes where it asks, else Esc (Ok, Cancel). A
// box takes the activation from the window it is asked over, as on a user's desktop.
class BoxesAnsweredByKeys {
public:
    BoxesAnsweredByKeys()
    {
        SetDialogs(std::make_unique<QtDialogs>());
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isActiveWindow())
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr)
                QTest::keyClick(yes, Qt::Key_Space);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        timer_.start(10);
    }
    BoxesAnsweredByKeys(const BoxesAnsweredByKeys&) = delete;
    BoxesAnsweredByKeys& operator=(const BoxesAnsweredByKeys&) = delete;

private:
    QTimer timer_;
};
