# Most of a translation unit's compile time here is the standard library's headers (C++20's
# are large) and, in the tests, GoogleTest's. Each target parses them once into a precompiled
# header instead of once per source file.
option(BRIMHOLD_PCH "Precompile the standard library headers of every target (faster full builds)" ON)

set(BRIMHOLD_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <deque> <functional>
  <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread>
  <unordered_map> <unordered_set> <utility> <variant> <vector>)

# brimhold_precompile(TARGET [EXTRA-HEADERS...])
function(brimhold_precompile target)
  if(BRIMHOLD_PCH)
    target_precompile_headers(${target} PRIVATE ${BRIMHOLD_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
