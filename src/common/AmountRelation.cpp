#include "common/AmountRelation.h"

#include "common/NumberText.h"
#include "common/ShowingStored.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QWidget>

AmountRelation::AmountRelation(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, QString title)
    : QObject(amount)
    , amount_(amount)
    , factors_(std::move(factors))
    , work_(std::move(work))
    , title_(std::move(title))
{
    for (QLineEdit* factor : factors_) {
        connect(factor, &QLineEdit::textChanged, this, [this] {
            if (!ShowingStored::Now(amount_))
                Follow();
        });
        connect(factor, &QLineEdit::editingFinished, this, [this] { Follow(true); });
    }
}

void AmountRelation::Follow(bool told)
{
    std::optional<QString> worked;
    const QString refused = FigureRefusal([&] { worked = work_(); });
    if (!refused.isEmpty())
        worked = QString();
    if (worked)
        amount_->setText(*worked);
    if (told && !refused.isEmpty() && !title_.isEmpty())
        MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
}

AmountRelation* AmountFollows(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, const QString& title)
{
    return new AmountRelation(amount, std::move(factors), std::move(work), title);
}

void EndAmountRelations(QWidget* form)
{
    qDeleteAll(form->findChildren<AmountRelation*>());
}
