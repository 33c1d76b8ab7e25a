#pragma once

// The GL entry points the renderer uses: the ES 3.0 set, which desktop core 3.3 also has.
#include <GLES3/gl3.h>
