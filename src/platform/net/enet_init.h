#pragma once

namespace brimhold {

// ENet's process-wide initialisation, done once for every host in the process (clients and
// the embedded server alike). False when ENet cannot start.
bool EnsureEnetInitialised();

}  // namespace brimhold
