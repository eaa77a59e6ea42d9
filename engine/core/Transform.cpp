/*
 * Computes world values by walking up the parents on each call; nothing is cached, so a changed
 * parent shows in its children at once. World setters convert into the parent's space and store
 * local values. RectTransform overrides the local position to derive it from anchors and the
 * parent's rectangle, which is why the shared code calls localPosition() and does not read the
 * field. Hierarchy calls go to the owning object.
 */
#include "engine/core/Transform.h"

#include <climits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {

Matrix4 LocalMatrix(const Vector3& p, const Quaternion& r, const Vector3& s) {
  // Acts on a point from right to left: scale, rotate, then translate.
  return glm::translate(Matrix4(1), p) * glm::mat4_cast(r) * glm::scale(Matrix4(1), s);
}

// The inverse of LocalMatrix, with a zero scale axis mapping to 0 instead of infinity.
Matrix4 LocalInverse(const Vector3& p, const Quaternion& r, const Vector3& s) {
  Vector3 inv(s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0);
  // The steps of LocalMatrix undone in reverse order. A conjugate is the inverse only for a unit
  // quaternion, hence the normalize.
  return glm::scale(Matrix4(1), inv) * glm::mat4_cast(glm::conjugate(glm::normalize(r))) *
         glm::translate(Matrix4(1), -p);
}

}  // namespace

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = LocalMatrix(localPosition(), localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
  Matrix4 inv = LocalInverse(localPosition(), localRotation_, localScale_);
  const Transform* p = parent();
  // The inverse of parent * local is inverse local * inverse parent, so the order is swapped
  // compared with localToWorldMatrix.
  return p ? inv * p->worldToLocalMatrix() : inv;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // Solves parent * local = world for local; normalizing keeps rounding errors from changing the
  // quaternion's length.
  localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplied axis by axis without regard to rotation, so skew from a rotated child under an
  // uneven scale is not expressed.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(INT_MAX); }
int Transform::childCount() const { return owner_->childCount(); }
Transform& Transform::GetChild(int index) const { return owner_->GetChild(index).transform(); }

Transform* Transform::Find(std::string_view path) const {
  Object* o = owner_->FindByPath(path);
  return o ? &o->transform() : nullptr;
}

// RectTransform

Vector2 RectTransform::ParentSize() const {
  // The cast gives null for a missing parent and for a plain Transform alike; both count as a
  // zero-sized rectangle.
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->size() : Vector2(0);
}

Vector2 RectTransform::ParentRectMin() const {
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect().min() : Vector2(0);
}

// With anchors 0 and 1, a parent 800 wide and a sizeDelta of -20, the width is 780.
Vector2 RectTransform::size() const { return (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_; }

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  // Moves the lower-left edges and keeps offsetMax. From position 0, size 100 and pivot 0.5,
  // setting -30 gives d = 20, size 80 and position 10, so the upper edge stays at 50.
  sizeDelta_ -= d;
  anchoredPosition_ += d * (Vector2(1) - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  // The mirror case: growing by d and shifting by d * pivot cancel out in offsetMin.
  sizeDelta_ += d;
  anchoredPosition_ += d * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  // For a parent 800 wide with anchors 0.25 and 0.75, the span is 400, so a size of 500 stores
  // 100.
  sizeDelta_[axis] = size - ParentSize()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Matrix4 m = localToWorldMatrix();
  const Vector2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(corners[i], 0, 1));
}

Vector3 RectTransform::localPosition() const {
  // The pivot sits at anchoredPosition from the anchor point weighted by the pivot.
  Vector2 anchor = ParentRectMin() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * ParentSize();
  // With parent minimum -400, parent size 800, anchors 0 and 1 and pivot 0.5, the anchor is 0, so
  // an anchoredPosition of 10 gives x = 10.
  Vector2 p = anchor + anchoredPosition_;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(const Vector3& p) {
  Vector2 anchor = ParentRectMin() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * ParentSize();
  anchoredPosition_ = Vector2(p) - anchor;
  // Only z is read back from this field by localPosition(); x and y are derived again, so they
  // follow later changes to the parent's size.
  localPosition_ = p;
}

}  // namespace engine
