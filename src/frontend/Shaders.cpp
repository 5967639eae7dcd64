/*
 * Holds the GLSL sources for surfaces, depth, ambient occlusion, post effects, overlays and UI as
 * raw strings without a version line, which must be put in front before they compile. The
 * fullscreen vertex shader supplies the vUv that the occlusion, blur, post and overlay fragments
 * read. Depth feeds the occlusion pass, the blur smooths its result and the post source multiplies
 * it into the scene. Post effects each work on the colour left by the one before, so their order
 * shapes the picture; dithering comes last so nothing blends its levels again. Attribute locations
 * and uniform names must match the drawing code.
 */
#include "frontend/Shaders.h"

namespace lb::frontend::shaders {

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBones;    // skinned meshes: four bone indices, heaviest first
layout(location = 5) in vec4 aWeights;  // and their weights
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform vec2 uSnapGrid;   // the low-resolution target size: vertices snap to its pixels (0: off)
uniform int uSkinWeights; // 0: not skinned (uModel places the mesh); 1, 2 or 4 bones per vertex
uniform mat4 uBones[32];  // mesh space to world, per bone, for this draw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world;
  if (uSkinWeights > 0) {
    // The first bones of the vertex, renormalised: fewer bones bend the joints more stiffly.
    mat4 skin = uBones[int(aBones.x)] * aWeights.x;
    float total = aWeights.x;
    if (uSkinWeights > 1) {
      skin += uBones[int(aBones.y)] * aWeights.y;
      total += aWeights.y;
    }
    if (uSkinWeights > 2) {
      skin += uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
      total += aWeights.z + aWeights.w;
    }
    skin *= 1.0 / max(total, 0.0001);
    world = skin * vec4(aPosition, 1.0);
    vNormal = mat3(skin) * aNormal;  // the bones carry no scale
  } else {
    world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
  }
  vWorld = world.xyz;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vColor = aColor;
  vec4 clip = uViewProj * world;
  if (uSnapGrid.x > 0.0 && clip.w > 0.0) {
    vec2 ndc = clip.xy / clip.w;
    ndc = floor(ndc * uSnapGrid * 0.5 + 0.5) / (uSnapGrid * 0.5);
    clip.xy = ndc * clip.w;
  }
  gl_Position = clip;
}
)";

// Builds colour in order: texture and tints, alpha discard, lights, emission, fog. Emission is
// added after lighting, so it shows in the dark, but fog still covers it. Attenuation reaches
// exactly 0 at the range; at half of it t = 0.5 gives 0.9375 squared over 7.25, about 0.12. The
// diffuse term is 1 for a face towards the lamp, 0.075 edge-on and 0 facing away. Light types are
// compared as exact floats, so they must be whole numbers. A negative uShadowLight entry means
// that map is unused, and its shadow factor stays 1.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform int uAlphaTexture;     // 1: the texture is a coverage mask in its red channel (text)
uniform int uRepeatUv;         // 1: the texture repeats (wraps); 0: it clamps at its edges
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosType[8];    // xyz position, w: 0 spot, 1 directional, 2 point
uniform vec4 uLightColorRange[8]; // rgb colour times intensity, w range in metres
uniform vec4 uLightDirCone[8];    // xyz direction the light points, w cos of the half angle
uniform vec3 uCameraPos;
uniform vec4 uFog;                // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
uniform vec3 uFogColor;
out vec4 fragColor;

#ifdef SHADOWS
// Up to two shadow maps (ShadowMaps): the light each belongs to, its lookup matrix (world to map
// coordinates and depth, 0..1) and x strength, y soft (1) or hard (0), z one texel in map
// coordinates, w one texel's width in metres one metre from the light. Shadows fade out between
// uShadowFade.x and .y metres from the camera.
uniform highp sampler2DShadow uShadowMap0;
uniform highp sampler2DShadow uShadowMap1;
uniform mat4 uShadowLookup[2];
uniform vec4 uShadowParams[2];
uniform vec2 uShadowLight;
uniform vec2 uShadowFade;

