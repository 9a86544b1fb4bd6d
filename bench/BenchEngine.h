#pragma once

class BattleEngine;

// The one game engine of the benchmark program, initialised at 1280 x 800 with the game's filter
// chain in place and the start menu as its screen.
BattleEngine& benchEngine();
