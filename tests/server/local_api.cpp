/*
 * Runs a small HTTP service that holds its players, tokens, scores and purchases in memory.
 * Requests on the registered routes enter Impl::answer, which takes the mutex, collects the faults
 * that match, lets handle build the reply, then alters that reply by the faults and logs it.
 * handle resolves the bearer token to a player before it touches player data, login excepted, and
 * stores the posted records as they came; balance, statistics and board are computed from those
 * records at the time of reading. The Impl helpers do not lock, so they must run under the mutex
 * that answer and the Server accessors take.
 */
#include "tests/server/local_api.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace local_api {
namespace {

using plat::Json;
using test_support::ReceivedRequest;
using test_support::Reply;

// The type is what the owned-items route reports beside the code; a code missing from the table is
// refused in setups, purchases and runs.
struct CatalogueItem {
    const char* code;
    const char* type;
};

// The store's codes as the game sends them; prices come with each purchase record.
constexpr CatalogueItem kCatalogue[] = {
    {"ihp", "character"},
    {"flarb", "character"},
    {"nigel", "character"},
    {"rob", "character"},
    {"greg", "character"},
    {"ohp", "character"},
    {"tog", "character"},
    {"player_spd_incr", "passive"},
    {"player_jump_incr", "passive"},
    {"star_spd_decr", "passive"},
    {"turret_spwn_decr", "passive"},
    {"asteroid_spwn_decr", "passive"},
    {"player_shield_num_incr", "passive"},
    {"player_magnet_orb", "passive"},
    {"turret_laser_spwn_decr", "passive"},
    {"alien_spwn_decr", "passive"},
    {"turret_missile_spwn_decr", "passive"},
    {"comet_spwn_decr", "passive"},
    {"drkMtr_super_spwn_incr", "passive"},
    {"player_powerup_slots_incr", "passive"},
    {"vox", "bot"},
    {"seph", "bot"},
    {"kay", "bot"},
    {"ilo", "bot"},
};

// Gives null for an unknown code, and item_code_ok uses that null as its test. The empty string is
// in no row, so it is unknown here too.
const char* item_type(const std::string& code) {
    for (const CatalogueItem& c : kCatalogue)
        if (code == c.code) return c.type;
    return nullptr;
}

// The object and key tests come first because indexing a const Json with a missing key is
// undefined. Callers lean on this check before they call get<long long>().
bool is_int(const Json& o, const char* key) {
    return o.is_object() && o.contains(key) && o[key].is_number_integer();
}
bool is_text(const Json& o, const char* key) {
    return o.is_object() && o.contains(key) && o[key].is_string();
}
// Accepts the prefix followed by a plain number from lo to 13. With the prefix "star_system_",
// "star_system_7" passes, while "star_system_07" fails because 7 turned back into text is "7", not
// "07". The two-digit limit and the digit test come before std::stoi, which would throw on empty
// or overlong input.
bool star_code(const Json& o, const char* key, const char* prefix, int lo) {
    if (!is_text(o, key)) return false;
    const std::string s = o[key].get<std::string>(), p = prefix;
    if (s.rfind(p, 0) != 0) return false;
    const std::string n = s.substr(p.size());
    if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), ::isdigit)) return false;
    const int v = std::stoi(n);
    return v >= lo && v <= 13 && std::to_string(v) == n;
}
// With empty_ok an empty string counts as "nothing equipped" in a run; setups and purchases pass
// false, so only catalogue codes reach a player's items.
bool item_code_ok(const Json& o, const char* key, bool empty_ok) {
    if (!is_text(o, key)) return false;
    const std::string c = o[key].get<std::string>();
    return (empty_ok && c.empty()) || item_type(c);
}

