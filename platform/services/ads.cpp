/*
 * Stands in for a mobile advert service: calls go to one object that queues made-up answers for
 * later frames. ads_start picks that object from the configured mode and ads_stop destroys it. The
 * public functions reach it through ads(), which yields null while the services are stopped, so a
 * call then is dropped. The recording variant stores a JSON note of a call and otherwise behaves
 * as the desktop one. Interstitials need a fixed order: init, load, show, with a fresh load before
 * another show.
 */
#include "platform/services/ads.h"

#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/services/detail.h"

namespace plat {
namespace {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void init(std::string_view app_id, std::string_view unit_id) = 0;
    virtual void consent_update(std::string_view publisher_id, std::string_view privacy_url,
                                const ConsentFormOptions& options) = 0;
    virtual void set_under_age(bool under_age) = 0;
    virtual void set_personalised(bool allowed) = 0;
    virtual void interstitial_load() = 0;
    virtual void interstitial_show() = 0;
};

// Built on first use. ads_start empties it and ads_stop leaves it alone, so the notes can still be
// read after a shutdown, until the next start.
std::vector<Json>& recorded() {
    static std::vector<Json> r;
    return r;
}

Json answer(std::string_view type) {
    Json j = Json::object();
    j["id"] = kAdNetworkAnswerId;
    j["type"] = type;
    return j;
}

// Answers as the phone's SDK would, from the settings, with no network and no real adverts.
class DesktopAds : public AdNetwork {
public:
    explicit DesktopAds(const ServicesConfig& c)
        : frames_(c.ads_answer_frames), status_(c.consent_status), error_(c.consent_error) {}

    void init(std::string_view, std::string_view) override { initialised_ = true; }

    void consent_update(std::string_view, std::string_view, const ConsentFormOptions&) override {
        Json a = answer("consent_status");
        // A configured error takes the place of the status, so a reader has to test which of the
        // two keys is present. Unlike the interstitial calls, this one does not need init first.
        if (!error_.empty()) {
            a["error"] = error_;
        } else {
            a["status"] = status_;
        }
        detail::services_answer_after(frames_, detail::AnswerKind::social, std::move(a));
    }

    void set_under_age(bool) override {}
    void set_personalised(bool) override {}

    void interstitial_load() override {
        if (!check_initialised()) return;
        // Set at the request, not when the answer arrives, so a show called in between is
        // accepted. Loading twice queues two answers but still allows one show.
        loaded_ = true;
        Json a = answer("interstitial_load");
        a["loaded"] = 1;
        detail::services_answer_after(frames_, detail::AnswerKind::social, std::move(a));
    }

    void interstitial_show() override {
        if (!check_initialised()) return;
        if (!loaded_) {
            log_line("ads: no interstitial is loaded; nothing shown");
            return;
        }
        // Load, show, show therefore gives one interstitial_closed and one log line.
        loaded_ = false;
        detail::services_answer_after(frames_, detail::AnswerKind::social,
                                      answer("interstitial_closed"));
    }

private:
    bool check_initialised() {
        if (!initialised_) log_line("ads: interstitials before ads_init; ignored");
        return initialised_;
    }

    int frames_;
    std::string status_, error_;
    bool initialised_ = false;
    // Each loaded advert shows once, as on a phone.
    bool loaded_ = false;
};

// Keeps every call, then answers exactly as the desktop does.
class RecordingAds final : public DesktopAds {
public:
    using DesktopAds::DesktopAds;

    void init(std::string_view app_id, std::string_view unit_id) override {
        Json j = note("init");
        j["app_id"] = app_id;
        j["interstitial_unit_id"] = unit_id;
        keep(std::move(j));
        DesktopAds::init(app_id, unit_id);
    }
    void consent_update(std::string_view publisher_id, std::string_view privacy_url,
                        const ConsentFormOptions& o) override {
        Json j = note("consent_update");
        j["publisher_id"] = publisher_id;
        j["privacy_url"] = privacy_url;
        j["personalised"] = o.personalised;
        j["non_personalised"] = o.non_personalised;
        j["ad_free"] = o.ad_free;
        keep(std::move(j));
        DesktopAds::consent_update(publisher_id, privacy_url, o);
    }
    // The base version does nothing, so the note is the whole effect and nothing is forwarded.
    void set_under_age(bool under_age) override {
        Json j = note("under_age");
        j["value"] = under_age;
        keep(std::move(j));
    }
    void set_personalised(bool allowed) override {
        Json j = note("personalised");
        j["value"] = allowed;
        keep(std::move(j));
    }
    // Noted before the base class checks for init, so a call that ends up ignored is still in the
    // record.
    void interstitial_load() override {
        keep(note("interstitial_load"));
        DesktopAds::interstitial_load();
    }
    void interstitial_show() override {
        keep(note("interstitial_show"));
        DesktopAds::interstitial_show();
    }

private:
    static Json note(std::string_view what) {
        Json j = Json::object();
        j["call"] = what;
        return j;
    }
    static void keep(Json j) { recorded().push_back(std::move(j)); }
};

std::unique_ptr<AdNetwork> g_ads;

// services_ready is asked first because it logs the dropped call, once per stop; a null g_ads
// alone would drop it without a word.
AdNetwork* ads() { return detail::services_ready() ? g_ads.get() : nullptr; }

}  // namespace

namespace detail {

void ads_start(const ServicesConfig& c) {
    recorded().clear();
    if (c.mode == ServicesMode::recording) {
        g_ads = std::make_unique<RecordingAds>(c);
    } else {
        g_ads = std::make_unique<DesktopAds>(c);
    }
}

void ads_stop() { g_ads.reset(); }

}  // namespace detail

void ads_init(std::string_view app_id, std::string_view interstitial_unit_id) {
    if (AdNetwork* a = ads()) a->init(app_id, interstitial_unit_id);
}

void ads_consent_update(std::string_view publisher_id, std::string_view privacy_url,
                        const ConsentFormOptions& options) {
    if (AdNetwork* a = ads()) a->consent_update(publisher_id, privacy_url, options);
}

void ads_set_under_age(bool under_age) {
    if (AdNetwork* a = ads()) a->set_under_age(under_age);
}

void ads_set_personalised(bool allowed) {
    if (AdNetwork* a = ads()) a->set_personalised(allowed);
}

void ads_interstitial_load() {
    if (AdNetwork* a = ads()) a->interstitial_load();
}

void ads_interstitial_show() {
    if (AdNetwork* a = ads()) a->interstitial_show();
}

// A reference to the live list: a later call may reallocate it and a restart empties it, so copy
// entries that must outlast either. In desktop mode it stays empty.
const std::vector<Json>& ads_recorded() { return recorded(); }

}  // namespace plat
