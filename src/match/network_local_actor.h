#pragma once

namespace brimhold {

// Makes LocalActor::Number() of the current client answer with its network service's
// local actor number (None outside a room).
void InstallNetworkLocalActor();

}  // namespace brimhold