// A run's score or the setup's first score (the same without the mode and the item codes).
bool score_ok(const Json& b) {
    // star_code and is_int must pass before the values are read, since the later parts of this
    // condition index the object directly. A distance of 0 is allowed, a negative one is not.
    if (!b.is_object() || !star_code(b, "lastStarSystemReachedCode", "star_system_", 0) ||
        !is_int(b, "completedAt") || !is_int(b, "totalDistanceTravelled") ||
        b["totalDistanceTravelled"].get<long long>() < 0 || !b.contains("subscores") ||
        !b["subscores"].is_array())
        return false;
    // The presence of gameMode decides which of the two forms this is. A run must carry all four
    // codes, a setup score none of them: a body with botCode but no gameMode is refused.
    const bool run = b.contains("gameMode");
    for (const char* k : {"characterCode", "activeItemCode", "passiveItemCode", "botCode"})
        if (b.contains(k) != run || (run && !item_code_ok(b, k, true))) return false;
    if (run && !(is_text(b, "gameMode") && b["gameMode"] == "classic")) return false;
    // An empty subscores array passes. An entry that is not an object fails in star_code, so the
    // loops below work on objects.
    for (const Json& s : b["subscores"]) {
        if (!star_code(s, "starSystemCode", "star_system_", 0)) return false;
        for (const char* k : {"darkMatterObtained", "timeSurvived", "numberOfJumps"})
            if (!is_int(s, k)) return false;
        // Extra keys in a subscore are accepted as long as their values are integers.
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "starSystemCode" && !it->is_number_integer()) return false;
    }
    return true;
}

// Indexes without checks, so the score must have passed score_ok or come from seed, whose
// subscores carry the same keys. No subscores gives 0.
long long sub_sum(const Json& score, const char* key) {
    long long n = 0;
    for (const Json& s : score["subscores"]) n += s[key].get<long long>();
    return n;
}

// The server's whole knowledge of one player. The balance is not stored: it follows from
// setup_balance and the records dated after setup_at.
struct Player {
    std::string id, name;
    bool set_up = false;
    long long setup_balance = 0, setup_at = 0;
    std::vector<std::string> items;  // owned codes
    std::vector<Json> scores, purchases, boosts;
    std::set<std::string> bodies;  // identical records are stored once
};

// Appends 32 hex digits to the prefix. It advances the shared generator, so it needs the mutex
// held once requests are being served.
std::string random_token(std::mt19937_64& rng, const char* prefix) {
    static const char* hex = "0123456789abcdef";
    std::string s = prefix;
    for (int i = 0; i < 32; ++i) s += hex[rng() % 16];
    return s;
}

long long now_s() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Reply json_reply(int status, const Json& j) {
    return Reply{status, plat::json_encode(j)};
}
// Answers 400 with a short word for the field or body that failed, so a test can tell which check
// refused it.
Reply bad(const char* why) {
    return json_reply(400, {{"error", why}});
}
Reply unauthorised() {
    return json_reply(401, {{"error", "unauthorised"}});
}

// Splits on '&' and then on the first '='. Nothing is percent-decoded, a part without '=' is
// dropped, and a repeated key keeps its last value: "page=2&x&page=3" gives page = "3" alone.
std::map<std::string, std::string> query_map(const std::string& q) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < q.size()) {
        size_t amp = q.find('&', i);
        if (amp == std::string::npos) amp = q.size();
        const std::string part = q.substr(i, amp - i);
        const size_t eq = part.find('=');
        if (eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
        i = amp + 1;
    }
    return out;
}

// Text that is not a plain number gives the fallback, while a number outside the range is clamped.
// For page_size, "-5" gives 10 because of the minus sign, and "500" gives 100. The six-character
// limit keeps std::stoi within int.
int query_int(const std::map<std::string, std::string>& q, const char* key, int fallback, int lo,
              int hi) {
    auto it = q.find(key);
    if (it == q.end() || it->second.empty() || it->second.size() > 6 ||
        !std::all_of(it->second.begin(), it->second.end(), ::isdigit))
        return fallback;
    return std::clamp(std::stoi(it->second), lo, hi);
}

}  // namespace

