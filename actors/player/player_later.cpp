// Set-ups and a state of the character that are not written yet, and the companion bots'
// reaction call. Each is called from its place so that filling one in needs no change elsewhere.
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"

#include <utility>

namespace actors {

void scr_player_bot_create(o_player&) {}

namespace {
VoxReactionHook& vox_hook() {
    static VoxReactionHook hook;
    return hook;
}
}  // namespace

// No o_bot_vox exists yet, so no bot reacts; a watcher still hears every offer.
void scr_bot_vox_reaction_trigger(VoxReactionTrigger trigger) {
    if (vox_hook()) vox_hook()(trigger);
}

void vox_reaction_hook_set(VoxReactionHook hook) {
    vox_hook() = std::move(hook);
}

}  // namespace actors
