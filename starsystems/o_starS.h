// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The star-system controller: the table of fourteen star systems and the current one, the run's
// climb through them (a new one every 19,200 units, endless after Proxima), and the spawn
// modifiers the equipped passive item and the power-ups raise. One instance for the whole program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actors/player/o_player.h"
#include "platform/loop/engine.h"
#include "starsystems/star_systems_table.h"

namespace starsystems {

class o_bg;

// What the background's name poster shows: the system's name, its level line and its colour.
struct StarSPosterTxt {
    std::string starS_name_txt;
    std::string starS_sTtl_txt;
    uint32_t starS_txt_c = 0;
};

class o_starS : public plat::Instance {
    PLAT_KIND(o_starS, plat::Instance)
  public:
    StarSystemTable starS;
    // Distance points in one system (19,200 units at 75 a point).
    double starS_length_score = 256;

    int starS_crnt = 0;
    double starS_crnt_pos = 0;
    int starS_playStart = 0;
    double player_dist_through_starS = 0;
    int starS_next_name_set = 0;
    int starS_inifinite_active = 0;
    int starS_infinite_num = 0;

    // The current system's lists, as the generator reads them: the system's own, not a copy.
    const SpawnAttrList* proc_spwnAtr_lst = nullptr;
    const SeqSetGrid* seqSet_crnt = nullptr;
    int seqSet_crnt_h = 0;
    int seqSet_seq_pos_crnt = 0;
    // The mixed chunk's counter (-1: none open, else 0 to 10 by halves) and its kinds' repeats.
    double chunk_gen_seq_proc_mix_spawn_obj_crnt = -1;
    int chunk_gen_seq_proc_mix_repeat_count = 0;

    // ---- spawn modifiers: skip chances in points, then additions to spawn chances and weights
    int drkMtr_double_enable = 0;
    double asteroid_spwn_decr = 0, turret_bullet_spwn_decr = 0, turret_laser_spwn_decr = 0;
    double turret_missile_spwn_decr = 0, alien_spwn_decr = 0, comet_spwn_decr = 0;
    double drkMtr_super_spwn_incr = 0;
    double player_shield_spwn_incr = 0;
    // How far above the first portal's band the second one's lies, by distance class.
    std::array<double, 3> wormhole_dist_max{600, 900, 1200};

    // ---- the chunk generator (generator.h)
    double chunk_x_start = -110, chunk_x_end = 1190;
    double chunk_length = 600;
    double chunk_y_start = 0;               // the lower edge of the chunk being filled
    double chunk_y_end = -600;              // its upper edge: the top of the generated space
    double chunk_y_gen_next_trigger = 200;  // the view's top edge at or above it starts a chunk
    int chunk_type_crnt = 0;                // recorded, not read
    int chunk_type_next = 0;
    double chunk_gen_proc_spawn_obj_crnt = 0;  // the stepper's counter: 0, 0.5, 1 ... 10
    double gen_seed = 100;
    double gen_seed_use_num = 0;

    // Kept for the Home screen and the menu's spawn countdown; nothing reads them.
    int boosted = 0;
    double chunk_gen_proc_menu_spwn_cD = 0;

    void ev_create() override;
    void ev_step() override;
};

// Makes system `id` (clamped to 0..13) current and passes it to the star and, outside the
// return to menu, to the name poster. Runs as the controller.
void scr_starS_starS_set(o_starS& s, int id);

void scr_starS_gS_playStart(o_starS& s);
void scr_starS_gS_play(o_starS& s);
void scr_starS_gS_playEnd(o_starS& s);
// The half-way step: the poster names the system that comes next.
void scr_starS_update_background(o_starS& s);
// The full step: the next system, or one more endless lap after Proxima.
void scr_starS_update_starS(o_starS& s);
// The spawn modifiers at run start: all zero, then the equipped passive item's.
void scr_starS_spwn_mod_playStart(o_starS& s);

// The poster of system `id`, and of the system due next (the endless lap's after Proxima).
StarSPosterTxt scr_starS_poster_txt(const o_starS& s, int id);
StarSPosterTxt scr_starS_poster_txt_next(const o_starS& s);

// The character; null outside a run.
actors::o_player* starS_player();

}  // namespace starsystems
