#pragma once
// The pictures the menus show of the game's own levels and environments, drawn from the level
// being played: the UI taken off and the camera moved to a high view from the side of the
// course, the car on its start. A level's picture looks along the start of its course; an
// environment's looks wider and from higher up. scripts/render-menu-images draws them all.

namespace sc {

enum class PictureView { Level, Environment };

/// Frames the current gameplay scene for its picture; false (logged) when no level is built.
bool FrameLevelPicture(PictureView view);

}  // namespace sc