// An entry that is not an object discards the whole list, including the faults already read.
// Fields left out give a single 500 reply to the first request that matches.
std::vector<Fault> faults_from_json(const Json& list) {
    std::vector<Fault> out;
    if (!list.is_array()) return out;
    for (const Json& j : list) {
        if (!j.is_object()) return {};
        Fault f;
        f.method = plat::json_string(j, "method", "");
        f.path = plat::json_string(j, "path", "");
        f.after = int(plat::json_number(j, "after", 0));
        f.count = int(plat::json_number(j, "count", 1));
        f.kind = plat::json_string(j, "kind", "status");
        f.status = int(plat::json_number(j, "status", 500));
        f.delay_ms = int(plat::json_number(j, "delay_ms", 0));
        // Kept as raw Json, so a fault can put null or another non-string value where a page link
        // belongs.
        if (j.contains("link")) f.link = j["link"];
        out.push_back(std::move(f));
    }
    return out;
}

// Holds all state behind Server. The request handlers keep a reference to it, so it must stay at
// one address and outlive the running HTTP server.
struct Server::Impl {
    Options opt;
    test_support::TestServer http;
    // Guards everything declared below it and also opt.faults, whose counters change with the
    // requests.
    mutable std::mutex mu;
    std::mt19937_64 rng{std::random_device{}()};
    // A std::map keeps references to its elements valid across inserts, which lets handle hold a
    // Player& and the board hold pointers during their work.
    std::map<std::string, Player> players;      // by id
    std::map<std::string, std::string> logins;  // platform identity: player id
    struct Token {
        std::string player;
        long long expires_at = 0;
        bool revoked = false;
    };
    // Revoked and expired tokens stay in the map. A refresh also goes through it, because PUT
    // /v1/auth finds the player by the old access token in the header.
    std::map<std::string, Token> access;  // access token
    std::vector<Logged> log;
    int next_player = 1;

    // The port is read from opt and not from o, which has been moved from by then. This works
    // because opt is declared before http and so is initialised first.
    explicit Impl(Options o)
        : opt(std::move(o)), http([&] {
              test_support::ServerOptions so;
              so.port = opt.port;
              return so;
          }()) {}

    // Adds n ranked players that no login leads to. The distance falls with k: for n = 3 they get
    // 185, 125 and 65, so s1 leads. The ids start with "s" and those of logins with "p", so the
    // two never collide.
    void seed(int n) {
        for (int k = 0; k < n; ++k) {
            Player p;
            p.id = "s" + std::to_string(k + 1);
            p.name = "Seed " + std::to_string(k + 1);
            p.set_up = true;
            // Equal to the completion time of the first seed's score. As balance counts only later
            // records, s1 shows 0 dark matter and the other seeds 3.
            p.setup_at = 1700000000;
            Json score = {{"lastStarSystemReachedCode", "star_system_0"},
                          {"completedAt", 1700000000 + k},
                          {"totalDistanceTravelled", 60 * (n - k) + 5},
                          {"subscores", Json::array({{{"starSystemCode", "star_system_0"},
                                                      {"darkMatterObtained", 3},
                                                      {"timeSurvived", 20},
                                                      {"numberOfJumps", 4}}})}};
            p.scores.push_back(score);
            players[p.id] = std::move(p);
        }
    }

    // The player a bearer header names, or empty.
    std::string bearer_player(const ReceivedRequest& r, bool allow_expired,
                              std::string* token_out = nullptr) {
        // An unknown or revoked token gives an empty id in either mode; allow_expired lifts only
        // the time check, so that an expired token can still be refreshed. token_out is written on
        // success alone.
        const std::string h = r.header("authorization");
        if (h.rfind("Bearer ", 0) != 0) return {};
        const std::string t = h.substr(7);
        auto it = access.find(t);
        if (it == access.end() || it->second.revoked) return {};
        // The expiry second itself already counts as expired, so a lifetime of 0 yields tokens
        // that are refused from the start.
        if (!allow_expired && now_s() >= it->second.expires_at) return {};
        if (token_out) *token_out = t;
        return it->second.player;
    }

