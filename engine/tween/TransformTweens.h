#pragma once
// Tweens of a transform: aimed at it (Tweens::Kill(transform) ends them) and ended silently when
// its object is destroyed. Start values are read at the first step; the axis tweens (…X, …Y)
// write only their axis and keep the others as they are at each step.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RectTransform;
class Transform;

namespace Tweens {

// Fast: each Euler axis turns the shortest way (at most 180 degrees). Beyond360: as written.
enum class RotateMode { Fast, Beyond360 };

Tween LocalMove(Transform& t, Vector3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);
// World position.
Tween Move(Transform& t, Vector3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);

Tween AnchorPos(RectTransform& t, Vector2 end, float duration);
Tween AnchorPosX(RectTransform& t, float end, float duration);
Tween AnchorPosY(RectTransform& t, float end, float duration);

// Local scale.
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float end, float duration);  // all three axes
Tween ScaleX(Transform& t, float end, float duration);
Tween ScaleY(Transform& t, float end, float duration);

// Euler angles in degrees, written through SetLocalEulerAngles / SetEulerAngles.
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Through the waypoints on straight segments, starting from the position at the first step, at a
// constant speed along the whole path (eased as a whole), in full 3D. The last waypoint is the end.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration);
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration);

}  // namespace Tweens
}  // namespace engine
