#pragma once
// Position, rotation and scale of an object relative to its parent. UI objects carry a
// RectTransform, which places them by anchors inside the parent's rectangle.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& gameObject() const { return *owner_; }
  Transform* parent() const;

  // Local values, relative to the parent.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation_ = EulerDegrees(e); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  // World values, through every parent.
  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(EulerDegrees(e)); }
  Vector3 lossyScale() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;  // safe with a zero scale axis (that axis maps to 0)
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  // Hierarchy, forwarded to the object.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  int childCount() const;
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view path) const;  // "a/b": child a, then its child b

 protected:
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};

 private:
  Object* owner_;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// Anchoring: the object's rectangle in its parent's rectangle is
//   min = parentMin + anchorMin * parentSize + offsetMin, max = parentMin + anchorMax * parentSize +
//   offsetMax,
// its pivot sits at anchoredPosition from the pivot-weighted anchor reference point, and its size is
//   (anchorMax - anchorMin) * parentSize + sizeDelta.
// localPosition is derived from these (x, y) plus the stored z.
class RectTransform : public Transform {
 public:
  using Transform::Transform;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Size along an axis (0 x, 1 y) keeping anchors: sizeDelta becomes size - anchor span.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  Vector2 size() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;

  Vector3 localPosition() const override;
  void SetLocalPosition(const Vector3& p) override;

 private:
  Vector2 ParentSize() const;
  Vector2 ParentRectMin() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
