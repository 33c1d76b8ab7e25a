#pragma once

namespace brimhold {

// Makes the client's notification and loading layer and lets the match's loads drive its
// loading screen.
void StartUtilityUI();

}  // namespace brimhold
