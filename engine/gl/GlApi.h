// SPDX-License-Identifier: MIT
// The OpenGL 3.3 core entry points. Mesa's libGL exports them directly, so we take the prototypes
// from the system headers instead of loading function pointers at run time.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>     // core 1.x entry points and types
#include <GL/glext.h>  // 2.0 .. 4.x entry points (shaders, VAOs, instancing)