float ShadowLit(highp sampler2DShadow map, mat4 lookup, vec4 params, vec3 n, vec3 lightPos) {
  // Offset along the normal by about a texel and a half at this distance from the light, more on
  // faces turned away from it, so a wall never shadows itself.
  float toLight = length(lightPos - vWorld);
  float slope = 1.0 - clamp(dot(n, normalize(lightPos - vWorld)), 0.0, 1.0);
  vec3 p = vWorld + n * params.w * toLight * (1.5 + 2.0 * slope);
  vec4 c = lookup * vec4(p, 1.0);
  if (c.w <= 0.0) return 1.0;
  vec3 s = c.xyz / c.w;
  if (s.x < 0.0 || s.y < 0.0 || s.x > 1.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
  float lit;
  if (params.y > 0.5) {
    lit = 0.0;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) lit += texture(map, vec3(s.xy + vec2(float(x), float(y)) * params.z, s.z));
    lit /= 9.0;
  } else {
    lit = texture(map, s);
  }
  return mix(1.0, lit, params.x);
}
#endif

float Attenuation(float distance, float range) {
  float t = clamp(distance / max(range, 0.001), 0.0, 1.0);
  float falloff = clamp(1.0 - t * t * t * t, 0.0, 1.0);
  return falloff * falloff / (1.0 + 25.0 * t * t);
}

