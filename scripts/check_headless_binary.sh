#!/bin/sh
# Refuses a room server or bot binary that holds code of the windowed game:
#   check_headless_binary.sh BINARY WINDOW_LIBRARY...
# A function defined (strongly, so once in any program) by one of the window libraries
# (widgets, rendering, sound device, device input, HUD, touch controls, visuals), or a
# symbol of SDL, OpenGL, Dear ImGui or stb, means the binary links the presentation.
set -eu
binary=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nm --defined-only "$@" 2>/dev/null | awk '$2 == "T" { print $3 }' | sort -u >"$work/window"
nm "$binary" | awk '{ print $NF }' | sort -u >"$work/binary"
comm -12 "$work/window" "$work/binary" >"$work/found"
grep -E '^(SDL_|ImGui|_ZN5ImGui|_Z[0-9]*ImGui|gl[A-Z]|egl[A-Z]|stbi|stbtt|stbi_write)' "$work/binary" >>"$work/found" || true
if [ -s "$work/found" ]; then
  echo "$(basename "$binary") links code of the windowed game (widgets, rendering, sound, touch controls):" >&2
  sort -u "$work/found" | head -n 20 | c++filt | sed 's/^/  /' >&2
  exit 1
fi