    // Issues a new token pair and registers the access token. The player's earlier tokens are left
    // alone; a refresh revokes the old one itself before it calls this.
    Json auth_answer(const std::string& player) {
        const std::string at = random_token(rng, "lsrv-at-");
        const std::string rt = random_token(rng, "lsrv-rt-");
        const long long now = now_s();
        access[at] = Token{player, now + opt.token_lifetime_s, false};
        return {{"data",
                 {{"auth",
                   {{"tokenType", "Bearer"},
                    {"expiresAt", now + opt.token_lifetime_s},
                    {"accessToken", at},
                    {"refreshToken", rt},
                    {"createdAt", now}}}}}};
    }

    // Finds the player of a platform identity or creates one, so the same identity reaches the
    // same player on later logins. The first new one becomes "p1", named "Pilot 1".
    Player& player_named(const std::string& identity) {
        auto it = logins.find(identity);
        if (it != logins.end()) return players[it->second];
        Player p;
        p.id = "p" + std::to_string(next_player);
        p.name = "Pilot " + std::to_string(next_player);
        ++next_player;
        logins[identity] = p.id;
        // std::move is only a cast, so p.id is still intact when it is used as the key. The
        // assignment then yields the stored element, not the local.
        return players[p.id] = std::move(p);
    }

    // Starts from the setup's amount, adds the dark matter of later scores and subtracts later
    // purchases and boosts. With 100 set up at time 1000, a score of 5 at 1000 is skipped, one of
    // 7 at 1001 counts, and a price of 20 at 1002 leaves 87. There is no floor, so the result can
    // be negative.
    long long balance(const Player& p) const {
        if (!p.set_up) return 0;
        long long b = p.setup_balance;
        for (const Json& s : p.scores)
            if (s["completedAt"].get<long long>() > p.setup_at)
                b += sub_sum(s, "darkMatterObtained");
        for (const std::vector<Json>* list : {&p.purchases, &p.boosts})
            for (const Json& r : *list)
                if (r["purchasedAt"].get<long long>() > p.setup_at)
                    b -= r["price"].get<long long>();
        return b;
    }

    // Ranks players by their single best run; those without scores do not appear. Positions start
    // at 0. The caller holds the mutex.
    std::vector<BoardEntry> board_locked() const {
        struct Best {
            const Player* p;
            long long dist, at;
        };
        std::vector<Best> best;
        for (const auto& [id, p] : players) {
            if (p.scores.empty()) continue;
            // Starting at -1 lets a run of distance 0 count as a best.
            Best b{&p, -1, 0};
            for (const Json& s : p.scores) {
                const long long d = s["totalDistanceTravelled"].get<long long>();
                const long long at = s["completedAt"].get<long long>();
                // For equal distances the earlier run is kept, because its time also decides ties
                // between players.
                if (d > b.dist || (d == b.dist && at < b.at)) b = {&p, d, at};
            }
            best.push_back(b);
        }
        // The id as the last criterion gives a fixed order even for equal distance and time. Ids
        // compare as text, so "p10" comes before "p2".
        std::sort(best.begin(), best.end(), [](const Best& a, const Best& b) {
            if (a.dist != b.dist) return a.dist > b.dist;
            if (a.at != b.at) return a.at < b.at;
            return a.p->id < b.p->id;
        });
        std::vector<BoardEntry> out;
        for (size_t i = 0; i < best.size(); ++i)
            out.push_back({int(i), best[i].p->id, best[i].p->name, best[i].dist});
        return out;
    }

    static std::string page_link(int page) {
        return "/v1/scores?page_size=10&page=" + std::to_string(page);
    }

