// SPDX-License-Identifier: MIT
// The OpenGL entry points. Mesa's libGL exports them directly, so we take the prototypes from the
// system headers instead of loading function pointers at run time.
//
// The backend calls only what OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2) have in common, so one
// set of sources serves both; the ctest gl.es_entry_points holds it to that. What the desktop
// alone has is asked of the platform first (GlContextSpec::desktopGl()), and shaders get their
// dialect lines from it (GlslProgram).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>     // core 1.x entry points and types
#include <GL/glext.h>  // 2.0 .. 4.x entry points (shaders, VAOs, instancing)
