/*
 * Builds a framed pair of number boxes whose text rules live in the SerialRange helpers. Each
 * change of text is filtered at once, and a box is tidied again as it gains or loses the focus.
 * The boxes' texts are the only state, so Check and Selection work on what the boxes hold at the
 * moment of the call. Selection does not run the checks itself.
 */
#include "bills/ucSerialRange.h"

#include "common/GuardedSlots.h"
#include "common/ReportRunner.h"
#include "common/SerialRange.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ucSerialRange::ucSerialRange(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
    , txtFrom(new QLineEdit(this))
    , txtTo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Frame1"));
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtTo->setObjectName(QStringLiteral("txtTo"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (auto [box, text] : { std::pair { txtFrom, "From :" }, std::pair { txtTo, "To :" } }) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMinimumWidth(Twips(1500));
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        Attach(box);
        ++row;
    }
}

void ucSerialRange::Attach(QLineEdit* box)
{
    // Focus events go to the box, not to this frame, so the frame has to filter them to see them.
    box->installEventFilter(this);
    // textChanged also fires for setText, unlike textEdited, so a serial put in by SetSerial
    // passes the same filter. Setting the kept text re-enters this handler; the comparison ends
    // that once the filter has nothing more to change.
    Connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
        const QString kept = SerialRange::Typed(text);
        if (kept != text)
            box->setText(kept);
    });
}

void ucSerialRange::SetSerial(const QString& serial)
{
    txtFrom->setText(serial);
    txtTo->setText(serial);
}

void ucSerialRange::Check(ReportRunner& runner, bool checkOrder) const
{
    // Every failed rule reaches the runner, not just the first.
    for (const QString& m : SerialRange::Check(txtFrom->text(), txtTo->text(), checkOrder))
        runner.Fail(m);
}

QString ucSerialRange::Selection(const QString& field) const
{
    return SerialRange::Selection(field, txtFrom->text(), txtTo->text());
}

bool ucSerialRange::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && (box == txtFrom || box == txtTo)) {
            if (event->type() == QEvent::FocusIn) {
                const QString t = SerialRange::FocusIn(box->text());
                // An unchanged text is not set again, since setText would drop the selection and
                // the undo history.
                if (t != box->text())
                    box->setText(t);
            } else if (event->type() == QEvent::FocusOut) {
                const QString t = SerialRange::FocusOut(box->text());
                if (t != box->text())
                    box->setText(t);
            }
        }
        return QGroupBox::eventFilter(watched, event);
    });
}
