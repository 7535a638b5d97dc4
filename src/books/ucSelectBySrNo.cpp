/*
 * A group box for choosing all serial numbers or a From-To range. The option buttons enable or
 * disable the range fields and emit Chosen. The owning window calls Check() to add range errors to
 * its runner and Selection() to get the filter. SerialRange holds the rules for typing, checking
 * and filtering.
 */
#include "books/ucSelectBySrNo.h"

#include "common/GuardedSlots.h"
#include "common/ReportRunner.h"
#include "common/SerialRange.h"
#include "common/WindowParts.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

ucSelectBySrNo::ucSelectBySrNo(QWidget* parent)
    : QGroupBox(QStringLiteral("Select By SrNo"), parent)
{
    setObjectName(QStringLiteral("FrameSrNo"));
    optAllSrNo = Named(new QRadioButton(QStringLiteral("&All SrNo"), this), "optAllSrNo");
    optSelectSrNo = Named(new QRadioButton(QStringLiteral("&Select SrNo"), this), "optSelectSrNo");
    txtFrom = Named(new QLineEdit(QStringLiteral("0"), this), "txtFrom");
    txtTo = Named(new QLineEdit(QStringLiteral("0"), this), "txtTo");
    lblFrom = Named(new QLabel(QStringLiteral("From :"), this), "lblFrom");
    lblTo = Named(new QLabel(QStringLiteral("To :"), this), "lblTo");
    auto* grid = new QGridLayout(this);
    grid->addWidget(optAllSrNo, 0, 0, 1, 2);
    grid->addWidget(optSelectSrNo, 0, 2, 1, 2);
    int column = 0;
    // Places both pairs on one row: From label and box in columns 0 and 1, To in columns 2 and 3.
    for (auto [label, box] : { std::pair { lblFrom, txtFrom }, std::pair { lblTo, txtTo } }) {
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMinimumWidth(Twips(1000));
        grid->addWidget(label, 1, column++);
        grid->addWidget(box, 1, column++);
        Connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            const QString kept = SerialRange::Typed(text);
            // setText() fires textChanged again, so the text is replaced only if it differs; the
            // repeat call ends once Typed() returns its input unchanged.
            if (kept != text)
                box->setText(kept);
        });
    }
    // clicked fires for user clicks, not for setChecked(), so code that switches the option must
    // call Enable() itself, as the constructor does below.
    Connect(optAllSrNo, &QRadioButton::clicked, this, [this] {
        Enable(false);
        Q_EMIT Chosen(false);
    });
    Connect(optSelectSrNo, &QRadioButton::clicked, this, [this] {
        Enable(true);
        Q_EMIT Chosen(true);
    });
    optAllSrNo->setChecked(true);
    Enable(false);
}

void ucSelectBySrNo::Enable(bool bySerial)
{
    for (QWidget* w : std::initializer_list<QWidget*> { lblFrom, lblTo, txtFrom, txtTo })
        w->setEnabled(bySerial);
}

bool ucSelectBySrNo::BySerial() const
{
    return optSelectSrNo->isChecked();
}

// Passes each message on as its own failure; an empty list leaves the runner as it was.
void ucSelectBySrNo::Check(ReportRunner& runner) const
{
    for (const QString& m : SerialRange::CheckSrNo(BySerial(), txtFrom->text(), txtTo->text()))
        runner.Fail(m);
}

// Builds the range condition whichever option is set, so callers should ask BySerial() first.
QString ucSelectBySrNo::Selection(const QString& field) const
{
    return SerialRange::Selection(field, txtFrom->text(), txtTo->text());
}
