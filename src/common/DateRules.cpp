/*
 * Sets the rule of each date box and later collects the refusals of a whole form. The boxes judge
 * their own text; the code here only supplies the rule and chooses which boxes to ask.
 */
#include "common/DateRules.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QWidget>
#include <utility>

void DateInYear(DatePicker* box, const QString& name, const QString& outOfRange)
{
    box->SetRule({ name,
        [] {
            // Read at each call, not when the rule is set, so the range follows the company held
            // in State() at that moment.
            const CompanyContext& c = State().Company;
            return std::pair { c.CompanyFromDate, c.CompanyToDate };
        },
        outOfRange });
}

void AnyDate(DatePicker* box, const QString& name)
{
    box->SetRule({ name, {}, {} });
}

QStringList TypedDateRefusals(const QWidget* form)
{
    QStringList refusals;
    for (const DatePicker* box : form->findChildren<DatePicker*>())
        if (box->isEnabled() && ShownOrOnAPage(box, form))
            if (const QString refusal = box->TypedRefusal(); !refusal.isEmpty() && !refusals.contains(refusal))
                refusals << refusal;
    return refusals;
}
