// Object kinds: every game object class registers itself as a kind with its parent kind, so a
// query for a parent finds every descendant, and a stored kind id can create an instance.
//
//   class o_planet_par : public o_starS_obj_par { PLAT_KIND(o_planet_par, o_starS_obj_par) ... };
//   class o_master : public plat::Instance { PLAT_KIND(o_master, plat::Instance) ... };
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plat {

class Instance;
using KindId = int;
constexpr KindId kNoKind = -4;

struct KindInfo {
    std::string name;
    KindId parent = kNoKind;
    int depth = 0;  // 0 for a root kind
    std::function<std::unique_ptr<Instance>()> factory;  // empty for abstract kinds
};

KindId kind_register(const char* name, KindId parent,
                     std::function<std::unique_ptr<Instance>()> factory);
const KindInfo* kind_info(KindId k);
KindId kind_find(std::string_view name);
// True when k is `ancestor` or descends from it. kNoKind as ancestor matches nothing.
bool kind_is(KindId k, KindId ancestor);
int kind_count();
std::string kind_name(KindId k);

namespace detail {
template <class Self>
std::function<std::unique_ptr<Instance>()> kind_factory() {
    if constexpr (std::is_abstract_v<Self> || !std::is_default_constructible_v<Self>) {
        return {};
    } else {
        return [] { return std::unique_ptr<Instance>(new Self()); };
    }
}
}  // namespace detail

}  // namespace plat

// Declares a kind inside its class. The parent must itself be a kind (or plat::Instance).
#define PLAT_KIND(Self, Parent)                                                           \
public:                                                                                   \
    static plat::KindId kind_id() {                                                       \
        static const plat::KindId k =                                                     \
            plat::kind_register(#Self, Parent::kind_id(), plat::detail::kind_factory<Self>()); \
        return k;                                                                         \
    }                                                                                     \
    plat::KindId kind() const override { return kind_id(); }                              \
    static inline const plat::KindId kind_registered_ = kind_id();                        \
    /* the named-field lookup falls through to the parent's list */                       \
    using plat_kind_self_ = Self;                                                         \
    using plat_kind_parent_ = Parent;                                                     \
                                                                                          \
private:
