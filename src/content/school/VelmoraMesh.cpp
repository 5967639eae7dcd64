#include "content/school/VelmoraMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Mathf.h"

namespace content {
namespace {

using lb::BoneWeight;
using lb::Color;
using lb::Vector3;

constexpr float kPi = 3.14159265f;

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color MixColor(const Color& a, const Color& b, float t) {
  return Color(Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), 1.0f);
}
Color Scale(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1.0f); }

// Value noise in 3D (0..1), smooth, for grime, stains and ragged hems.
float Hash(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}
float Noise(const Vector3& p) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Smooth(0, 1, p.x - fx), ty = Smooth(0, 1, p.y - fy), tz = Smooth(0, 1, p.z - fz);
  auto corner = [&](int dx, int dy, int dz) { return Hash(x + dx, y + dy, z + dz); };
  const float a = Mix(Mix(corner(0, 0, 0), corner(1, 0, 0), tx), Mix(corner(0, 1, 0), corner(1, 1, 0), tx), ty);
  const float b = Mix(Mix(corner(0, 0, 1), corner(1, 0, 1), tx), Mix(corner(0, 1, 1), corner(1, 1, 1), tx), ty);
  return Mix(a, b, tz);
}
// Two octaves at `scale` cycles per metre.
float Fbm(const Vector3& p, float scale) {
  return Noise(p * scale) * 0.65f + Noise(p * (scale * 2.7f) + Vector3(7, 3, 1)) * 0.35f;
}

BoneWeight Weights(std::initializer_list<std::pair<int, float>> list) {
  std::pair<int, float> w[8];
  int n = 0;
  for (const auto& e : list) {
    if (e.second <= 0.0f || n == 8) continue;
    bool merged = false;
    for (int i = 0; i < n; ++i) {
      if (w[i].first == e.first) {
        w[i].second += e.second;
        merged = true;
      }
    }
    if (!merged) w[n++] = e;
  }
  for (int i = 1; i < n; ++i) {  // heaviest first
    for (int j = i; j > 0 && w[j].second > w[j - 1].second; --j) std::swap(w[j], w[j - 1]);
  }
  n = std::min(n, 4);
  float total = 0.0f;
  for (int i = 0; i < n; ++i) total += w[i].second;
  BoneWeight out;
  out.weight[0] = 1.0f;
  if (n == 0 || total <= 0.0f) return out;
  for (int i = 0; i < 4; ++i) {
    out.bone[i] = static_cast<std::uint8_t>(i < n ? w[i].first : w[0].first);
    out.weight[i] = i < n ? w[i].second / total : 0.0f;
  }
  return out;
}
BoneWeight One(int bone) { return Weights({{bone, 1.0f}}); }
// Across a joint: `parent` before it, `child` past it along `axis`, blended over +-width metres.
BoneWeight Joint(const Vector3& p, const Vector3& joint, const Vector3& axis, int parent, int child, float width) {
  const float t = Smooth(-width, width, Vector3::Dot(p - joint, axis));
  return Weights({{parent, 1.0f - t}, {child, t}});
}

struct Vert {
  Vector3 p;
  Vector3 n;  // outward, for winding (the final normals are smoothed from the triangles)
  Color c = Color::white();
  BoneWeight w;
};

class Sculpt {
 public:
  explicit Sculpt(const char* name) : mesh_(std::make_shared<lb::Mesh>()) { mesh_->name = name; }

  std::uint32_t Add(const Vert& v) {
    mesh_->vertices.push_back(v.p);
    mesh_->normals.push_back(v.n);
    mesh_->colors.push_back(v.c);
    mesh_->boneWeights.push_back(v.w);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
  }
  // Wound to face along its vertices' outward normals (a front face is clockwise seen from the
  // front: Cross(b - a, c - a) points out of it).
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_->vertices;
    const auto& n = mesh_->normals;
    const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (face.sqrMagnitude() < 1e-14f) return;
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }

  // A grid of (rows + 1) x (cols + 1) vertices from fn(u, v), u across (wrapping when `closed`),
  // v along; `twoSided` adds the back faces, their paint darkened (the inside of cloth).
  void Surface(int cols, int rows, bool closed, bool twoSided, const std::function<Vert(float u, float v)>& fn) {
    const int across = closed ? cols : cols + 1;
    for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
      const std::uint32_t base = static_cast<std::uint32_t>(mesh_->vertices.size());
      for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < across; ++c) {
          Vert v =
              fn(static_cast<float>(c) / static_cast<float>(cols), static_cast<float>(r) / static_cast<float>(rows));
          if (side == 1) {
            v.n = v.n * -1.0f;
            v.c = Scale(v.c, 0.35f);
            v.p = v.p - v.n * -0.002f;  // a hair inside, so the two sides never fight
          }
          Add(v);
        }
      }
      auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * across + (c % across)); };
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
          Triangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
          Triangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
        }
      }
    }
  }

  lb::MeshPtr Done() {
    mesh_->RecalculateNormals();
    mesh_->RecalculateBounds();
    return mesh_;
  }

 private:
  lb::MeshPtr mesh_;
};

// A frame across a limb running along `axis`.
void Across(const Vector3& axis, Vector3& right, Vector3& forward) {
  const Vector3 ref = std::fabs(axis.z) > 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  right = Vector3::Cross(ref, axis).normalized();
  forward = Vector3::Cross(axis, right).normalized();
}

// --- paint ---

const Color kSkin(1.0f, 0.99f, 1.0f, 1.0f);  // multiplies the pale skin material
const Color kSocket(0.045f, 0.025f, 0.035f, 1.0f);
const Color kBruise(0.55f, 0.42f, 0.50f, 1.0f);
const Color kLips(0.58f, 0.48f, 0.54f, 1.0f);
const Color kBlood(0.42f, 0.045f, 0.04f, 1.0f);
const Color kOldBlood(0.30f, 0.10f, 0.07f, 1.0f);

