#include "platform/Forms.h"

#include "platform/ButtonKeys.h"
#include "platform/OptionStops.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <map>

namespace {

struct Entry {
    std::type_index Type;
    QPointer<QWidget> Form;
};

std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries;
    return entries;
}

void Prune()
{
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.Form.isNull(); }), r.end());
}

// A child window lives inside its MDI frame; closing and deleting go through the frame.
QWidget* Frame(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

} // namespace

QWidget* Forms::Find(const std::type_index& type)
{
    Prune();
    for (const Entry& e : Registry())
        if (e.Type == type)
            return e.Form.data();
    return nullptr;
}

void Forms::Add(const std::type_index& type, QWidget* form)
{
    Registry().push_back(Entry { type, form });
    OneStopOptions(form);
    ButtonsKeepTheirKeys(form);
}

std::vector<QWidget*> Forms::Loaded()
{
    Prune();
    std::vector<QWidget*> forms;
    for (const Entry& e : Registry())
        forms.push_back(e.Form.data());
    return forms;
}

void Forms::Unload(QWidget* form)
{
    if (!form)
        return;
    QWidget* frame = Frame(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (frame->isVisible() || form->isVisible()) {
        // Deletion comes later from the event loop; forget the window now so that the next
        // Get() loads a fresh one.
        if (frame->close()) {
            auto& r = Registry();
            r.erase(
                std::remove_if(r.begin(), r.end(), [&](const Entry& e) { return e.Form == form; }), r.end());
        }
    } else {
        // A loaded window never shown still gets its closing handling.
        QCloseEvent event;
        QCoreApplication::sendEvent(form, &event);
        if (event.isAccepted())
            delete frame;
    }
}

void Forms::UnloadAllForms()
{
    const auto forms = Loaded();
    for (size_t i = 1; i < forms.size(); ++i)
        Unload(forms[i]);
    Prune();
}

void Forms::Reset()
{
    const auto forms = Loaded();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete Frame(*it);
    Registry().clear();
}

namespace {
std::map<QString, Forms::Factory>& Factories()
{
    static std::map<QString, Forms::Factory> factories;
    return factories;
}
} // namespace

void Forms::RegisterFactory(const QString& name, Factory factory)
{
    Factories()[name.toLower()] = std::move(factory);
}

bool Forms::HasFactory(const QString& name)
{
    return Factories().count(name.toLower()) > 0;
}

QWidget* Forms::GetByName(const QString& name)
{
    const auto it = Factories().find(name.toLower());
    return it == Factories().end() ? nullptr : it->second();
}

QStringList Forms::FactoryNames()
{
    QStringList names;
    for (const auto& [name, factory] : Factories())
        names << name;
    return names;
}

void Forms::ClearFactories()
{
    Factories().clear();
}
