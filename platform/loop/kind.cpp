#include "platform/loop/kind.h"

#include <unordered_map>

#include "platform/log/log.h"

namespace plat {
namespace {

struct KindTable {
    std::vector<KindInfo> kinds;
    std::unordered_map<std::string, KindId> by_name;
};

KindTable& table() {
    static KindTable t;
    return t;
}

}  // namespace

KindId kind_register(const char* name, KindId parent,
                     std::function<std::unique_ptr<Instance>()> factory) {
    // Each class registers once (its kind_id() keeps the answer), so a name already taken is
    // another class of the same name: it gets a kind of its own, or creating it would build the
    // other class. kind_find keeps answering with the first.
    KindTable& t = table();
    if (t.by_name.count(name)) log_line(std::string("kind: two kinds are named ") + name);
    KindInfo info;
    info.name = name;
    info.parent = parent;
    const KindInfo* p = kind_info(parent);
    info.depth = p ? p->depth + 1 : 0;
    info.factory = std::move(factory);
    KindId id = KindId(t.kinds.size());
    t.kinds.push_back(std::move(info));
    t.by_name.emplace(name, id);
    return id;
}

const KindInfo* kind_info(KindId k) {
    KindTable& t = table();
    return k >= 0 && size_t(k) < t.kinds.size() ? &t.kinds[size_t(k)] : nullptr;
}

KindId kind_find(std::string_view name) {
    KindTable& t = table();
    auto it = t.by_name.find(std::string(name));
    return it == t.by_name.end() ? kNoKind : it->second;
}

bool kind_is(KindId k, KindId ancestor) {
    if (ancestor < 0) return false;
    for (const KindInfo* info = kind_info(k); info; info = kind_info(info->parent)) {
        if (k == ancestor) return true;
        k = info->parent;
    }
    return false;
}

int kind_count() { return int(table().kinds.size()); }

std::string kind_name(KindId k) {
    const KindInfo* info = kind_info(k);
    return info ? info->name : std::string("<no kind>");
}

}  // namespace plat
