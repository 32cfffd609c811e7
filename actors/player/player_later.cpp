// States, contacts and set-ups of the character that are not written yet. Each is called from
// its place in the steps so that filling one in needs no change elsewhere.
#include "actors/player/o_player.h"

namespace actors {

void scr_player_ai_defaults(o_player&) {}
void scr_player_ai_input_slots_set(o_player&) {}
void scr_player_bot_create(o_player&) {}
void scr_player_pfx_create(o_player&) {}

void scr_player_lS_swap(o_player&) {}
void scr_player_lS_frozen(o_player&) {}
void scr_player_lS_col_asteroid(o_player&) {}
void scr_player_lS_col_wall(o_player&) {}
void scr_player_lS_death(o_player&) {}
void scr_player_lS_destroy(o_player&) {}

void scr_player_col_orb(o_player&, double, double) {}
void scr_player_col_bullet(o_player&, double, double) {}
void scr_player_col_alien_killPlayer(o_player&, double, double) {}

}  // namespace actors
