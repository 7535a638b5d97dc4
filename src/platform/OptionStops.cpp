#include "platform/OptionStops.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <vector>

namespace {

// Qt alone leaves the stop on the option last focused (the first, to begin with) whatever is
// chosen, and moves the arrows by the options' places on the screen.
class OptionStops : public QObject {
public:
    explicit OptionStops(QWidget* frame)
        : QObject(frame)
        , frame_(frame)
    {
        for (QRadioButton* o : Options()) {
            o->installEventFilter(this);
            connect(o, &QAbstractButton::toggled, this, [this] { Fix(); });
        }
        Fix();
    }

    static void For(QWidget* frame)
    {
        for (QObject* o : frame->children())
            if (dynamic_cast<OptionStops*>(o))
                return;
        new OptionStops(frame);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An option being destroyed is no QRadioButton any more, yet still sends events (Hide,
        // FocusOut): a cast would be undefined there.
        auto* option = qobject_cast<QRadioButton*>(watched);
        switch (event->type()) {
        case QEvent::FocusOut:
            Fix(option);
            break;
        case QEvent::EnabledChange:
        case QEvent::Show:
        case QEvent::Hide:
            Fix();
            break;
        case QEvent::KeyPress:
            return option && Arrow(option, static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    std::vector<QRadioButton*> Options() const
    {
        const QList<QRadioButton*> found = frame_->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return { found.begin(), found.end() };
    }

    // The exclusive options in their Tab order.
    std::vector<QRadioButton*> Group() const
    {
        std::vector<QRadioButton*> rest;
        for (QRadioButton* o : Options())
            if (o->autoExclusive())
                rest.push_back(o);
        std::vector<QRadioButton*> group;
        QWidget* window = frame_->window();
        for (QWidget* w = window->nextInFocusChain(); w && w != window && !rest.empty();
             w = w->nextInFocusChain())
            if (auto at = std::find(rest.begin(), rest.end(), w); at != rest.end()) {
                group.push_back(*at);
                rest.erase(at);
            }
        group.insert(group.end(), rest.begin(), rest.end());
        return group;
    }

    static bool CanStop(const QRadioButton* o) { return o->isEnabled() && !o->isHidden(); }

    // The option that has the focus is the stop, else the chosen one, else the first that can be.
    void Fix(const QWidget* leaving = nullptr)
    {
        const std::vector<QRadioButton*> group = Group();
        QRadioButton* stop = nullptr;
        for (QRadioButton* o : group)
            if (o != leaving && o->hasFocus())
                stop = o;
        for (QRadioButton* o : group)
            if (!stop && o->isChecked() && CanStop(o))
                stop = o;
        for (QRadioButton* o : group)
            if (!stop && CanStop(o))
                stop = o;
        // An option no longer exclusive (or left alone in its frame) is a stop of its own again.
        for (QRadioButton* o : Options()) {
            const bool passed = stop && o != stop && std::find(group.begin(), group.end(), o) != group.end();
            o->setFocusPolicy(passed ? Qt::FocusPolicy(o->focusPolicy() & ~Qt::TabFocus)
                                     : Qt::FocusPolicy(o->focusPolicy() | Qt::TabFocus));
        }
    }

    bool Arrow(QRadioButton* option, const QKeyEvent* key)
    {
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        default:
            return false;
        }
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !option->autoExclusive())
            return false;
        std::vector<QRadioButton*> group = Group();
        std::erase_if(
            group, [option](QRadioButton* o) { return o != option && !(CanStop(o) && o->isVisible()); });
        const auto at = std::find(group.begin(), group.end(), option);
        if (group.size() < 2 || at == group.end())
            return false;
        const auto n = std::ptrdiff_t(group.size());
        QRadioButton* next = group[size_t(((at - group.begin()) + step + n) % n)];
        next->setFocus(Qt::OtherFocusReason);
        next->click();
        return true;
    }

    QWidget* frame_;
};

} // namespace

void OneStopOptions(QWidget* root)
{
    if (!root)
        return;
    std::vector<QWidget*> frames;
    for (QRadioButton* o : root->findChildren<QRadioButton*>())
        if (QWidget* frame = o->parentWidget();
            std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    for (QWidget* frame : frames)
        OptionStops::For(frame);
}
