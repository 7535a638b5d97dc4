// A box that refuses a key with a message keeps what was typed, whichever window it is in: when
// the focus comes back from the message nothing is selected, so the next key runs on after the
// text rather than wiping it.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

class RefusedKeysKeepTypingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// As the window system does once a message box has closed: the box had the focus taken away and
// gets it back.
void FocusComesBack(QLineEdit* box)
{
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &back);
}

// Every box of every window is typed into with keys some box refuses; wherever a message refuses
// one, the focus comes back and a digit is typed: it runs on after what the box kept.
TEST_F(RefusedKeysKeepTypingTest, EveryBoxThatRefusesAKeyKeepsWhatWasTyped)
{
    Main();
    QStringList refusing, wiped;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            // The boxes of dates and lists are their owners' to judge.
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()
                || qobject_cast<QAbstractSpinBox*>(box->parent()) || qobject_cast<QComboBox*>(box->parent()))
                continue;
            // Typed, and put there by the program (which stands selected as the box takes the keys).
            for (const bool typed : { true, false }) {
                box->clear();
                if (!typed)
                    box->setText(QStringLiteral("12"));
                box->setFocus(Qt::OtherFocusReason);
                if (typed)
                    QTest::keyClicks(box, QStringLiteral("10+20"));
                const QString before = box->text();
                for (const QString& probe :
                    { QStringLiteral("x"), QStringLiteral("++"), QStringLiteral("..") }) {
                    dialogs->Clear();
                    QTest::keyClicks(box, probe);
                    QApplication::processEvents();
                    if (dialogs->Texts().isEmpty() || !box->isVisible())
                        continue;
                    const QString kept = box->text();
                    const QString where = name + u'/' + box->objectName() + (typed ? "" : " (proposed)");
                    refusing << where;
                    FocusComesBack(box);
                    QTest::keyClicks(box, QStringLiteral("7"));
                    if (box->text() != kept + u'7' || !kept.startsWith(before.left(1)))
                        wiped << where + QStringLiteral(": ") + before + QStringLiteral(" -> ") + kept
                                + QStringLiteral(" -> ") + box->text();
                    break;
                }
            }
        }
    });
    // The taka-details boxes of the dispatch and of the lot receipt refuse keys.
    EXPECT_GE(refusing.size(), 2) << refusing.join(u'\n').toStdString();
    EXPECT_TRUE(wiped.isEmpty()) << wiped.join(u'\n').toStdString();
    std::printf("boxes that refuse a key: %s\n", qPrintable(refusing.join(QStringLiteral(", "))));
}

} // namespace