void main() {
  // The texture is read at the coordinate brought back into 0..1 (wrapped as the sampler would
  // wrap it, or clamped as it would clamp it), with the footprint of the unbounded coordinate: the
  // same texels and the same mip level and anisotropy. With multisampling a pixel whose centre
  // lies just outside a triangle seen edge-on extrapolates the coordinate to millions of repeats,
  // and the software renderer's anisotropic filter walks the texels of the footprint from one
  // integer texel coordinate to the other: at such coordinates the walk ran for seconds a frame.
  // Bounded coordinates keep every walk a few texels long.
  vec2 uv = uRepeatUv == 1 ? fract(vUv) : clamp(vUv, 0.0, 1.0);
  vec4 tex = textureGrad(uMainTex, uv, dFdx(vUv), dFdy(vUv));
  if (uAlphaTexture == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
  vec4 albedo = tex * uColor * vColor;
  if (albedo.a < 0.01) discard;
  vec3 color = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
#ifdef SHADOWS
    // Each map is read once here, not inside the light loop: the software renderer runs every
    // branch of a loop body for every pixel, so a read in the loop would cost eight.
    float fade = 1.0 - smoothstep(uShadowFade.x, uShadowFade.y, length(vWorld - uCameraPos));
    float shadow0 = 1.0, shadow1 = 1.0;
    if (fade > 0.0) {
      int i0 = int(uShadowLight.x), i1 = int(uShadowLight.y);
      if (i0 >= 0) shadow0 = mix(1.0, ShadowLit(uShadowMap0, uShadowLookup[0], uShadowParams[0], n, uLightPosType[i0].xyz), fade);
      if (i1 >= 0) shadow1 = mix(1.0, ShadowLit(uShadowMap1, uShadowLookup[1], uShadowParams[1], n, uLightPosType[i1].xyz), fade);
    }
#endif
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 toLight;
      float atten = 1.0;
      if (uLightPosType[i].w == 1.0) {
        toLight = -uLightDirCone[i].xyz;
      } else {
        vec3 d = uLightPosType[i].xyz - vWorld;
        float dist = length(d);
        toLight = d / max(dist, 0.0001);
        atten = Attenuation(dist, uLightColorRange[i].w);
        if (uLightPosType[i].w == 0.0) {
          // A torch's beam as its reflector throws it: a hot centre, a faint dark ring and a
          // brighter one, a soft edge, and a little spill well outside the cone. r is the angle
          // off the axis, 1 at the cone's edge.
          float c = dot(-toLight, uLightDirCone[i].xyz);
          float outer = uLightDirCone[i].w;
          float r = sqrt(max(1.0 - c, 0.0) / max(1.0 - outer, 0.0001));
          float cone = 1.0 - smoothstep(0.65, 1.0, r);
          float rings = 1.0 - 0.1 * exp(-(r - 0.4) * (r - 0.4) * 90.0) + 0.06 * exp(-(r - 0.62) * (r - 0.62) * 150.0);
          float hot = 1.0 + 0.3 * exp(-r * r * 30.0);
          float spill = 0.06 * (1.0 - smoothstep(1.0, 2.8, r));
          // Up close the spot is small and would burn white: its brightness eases off within 2.5 m.
          atten *= max(cone * rings * hot, spill) * mix(0.4, 1.0, smoothstep(0.15, 2.5, dist));
        }
      }
#ifdef SHADOWS
      if (i == int(uShadowLight.x)) atten *= shadow0;
      if (i == int(uShadowLight.y)) atten *= shadow1;
#endif
      // Half-Lambert keeps faces turned slightly away from a lamp readable.
      float lambert = max(dot(n, toLight), 0.0) * 0.85 + 0.15 * max(dot(n, toLight) * 0.5 + 0.5, 0.0);
      light += uLightColorRange[i].rgb * lambert * atten;
    }
    color = albedo.rgb * light;
  }
  color += uEmission * vColor.rgb;  // painted vertices glow in their own paint
  if (uFog.x > 0.5) {
    float dist = length(vWorld - uCameraPos);
    float f;
    if (uFog.x < 1.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    else if (uFog.x < 2.5) f = exp(-uFog.y * dist);
    else f = exp(-(uFog.y * dist) * (uFog.y * dist));
    color = mix(uFogColor, color, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// Uses the same attribute locations as the surface shader, so a mesh's vertex layout serves both.
// Any uSkinWeights above 0 blends all four bones. The blend is not divided by the sum of the
// weights and need not be: with affine bone matrices a sum of 0.9 scales x, y, z and w of the clip
// position alike, and the perspective divide cancels the factor. That holds only while the sum is
// above 0. Normals, UVs and colours are left out because only depth is wanted.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform int uSkinWeights;  // as the surface shader: 0 not skinned
uniform mat4 uBones[32];
void main() {
  mat4 model = uModel;
  if (uSkinWeights > 0) {
    model = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
            uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
  }
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The body is empty because the rasteriser supplies the depth by itself, so depth writes must be
// on for this program to have an effect. It declares no colour output and neither samples nor
// discards, so each covered fragment keeps its own depth.
const char* const kDepthFragment = R"(
void main() {}
)";

const char* const kAoFragment = R"(
in vec2 vUv;
uniform highp sampler2D uDepth;
uniform vec4 uProjection;  // x tan(half fov) * aspect, y tan(half fov), z near, w far
uniform vec2 uAo;          // x radius in metres, y intensity
uniform vec2 uTexel;       // one pixel of the depth texture
out vec4 fragColor;

float ViewDepth(vec2 uv) {
  float ndc = texture(uDepth, uv).r * 2.0 - 1.0;
  float n = uProjection.z, f = uProjection.w;
  return 2.0 * n * f / ((f + n) - ndc * (f - n));
}
vec3 ViewPosition(vec2 uv) {
  float z = ViewDepth(uv);
  return vec3((uv * 2.0 - 1.0) * uProjection.xy * z, z);
}

void main() {
  if (texture(uDepth, vUv).r >= 1.0) {
    fragColor = vec4(1.0);
    return;
  }
  vec3 p = ViewPosition(vUv);
  // The normal from the nearer neighbour on each axis, so silhouettes do not smear it.
  vec3 dx0 = ViewPosition(vUv + vec2(uTexel.x, 0.0)) - p, dx1 = p - ViewPosition(vUv - vec2(uTexel.x, 0.0));
  vec3 dy0 = ViewPosition(vUv + vec2(0.0, uTexel.y)) - p, dy1 = p - ViewPosition(vUv - vec2(0.0, uTexel.y));
  vec3 dx = abs(dx0.z) < abs(dx1.z) ? dx0 : dx1;
  vec3 dy = abs(dy0.z) < abs(dy1.z) ? dy0 : dy1;
  vec3 n = normalize(cross(dy, dx));
  if (dot(n, p) > 0.0) n = -n;
  // Twelve directions over the sphere, turned per pixel; those below the surface are mirrored.
  const vec3 kDirections[12] = vec3[12](
      vec3(0.53, 0.13, 0.84), vec3(-0.61, 0.42, 0.67), vec3(0.21, -0.71, 0.67), vec3(-0.33, -0.38, 0.86),
      vec3(0.88, -0.31, 0.36), vec3(-0.85, -0.12, 0.51), vec3(0.09, 0.93, 0.35), vec3(0.45, 0.56, 0.69),
      vec3(-0.27, 0.82, -0.50), vec3(0.71, 0.05, -0.70), vec3(-0.58, -0.64, -0.50), vec3(0.12, -0.35, -0.93));
  float angle = fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
  float ca = cos(angle), sa = sin(angle);
  float occlusion = 0.0;
  for (int i = 0; i < 12; ++i) {
    vec3 d = kDirections[i];
    d.xy = vec2(ca * d.x - sa * d.y, sa * d.x + ca * d.y);
    if (dot(d, n) < 0.0) d = -d;
    float scale = mix(0.25, 1.0, float(i) / 11.0);
    vec3 s = p + d * uAo.x * scale;
    vec2 suv = s.xy / (s.z * uProjection.xy) * 0.5 + 0.5;
    float scene = ViewDepth(suv);
    float inRange = smoothstep(0.0, 1.0, uAo.x / max(abs(p.z - scene), 0.0001));
    occlusion += (scene < s.z - 0.02 ? 1.0 : 0.0) * inRange;
  }
  float ao = clamp(1.0 - occlusion / 12.0 * uAo.y * 1.6, 0.0, 1.0);
  fragColor = vec4(ao, ao, ao, 1.0);
}
)";

const char* const kAoBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uAoTex;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
  // A 4x4 box over the per-pixel turn of the sampling directions.
  float sum = 0.0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sum += texture(uAoTex, vUv + (vec2(float(x), float(y)) - 1.5) * uTexel).r;
  float ao = sum / 16.0;
  fragColor = vec4(ao, ao, ao, 1.0);
}
)";

