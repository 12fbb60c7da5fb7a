#pragma once

#include "inspector/InspectorModel.h"

union SDL_Event;

namespace tf {

// The in-game inspector: a panel drawn with Dear ImGui's own widgets over
// the game (F2 opens and closes it; --inspector opens it from the start). It
// shows the scene hierarchy as a tree, objects kept across scenes included;
// the selected object's components with every reflected field, editable
// live, the selected object outlined in the world; pause, one-frame steps
// and the time scale; and beside each field a button that copies the
// matching bot-script step. While the pointer is over the panel the game
// gets none of the pointer's presses, motion or wheel, and none of the keys
// while the panel edits a text. The same overlay shows the small marker of a
// recording under way.
class Inspector {
public:
    static bool open();
    static void SetOpen(bool open);
    static InspectorModel& model();
    // F2, between frames.
    static void HandleKeys();
    // Whether the host holds the coming frame back (paused, no step asked for).
    static bool HoldsFrame();
    // Draws the screen while the game is held: the last scene, the panel.
    static void DrawPaused(int width, int height);
    // The marker of a recording under way.
    static void SetRecordingMarker(bool shown);
    static bool recordingMarker();
    // Whether a window event belongs to the panel rather than the game.
    static bool Withholds(const SDL_Event& event);
};

}  // namespace tf