    Reply scores_page(const std::string& me, const ReceivedRequest& r) {
        const auto q = query_map(r.query);
        const int size = query_int(q, "page_size", 10, 1, 100);
        const int page = query_int(q, "page", 0, 0, 100000);
        const std::vector<BoardEntry> board = board_locked();
        Json list = Json::array();
        // A page beyond the end skips the loop and gives an empty list with status 200.
        for (size_t i = size_t(page) * size_t(size); i < board.size() && list.size() < size_t(size);
             ++i)
            list.push_back({{"playerName", board[i].name},
                            {"position", board[i].position},
                            {"totalDistanceTravelled", board[i].distance},
                            {"isCurrentPlayer", board[i].player_id == me}});
        Json meta = Json::object();
        // The division gives the page of ten that holds the caller: position 23 is on page 2,
        // which covers 20 to 29. A caller without a score is not on the board and gets no
        // playerPage.
        for (const BoardEntry& e : board)
            if (e.player_id == me) meta["playerPage"] = page_link(e.position / 10);
        // With 25 entries and a size of 10, page 1 has a next page because 20 < 25, and page 2 has
        // none because 30 is not below 25.
        if (size_t(page + 1) * size_t(size) < board.size()) meta["nextPage"] = page_link(page + 1);
        if (page > 0) meta["prevPage"] = page_link(page - 1);
        return json_reply(200, {{"data", {{"scores", list}}}, {"meta", meta}});
    }

    // Covers all stored scores, also those from before the setup that balance leaves out.
    Json stats(const Player& p) const {
        auto group = [&](auto value) {
            double total = 0, mx = 0;
            for (const Json& s : p.scores) {
                const double v = double(value(s));
                total += v;
                mx = std::max(mx, v);
            }
            const double n = double(p.scores.size());
            // Rounds to two decimals: a total of 10 over 3 runs becomes 333.33, then 333, then
            // 3.33. Without runs the average is 0 and the division by zero is avoided.
            const double avg = n > 0 ? std::round(total / n * 100) / 100 : 0;
            return Json{{"total", total}, {"average", avg}, {"max", mx}};
        };
        return {
            {"data",
             {{"statistics",
               {{"darkMatterObtained",
                 group([](const Json& s) { return sub_sum(s, "darkMatterObtained"); })},
                {"distanceTravelled",
                 group([](const Json& s) { return s["totalDistanceTravelled"].get<long long>(); })},
                {"timeSurvived", group([](const Json& s) { return sub_sum(s, "timeSurvived"); })},
                {"numberOfJumps",
                 group([](const Json& s) { return sub_sum(s, "numberOfJumps"); })}}}}}};
    }

    Reply login(const Json& b) {
        if (!is_text(b, "authenticationType")) return bad("authenticationType");
        const std::string type = b["authenticationType"].get<std::string>();
        std::string identity;
        if (type == "google_play_game_services") {
            // A missing block becomes a null Json, which is_text refuses, so it ends in the same
            // 400 as a missing token. Calling value() needs an object, which the first check has
            // established.
            const Json g = b.value("googlePlayGameServices", Json());
            if (!is_text(g, "idToken") || g["idToken"].get<std::string>().empty())
                return bad("idToken");
            // The prefix keeps the two platforms' identities apart in logins, and
            // player_of_id_token builds the same key. The token text itself is the identity, so a
            // different idToken means a different player.
            identity = "gp:" + g["idToken"].get<std::string>();
        } else if (type == "game_center") {
            const Json g = b.value("gameCenter", Json());
            for (const char* k :
                 {"publicKeyURL", "signature", "salt", "playerId", "bundleId", "playerName"})
                if (!is_text(g, k) || g[k].get<std::string>().empty()) return bad(k);
            if (!g.is_object() || !g.contains("timestamp") ||
                !(g["timestamp"].is_number() || g["timestamp"].is_string()))
                return bad("timestamp");
            // playerId alone selects the player; the other fields only have to be present.
            identity = "gc:" + g["playerId"].get<std::string>();
        } else {
            return bad("authenticationType");
        }
        return json_reply(200, auth_answer(player_named(identity).id));
    }

    // A record of rows 5, 9 and 24: stored once per identical body.
    Reply store_once(Player& p, const ReceivedRequest& r, std::vector<Json>& into, const Json& b) {
        // The key is the path plus the raw body, so a resent record is stored once even if its
        // first reply was lost, while the same data with other spacing counts as new. The answer
        // is 201 either way, and the path keeps equal bodies on different routes apart.
        if (p.bodies.insert(r.path + "\n" + r.body).second) into.push_back(b);
        return json_reply(201, {{"data", Json::object()}});
    }