// Dried spatter: a few drops scattered from `centre` (within `radius` metres).
float Spatter(const Vector3& p, const Vector3& centre, float radius, int seed) {
  float s = 0.0f;
  for (int i = 0; i < 9; ++i) {
    const Vector3 drop =
        centre + Vector3(Hash(seed, i, 1) - 0.5f, Hash(seed, i, 2) - 0.5f, Hash(seed, i, 3) - 0.5f) * (2.0f * radius);
    const float size = 0.006f + 0.014f * Hash(seed, i, 4);
    s = std::max(s, Smooth(size, size * 0.4f, Vector3::Distance(p, drop)));
  }
  return s;
}

// --- the head ---

struct HeadShape {
  Vector3 centre;
  Vector3 radii{0.083f, 0.118f, 0.097f};
};

// The unit direction of latitude `theta` (0 top .. pi bottom) and longitude `phi` (0 front, +x
// at pi/2).
Vector3 Direction(float theta, float phi) {
  return {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
}

// The skull's surface before the face is carved: narrower jaw, a chin, a flatter face.
Vector3 SkullPoint(const HeadShape& h, const Vector3& d) {
  float rx = h.radii.x, ry = h.radii.y, rz = h.radii.z;
  if (d.y < 0.0f) {
    const float low = -d.y;
    rx *= 1.0f - 0.5f * std::pow(low, 1.4f);
    ry *= 1.0f - 0.08f * low;
    if (d.z < 0.0f) rz *= 1.0f - 0.35f * low;  // the back of the jaw meets the neck
  }
  if (d.z > 0.0f) rz *= 1.0f - 0.08f * std::pow(d.z, 4.0f);  // a flatter face
  return h.centre + Vector3(d.x * rx, d.y * ry, d.z * rz);
}

constexpr float kEyeX = 0.031f;
constexpr float kEyeY = 0.012f;     // above the head's centre
constexpr float kMouthY = -0.062f;  // the mouth's line, below the centre
constexpr float kHeadCentreUp = 0.115f;
constexpr float kHeadCentreForward = 0.005f;

struct FaceSample {
  Vector3 p;
  Color c;
  float jaw;  // 0..1 of the jaw bone
};

// Carves and paints the face at skull point `p` (front of the head only).
FaceSample Face(const HeadShape& h, const Vector3& d, Vector3 p) {
  FaceSample out{p, kSkin, 0.0f};
  const float fx = p.x - h.centre.x, fy = p.y - h.centre.y;
  const float front = Smooth(0.25f, 0.75f, d.z);
  Color c = kSkin;
  // Cold shading painted in: greyer at the temples and under the jaw, a little blue at the lips.
  c = Scale(c, 0.93f + 0.07f * front);
  // Eye sockets: deep dark hollows with a bruised rim.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = (fx - side * kEyeX) / 0.019f, ey = (fy - kEyeY) / 0.0165f;
    const float e = ex * ex + ey * ey;
    const float hollow = Smooth(1.35f, 0.0f, e) * front;
    p.z -= 0.018f * hollow;
    c = MixColor(c, kBruise, Smooth(1.9f, 1.1f, e) * front * 0.8f);
    c = MixColor(c, kSocket, Smooth(1.25f, 0.45f, e) * front);
    // A brow ridge over each socket, and the hollow under it darkened.
    const float by = (fy - kEyeY - 0.021f) / 0.007f, bx = (fx - side * kEyeX) / 0.026f;
    p.z += 0.004f * std::exp(-(bx * bx + by * by)) * front;
  }
  // The nose: a thin bridge down to a small tip, its underside shaded.
  {
    const float nx = fx / 0.0085f;
    const float along = Smooth(kEyeY, -0.035f, fy) * Smooth(-0.045f, -0.033f, fy);
    p.z += 0.015f * std::exp(-nx * nx) * along * front;
    const float under = std::exp(-nx * nx * 0.5f) * Smooth(-0.030f, -0.040f, fy) * Smooth(-0.050f, -0.041f, fy);
    c = Scale(c, 1.0f - 0.45f * under * front);
  }
  // Hollow cheeks.
  for (float side : {-1.0f, 1.0f}) {
    const float cx = (fx - side * 0.047f) / 0.022f, cy = (fy + 0.028f) / 0.024f;
    const float g = std::exp(-(cx * cx + cy * cy));
    p.z -= 0.005f * g * front;
    c = Scale(c, 1.0f - 0.22f * g * front);
  }
  // The mouth: a thin line, its corners lifted a little, the lips cold and bloodless.
  const float mouthHalf = 0.022f;
  const float mx = fx / mouthHalf;
  const float line = kMouthY + 0.005f * mx * mx;
  const float inMouth = Smooth(1.15f, 0.85f, std::fabs(mx)) * front;
  const float lipY = (fy - line) / 0.0085f;
  c = MixColor(c, kLips, std::exp(-lipY * lipY) * inMouth);
  c = MixColor(c, kSocket, Smooth(0.0048f, 0.0018f, std::fabs(fy - line)) * inMouth);
  p.z -= 0.003f * Smooth(0.006f, 0.0f, std::fabs(fy - line)) * inMouth;
  // The jaw takes everything below the mouth line on the front and sides.
  const float sides = Smooth(-0.45f, 0.1f, d.z);
  out.jaw = Smooth(0.0015f, -0.0015f, fy - line) * sides;
  if (std::fabs(mx) > 1.0f) out.jaw = Smooth(-0.052f, -0.072f, fy) * sides;
  // Someone else's blood, dried on her right cheek and chin.
  const float spatter = Spatter(p, h.centre + Vector3(0.045f, -0.05f, 0.08f), 0.035f, 11);
  c = MixColor(c, kOldBlood, spatter * 0.85f * front);
  out.p = p;
  out.c = c;
  return out;
}

