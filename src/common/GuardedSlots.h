#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Qt's own frames are built without exception handling: an exception unwinding through a click,
// a key or a list's change skips what they would undo (a button's guard, a box's blocked
// signals). So nothing the program runs from Qt lets one out. Every slot of the program's own is
// connected through Connect, every call Qt makes later through GuardedCall, and every event
// handler that runs the program's actions puts them under Guarded.

// Runs `action`; what it throws is told (GuardUi, titled after the window holding `context`) and
// goes no further. A window that cannot open while another loads refuses that load
// (Forms::RefuseLoad), which then ends once the load is back in the program's own frames.
void Guarded(const QObject* context, const std::function<void()>& action);

namespace GuardedSlotDetail {

template <typename Slot, typename Args, std::size_t... I> constexpr bool TakesFirst(std::index_sequence<I...>)
{
    return std::is_invocable_v<Slot&, std::tuple_element_t<I, Args>...>;
}

// How many of the signal's arguments the slot takes (as Qt allows, the first ones).
template <typename Slot, typename Args, std::size_t N = std::tuple_size_v<Args>> constexpr std::size_t Taken()
{
    if constexpr (TakesFirst<Slot, Args>(std::make_index_sequence<N> {}))
        return N;
    else if constexpr (N == 0)
        static_assert(N != 0, "the slot cannot be called with the signal's arguments");
    else
        return Taken<Slot, Args, N - 1>();
}

template <typename Slot, typename Args, std::size_t... I>
void CallFirst(Slot& slot, Args& args, std::index_sequence<I...>)
{
    std::invoke(slot, std::forward<std::tuple_element_t<I, Args>>(std::get<I>(args))...);
}

template <typename Signal> struct SignalArgs;
template <typename Class, typename... Args> struct SignalArgs<void (Class::*)(Args...)> {
    using Type = std::tuple<Args...>;
};
template <typename Class, typename... Args> struct SignalArgs<void (Class::*)(Args...) const> {
    using Type = std::tuple<Args...>;
};

template <typename Slot, typename Tuple> struct Wrapper;
template <typename Slot, typename... Args> struct Wrapper<Slot, std::tuple<Args...>> {
    QPointer<const QObject> Context;
    Slot Fn;
    void operator()(Args... args)
    {
        using Passed = std::tuple<Args&&...>;
        Passed passed(std::forward<Args>(args)...);
        Guarded(Context.data(),
            [&] { CallFirst(Fn, passed, std::make_index_sequence<Taken<Slot, std::tuple<Args...>>()> {}); });
    }
};

// A member function of the receiver as a plain callable.
template <typename Receiver, typename Method> auto Bound(Receiver* receiver, Method method)
{
    if constexpr (std::is_member_function_pointer_v<Method>)
        return [receiver, method](auto&&... args) -> decltype(std::invoke(method, receiver,
                                                      std::forward<decltype(args)>(args)...)) {
            return std::invoke(method, receiver, std::forward<decltype(args)>(args)...);
        };
    else
        return method;
}

} // namespace GuardedSlotDetail

// QObject::connect for a slot of the program's own (a lambda, or a member function of the
// receiver): the slot runs under Guarded, titled after the receiver's window.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, Receiver* receiver, Slot slot,
    Qt::ConnectionType type = Qt::AutoConnection)
{
    auto callable = GuardedSlotDetail::Bound(receiver, std::move(slot));
    using Args = typename GuardedSlotDetail::SignalArgs<Signal>::Type;
    return QObject::connect(sender, signal, receiver,
        GuardedSlotDetail::Wrapper<decltype(callable), Args> { receiver, std::move(callable) }, type);
}

// A call Qt makes later (QTimer::singleShot, a queued invokeMethod), under Guarded.
template <typename Fn> auto GuardedCall(const QObject* context, Fn fn)
{
    return [context = QPointer<const QObject>(context), fn = std::move(fn)]() mutable {
        Guarded(context.data(), [&] { fn(); });
    };
}

// Guarded for an event handler or filter that answers: `fallback` when what it ran threw (true:
// the event was dealt with, told, and goes no further, as none would after the throw).
template <typename Result, typename Fn> Result GuardedResult(const QObject* context, Result fallback, Fn fn)
{
    Result result = fallback;
    Guarded(context, [&] { result = fn(); });
    return result;
}
