/*
 * Tracks which star system the run is in and hands its data to the star, the background and the
 * generator. ev_create builds the system table, and the current system is then an index plus
 * pointers into that table. In play each step measures the character's distance into the system,
 * announces the next one on the poster, changes system once the length is passed, and then
 * generates. Beyond the last system the run is endless: starS_crnt stays put while
 * starS_infinite_num counts the laps. A missing star or background is logged and the rest goes on.
 */
#include "starsystems/o_starS.h"

#include "core/analytics/analytics.h"

#include <string>

#include "actors/player/bot_reactions.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "starsystems/generator.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_star.h"
#include "starsystems/sequences.h"

namespace starsystems {
namespace {

using core::gameState;

// What the equipped passive item does to generation. The star-speed passive is the star's own.
struct PassiveSpawnMod {
    int item;
    // A pointer to a member lets one loop clear or set any of the modifiers, so a further passive
    // of this kind needs just its field and a table row.
    double o_starS::*field;
    double value;
};
const PassiveSpawnMod kPassiveSpawnMods[] = {
    {actors::psv_turret_spwn_decr, &o_starS::turret_bullet_spwn_decr, 30},
    {actors::psv_turret_laser_spwn_decr, &o_starS::turret_laser_spwn_decr, 30},
    {actors::psv_turret_missile_spwn_decr, &o_starS::turret_missile_spwn_decr, 30},
    {actors::psv_asteroid_spwn_decr, &o_starS::asteroid_spwn_decr, 30},
    {actors::psv_alien_spwn_decr, &o_starS::alien_spwn_decr, 30},
    {actors::psv_comet_spwn_decr, &o_starS::comet_spwn_decr, 30},
    {actors::psv_drkMtr_super_spwn_incr, &o_starS::drkMtr_super_spwn_incr, 5},
    {actors::psv_player_shield_num_incr, &o_starS::player_shield_spwn_incr, 2},
};

std::string level_txt(int level) {
    return "Level  " + std::to_string(level);
}

// The system the poster names next: the following one, or the lap's in endless play.
int next_k(const o_starS& s) {
    if (s.starS_inifinite_active) return s.starS_infinite_num % kStarSystemCount;
    return starS_id_clamp(s.starS_crnt + 1);
}

// The poster's texts go to the background, which places them itself.
void poster_send(StarSPosterTxt txt) {
    o_bg* bg = plat::inst<o_bg>();
    if (!bg) {
        plat::log_line("starS: no background for the poster \"" + txt.starS_name_txt + "\"");
        return;
    }
    bg->starS_name_txt = std::move(txt.starS_name_txt);
    bg->starS_sTtl_txt = std::move(txt.starS_sTtl_txt);
    bg->starS_txt_c = txt.starS_txt_c;
}

void star_take_system(o_star& star, const StarSystem& sys, int id) {
    star.starS = id;
    scr_star_colour_set(star, sys.starS_col);
    star.sh_hue_pos_trg = sys.starS_hue_pos;
    star.spd_max_no_decr = sys.starS_spd;
    // Applies the star's stored passive share, so the slowdown survives a change of system: 30
    // with a share of 0.1 gives 27.
    star.spd_max = star.spd_max_no_decr * (1 - star.spd_decr);
    star.catchUp_enable = sys.starS_catchUp;
}

// Lets go of one background texture group, numbered two systems back from k. The groups are
// the backgrounds' (0 to 6); a number past them names none, and nothing is released.
void texture_release(int k) {
    // The caller passes the upcoming system, so this is the one before the current: in system 4, k
    // is 5 and group 3 goes. For k = 1 the result is -1, which wraps to the table's last number.
    int n = k - 2;
    if (n < 0) n += kStarSystemCount;
    if (n >= kBgCount) return;
    std::string group = "bg_base_" + std::to_string(n);
    plat::texture_flush(group);
    plat::log_line("TEXTURE FLUSH!: " + group);
}

// The ended system's end first, then the next one's start.
void report_system_end(int ended, int started) {
    core::fb_analytics_event_vyk_star_system_end(ended, 1);
    core::fb_analytics_event_level_start(std::to_string(started));
}

void endless_lap_end(o_starS& s) {
    // Moving the start on by one length keeps the overshoot: a character 100 past the end is 100
    // into the next lap when the distance is next measured.
    s.starS_crnt_pos += kStarSystemLength;
    // Read before the count goes up, so it is the same index next_k gave the poster, and the
    // star's colour matches the announced name.
    int k = s.starS_infinite_num % kStarSystemCount;
    if (o_star* star = plat::inst<o_star>()) {
        scr_star_colour_set(*star, s.starS[size_t(k)].starS_col);
        star->sh_hue_pos_trg = s.starS[size_t(k)].starS_hue_pos;
    } else {
        plat::log_line("scr_starS_update_starS: no star to recolour");
    }
    s.starS_infinite_num += 1;
}

bool player_missing_logged = false;

}  // namespace

void o_starS::ev_create() {
    starS_length_score = 256;
    starS = starS_table_build();
    starS_crnt = 0;
    starS_playStart = 0;
    starS_crnt_pos = 0;
    starS_next_name_set = 0;
    starS_infinite_num = 0;
    starS_inifinite_active = 0;
    player_dist_through_starS = 0;
    for (int id = 0; id < kStarSystemCount; ++id) scr_starS_seqSet_all(*this, id);
    // The pointers below aim into the table's elements, so they are taken after the table is
    // built. Replacing starS later would leave them dangling.
    proc_spwnAtr_lst = &starS[0].starS_spwnAtr_lst;
    seqSet_crnt = &starS[0].starS_seqSet;
    seqSet_seq_pos_crnt = 0;
    chunk_gen_seq_proc_mix_spawn_obj_crnt = -1;
    chunk_gen_seq_proc_mix_repeat_count = 0;
    seqSet_crnt_h = int(seqSet_crnt->size());

    for (const PassiveSpawnMod& m : kPassiveSpawnMods) this->*m.field = 0;
    drkMtr_double_enable = 0;
    boosted = 0;
    wormhole_dist_max = {600, 900, 1200};
    scr_starS_gen_create(*this);
}

void o_starS::ev_step() {
    switch (gameState) {
        case core::gS_playStart:
            scr_starS_gS_playStart(*this);
            break;
        case core::gS_play:
            scr_starS_gS_play(*this);
            break;
        case core::gS_playEnd:
            scr_starS_gS_playEnd(*this);
            break;
        default:
            break;
    }
}

void scr_starS_starS_set(o_starS& s, int id) {
    id = starS_id_clamp(id);
    // The clamped id is used from here on, so asking for one past the last system selects the last
    // again.
    const StarSystem& sys = s.starS[size_t(id)];
    s.starS_crnt = id;
    s.starS_crnt_pos = sys.starS_pos;
    // List, its length and the spawn attributes have to change together, or the generator would
    // pair one system's size with another's sequences.
    s.seqSet_crnt = &sys.starS_seqSet;
    s.seqSet_crnt_h = int(sys.starS_seqSet.size());
    s.proc_spwnAtr_lst = &sys.starS_spwnAtr_lst;

    if (o_star* star = plat::inst<o_star>())
        star_take_system(*star, sys, id);
    else
        plat::log_line("scr_starS_starS_set: no star for system " + std::to_string(id));

    // The return to menu leaves the poster showing the run's last system.
    if (gameState != core::gS_playEnd) poster_send(scr_starS_poster_txt(s, id));
}

StarSPosterTxt scr_starS_poster_txt(const o_starS& s, int id) {
    id = starS_id_clamp(id);
    const StarSystem& sys = s.starS[size_t(id)];
    return {sys.starS_name, level_txt(id + 1), sys.starS_col};
}

StarSPosterTxt scr_starS_poster_txt_next(const o_starS& s) {
    int k = next_k(s);
    // Outside endless play the text carries no lap number.
    if (!s.starS_inifinite_active) return scr_starS_poster_txt(s, k);
    const StarSystem& sys = s.starS[size_t(k)];
    // With starS_infinite_num at 0 the name gets a 2 and the level reads 15. The lap number rises
    // to 3 after kStarSystemCount laps, while the level goes up with each lap.
    int lap = s.starS_infinite_num / kStarSystemCount + 2;
    return {sys.starS_name + "  " + std::to_string(lap), level_txt(s.starS_infinite_num + 15),
            sys.starS_col};
}

void scr_starS_gS_playStart(o_starS& s) {
    poster_send(scr_starS_poster_txt(s, s.starS_crnt));
    s.starS_infinite_num = 0;
    // A run that starts in the last system is endless from the beginning. The flag is only raised
    // here; scr_starS_gS_playEnd lowers it.
    if (s.starS_crnt >= kStarSystemLast) s.starS_inifinite_active = 1;
    s.starS_playStart = s.starS_crnt;
    plat::log_line("STAR START : " + std::to_string(s.starS_crnt));
    scr_starS_spwn_mod_playStart(s);
    s.drkMtr_double_enable = 0;
}

void scr_starS_spwn_mod_playStart(o_starS& s) {
    // Cleared first so that an item from an earlier run leaves nothing behind, even when the store
    // is missing. With psv_comet_spwn_decr equipped, comet_spwn_decr ends at 30 and the other
    // seven fields at 0.
    for (const PassiveSpawnMod& m : kPassiveSpawnMods) s.*m.field = 0;
    const actors::o_store* store = plat::inst<actors::o_store>();
    if (!store) {
        plat::log_line("scr_starS_spwn_mod_playStart: no store; no passive item applied");
        return;
    }
    int equipped = store->item_equip[actors::storefront_psv][0];
    for (const PassiveSpawnMod& m : kPassiveSpawnMods)
        if (m.item == equipped) s.*m.field = m.value;
}

void scr_starS_gS_play(o_starS& s) {
    const actors::o_player* player = starS_player();
    if (!player) {
        // Logged once per absence: the flag is reset as soon as a character is found again.
        if (!player_missing_logged) plat::log_line("scr_starS_gS_play: no character to follow");
        player_missing_logged = true;
        return;
    }
    player_missing_logged = false;
    s.player_dist_through_starS = player->travel_dist - s.starS_crnt_pos;
    // Has to come before the system change, which clears starS_next_name_set but leaves the
    // distance as measured. In the other order that old distance could pass the name check and
    // send the following poster at once.
    scr_starS_update_background(s);
    scr_starS_update_starS(s);
    // After the change, so in its frame the generator already uses the new system's lists.
    scr_starS_gen(s);
}

void scr_starS_update_background(o_starS& s) {
    // The flag makes this happen once per system; without it the texture release and the poster
    // would repeat every frame past the mark.
    if (s.starS_next_name_set != 0 || s.player_dist_through_starS <= kStarSystemNameAt) return;
    StarSPosterTxt txt = scr_starS_poster_txt_next(s);
    texture_release(next_k(s));
    poster_send(std::move(txt));
    s.starS_next_name_set = 1;
}

void scr_starS_update_starS(o_starS& s) {
    if (s.player_dist_through_starS <= kStarSystemLength) return;
    if (!s.starS_inifinite_active) {
        // Kept because scr_starS_starS_set overwrites starS_crnt, and the report needs both
        // numbers.
        int ended = s.starS_crnt;
        scr_starS_starS_set(s, ended + 1);
        report_system_end(ended, s.starS_crnt);
        // On entering the last system the flag goes up, so the next crossing takes the endless
        // branch and starS_crnt no longer changes. Endless laps send no analytics report.
        if (s.starS_crnt >= kStarSystemLast) s.starS_inifinite_active = 1;
    } else {
        endless_lap_end(s);
    }
    // Both a new system and an endless lap count as a new one for Vox.
    s.starS_next_name_set = 0;
    actors::scr_bot_vox_reaction_trigger(actors::voxTrg_starS_new);
}

void scr_starS_gS_playEnd(o_starS& s) {
    scr_starS_gen_playEnd(s);
    s.chunk_gen_proc_menu_spwn_cD = 0;
    s.starS_playStart = 0;
    // Lowered here because the run start never does it; left up, the next run would begin endless
    // from whichever system it starts in.
    s.starS_inifinite_active = 0;
}

actors::o_player* starS_player() {
    // Null while no character exists, so callers have to check; scr_star_catchUp and
    // scr_starS_gS_play both do.
    return plat::inst<actors::o_player>();
}

}  // namespace starsystems
