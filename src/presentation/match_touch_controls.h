#pragma once

namespace brimhold {

// Puts the on-screen controls into the match scene: at once when the client plays by
// touch (a phone, or the mouse acting as a finger), otherwise from the first touch seen,
// so a desktop without a touch screen keeps a clear view.
void AddMatchTouchControls(bool fromStart);

}  // namespace brimhold
