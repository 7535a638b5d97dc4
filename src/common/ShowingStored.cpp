/*
 * Keeps a count of guards as a dynamic property on the form, so Now can find it by walking up the
 * parents of a control, and emits Ended when the last guard goes.
 */
#include "common/ShowingStored.h"

#include <QVariant>

namespace {

// The form's own count of the guards standing over it.
const char* const StandingGuards = "TbShowingStored";

void Count(QWidget* form, int step)
{
    // An unset property reads as 0, so the first guard makes it 1.
    form->setProperty(StandingGuards, form->property(StandingGuards).toInt() + step);
}

} // namespace

ShowingStored::ShowingStored(QWidget* form)
    : form_(form)
{
    if (form_)
        Count(form_, 1);
}

ShowingStored::~ShowingStored()
{
    if (!form_)
        return;
    Count(form_, -1);
    // With two nested guards, going from 2 to 1 emits nothing.
    if (form_->property(StandingGuards).toInt() == 0)
        Q_EMIT ShowingStoredEnds::Instance().Ended(form_);
}

ShowingStoredEnds& ShowingStoredEnds::Instance()
{
    static ShowingStoredEnds ends;
    return ends;
}

bool ShowingStored::Now(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->property(StandingGuards).toInt() > 0)
            return true;
    return false;
}
