// The program: boots the platform layer and the game, runs frames, shuts down.