// Makes one triangle that covers the whole screen from gl_VertexID alone, so it needs a draw of
// three vertices and no vertex attributes. Ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which
// land at (-1,-1), (3,-1) and (-1,3) in clip space. The parts beyond the screen are clipped, and
// vUv runs from 0 to 1 over what remains. A single triangle has no diagonal seam, as a quad of two
// would. Its clip z is 0, so an active depth test could reject it.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each effect's code is compiled in only when its POST_* macro is 1 (PostPrograms writes every
// macro, 0 or 1, ahead of this source). With POST_SWITCHED 1 every effect is compiled in and runs
// behind its uniform's on/off switch instead: one program for every profile, but each pixel pays
// for the effects that are off too.
const char* const kPostFragment = R"(
#if POST_SWITCHED
#define POST_ON(flag) ((flag) > 0.5)
#define POST_DITHER_ON (uDither == 1)
#else
#define POST_ON(flag) true
#define POST_DITHER_ON true
#endif
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uSceneSize;        // low-resolution picture size in pixels
uniform float uTime;
uniform int uDither;
uniform vec4 uBloom;            // x on, y intensity, z threshold
uniform vec2 uGrain;            // x on, y intensity
uniform vec2 uAberration;       // x on, y intensity
uniform vec4 uVignette;         // x on, y intensity, z smoothness
uniform vec3 uVignetteColor;
uniform vec4 uGrade;            // x on, y exposure (EV), z saturation, w contrast (-100..100)
uniform vec3 uColorFilter;
uniform highp sampler2D uDepth;  // the scene's depth, 0..1
uniform sampler2D uAoTex;        // ambient occlusion at half resolution, 1 unoccluded
uniform vec2 uAo;                // x on, y intensity
uniform vec2 uMotion;            // x on, y fraction of the frame's motion the shutter sees
uniform mat4 uReproject;         // this frame's clip space to the previous frame's
out vec4 fragColor;

#if POST_GRAIN
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
#endif

#if POST_DITHER
float Bayer4(vec2 p) {
  int x = int(mod(p.x, 4.0));
  int y = int(mod(p.y, 4.0));
  int index = x + y * 4;
  float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  return m[index] / 16.0 - 0.5;
}
#endif