void BuildHead(Sculpt& s, const VelmoraBonePositions& b) {
  HeadShape h;
  h.centre = b[kBoneHead] + Vector3(0.0f, kHeadCentreUp, kHeadCentreForward);
  s.Surface(64, 56, true, false, [&](float u, float v) {
    const float theta = v * kPi;
    const float phi = u * 2.0f * kPi;
    const Vector3 d = Direction(theta, phi);
    Vert out;
    out.n = d;
    const FaceSample f = Face(h, d, SkullPoint(h, d));
    out.p = f.p;
    out.c = f.c;
    // The underside of the chin and the back of the neck bend with the neck.
    const float neck = Smooth(-0.55f, -0.95f, d.y) * (1.0f - f.jaw);
    out.w = Weights({{kBoneHead, (1.0f - f.jaw) * (1.0f - neck)}, {kBoneJaw, f.jaw}, {kBoneNeck, neck}});
    return out;
  });
  // Eyes: wet and dark, a pinprick of light on each.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const Vector3 centre = b[kBoneHead] + VelmoraEyeCentre(left);
    const int bone = kBoneHead;
    s.Surface(12, 8, true, false, [&](float u, float v) {
      const Vector3 d = Direction(v * kPi, u * 2.0f * kPi);
      Vert out;
      out.p = centre + d * 0.0112f;
      out.n = d;
      const float toFront = d.z;
      // Yellowed white, a wide black iris, and the glint up and to one side.
      Color c(0.42f, 0.39f, 0.34f, 1.0f);
      c = MixColor(c, Color(0.015f, 0.01f, 0.01f, 1.0f), Smooth(0.55f, 0.8f, toFront));
      const Vector3 glint = Vector3(0.35f, 0.45f, 0.82f).normalized();
      c = MixColor(c, Color(3.5f, 3.5f, 3.4f, 1.0f), Smooth(0.975f, 0.995f, Vector3::Dot(d, glint)));
      out.c = c;
      out.w = One(bone);
      return out;
    });
    // The upper lid: a shell over the eye, hinged at its centre (the lid bone), dark at its rim.
    const int lid = left ? kBoneLidLeft : kBoneLidRight;
    s.Surface(14, 6, false, false, [&](float u, float v) {
      const float alpha = v * 1.0f;          // from the top down to the rim, radians
      const float beta = (u - 0.5f) * 2.4f;  // across the front
      const Vector3 d(std::sin(alpha) * std::sin(beta), std::cos(alpha), std::sin(alpha) * std::cos(beta));
      Vert out;
      out.p = centre + d * 0.0128f;
      out.n = d;
      out.c = MixColor(Scale(kBruise, 0.9f), Color(0.05f, 0.03f, 0.03f, 1.0f), Smooth(0.7f, 1.0f, v));
      out.w = One(lid);
      return out;
    });
  }
}

// --- hair ---