    // Picks the route by method and path. The two auth routes come before the general token check,
    // as a login has no token yet and a refresh may carry an expired one.
    Reply handle(const ReceivedRequest& r, const Json& b, bool parsed) {
        const std::string key = r.method + " " + r.path;
        if (key == "POST /v1/auth") return parsed ? login(b) : bad("body");
        if (key == "PUT /v1/auth") {
            std::string old;
            const std::string who = bearer_player(r, true, &old);
            if (who.empty()) return unauthorised();
            // Revoked before the new pair is issued, so the old token gets 401 from here on, also
            // for a second refresh.
            access[old].revoked = true;
            return json_reply(200, auth_answer(who));
        }
        const std::string me = bearer_player(r, false);
        if (me.empty()) return unauthorised();
        // The index never creates a player here, since tokens are issued only for players already
        // in the map.
        Player& p = players[me];
        if (key == "DELETE /v1/auth") return json_reply(200, {{"data", Json::object()}});
        if (key == "GET /v1/player")
            return json_reply(200, {{"data",
                                     {{"player",
                                       {{"id", p.id},
                                        {"name", p.name},
                                        {"darkMatter", balance(p)},
                                        {"showAds", true},
                                        {"isSetUp", p.set_up}}}}}});
        if (key == "PUT /v1/player/setup") {
            if (p.set_up) return bad("already set up");
            if (!parsed || !is_int(b, "darkMatter") || b["darkMatter"].get<long long>() < 0 ||
                !b.contains("darkMatterItems") || !b["darkMatterItems"].is_array())
                return bad("setup");
            // Items are gathered in locals and the player is written only after the loop, so one
            // bad item refuses the setup and leaves the player as it was.
            long long at = 0;
            std::vector<std::string> items;
            for (const Json& i : b["darkMatterItems"]) {
                if (!item_code_ok(i, "code", false) || !is_int(i, "purchasedAt"))
                    return bad("item");
                items.push_back(i["code"].get<std::string>());
                at = std::max(at, i["purchasedAt"].get<long long>());
            }
            p.set_up = true;
            p.setup_balance = b["darkMatter"].get<long long>();
            // The latest purchase time becomes the cutoff for balance: items bought at 100 and 250
            // give 250, and records count from 251. Without items the cutoff is the present.
            p.setup_at = items.empty() ? now_s() : at;
            p.items = items;
            return json_reply(200, {{"data", Json::object()}});
        }
        if (key == "POST /v1/player/scores") {
            if (!parsed || !score_ok(b)) return bad("score");
            return store_once(p, r, p.scores, b);
        }
        if (key == "POST /v1/player/dark_matter_items") {
            if (!parsed || !item_code_ok(b, "darkMatterItemCode", false) ||
                !is_int(b, "purchasedAt") || !is_int(b, "price"))
                return bad("purchase");
            const std::string code = b["darkMatterItemCode"].get<std::string>();
            Reply out = store_once(p, r, p.purchases, b);
            // Owned codes stay unique. Another purchase record for an owned code still goes to
            // purchases and lowers the balance.
            if (std::find(p.items.begin(), p.items.end(), code) == p.items.end())
                p.items.push_back(code);
            return out;
        }
        if (key == "POST /v1/player/consumable_dark_matter_items") {
            // The lower limit is 1 here, so "boost_to_star_system_0" is refused although star
            // system 0 is valid in scores. Boosts lower the balance and do not enter the owned
            // items.
            if (!parsed ||
                !star_code(b, "consumableDarkMatterItemCode", "boost_to_star_system_", 1) ||
                !is_int(b, "purchasedAt") || !is_int(b, "price"))
                return bad("boost");
            return store_once(p, r, p.boosts, b);
        }
        if (key == "GET /v1/player/statistics") return json_reply(200, stats(p));
        if (key == "GET /v1/player/dark_matter_items") {
            Json list = Json::array();
            // item_type is never null here, because setup and purchase both check a code before it
            // is added.
            for (const std::string& c : p.items)
                list.push_back({{"code", c}, {"type", item_type(c)}});
            return json_reply(200, {{"data", {{"darkMatterItems", list}}}});
        }
        if (key == "GET /v1/scores") return scores_page(me, r);
        // The rows nothing reads: an acknowledgement.
        return json_reply(200, {{"data", Json::object()}});
    }

