/*
 * Converts points between world, viewport (0 to 1 across the view) and pixel coordinates, and
 * keeps the camera registered with the RenderWorld while it is enabled. The conversions share one
 * model: fieldOfView gives half the view's height at depth 1, and aspect() scales that to half the
 * width. Pixel sizes come from the target texture or, without one, from the Screen. The screen
 * variants only scale by those sizes and leave the projection to the viewport ones.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"

namespace lb {

void Camera::Reflect(ComponentTypeBuilder<Camera>& b) {
  b.Field("fieldOfView", &Camera::fieldOfView);
  b.Field("nearClipPlane", &Camera::nearClipPlane);
  b.Field("farClipPlane", &Camera::farClipPlane);
  b.Field("depth", &Camera::depth);
  b.Field("clearFlags", &Camera::clearFlags);
  b.Field("backgroundColor", &Camera::backgroundColor);
  b.Copied(&Camera::cullingMask);
  b.Copied(&Camera::targetTexture);
}

Camera* Camera::main(Engine& engine) {
  RenderWorld* world = engine.TryGet<RenderWorld>();
  if (!world) return nullptr;
  for (Camera* c : world->cameras()) {
    if (c->gameObject().CompareTag(tags::MainCamera)) return c;
  }
  return nullptr;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width;
  return engine().Get<Screen>().width();
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height;
  return engine().Get<Screen>().height();
}

float Camera::aspect() const {
  const int h = pixelHeight();
  // A height of zero would divide by zero, so the view then counts as square.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
float HalfHeightAtUnitDistance(float fovDegrees) {
  // Keeps the tangent positive and finite; at 180 degrees the half angle reaches 90, where it
  // blows up.
  const float fov = Mathf::Clamp(fovDegrees, 1.0f, 179.0f);
  return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}
}  // namespace

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  const float halfH = HalfHeightAtUnitDistance(fieldOfView);
  const float halfW = halfH * aspect();
  const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * halfW, (viewportPoint.y * 2.0f - 1.0f) * halfH, 1.0f};
  const Quaternion rotation = transform().rotation();
  // Deliberately not normalized at this point: its depth along the view is 1, so multiplying by
  // nearClipPlane lands exactly on the near plane, even at the corners.
  const Vector3 direction = rotation * local;
  // Rays start on the near plane, where the camera's view begins.
  return Ray(transform().position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  const float w = static_cast<float>(std::max(1, pixelWidth()));
  const float h = static_cast<float>(std::max(1, pixelHeight()));
  return ViewportPointToRay({screenPoint.x / w, screenPoint.y / h, screenPoint.z});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Vector3 local = Quaternion::Inverse(transform().rotation()) * (worldPoint - transform().position());
  const float halfH = HalfHeightAtUnitDistance(fieldOfView);
  const float halfW = halfH * aspect();
  // Avoids dividing by zero for points level with the camera. The returned z stays the true depth,
  // so a negative value still tells that the point is behind.
  const float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
  return {(local.x / (z * halfW) + 1.0f) * 0.5f, (local.y / (z * halfH) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
  const float halfH = HalfHeightAtUnitDistance(fieldOfView);
  const float halfW = halfH * aspect();
  const float z = viewportPoint.z;
  // z is depth along the view axis, not distance from the camera, which makes this the inverse of
  // WorldToViewportPoint. At z = 0 every point collapses onto the camera's position.
  const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * halfW * z, (viewportPoint.y * 2.0f - 1.0f) * halfH * z, z};
  return transform().position() + transform().rotation() * local;
}

void Camera::OnEnable() { engine().Get<RenderWorld>().Add(this); }

void Camera::OnDisable() {
  // TryGet allows for the RenderWorld being absent when the camera is disabled.
  if (auto* world = engine().TryGet<RenderWorld>()) world->Remove(this);
}

}  // namespace lb