void BuildHair(Sculpt& s, const VelmoraBonePositions& b) {
  HeadShape h;
  h.centre = b[kBoneHead] + Vector3(0.0f, kHeadCentreUp, kHeadCentreForward);
  const Vector3 grow(1.10f, 1.07f, 1.10f);
  auto hairBone = [](float x) {
    const float right = Smooth(-0.03f, 0.03f, x);
    const float side = Smooth(0.02f, 0.07f, std::fabs(x));
    return Weights(
        {{kBoneHairRight, right * side}, {kBoneHairLeft, (1.0f - right) * side}, {kBoneHairBack, 1.0f - side}});
  };
  // How far down the cap reaches at longitude phi: the hairline high on the forehead, low behind.
  auto capReach = [](float phi) { return Mix(0.64f * kPi, 0.29f * kPi, Smooth(0.45f, 0.95f, std::cos(phi))); };
  auto capPoint = [&](float theta, float phi) {
    const Vector3 d = Direction(theta, phi);
    const Vector3 skull = SkullPoint(h, d) - h.centre;
    return h.centre + Vector3::Scale(skull, grow) + Vector3(0.0f, 0.004f, -0.004f);
  };
  auto shade = [](const Vector3& p, int strand) {
    const float k = 0.75f + 0.5f * Hash(strand, 3, 9) + 0.2f * (Noise(p * 60.0f) - 0.5f);
    return Color(k, k, k * 1.08f, 1.0f);
  };
  s.Surface(48, 14, true, false, [&](float u, float v) {
    const float phi = u * 2.0f * kPi;
    const float theta = v * capReach(phi);
    Vert out;
    out.p = capPoint(theta, phi);
    out.n = Direction(theta, phi);
    out.c = shade(out.p, static_cast<int>(u * 48.0f));
    out.w = One(kBoneHead);
    return out;
  });

  // Strands: cards from the cap's edge. Over the forehead they lie on the face down past the
  // brows (a few to the nose, between the eyes); elsewhere they hang to her back and, at the
  // sides, fall forward over her shoulders onto her chest.
  const float chestFront = b[kBoneChest].z + 0.115f;
  int strand = 0;
  auto card = [&](float phi, float width, float length, bool overFace) {
    ++strand;
    const float theta0 = capReach(phi) - 0.05f;
    const Vector3 root = capPoint(theta0, phi);
    const Vector3 tangent(std::cos(phi), 0.0f, -std::sin(phi));
    const int id = strand;
    s.Surface(1, 10, false, true, [&, root, tangent, id](float u, float v) {
      Vector3 p;
      Vector3 out = Direction(theta0, phi);
      if (overFace) {
        // Follow the face down, just off its skin.
        const float theta = theta0 + v * length;
        const Vector3 d = Direction(theta, phi);
        p = h.centre + Vector3::Scale(SkullPoint(h, d) - h.centre, Vector3(1.06f, 1.0f, 1.0f)) + d * 0.005f;
        p.z += 0.006f * v;  // clear of the brow
        out = d;
      } else {
        const float along = v * length;
        p = root + Vector3(0.0f, -along, 0.0f);
        Vector3 flat(p.x - b[kBoneNeck].x, 0.0f, p.z - b[kBoneNeck].z);
        const float side = std::fabs(std::sin(phi));
        const bool sideStrand = std::cos(phi) > -0.35f;
        if (sideStrand) {
          // Forward over the shoulder and down the front of the blouse.
          const float forward = Smooth(0.05f, 0.45f, v);
          p.z = Mix(p.z, chestFront + 0.02f * Hash(id, 1, 1), forward);
          p.x = Mix(p.x, (p.x > 0 ? 1.0f : -1.0f) * (0.085f + 0.05f * Hash(id, 2, 1)), forward * side);
        } else {
          // Out over her back: never inside it.
          const float bulge = 0.02f + 0.05f * Smooth(0.0f, 0.35f, v);
          const float len = std::max(0.001f, flat.magnitude());
          p.x += flat.x / len * bulge;
          p.z += flat.z / len * bulge;
        }
        out = Vector3(flat.x, 0.0f, flat.z).normalized();
      }
      const float w = width * (1.0f - (overFace ? 0.15f : 0.55f) * v) * (u - 0.5f);
      p = p + tangent * w;
      p.y += (Hash(id, 5, 5) - 0.5f) * 0.03f * v;
      Vert vert;
      vert.p = p;
      vert.n = out;
      vert.c = shade(p, id);
      const float sway = Smooth(0.08f, 0.6f, v);
      const BoneWeight hair = hairBone(p.x);
      vert.w = Weights({{kBoneHead, 1.0f - sway},
                        {hair.bone[0], sway * hair.weight[0]},
                        {hair.bone[1], sway * hair.weight[1]},
                        {hair.bone[2], sway * hair.weight[2]}});
      return vert;
    });
  };
  // The fringe, ragged: most to the brows, a few longer between and over the eyes.
  for (int i = 0; i < 19; ++i) {
    const float phi = (static_cast<float>(i) / 18.0f - 0.5f) * 1.3f;
    const bool longer = i == 9 || i == 4 || i == 14;
    const float length = (longer ? 0.46f : 0.19f) + 0.06f * Hash(i, 7, 7);
    card(phi, 0.022f, length, true);
  }
  // Hanging hair all round the back and sides.
  for (int i = 0; i < 34; ++i) {
    const float phi = 0.62f + static_cast<float>(i) / 33.0f * (2.0f * kPi - 1.24f);
    const float length = 0.44f + 0.14f * Hash(i, 9, 2);
    card(phi, 0.05f, length, false);
  }
  // A second, longer layer at the sides, so the face looks out between two curtains.
  for (int i = 0; i < 8; ++i) {
    const float side = i < 4 ? 1.0f : -1.0f;
    const float phi = side * (0.66f + 0.1f * static_cast<float>(i % 4));
    card(phi, 0.04f, 0.5f + 0.1f * Hash(i, 4, 4), false);
  }
}

// --- limbs ---

// A tube along the polyline of `points` with radii `rx` (across, along `right`) and `rz`, weights
// and paint from `fn(point, along 0..1, around 0..1)`. `ragged` tears the last ring's edge by up to
// that many metres.
struct TubeSpec {
  std::vector<Vector3> points;
  std::vector<float> rx, rz;
  int around = 12;
  int rows = 10;
  bool twoSided = false;
  float ragged = 0.0f;
  int seed = 0;
};

void Tube(Sculpt& s, const TubeSpec& t, const std::function<void(Vert&, float along, float around)>& fn) {
  const int segments = static_cast<int>(t.points.size()) - 1;
  s.Surface(t.around, t.rows, true, t.twoSided, [&](float u, float v) {
    const float f = v * static_cast<float>(segments);
    const int i = std::min(static_cast<int>(f), segments - 1);
    const float k = f - static_cast<float>(i);
    const auto at = static_cast<size_t>(i), next = at + 1;
    const Vector3 a = t.points[at], b2 = t.points[next];
    Vector3 axis = (b2 - a).normalized();
    Vector3 centre = a + (b2 - a) * k;
    const float rx = Mix(t.rx[at], t.rx[next], k);
    const float rz = Mix(t.rz[at], t.rz[next], k);
    Vector3 right, forward;
    Across(axis, right, forward);
    const float angle = u * 2.0f * kPi;
    const Vector3 out = right * std::cos(angle) + forward * std::sin(angle);
    if (t.ragged > 0.0f && v > 0.999f) {
      const float tear = Noise(Vector3(u * 9.0f, static_cast<float>(t.seed), 0.5f));
      centre = centre - axis * (t.ragged * tear);
    }
    Vert vert;
    vert.p = centre + right * (std::cos(angle) * rx) + forward * (std::sin(angle) * rz);
    vert.n = out;
    fn(vert, v, u);
    return vert;
  });
}

Color Grime(const Vector3& p, float amount) {
  const float n = Fbm(p, 9.0f);
  const float k = 1.0f - amount * Smooth(0.35f, 0.85f, n);
  return Color(k, k * 0.97f, k * 0.90f, 1.0f);
}