    // Faults that hit this request, counted as they match.
    std::vector<Fault*> faults_for(const ReceivedRequest& r) {
        // The pointers lead into opt.faults and hold only while the mutex is held, since add_fault
        // may reallocate the vector. An empty method or path matches any request.
        std::vector<Fault*> out;
        for (Fault& f : opt.faults) {
            if (!f.method.empty() && f.method != r.method) continue;
            if (!f.path.empty() && f.path != r.path) continue;
            // Tested before the counter, so other requests do not use up a refresh fault's after.
            if (f.kind == "refuse_refresh" && !(r.method == "PUT" && r.path == "/v1/auth"))
                continue;
            // With after = 2 and count = 1, matching requests one and two pass, the third is hit
            // and the fourth passes again.
            ++f.seen;
            if (f.seen > f.after && f.hits < f.count) {
                ++f.hits;
                out.push_back(&f);
            }
        }
        return out;
    }

    Reply answer(const ReceivedRequest& r) {
        // Held for the whole request, so requests are worked through one at a time. A delay fault
        // only sets a field of the reply and does not wait here.
        std::lock_guard<std::mutex> lock(mu);
        Logged l{r.method, r.path, r.query, r.body, !r.header("authorization").empty(), 0, ""};
        // Returns before the faults and the log, so reading the state uses up no fault and does
        // not show among the requests.
        if (r.method == "GET" && r.path == "/local/state") return json_reply(200, state_locked());
        Reply out;
        bool handled = false;
        const std::vector<Fault*> hit = faults_for(r);
        // First pass: faults that act before the route. A status outside 2xx or a refused refresh
        // replaces the answer, so the route never runs and no player data changes.
        for (Fault* f : hit) {
            // The log has room for one kind, so with several hits the last one reached here
            // stands.
            l.fault = f->kind;
            if (f->kind == "status" && f->status / 100 != 2) {
                out = json_reply(f->status, {{"error", "fault"}});
                handled = true;
            } else if (f->kind == "expire") {
                std::string t;
                // An expiry of 0 makes handle answer this very request with 401, unless it is a
                // refresh, which accepts expired tokens.
                if (!bearer_player(r, true, &t).empty()) access[t].expires_at = 0;
            } else if (f->kind == "refuse_refresh") {
                out = unauthorised();
                handled = true;
            }
            if (handled) break;
        }
        if (!handled) {
            // A body that does not parse is passed on with ok = false, and only the routes that
            // need a body refuse it.
            plat::JsonResult parsed = plat::json_decode(r.body);
            out = handle(r, parsed.value, parsed.ok);
            // Second pass: the route has already run, so a record is stored even if its reply is
            // then cut or garbled. The faults apply in list order, each to the reply the one
            // before left.
            for (const Fault* fp : hit) {
                const Fault& f = *fp;
                // A success status is the route's answer under another 2xx.
                if (f.kind == "status") out.status = f.status;
                if (f.kind == "delay") out.delay_ms = f.delay_ms;
                if (f.kind == "garble") out.body = test_support::TestServer::garble(out.body);
                if (f.kind == "cut") out.cut = true;
                // Sets all three links, also those the page did not have, and leaves an answer
                // without meta without links.
                if (f.kind == "link" && out.status == 200) {
                    plat::JsonResult j = plat::json_decode(out.body);
                    if (j.ok && j.value.contains("meta"))
                        for (const char* k : {"playerPage", "nextPage", "prevPage"})
                            j.value["meta"][k] = f.link;
                    out.body = plat::json_encode(j.value);
                }
            }
        }
        l.status = out.status;
        log.push_back(l);
        return out;
    }

