#pragma once
// GLSL sources of the renderer, in the subset shared by GLSL 3.30 core and GLSL ES 3.00
// (ShaderProgram::Compile adds the version line). Attribute slots: 0 position, 1 normal, 2 uv,
// 3 colour.
namespace lb::frontend::shaders {

// Lit and unlit surfaces: up to kMaxLights point / spot / directional lights, ambient, emission,
// distance fog. uLit = 0 draws colour and texture only (particles, trails, 3D text, self-lit).
inline constexpr int kMaxLights = 8;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

// Lit surfaces with shadow maps: kSurfaceFragment compiled with SHADOWS defined.
// Depth only, for shadow maps: position and the model and view-projection matrices.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Ambient occlusion from the scene's depth (drawn at half resolution) and its blur.
extern const char* const kAoFragment;
extern const char* const kAoBlurFragment;

// Full-screen passes drawn with a single triangle from gl_VertexID (no buffers).
extern const char* const kFullscreenVertex;
// Post effects of the profile, dithering and the nearest-neighbour upscale to the window. Needs
// the POST_* macros defined ahead of it (see PostPrograms).
extern const char* const kPostFragment;
// An image effect's material blended over the camera's picture.
extern const char* const kOverlayFragment;

// Widgets and touch controls: 2D pixels, colour, texture (or a coverage atlas for text).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace lb::frontend::shaders
