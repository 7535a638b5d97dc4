#pragma once

#include "TestFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// A shown form of boxes, with one box more to leave them for.
class BoxFormTest : public ProgramFolderTest {
protected:
    QWidget form;
    QLineEdit* other = new QLineEdit(&form);
    QLineEdit* Add()
    {
        auto* b = new QLineEdit(&form);
        form.layout()->addWidget(b);
        return b;
    }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        new QVBoxLayout(&form);
        form.layout()->addWidget(other);
    }
    void Show()
    {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    // Focus into the box, type, and leave it.
    QString TypeAndLeave(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClicks(box, keys);
        other->setFocus();
        return box->text();
    }
};
