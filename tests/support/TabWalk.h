#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <string>

// Presses Tab from the focus until it reaches the control named last (or goes round too often)
// and gives the names the focus passed, each once in a row: an option stands for its frame, a
// date box answers to its picker's name.
inline std::string TabWalk(const QString& last, int most = 60)
{
    QStringList walked;
    for (int i = 0; i < most && !walked.contains(last); ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            break;
        const QString name
            = qobject_cast<QRadioButton*>(w) ? w->parentWidget()->objectName() : w->objectName();
        if (walked.isEmpty() || walked.back() != name)
            walked << name;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return walked.join(u' ').toStdString();
}
