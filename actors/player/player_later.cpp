// Set-ups and a state of the character that are not written yet, and the companion bots'
// reaction call. Each is called from its place so that filling one in needs no change elsewhere.
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"

namespace actors {

void scr_player_ai_defaults(o_player&) {}
void scr_player_ai_input_slots_set(o_player&) {}
void scr_player_bot_create(o_player&) {}
void scr_player_pfx_create(o_player&) {}

void scr_player_lS_frozen(o_player&) {}

// No o_bot_vox exists yet, so no bot reacts.
void scr_bot_vox_reaction_trigger(VoxReactionTrigger) {}

}  // namespace actors
