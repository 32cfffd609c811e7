#include "platform/services/web.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/log/log.h"
#include "platform/services/detail.h"

extern char** environ;

namespace plat {
namespace {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0;
    virtual void poll() {}
    virtual void wait() {}
};

std::vector<std::string>& opened() {
    static std::vector<std::string> r;
    return r;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The part after "scheme://", empty when the address is not http or https.
std::string_view web_rest(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (starts_with_nocase(url, scheme)) return url.substr(scheme.size());
    return {};
}

// Host without user information or port.
std::string_view host_of(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Spaces and control characters are never part of an address; refusing them keeps an opener
// that re-splits its arguments from seeing two.
bool has_blank_or_control(std::string_view url) {
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return true;
    }
    return false;
}

class DesktopOpener final : public UrlOpener {
public:
    explicit DesktopOpener(std::string program) : program_(std::move(program)) {}

    bool open(std::string_view url) override {
        std::vector<std::string> args = url_opener_argv(program_, url);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        // The opener must not inherit signals the game's threads keep blocked.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) {
            log_line("web: cannot start " + program_ + ": " + std::strerror(rc));
            return false;
        }
        children_.push_back(pid);
        return true;
    }

    // Reaps openers that have finished, so none is left a zombie.
    void poll() override {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            pid_t r = waitpid(pid, &status, WNOHANG);
            return r == pid || (r < 0 && errno == ECHILD);
        });
    }

    void wait() override {
        for (pid_t pid : children_) {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        children_.clear();
    }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

class RecordingOpener final : public UrlOpener {
public:
    bool open(std::string_view url) override {
        opened().emplace_back(url);
        return true;
    }
};

std::unique_ptr<UrlOpener> g_opener;

}  // namespace

namespace detail {

void web_start(const ServicesConfig& c) {
    opened().clear();
    if (c.mode == ServicesMode::recording) {
        g_opener = std::make_unique<RecordingOpener>();
    } else {
        g_opener = std::make_unique<DesktopOpener>(c.url_opener);
    }
}

void web_stop() {
    if (g_opener) g_opener->poll();
    g_opener.reset();
}

void web_poll() {
    if (g_opener) g_opener->poll();
}

}  // namespace detail

bool open_url(std::string_view url) {
    if (!detail::services_ready() || !g_opener) return false;
    std::string_view rest = web_rest(url);
    std::string_view host = host_of(rest);
    if (host.empty()) {
        log_line("web: refused an address that is not http or https");
        return false;
    }
    if (has_blank_or_control(url)) {
        log_line("web: refused an address with spaces or control characters");
        return false;
    }
    log_line("web: opening a page on " + std::string(host));
    return g_opener->open(url);
}

std::vector<std::string> url_opener_argv(std::string_view opener, std::string_view url) {
    return {std::string(opener), std::string(url)};
}

const std::vector<std::string>& urls_opened() { return opened(); }

}  // namespace plat

namespace plat::testing {

void web_wait_openers() {
    if (g_opener) g_opener->wait();
}

}  // namespace plat::testing