void BuildArm(Sculpt& skin, Sculpt& blouse, const VelmoraBonePositions& b, bool left) {
  const int shoulder = left ? kBoneLeftShoulder : kBoneRightShoulder;
  const int forearm = left ? kBoneLeftForearm : kBoneRightForearm;
  const int hand = left ? kBoneLeftHand : kBoneRightHand;
  // The arm hangs a little nearer her body than the rig's joints: narrow shoulders.
  const Vector3 in((left ? 1.0f : -1.0f) * 0.028f, 0.0f, 0.0f);
  const Vector3 S = b[static_cast<size_t>(shoulder)] + in, E = b[static_cast<size_t>(forearm)] + in,
                H = b[static_cast<size_t>(hand)] + in;
  const Vector3 upper = (E - S).normalized(), lower = (H - E).normalized();
  const float out = left ? -1.0f : 1.0f;
  // The sleeve, torn off ragged just past the elbow.
  TubeSpec sleeve;
  sleeve.points = {S - upper * 0.03f + Vector3(-out * 0.03f, 0, 0), S + upper * 0.02f, S + upper * 0.14f,
                   E + lower * 0.03f};
  sleeve.rx = {0.030f, 0.042f, 0.043f, 0.044f};
  sleeve.rz = {0.034f, 0.045f, 0.045f, 0.044f};
  sleeve.rows = 12;
  sleeve.twoSided = true;
  sleeve.ragged = 0.035f;
  sleeve.seed = left ? 3 : 4;
  Tube(blouse, sleeve, [&](Vert& v, float, float) {
    v.w = Weights({{kBoneChest, 1.0f - Smooth(-0.03f, 0.04f, Vector3::Dot(v.p - S, upper))},
                   {shoulder, Smooth(-0.03f, 0.04f, Vector3::Dot(v.p - S, upper))}});
    const BoneWeight elbow = Joint(v.p, E, upper, shoulder, forearm, 0.03f);
    if (Vector3::Dot(v.p - S, upper) > 0.05f) v.w = elbow;
    v.c = Grime(v.p, 0.3f);
    if (!left) v.c = MixColor(v.c, kBlood, Smooth(0.55f, 0.7f, Fbm(v.p + Vector3(2, 0, 0), 14.0f)) * 0.9f);
  });
  // Forearm and wrist, thin.
  TubeSpec arm;
  arm.points = {E - upper * 0.05f, E, E + lower * 0.12f, H};
  arm.rx = {0.036f, 0.034f, 0.030f, 0.021f};
  arm.rz = {0.036f, 0.032f, 0.027f, 0.018f};
  arm.rows = 12;
  Tube(skin, arm, [&](Vert& v, float along, float) {
    v.w = Joint(v.p, H, lower, forearm, hand, 0.02f);
    if (Vector3::Dot(v.p - E, lower) < 0.02f) v.w = Joint(v.p, E, lower, shoulder, forearm, 0.03f);
    // Scratches and a bruise up the forearm.
    const float scratch = Smooth(0.82f, 0.9f, Noise(Vector3(v.p.x * 20.0f, v.p.y * 160.0f, v.p.z * 20.0f)));
    v.c = MixColor(Scale(kSkin, 0.95f), kBlood, scratch * 0.6f * Smooth(0.2f, 0.6f, along));
  });
  // The hand: a narrow palm and long fingers, curled round the knife on the right, half open on
  // the left. The palm faces her thigh.
  const Vector3 palmNormal(-out, 0.0f, 0.0f);
  const Vector3 spread(0.0f, 0.0f, 1.0f);
  TubeSpec palm;
  const Vector3 knuckles = H + lower * 0.085f;
  palm.points = {H - lower * 0.01f, H + lower * 0.04f, knuckles};
  palm.rx = {0.020f, 0.012f, 0.011f};  // thickness (along the palm's normal)
  palm.rz = {0.022f, 0.036f, 0.034f};  // width (across the fingers)
  palm.rows = 6;
  palm.around = 10;
  Tube(skin, palm, [&](Vert& v, float, float) {
    v.w = Joint(v.p, H, lower, forearm, hand, 0.015f);
    v.c = Scale(kSkin, 0.9f);
  });
  const float curl = left ? 0.45f : 1.15f;  // radians per joint
  for (int f = 0; f < 5; ++f) {
    const bool thumb = f == 4;
    const float offset = thumb ? 0.03f : (static_cast<float>(f) - 1.5f) * -0.016f;
    Vector3 start = thumb ? H + lower * 0.035f + spread * 0.03f + palmNormal * 0.012f : knuckles + spread * offset;
    const float length = thumb ? 0.055f : (f == 0 || f == 3 ? 0.075f : 0.088f);
    Vector3 dir = thumb ? (lower + spread * 0.6f + palmNormal * 0.6f).normalized() : lower;
    TubeSpec finger;
    finger.points.push_back(start - dir * 0.01f);
    finger.rx.push_back(0.0075f);
    finger.rz.push_back(0.0085f);
    finger.points.push_back(start);
    finger.rx.push_back(0.0072f);
    finger.rz.push_back(0.0082f);
    Vector3 p = start;
    for (int j = 0; j < 3; ++j) {
      const float a = curl * (thumb ? 0.5f : 1.0f);
      dir = (dir * std::cos(a) + palmNormal * std::sin(a)).normalized();
      p = p + dir * (length / 3.0f);
      finger.points.push_back(p);
      finger.rx.push_back(0.0066f - 0.0009f * static_cast<float>(j));
      finger.rz.push_back(0.0074f - 0.0010f * static_cast<float>(j));
    }
    finger.rx.back() = 0.0025f;
    finger.rz.back() = 0.0030f;
    finger.around = 6;
    finger.rows = 8;
    Tube(skin, finger, [&](Vert& v, float along, float) {
      v.w = One(hand);
      // Dark, broken nails.
      v.c = MixColor(Scale(kSkin, 0.85f), Color(0.20f, 0.08f, 0.08f, 1.0f), Smooth(0.8f, 0.95f, along));
    });
  }
}

