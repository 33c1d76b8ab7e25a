#pragma once

namespace brimhold {

// Turns SIGINT and SIGTERM into a request to leave the loop after the current frame.
void InstallStopSignals();
bool StopRequested();

}  // namespace brimhold
