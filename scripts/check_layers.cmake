# Refuses includes that break the layer order of docs/layers.md: run with
#   cmake -DSOURCE_DIR=<repo> [-DSTAMP=<file>] -P scripts/check_layers.cmake
# The compiler already refuses a header of a layer above (each layer library sees only its
# own include root); this scan refuses what an include root cannot tell apart: library
# headers outside the platform, window-system headers outside the windowed game's platform,
# a header that climbs folders, a game file that includes the network client's façade
# instead of the concern it uses, a file in src/ outside every folder of the tables, and a
# header of a layer above in a header that no file of its own layer includes (the compiler
# never reads it with that layer's root). It covers src/, server/, guard/ and apps/.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/layers.cmake)
brimhold_read_layers(${SOURCE_DIR})

# Headers only the platform layers may include; of them, the window-system ones only the
# windowed game's platform.
set(library_headers
    "^(enet/|bullet/|Bullet|btBullet|LinearMath/|sqlite3|SDL|imgui|hiredis/|Recast|Detour|DetourNav|recastnavigation/|GLES|GL/|EGL/|KHR/|stb)")
set(window_headers "^(SDL|imgui|GLES|GL/|EGL/|KHR/|stb)")
# The room server's own libraries.
set(server_headers "^(enet/|hiredis/)")

list(LENGTH BRIMHOLD_LAYERS count)
set(rank ${count})
foreach(layer IN LISTS BRIMHOLD_LAYERS)
  brimhold_platform_layer(${layer} platform_${layer})
  if(layer IN_LIST BRIMHOLD_WINDOW_LAYERS)
    set(window_${layer} TRUE)
  endif()
  set(rank_${layer} ${rank})
  foreach(dir IN LISTS BRIMHOLD_LAYER_${layer})
    string(REGEX REPLACE "^src/" "" folder "${dir}")
    set(layer_of_${folder} ${layer})
  endforeach()
  math(EXPR rank "${rank} - 1")
endforeach()

# The layer that holds a path under src/ ("hud/x.h", "platform/ui/y.h"), or empty.
macro(layer_of path out)
  string(REGEX MATCH "^([^/]+)(/([^/]+))?" _ "${path}")
  set(${out})
  if(DEFINED layer_of_${CMAKE_MATCH_1}/${CMAKE_MATCH_3})
    set(${out} ${layer_of_${CMAKE_MATCH_1}/${CMAKE_MATCH_3}})
  elseif(DEFINED layer_of_${CMAKE_MATCH_1})
    set(${out} ${layer_of_${CMAKE_MATCH_1}})
  endif()
endmacro()

set(errors)
# One include of a file in src/, whose layer is own.
macro(check_src_include file own header top target)
  if(platform_${own})
    if(top STREQUAL "server" OR (target AND NOT platform_${target}))
      list(APPEND errors "${file}: platform includes the game header ${header}")
    elseif(header MATCHES "${window_headers}" AND NOT window_${own})
      list(APPEND errors "${file}: ${header} is a window-system header, reached only through the windowed game's platform")
    endif()
  elseif(header MATCHES "${library_headers}")
    list(APPEND errors "${file}: ${header} is a library header, reached only through src/platform")
  elseif(top STREQUAL "server")
    list(APPEND errors "${file}: ${header} is a server header")
  elseif(header STREQUAL "platform/net/network_service.h")
    list(APPEND errors "${file}: reach the network client through the concern it uses (docs/network-client.md)")
  endif()
  if(target AND rank_${target} GREATER rank_${own})
    list(APPEND errors "${file}: ${header} runs up from layer ${own} to layer ${target} (docs/layers.md)")
  endif()
endmacro()

# One include of a file in server/, guard/ or apps/; headless when it goes into the room
# server or the bots.
macro(check_program_include file area header top target headless)
  if(area STREQUAL "server" AND target AND NOT platform_${target})
    list(APPEND errors "${file}: the room server includes the game header ${header}")
  elseif(headless AND target AND window_${target})
    list(APPEND errors "${file}: ${header} belongs to the windowed game (layer ${target}), not to the server or the bots")
  elseif(area STREQUAL "server" AND header MATCHES "${server_headers}")
  elseif(header MATCHES "${library_headers}")
    list(APPEND errors "${file}: ${header} is a library header, reached only through src/platform")
  elseif(NOT area STREQUAL "apps" AND top STREQUAL "apps")
    list(APPEND errors "${file}: ${header} is a header of a program")
  elseif(area STREQUAL "server" AND top STREQUAL "guard")
    list(APPEND errors "${file}: the room server includes the guard header ${header}; the guard is installed from outside")
  endif()
endmacro()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/src/*.cpp
  ${SOURCE_DIR}/server/*.h ${SOURCE_DIR}/server/*.cpp ${SOURCE_DIR}/guard/*.h ${SOURCE_DIR}/guard/*.cpp
  ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/apps/*.cpp)
foreach(file IN LISTS files)
  string(REGEX MATCH "^([^/]+)/(.*)$" _ "${file}")
  set(area ${CMAKE_MATCH_1})
  set(own)
  if(area STREQUAL "src")
    layer_of("${CMAKE_MATCH_2}" own)
    if(NOT own)
      list(APPEND errors "${file}: its folder is in no layer of docs/layers.md")
      continue()
    endif()
  endif()
  set(headless FALSE)
  if(area STREQUAL "server" OR area STREQUAL "guard" OR file MATCHES "^apps/brimhold-(server|bots)/")
    set(headless TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "include[ \t]*[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(header ${CMAKE_MATCH_1})
    string(REGEX MATCH "^([^/]+)/" _ "${header}")
    set(top ${CMAKE_MATCH_1})
    layer_of("${header}" target)
    if(NOT top)
      set(target)  # a header beside the file, or a standard one
    endif()
    if(header MATCHES "(^|/)\\.\\./")
      list(APPEND errors "${file}: ${header} climbs folders: include it from its root")
    elseif(own)
      check_src_include("${file}" ${own} "${header}" "${top}" "${target}")
    else()
      check_program_include("${file}" ${area} "${header}" "${top}" "${target}" ${headless})
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Includes against the layer order:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