void BuildLeg(Sculpt& skin, Sculpt& socks, const VelmoraBonePositions& b, bool left) {
  const int thigh = left ? kBoneLeftThigh : kBoneRightThigh;
  const int shin = left ? kBoneLeftShin : kBoneRightShin;
  const Vector3 T = b[static_cast<size_t>(thigh)], K = b[static_cast<size_t>(shin)];
  const Vector3 down(0, -1, 0);
  TubeSpec leg;
  leg.points = {T + Vector3(0, 0.06f, 0), T, T + down * 0.22f, K, K + down * 0.06f};
  leg.rx = {0.070f, 0.066f, 0.056f, 0.042f, 0.040f};
  leg.rz = {0.072f, 0.068f, 0.058f, 0.044f, 0.042f};
  leg.rows = 12;
  Tube(skin, leg, [&](Vert& v, float, float) {
    v.w = Joint(v.p, K, down, thigh, shin, 0.03f);
    if (v.p.y > T.y - 0.06f) v.w = Joint(v.p, T - down * -0.02f, down, kBoneHips, thigh, 0.04f);
    // A grazed, bruised knee.
    const float knee = std::exp(-(v.p - (K + Vector3(0, 0.01f, 0.04f))).sqrMagnitude() / 0.0009f);
    v.c = MixColor(kSkin, kBruise, knee * 0.8f);
    v.c = MixColor(v.c, kBlood, knee * Smooth(0.5f, 0.7f, Noise(v.p * 90.0f)) * 0.8f);
  });
  // Knee socks, one slipped down, and worn loafers.
  const float top = left ? 0.07f : 0.0f;
  TubeSpec sock;
  const Vector3 ankle = K + down * 0.38f;
  sock.points = {K + down * (0.03f + top), K + down * 0.13f, K + down * 0.28f, ankle};
  sock.rx = {0.045f, 0.047f, 0.036f, 0.029f};
  sock.rz = {0.047f, 0.050f, 0.037f, 0.031f};
  sock.rows = 10;
  sock.twoSided = true;
  Tube(socks, sock, [&](Vert& v, float, float) {
    v.w = One(shin);
    v.c = Grime(v.p, 0.35f);
  });
  TubeSpec shoe;
  const Vector3 heel(K.x, 0.035f, K.z - 0.045f);
  shoe.points = {heel + Vector3(0, 0, -0.01f), heel, heel + Vector3(0, -0.003f, 0.12f),
                 heel + Vector3(0, -0.01f, 0.175f)};
  shoe.rx = {0.025f, 0.040f, 0.043f, 0.018f};
  shoe.rz = {0.028f, 0.036f, 0.032f, 0.014f};
  shoe.rows = 8;
  Tube(socks, shoe, [&](Vert& v, float, float) {
    v.p.y = std::max(v.p.y, 0.002f);  // a flat sole
    v.w = One(shin);
    v.c = Color(0.55f, 0.42f, 0.40f, 1.0f);
  });
}

