#include "platform/services/signin.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/services/detail.h"
#include "platform/services/os.h"

namespace plat {
namespace {

// The platform's "sign-in required" status, what a phone answers with no account to use.
constexpr int kSignInRequired = 4;

class PlatformSignIn {
public:
    virtual ~PlatformSignIn() = default;
    virtual void sign_in() = 0;
    virtual void sign_out() = 0;
};

std::vector<Json>& recorded() {
    static std::vector<Json> r;
    return r;
}

Json answer(std::string_view id) {
    Json j = Json::object();
    j["id"] = id;
    return j;
}

// Answers from the settings, as the platform of os_type() would.
class DesktopSignIn : public PlatformSignIn {
public:
    explicit DesktopSignIn(const ServicesConfig& c)
        : frames_(c.signin_answer_frames), token_(c.signin_id_token), gc_(c.game_center) {}

    void sign_in() override {
        switch (os_type()) {
            case OsType::android:
                later(google_play());
                break;
            case OsType::ios:
                later(game_center());
                break;
            case OsType::desktop:
                log_line("signin: no platform sign-in on a desktop system");
                break;
        }
    }

    void sign_out() override {
        std::string_view id;
        switch (os_type()) {
            case OsType::android:
                id = kGooglePlaySignOutId;
                break;
            case OsType::ios:
                id = kGameCenterSignOutId;
                break;
            case OsType::desktop:
                log_line("signin: no platform sign-out on a desktop system");
                return;
        }
        Json a = answer(id);
        a["result"] = "success";
        later(std::move(a));
    }

private:
    Json google_play() const {
        std::string token = token_;
        if (token.empty()) {
            const char* env = std::getenv("GAME_SIGNIN_ID_TOKEN");
            if (env) token = env;
        }
        Json a = answer(kGooglePlaySignInId);
        if (token.empty()) {
            log_line(
                "signin: no id token in the settings or GAME_SIGNIN_ID_TOKEN; "
                "Google Play will answer a failure");
            a["result"] = "failed";
            a["id_token"] = "";
            a["error_code"] = kSignInRequired;
            a["error_message"] = "no account configured for the desktop sign-in";
        } else {
            a["result"] = "success";
            a["id_token"] = token;
            a["error_code"] = 0;
            a["error_message"] = "";
        }
        return a;
    }

    Json game_center() const {
        bool complete = !gc_.player_id.empty() && !gc_.public_key_url.empty() &&
                        !gc_.signature.empty() && !gc_.salt.empty();
        if (!complete)
            log_line(
                "signin: no complete Game Center identity in the settings; "
                "Game Center will answer a failure");
        Json a = answer(kGameCenterSignInId);
        a["result"] = complete ? "success" : "failed";
        // The same keys either way, empty on failure, so readers never find one missing.
        a["player_id"] = complete ? gc_.player_id : "";
        a["public_key_url"] = complete ? gc_.public_key_url : "";
        a["signature"] = complete ? gc_.signature : "";
        a["salt"] = complete ? gc_.salt : "";
        a["timestamp"] = complete ? gc_.timestamp : 0;
        a["bundle_id"] = complete ? gc_.bundle_id : "";
        a["player_name"] = complete ? gc_.player_name : "";
        return a;
    }

    void later(Json a) const {
        detail::services_answer_after(frames_, detail::AnswerKind::social, std::move(a));
    }

    int frames_;
    std::string token_;
    GameCenterIdentity gc_;
};

// Keeps every call, then answers exactly as the desktop does.
class RecordingSignIn final : public DesktopSignIn {
public:
    using DesktopSignIn::DesktopSignIn;
    void sign_in() override {
        keep("sign_in");
        DesktopSignIn::sign_in();
    }
    void sign_out() override {
        keep("sign_out");
        DesktopSignIn::sign_out();
    }

private:
    static void keep(std::string_view what) {
        static constexpr const char* kNames[] = {"android", "ios", "desktop"};
        Json j = Json::object();
        j["call"] = what;
        j["platform"] = kNames[int(os_type())];
        recorded().push_back(std::move(j));
    }
};

std::unique_ptr<PlatformSignIn> g_signin;

PlatformSignIn* signin() { return detail::services_ready() ? g_signin.get() : nullptr; }

}  // namespace

namespace detail {

void signin_start_service(const ServicesConfig& c) {
    recorded().clear();
    if (c.mode == ServicesMode::recording) {
        g_signin = std::make_unique<RecordingSignIn>(c);
    } else {
        g_signin = std::make_unique<DesktopSignIn>(c);
    }
}

void signin_stop_service() { g_signin.reset(); }

}  // namespace detail

void signin_start() {
    if (PlatformSignIn* s = signin()) s->sign_in();
}

void signout_start() {
    if (PlatformSignIn* s = signin()) s->sign_out();
}

const std::vector<Json>& signin_recorded() { return recorded(); }

}  // namespace plat
