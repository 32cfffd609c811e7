// ScriptId: a stored reference to one of the game's routines (a widget's state slot, an
// animation's loop rule), run later as some object. An empty ScriptId is "none", the -4 of the
// game's tables. A routine may give back a number (a loop rule's frame); one that returns
// nothing gives 0.
//
//   ScriptId slot = [](plat::Instance& self) { ... };
//   ScriptId typed = script_for<o_button>([](o_button& b) { ... });
//   slot(*this);  // runs it as this object; a none slot does nothing and gives 0
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/log/log.h"
#include "platform/loop/instance.h"

namespace core {

class ScriptId {
  public:
    ScriptId() = default;
    ScriptId(std::nullptr_t) {}

    // Any routine taking the object it runs as; a null function pointer is none.
    template <class F>
        requires(!std::same_as<std::decay_t<F>, ScriptId> &&
                 std::invocable<std::decay_t<F>&, plat::Instance&>)
    ScriptId(F&& f) : fn_(adapt(std::forward<F>(f))) {}

    bool none() const { return !fn_; }
    explicit operator bool() const { return bool(fn_); }

    double operator()(plat::Instance& self) const { return fn_ ? fn_(self) : 0.0; }

  private:
    template <class F>
    static std::function<double(plat::Instance&)> adapt(F&& f) {
        using Fn = std::decay_t<F>;
        Fn fn(std::forward<F>(f));
        if constexpr (std::is_pointer_v<Fn>) {
            if (!fn) return {};
        }
        using R = std::invoke_result_t<Fn&, plat::Instance&>;
        return [g = std::move(fn)](plat::Instance& self) mutable -> double {
            if constexpr (std::is_void_v<R>) {
                g(self);
                return 0.0;
            } else {
                return static_cast<double>(g(self));
            }
        };
    }

    std::function<double(plat::Instance&)> fn_;
};

// A routine written for one kind. Run as an object of another kind it does nothing but log,
// which keeps a slot copied onto the wrong widget from reading the wrong fields.
template <class T, class F>
ScriptId script_for(F f) {
    return ScriptId([f = std::move(f)](plat::Instance& self) mutable -> double {
        if (!plat::kind_is(self.kind(), T::kind_id())) {
            plat::log_line("script: routine for " + plat::kind_name(T::kind_id()) + " run as " +
                           plat::kind_name(self.kind()));
            return 0.0;
        }
        T& typed = static_cast<T&>(self);
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            f(typed);
            return 0.0;
        } else {
            return static_cast<double>(f(typed));
        }
    });
}

}  // namespace core
