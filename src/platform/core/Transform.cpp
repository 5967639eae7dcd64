/*
 * Keeps each transform's local pose and derives its world pose on demand. Setters store local
 * values and call MarkDirty(), which flags the whole subtree; world getters go through
 * UpdateWorld(), which refreshes the parents first and then the cache. World setters convert into
 * the parent's space and end in the local setters. Parent and child pointers mirror each other, so
 * code that changes one side must change the other.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace lb {

Transform::~Transform() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Children are not destroyed here; clearing their pointer keeps them from reaching a dead
  // parent.
  for (Transform* child : children_) child->parent_ = nullptr;
}

LifeToken* Transform::lifeToken() const { return static_cast<const Object&>(*owner_).token_; }

// Does not stop at transforms that are already dirty, because `version_` has to rise for each
// change even when nobody has read the world pose in between.
void Transform::MarkDirty() {
  version_++;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent has to be current before its cached values are used below. With an unrotated
    // parent at x = 1 and scale 2, a child at local x = 3 lands at 1 + 2 * 3 = 7.
    parent_->UpdateWorld();
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldScale_ = localScale_;
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  UpdateWorld();
  // Undoes TransformPoint() in reverse order: translation, rotation, then scale. An axis with zero
  // scale has no inverse and yields 0.
  const Vector3 unrotated = Quaternion::Inverse(worldRotation_) * (world - worldPosition_);
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, worldScale_.x), safeDiv(unrotated.y, worldScale_.y),
          safeDiv(unrotated.z, worldScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection() applies rotation only, so a Self move covers the length of `delta`
  // whatever the scale.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the World branch multiplies
    // on the left to turn about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from `point`, then turns the transform by the same amount. From x = 3, half
  // a turn about a vertical axis at x = 1 ends at x = -1.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 dir = worldPoint - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // is.
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  for (Transform* t = newParent; t; t = t->parent_) {
    // The walk starts at `newParent` itself, so parenting a transform to itself is refused too.
    // The refusal is silent.
    if (t == this) return;
  }
  // World pose and active state must be read before relinking; afterwards they would be derived
  // from the new parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
      const Vector3 ps = parent_->lossyScale();
      // Under a parent with zero scale on an axis the world scale is stored as it is, unlike the 0
      // in InverseTransformPoint(). Otherwise world scale 2 under a parent of scale 4 gives local
      // 0.5.
      auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // The local fields were written directly, so this one call invalidates the subtree after the
  // move.
  MarkDirty();
  owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // When the first child with this name lacks the rest of the path, the search goes on to later
    // siblings of the same name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Also true when `ancestor` is this transform.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The range is taken after removal, so the largest index means last: moving A to 5 in A, B, C
  // clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace lb