    // Builds the full picture for /local/state and Server::state. The caller holds the mutex.
    Json state_locked() const {
        Json board = Json::array();
        for (const BoardEntry& e : board_locked())
            board.push_back({{"position", e.position},
                             {"player", e.player_id},
                             {"name", e.name},
                             {"distance", e.distance}});
        Json ps = Json::object();
        for (const auto& [id, p] : players) ps[id] = player_json(p);
        // What was asked and answered; of the bodies only the score posts', which hold no secret.
        Json requests = Json::array();
        for (const Logged& l : log) {
            Json j = {
                {"method", l.method}, {"path", l.path}, {"status", l.status}, {"fault", l.fault}};
            if (l.method == "POST" && l.path == "/v1/player/scores") j["body"] = l.body;
            requests.push_back(std::move(j));
        }
        return {{"board", board}, {"players", ps}, {"requests", requests}};
    }

    // Scores are given in full, purchases and boosts only as counts.
    Json player_json(const Player& p) const {
        Json scores = Json::array();
        for (const Json& s : p.scores) scores.push_back(s);
        return {{"name", p.name},           {"isSetUp", p.set_up},
                {"darkMatter", balance(p)}, {"items", p.items},
                {"scores", scores},         {"purchases", p.purchases.size()},
                {"boosts", p.boosts.size()}};
    }
};

// Seeding needs no lock, because the server takes no requests before start.
Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->seed(impl_->opt.players);
}

Server::~Server() {
    // Stops the server while impl_ still exists, since its handlers refer to it.
    stop();
}

bool Server::start() {
    Impl& m = *impl_;
    m.http.route("GET", "/local/state", [&m](const ReceivedRequest& r) { return m.answer(r); });
    // A route that handle gains needs a row here as well, or its requests are not passed to
    // answer.
    const char* routes[][2] = {
        {"POST", "/v1/auth"},
        {"PUT", "/v1/auth"},
        {"DELETE", "/v1/auth"},
        {"GET", "/v1/player"},
        {"PUT", "/v1/player"},
        {"PUT", "/v1/player/setup"},
        {"GET", "/v1/player/statistics"},
        {"GET", "/v1/player/scores"},
        {"POST", "/v1/player/scores"},
        {"GET", "/v1/player/dark_matter_items"},
        {"POST", "/v1/player/dark_matter_items"},
        {"PUT", "/upgrade"},
        {"POST", "/v1/player/consumable_dark_matter_items"},
        {"GET", "/v1/player/money_items"},
        {"POST", "/v1/player/money_items"},
        {"GET", "/v1/scores"},
        {"GET", "/v1/star_systems"},
        {"GET", "/v1/dark_matter_items"},
        {"GET", "/v1/money_items"},
    };
    // The handlers capture the Impl and not rt, which is gone once start returns.
    for (auto& rt : routes)
        m.http.route(rt[0], rt[1], [&m](const ReceivedRequest& r) { return m.answer(r); });
    return m.http.start();
}

void Server::stop() {
    impl_->http.stop();
}

std::string Server::base() const {
    return impl_->http.url("");
}

void Server::add_fault(Fault f) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->opt.faults.push_back(std::move(f));
}

// Affects the tokens issued so far; later ones get their normal lifetime. An expired token can
// still be refreshed, so this leads a client through 401 and then PUT /v1/auth.
void Server::expire_tokens() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (auto& [t, tok] : impl_->access) tok.expires_at = 0;
}

// Returns a copy, which the caller can read while further requests are logged.
std::vector<Logged> Server::log() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->log;
}

std::vector<BoardEntry> Server::board() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->board_locked();
}

// Looks up Google Play logins only, by the "gp:" key that login writes. A token never used gives
// an empty string.
std::string Server::player_of_id_token(const std::string& id_token) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto it = impl_->logins.find("gp:" + id_token);
    return it == impl_->logins.end() ? std::string() : it->second;
}

// Uses find and not the index operator, which would add an empty player for an unknown id. Such an
// id gives a null Json.
plat::Json Server::player_state(const std::string& player_id) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto it = impl_->players.find(player_id);
    return it == impl_->players.end() ? Json() : impl_->player_json(it->second);
}

plat::Json Server::state() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->state_locked();
}

}  // namespace local_api