void BuildTorso(Sculpt& blouse, Sculpt& skin, Sculpt& skirt, const VelmoraBonePositions& b) {
  const float hipsY = b[kBoneHips].y, spineY = b[kBoneSpine].y, chestY = b[kBoneChest].y, neckY = b[kBoneNeck].y;
  // Height above the hips, then the radii across (x) and front to back (z).
  struct Ring {
    float y, rx, rz;
  };
  const Ring rings[] = {{-0.02f, 0.150f, 0.102f}, {0.07f, 0.133f, 0.090f}, {0.15f, 0.122f, 0.084f},
                        {0.25f, 0.138f, 0.094f},  {0.33f, 0.150f, 0.102f}, {0.40f, 0.158f, 0.094f},
                        {0.46f, 0.150f, 0.080f},  {0.50f, 0.100f, 0.066f}, {0.525f, 0.055f, 0.052f}};
  constexpr int kRings = static_cast<int>(sizeof(rings) / sizeof(rings[0]));
  const Vector3 up(0, 1, 0);
  auto spineWeights = [&](float y) {
    const float w1 = Smooth(spineY - 0.04f, spineY + 0.04f, y);
    const float w2 = Smooth(chestY - 0.05f, chestY + 0.05f, y);
    const float w3 = Smooth(neckY - 0.02f, neckY + 0.04f, y);
    return Weights({{kBoneHips, 1.0f - w1}, {kBoneSpine, w1 - w2}, {kBoneChest, w2 - w3}, {kBoneNeck, w3}});
  };
  blouse.Surface(28, 24, true, false, [&](float u, float v) {
    const float f = v * static_cast<float>(kRings - 1);
    const int i = std::min(static_cast<int>(f), kRings - 2);
    const float k = Smooth(0, 1, f - static_cast<float>(i));
    const float y = hipsY + Mix(rings[i].y, rings[i + 1].y, k);
    const float rx = Mix(rings[i].rx, rings[i + 1].rx, k), rz = Mix(rings[i].rz, rings[i + 1].rz, k);
    const float angle = u * 2.0f * kPi;
    const float sx = std::sin(angle), cz = std::cos(angle);
    Vert vert;
    vert.p = Vector3(sx * rx, y, cz * rz);
    // A slight bust, and shoulder blades behind.
    const float bust = std::exp(-((y - hipsY - 0.33f) / 0.05f) * ((y - hipsY - 0.33f) / 0.05f));
    if (cz > 0) vert.p.z += 0.014f * bust * cz * cz * (1.0f - 0.6f * sx * sx);
    vert.n = Vector3(sx, 0, cz);
    vert.w = spineWeights(y);
    Color c = Grime(vert.p, 0.35f);
    // Stains: a long dried streak from the collar down her front, and fresh spatter.
    const float streak = Smooth(0.5f, 0.62f, Fbm(Vector3(vert.p.x * 2.5f, vert.p.y * 0.6f, vert.p.z), 11.0f)) *
                         Smooth(-0.1f, 0.4f, cz) * Smooth(0.12f, 0.0f, std::fabs(vert.p.x - 0.03f));
    c = MixColor(c, kOldBlood, streak * 0.85f);
    c = MixColor(c, kBlood, Spatter(vert.p, Vector3(0.06f, hipsY + 0.28f, 0.12f), 0.09f, 5) * Smooth(0.0f, 0.3f, cz));
    // A rip at her left side, her skin pale through it, its edges grey.
    const Vector3 rip(-0.13f, hipsY + 0.20f, 0.04f);
    const float rd = ((vert.p.x - rip.x) / 0.035f) * ((vert.p.x - rip.x) / 0.035f) +
                     ((vert.p.y - rip.y) / 0.07f) * ((vert.p.y - rip.y) / 0.07f) +
                     ((vert.p.z - rip.z) / 0.06f) * ((vert.p.z - rip.z) / 0.06f);
    c = MixColor(c, Color(0.35f, 0.32f, 0.30f, 1.0f), Smooth(1.6f, 1.0f, rd));
    c = MixColor(c, Color(0.95f, 0.90f, 0.90f, 1.0f), Smooth(0.9f, 0.5f, rd));
    vert.c = c;
    return vert;
  });
  // The neck, thin and pale, from the collar into the head.
  TubeSpec neck;
  neck.points = {Vector3(0, neckY - 0.03f, 0), Vector3(0, neckY + 0.03f, 0.005f),
                 Vector3(0, b[kBoneHead].y + 0.05f, 0.01f)};
  neck.rx = {0.045f, 0.036f, 0.036f};
  neck.rz = {0.045f, 0.038f, 0.040f};
  neck.rows = 8;
  Tube(skin, neck, [&](Vert& v, float, float) {
    v.w = Joint(v.p, b[kBoneHead] + Vector3(0, 0.02f, 0), up, kBoneNeck, kBoneHead, 0.025f);
    if (v.p.y < neckY + 0.01f) v.w = Joint(v.p, b[kBoneNeck], up, kBoneChest, kBoneNeck, 0.02f);
    v.c = Scale(kSkin, 0.9f);
  });
  // The pleated skirt, its hem torn and muddied; it follows her thighs a little.
  skirt.Surface(48, 10, true, true, [&](float u, float v) {
    const float angle = u * 2.0f * kPi;
    const float sx = std::sin(angle), cz = std::cos(angle);
    const float pleat = std::fabs(std::fmod(u * 16.0f, 1.0f) - 0.5f) * 2.0f;  // 0..1 sawtooth round the waist
    const float tear = Noise(Vector3(u * 14.0f, 1.5f, 0.0f)) * 0.06f + (std::fabs(sx - 0.55f) < 0.05f ? 0.05f : 0.0f);
    const float yTop = hipsY + 0.035f, yHem = hipsY - 0.33f + tear;
    const float y = Mix(yTop, yHem, v);
    const float flare = Smooth(0.0f, 1.0f, v);
    const float rx = Mix(0.155f, 0.235f, flare) * (1.0f + 0.05f * pleat * flare);
    const float rz = Mix(0.108f, 0.200f, flare) * (1.0f + 0.05f * pleat * flare);
    Vert vert;
    vert.p = Vector3(sx * rx, y, cz * rz);
    vert.n = Vector3(sx, 0.2f, cz);
    const float toThighs = 0.55f * Smooth(0.15f, 1.0f, v) * std::fabs(cz) * (1.0f - 0.5f * std::fabs(sx));
    const float right = Smooth(-0.06f, 0.06f, vert.p.x);
    vert.w = Weights({{kBoneHips, 1.0f - toThighs},
                      {kBoneRightThigh, toThighs * right},
                      {kBoneLeftThigh, toThighs * (1.0f - right)}});
    float k = 1.0f - 0.25f * pleat;
    k *= 1.0f - 0.5f * Smooth(0.6f, 1.0f, v) * Fbm(vert.p, 12.0f);
    vert.c = Color(k * 1.05f, k, k, 1.0f);
    return vert;
  });
}

// The bow at her collar: two drooping loops and the tails.
void BuildBow(Sculpt& blouse, const VelmoraBonePositions& b) {
  const Vector3 knot = b[kBoneNeck] + Vector3(0.0f, -0.05f, 0.075f);
  auto ribbon = [&](std::vector<Vector3> points, std::vector<float> rx, std::vector<float> rz, const Color& c) {
    TubeSpec t;
    t.points = std::move(points);
    t.rx = std::move(rx);
    t.rz = std::move(rz);
    t.around = 8;
    t.rows = 6;
    Tube(blouse, t, [&](Vert& v, float, float) {
      v.w = One(kBoneChest);
      v.c = c;
    });
  };
  for (float s : {-1.0f, 1.0f}) {
    // A faded red ribbon: two drooping loops and the tails.
    ribbon({knot, knot + Vector3(s * 0.035f, 0.004f, 0.006f), knot + Vector3(s * 0.055f, -0.014f, 0.004f)},
           {0.006f, 0.016f, 0.004f}, {0.004f, 0.006f, 0.003f}, Color(0.42f, 0.05f, 0.07f, 1.0f));
    ribbon({knot, knot + Vector3(s * 0.012f, -0.05f, 0.01f), knot + Vector3(s * 0.02f, -0.10f, 0.006f)},
           {0.008f, 0.011f, 0.012f}, {0.003f, 0.003f, 0.003f}, Color(0.36f, 0.04f, 0.06f, 1.0f));
  }
}

}  // namespace