void main() {
  // Sample the low-resolution picture at texel centres: the upscale stays blocky.
  vec2 pixel = floor(vUv * uSceneSize);
  vec2 uv = (pixel + 0.5) / uSceneSize;
  vec3 color;
#if POST_ABERRATION
  if (POST_ON(uAberration.x)) {
    vec2 offset = (uv - 0.5) * uAberration.y * 0.02;
    color = vec3(texture(uScene, uv + offset).r, texture(uScene, uv).g, texture(uScene, uv - offset).b);
  } else {
    color = texture(uScene, uv).rgb;
  }
#else
  color = texture(uScene, uv).rgb;
#endif
#if POST_MOTION
  if (POST_ON(uMotion.x)) {
    // Camera motion: where this pixel's surface was on screen a frame ago, from its depth.
    vec4 now = vec4(uv * 2.0 - 1.0, texture(uDepth, uv).r * 2.0 - 1.0, 1.0);
    vec4 before = uReproject * now;
    vec2 velocity = (uv - (before.xy / max(before.w, 0.0001) * 0.5 + 0.5)) * uMotion.y;
    float len = length(velocity);
    if (len > 0.05) velocity *= 0.05 / len;  // a turn on the spot smears, a teleport does not
    vec3 sum = color;
    for (int i = 1; i < 6; ++i) sum += texture(uScene, uv - velocity * (float(i) / 5.0)).rgb;
    color = sum / 6.0;
  }
#endif
#if POST_AO
  if (POST_ON(uAo.x)) color *= mix(1.0, texture(uAoTex, vUv).r, uAo.y);
#endif
#if POST_BLOOM
  if (POST_ON(uBloom.x)) {
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
      float a = float(i) * 0.785398;
      for (int r = 1; r <= 2; ++r) {
        vec2 o = vec2(cos(a), sin(a)) * float(r) * 3.0 / uSceneSize;
        vec3 s = texture(uScene, uv + o).rgb;
        glow += max(s - vec3(uBloom.z), vec3(0.0));
      }
    }
    color += glow / 16.0 * uBloom.y * 2.0;
  }
#endif
#if POST_GRADE
  if (POST_ON(uGrade.x)) {
    color *= exp2(uGrade.y) * uColorFilter;
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, 1.0 + uGrade.z / 100.0);
    color = (color - 0.5) * (1.0 + uGrade.w / 100.0) + 0.5;
  }
#endif
#if POST_VIGNETTE
  if (POST_ON(uVignette.x)) {
    float d = length(vUv - 0.5) * 1.41421;
    float v = smoothstep(1.0 - uVignette.z - 0.3, 1.0 + 0.2, d) * uVignette.y;
    color = mix(color, uVignetteColor, clamp(v * 1.5, 0.0, 1.0));
  }
#endif
#if POST_GRAIN
  if (POST_ON(uGrain.x)) {
    color += (Hash(pixel + fract(uTime * 7.13) * 97.0) - 0.5) * uGrain.y * 0.25;
  }
#endif
  color = clamp(color, 0.0, 1.0);
#if POST_DITHER
  if (POST_DITHER_ON) {
    // 32 levels per channel with an ordered dither, the low-colour look of old consoles. The
    // levels are spaced evenly in the square root of the colour, so a dark hall keeps more of
    // them (about 3x near black) than plain 5-bit steps would leave it.
    vec3 level = floor(sqrt(color) * 31.0 + 0.5 + Bayer4(pixel)) / 31.0;
    color = level * level;
  }
#endif
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// uAmount scales alpha and leaves the colour alone, so this expects blending by source alpha; with
// additive or disabled blending the amount would not fade the picture as intended. A texel alpha
// of 0.8 with a tint alpha of 0.5 and an amount of 0.5 ends at 0.2, and an amount of 0 leaves the
// screen unchanged. The amount is not clamped here, so the caller has to keep it within 0 to 1.
const char* const kOverlayFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uAmount;
out vec4 fragColor;
void main() {
  vec4 t = texture(uMainTex, vUv) * uColor;
  fragColor = vec4(t.rgb, t.a * uAmount);
}
)";

// Takes positions in pixels from the bottom-left corner with y upwards, so no flip is needed. On a
// 1280 x 720 uScreen, (0,0) maps to (-1,-1), (640,360) to the centre and (1280,720) to (1,1).
// Neither component of uScreen may be 0. The z of aPosition is ignored and all vertices get the
// same depth, so overlap has to come from draw order. Locations 0, 2 and 3 mean the same as in the
// surface shader; 1, the normal, is skipped.
const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uAlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

}  // namespace lb::frontend::shaders
