// Projectiles: the turrets' bullets and homing missiles and the comets that fall from above.
// They ride the family's drift at a speed of their own, home with a wobble, die on asteroids,
// at the play band's edges or at the end of a lifespan, and die either flaring up (hit) or
// fading (taken by the star). A comet shows a warning at the screen's edge while it is coming.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_bullet_par : public o_starS_obj_par {
    PLAT_KIND(o_bullet_par, o_starS_obj_par)
  public:
    int homing_enable = 0;
    plat::InstId homing_target = plat::noone;
    double homing_accel = 0.25;
    double homing_accel_wiggle = 0.1;  // half range of each axis's random change of the pull
    int lifespan_enable = 0;
    double lifespan_cD_max = 0, lifespan_cD_crnt = 0;
    int offcam_destroy = 1;        // removed at once when off camera
    int starS_obj_col_enable = 1;  // leaves the play band and dies on asteroids
    int hit = 0;                   // has hit something: it hurts once, and its death bursts
    int hit_death = 1;             // the character's contact kills it (a comet flies on)
    core::SoundId hit_death_snd = core::snd_bullet_hit_a;
    int pfx_death_triggered = 0;
    int pfx_trail_enable = 0;  // no kind switches the smoke trail on
    int fx_trail_flipFlop = 0;

    // The class's part of the creation; each kind runs it and then sets its own columns.
    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;

  protected:
    // The sprite measured, the camera buffers from it.
    void sprite_set(const char* name);
};

class o_bullet : public o_bullet_par {
    PLAT_KIND(o_bullet, o_bullet_par)
  public:
    void ev_create() override;
};

class o_missile : public o_bullet_par {
    PLAT_KIND(o_missile, o_bullet_par)
  public:
    void ev_create() override;
};

class o_comet : public o_bullet_par {
    PLAT_KIND(o_comet, o_bullet_par)
  public:
    double warning_x = 0, warning_y = 0, warning_scl = 0;
    plat::SpriteId sprt_warning = plat::kNoSprite;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

void scr_bullet_par_gS_DEFAULT(o_bullet_par& b);
void scr_bullet_par_lS_idle(o_bullet_par& b);
void scr_bullet_par_lS_death(o_bullet_par& b);
void scr_bullet_pfx_create(o_bullet_par& b);
void scr_missile_pfx_create(o_bullet_par& b);
// The marker just inside the screen's edge nearest the comet, growing as it comes.
void scr_comet_warning(o_comet& c);

// Projectiles fly only in the menu and the run's states (gS_menu to gS_playEnd).
bool bullet_par_steps_in(int game_state);

}  // namespace actors
