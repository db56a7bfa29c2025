// Which screens a preload is for: the menu's resources or the battle's.
#pragma once

enum class LoadingType : int {
    Menu = 0,
    Game = 1,
};
