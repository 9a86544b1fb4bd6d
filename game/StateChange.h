#pragma once

// The transitions a screen can ask the battle engine for.
enum StateChange : int {
    StartMenu = 0,
    NewGame = 1,
    Pause = 2,
    Resume = 3,
    QuitToMenu = 4,
    GameOver = 5,
    ChooseMap = 6,
    LoadSavedGame = 7,
    ChooseSave = 8,
    SaveScreen = 9,
    BackToPause = 10,
    Introduction = 11,
};
