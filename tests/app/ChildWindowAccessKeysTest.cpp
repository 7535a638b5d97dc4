#include "AppTestSupport.h"

#include "app/mdimain.h"
#include "common/FormHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class ChildWindowAccessKeysTest : public AppTest { };

// "&Reports" and "&All" of a child window against the menus "&Reports" and "&Analysis".
TEST_F(ChildWindowAccessKeysTest, TheActiveChildsButtonsTakeTheirAltKeysBeforeTheMenus)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    auto* cmdReport = new QPushButton(QStringLiteral("&Reports"), child);
    auto* optAll = new QRadioButton(QStringLiteral("&All"), child);
    auto* optNone = new QRadioButton(QStringLiteral("&None"), child);
    optNone->setChecked(true);
    auto* layout = new QVBoxLayout(child);
    for (QWidget* w : { static_cast<QWidget*>(box), static_cast<QWidget*>(cmdReport),
             static_cast<QWidget*>(optAll), static_cast<QWidget*>(optNone) })
        layout->addWidget(w);
    int reports = 0;
    QObject::connect(cmdReport, &QPushButton::clicked, [&] { ++reports; });
    ShowChild(child);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(reports, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(optAll->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), optAll);

    // A disabled button gives its key back.
    cmdReport->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(reports, 1);
    delete child->parentWidget();
}

} // namespace
