/*
 * Turns analytics calls into small JSON objects and hands them to one sink, which appends them to
 * a file or keeps them in memory. A reporting function builds its object with call(), adds its
 * fields and passes it to send(), the one gate that drops it while the services are stopped. The
 * start function in detail chooses the sink, and the matching stop destroys it, which closes the
 * file.
 */
#include "platform/services/analytics.h"

#include <cstdio>
#include <memory>

#include "platform/log/log.h"
#include "platform/services/detail.h"
#include "platform/storage/storage.h"

namespace plat {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void put(Json call) = 0;
};

std::vector<Json>& recorded() {
    static std::vector<Json> r;
    return r;
}

// Appends, so the file holds every run of the program, one whole line per call.
class FileSink final : public AnalyticsSink {
public:
    // Failing to get a file is not an error for the caller: file_ stays null and put() then
    // discards its calls.
    explicit FileSink(const std::string& data_dir) {
        if (data_dir.empty()) {
            log_line("analytics: no data directory; calls are not written");
            return;
        }
        std::string path = path_join(data_dir, kFileName);
        // Close-on-exec: a browser started for a web page must not inherit the file.
        file_ = std::fopen(path.c_str(), "ae");
        if (!file_) log_line("analytics: cannot open " + path + "; calls are not written");
    }
    ~FileSink() override {
        if (file_) std::fclose(file_);
    }
    // file_ has one owner; a copy would close the same FILE twice.
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void put(Json call) override {
        if (!file_) return;
        std::string line = json_encode(call);
        line += '\n';
        bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
        // The flush stands first in the expression so that it runs even after a short write.
        // Flushing on each call hands the line to the system at once, so a later crash of the
        // program does not lose it.
        ok = std::fflush(file_) == 0 && ok;
        if (!ok && !write_failed_) log_line(std::string("analytics: cannot write ") + kFileName);
        write_failed_ = write_failed_ || !ok;
    }

private:
    FILE* file_ = nullptr;
    bool write_failed_ = false;  // one log line, not one per call
};

class RecordingSink final : public AnalyticsSink {
public:
    void put(Json call) override { recorded().push_back(std::move(call)); }
};

std::unique_ptr<AnalyticsSink> g_sink;

Json call(std::string_view what) {
    Json j = Json::object();
    j["call"] = what;
    return j;
}

void send(Json j) {
    if (!detail::services_ready() || !g_sink) return;
    g_sink->put(std::move(j));
}

}  // namespace

namespace detail {

// Separate from the public analytics_start(), which takes no argument and just reports a call. The
// record is emptied here and not in analytics_stop, so it can be read after a shutdown.
void analytics_start(const ServicesConfig& c) {
    recorded().clear();
    if (c.mode == ServicesMode::recording) {
        g_sink = std::make_unique<RecordingSink>();
    } else {
        g_sink = std::make_unique<FileSink>(c.data_dir);
    }
}

void analytics_stop() { g_sink.reset(); }

}  // namespace detail

void analytics_crash_reporting_enable() {
    Json j = call("crash_reporting");
    j["enabled"] = true;
    send(std::move(j));
}

void analytics_start() { send(call("start")); }

void analytics_set_user_property(std::string_view name, std::string_view value) {
    Json j = call("user_property");
    j["name"] = name;
    j["value"] = value;
    send(std::move(j));
}

void analytics_set_current_screen(std::string_view screen) {
    Json j = call("screen");
    j["name"] = screen;
    send(std::move(j));
}

void analytics_tutorial_begin() { send(call("tutorial_begin")); }

void analytics_tutorial_complete() { send(call("tutorial_complete")); }

void analytics_login(std::string_view method) {
    Json j = call("login");
    j["method"] = method;
    send(std::move(j));
}

void analytics_level_start(std::string_view level_name) {
    Json j = call("level_start");
    j["level_name"] = level_name;
    send(std::move(j));
}

void analytics_earn_virtual_currency(std::string_view currency, double value) {
    Json j = call("earn_virtual_currency");
    j["currency"] = currency;
    j["value"] = value;
    send(std::move(j));
}

void analytics_spend_virtual_currency(std::string_view currency, std::string_view item_name,
                                      std::string_view item_category, double value) {
    Json j = call("spend_virtual_currency");
    j["currency"] = currency;
    j["item_name"] = item_name;
    j["item_category"] = item_category;
    j["value"] = value;
    send(std::move(j));
}

void analytics_select_content(std::string_view content_type, std::string_view item_id) {
    Json j = call("select_content");
    j["content_type"] = content_type;
    j["item_id"] = item_id;
    send(std::move(j));
}

void analytics_event(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // A fifth parameter drops the whole event, not just itself. The check runs before send(), so a
    // bad event is logged as such even while the services are stopped.
    if (name.empty() || params.empty() || params.size() > 4) {
        log_line("analytics: an event needs a name and one to four text parameters; dropped");
        return;
    }
    Json list = Json::array();
    // Pairs in an array keep the order and any repeated key: a=1, b=2 becomes
    // [["a","1"],["b","2"]].
    for (const AnalyticsParam& p : params) list.push_back(Json::array({p.key, p.value}));
    Json j = call("event");
    j["name"] = name;
    j["params"] = std::move(list);
    send(std::move(j));
}

void analytics_event(std::string_view name, std::string_view key, double value) {
    if (name.empty()) {
        log_line("analytics: an event needs a name; dropped");
        return;
    }
    Json j = call("event");
    j["name"] = name;
    // Json::array is spelled out at both levels because a plain braced list of text-first pairs
    // would become an object, {"run_number":3} in place of [["run_number",3]].
    j["params"] = Json::array({Json::array({key, value})});
    send(std::move(j));
}

void analytics_custom_event(std::string_view name, const std::vector<AnalyticsValue>& values) {
    if (name.empty()) {
        log_line("analytics: an event needs a name; dropped");
        return;
    }
    Json list = Json::array();
    // The visitor pushes the held alternative in its own type, so a 64-bit value never passes
    // through a double: 9007199254740993 stays exact where a double would give 9007199254740992.
    // An empty list is allowed and gives an empty array.
    for (const AnalyticsValue& v : values) std::visit([&](const auto& x) { list.push_back(x); }, v);
    Json j = call("custom_event");
    j["name"] = name;
    j["values"] = std::move(list);
    send(std::move(j));
}

// Filled by the recording sink alone, so it stays empty when calls go to the file.
const std::vector<Json>& analytics_recorded() { return recorded(); }

}  // namespace plat