lb::Vector3 VelmoraJawPivot() { return {0.0f, kHeadCentreUp - 0.035f, kHeadCentreForward - 0.015f}; }

lb::Vector3 VelmoraEyeCentre(bool left) {
  // Sunk into its socket: the skull's front there, less the hollow, less most of the eye.
  const float x = (left ? -1.0f : 1.0f) * kEyeX;
  const HeadShape h;
  const float dx = kEyeX / h.radii.x, dy = kEyeY / h.radii.y;
  const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
  const float front = dz * h.radii.z * (1.0f - 0.08f * std::pow(dz, 4.0f));
  return {x, kHeadCentreUp + kEyeY, kHeadCentreForward + front - 0.018f - 0.0045f};
}

VelmoraBodyMeshes BuildVelmoraBodyMeshes(const VelmoraBonePositions& bones) {
  Sculpt skin("velmora_skin_mesh"), blouse("velmora_blouse_mesh"), skirt("velmora_skirt_mesh"),
      hair("velmora_hair_mesh"), socks("velmora_socks_mesh");
  BuildHead(skin, bones);
  BuildHair(hair, bones);
  BuildTorso(blouse, skin, skirt, bones);
  BuildBow(blouse, bones);
  for (bool left : {true, false}) {
    BuildArm(skin, blouse, bones, left);
    BuildLeg(skin, socks, bones, left);
  }
  return {skin.Done(), blouse.Done(), skirt.Done(), hair.Done(), socks.Done()};
}

lb::MeshPtr BuildVelmoraKnifeMesh() {
  Sculpt knife("velmora_knife_mesh");
  // The blade: a kitchen knife's, wide at the heel, its edge sweeping up to the point. Across it
  // runs from the spine (+x, thick) over the ground bevel to the edge (-x, bright), on both faces.
  constexpr float kHeel = 0.05f, kPoint = 0.27f;
  for (int face = 0; face < 2; ++face) {
    const float side = face == 0 ? 1.0f : -1.0f;
    knife.Surface(3, 14, false, false, [&](float u, float v) {
      const float z = Mix(kHeel, kPoint, v);
      const float width = 0.036f * (1.0f - std::pow(v, 2.2f)) + 0.0015f;
      const float spineX = 0.012f - 0.010f * v * v;  // the spine drops towards the point
      const float x = spineX - width * u;
      const float thick = Mix(0.0016f, 0.0f, Smooth(0.25f, 1.0f, u)) * (1.0f - 0.6f * v);
      Vert vert;
      vert.p = Vector3(x, side * thick, z);
      vert.n = Vector3(-0.15f * u, side, 0.0f).normalized();
      // Brushed steel, the edge a bright line, dried blood towards the point.
      float k = 0.85f + 0.1f * Noise(Vector3(x * 400.0f, 0.0f, z * 30.0f));
      Color c(k, k, k * 1.03f, 1.0f);
      if (u > 0.95f) c = Color(1.9f, 1.9f, 2.0f, 1.0f);
      const float blood = Smooth(0.45f, 0.7f, v + 0.25f * (Noise(Vector3(x * 300.0f, side, z * 60.0f)) - 0.5f));
      c = MixColor(c, Color(0.30f, 0.03f, 0.03f, 1.0f), blood * Smooth(0.9f, 0.4f, u + 0.1f * side));
      vert.c = c;
      vert.w = One(0);
      return vert;
    });
  }
  // The spine's flat top.
  knife.Surface(1, 14, false, false, [&](float u, float v) {
    const float z = Mix(kHeel, kPoint, v);
    const float spineX = 0.012f - 0.010f * v * v;
    Vert vert;
    vert.p = Vector3(spineX, (u - 0.5f) * 0.0032f * (1.0f - 0.6f * v), z);
    vert.n = Vector3(1, 0, 0);
    vert.c = Color(0.7f, 0.7f, 0.72f, 1.0f);
    vert.w = One(0);
    return vert;
  });
  // A bolster, then the handle: dark worn wood, oval, three pale rivets.
  TubeSpec bolster;
  bolster.points = {Vector3(-0.008f, 0, kHeel - 0.012f), Vector3(-0.008f, 0, kHeel + 0.002f)};
  bolster.rx = {0.018f, 0.022f};
  bolster.rz = {0.007f, 0.006f};
  bolster.rows = 2;
  Tube(knife, bolster, [&](Vert& v, float, float) {
    v.w = One(0);
    v.c = Color(0.8f, 0.8f, 0.82f, 1.0f);
  });
  TubeSpec handle;
  handle.points = {Vector3(-0.008f, 0, -0.065f), Vector3(-0.008f, 0, -0.06f), Vector3(-0.008f, 0, 0.0f),
                   Vector3(-0.008f, 0, kHeel - 0.012f)};
  handle.rx = {0.010f, 0.017f, 0.016f, 0.015f};
  handle.rz = {0.007f, 0.011f, 0.011f, 0.010f};
  handle.rows = 12;
  handle.around = 12;
  Tube(knife, handle, [&](Vert& v, float, float) {
    v.w = One(0);
    float k = 0.9f + 0.4f * Noise(Vector3(v.p.x * 200.0f, v.p.y * 200.0f, v.p.z * 25.0f));
    Color c(0.55f * k, 0.36f * k, 0.26f * k, 1.0f);
    for (float z : {-0.045f, -0.01f, 0.025f}) {
      const float d = std::hypot(v.p.z - z, v.p.x + 0.008f);
      if (std::fabs(v.p.y) > 0.008f) c = MixColor(c, Color(2.2f, 2.1f, 1.9f, 1.0f), Smooth(0.005f, 0.002f, d));
    }
    v.c = c;
  });
  return knife.Done();
}

}  // namespace content
