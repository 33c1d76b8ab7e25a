#pragma once

namespace brimhold {

// Makes the current client the windowed game's: the notices and loading screens show in a
// window, and each match scene gets the HUD and the on-screen controls, each player's remote
// root its animated body. Call it before the first scene loads.
void InstallMatchPresentation();

}  // namespace brimhold
