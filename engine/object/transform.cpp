/*
 * Keeps each transform's local pose and derives world values by walking the parent links. A change
 * goes through Touch, which notes the transform in the two moved lists and then gives it the next
 * global stamp. Those stamps drive the cached world map: it is rebuilt when the highest stamp
 * along the chain differs from the one it was made for. Parent and child links are kept in step by
 * SetParent, which also passes the change of parent on to World.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

Transform::~Transform() {
    // Only a transform stamped since the last forget can be in the list, and an overflowed list is
    // empty, so the search is skipped in the other cases.
    if (!movedOverflow_ && version_ > forgotAt_) std::erase(moved_, this);
    if (!viewMovedOverflow_ && version_ > viewForgotAt_) std::erase(viewMoved_, this);
}

namespace {
// Adds a transform to a moved list unless the list gave up; past its limit it gives up.
void TransformNoteIn(std::vector<Transform*>& list, bool& overflow, size_t limit, Transform* t) {
    if (overflow) return;
    // With a limit of 64, the 65th transform empties the list and sets the flag; later ones are
    // ignored until the next forget.
    if (list.size() >= limit) {
        overflow = true;
        list.clear();
        return;
    }
    if (list.capacity() == 0) list.reserve(limit);
    list.push_back(t);
}
}  // namespace

void Transform::NoteMoved() {
    // Touch calls this before raising version_, so an old stamp means not listed yet. After a
    // forget at stamp 10, a transform at 7 is listed and gets 11; its next change skips the list.
    if (version_ <= forgotAt_) TransformNoteIn(moved_, movedOverflow_, kMovedLimit, this);
    if (version_ <= viewForgotAt_) TransformNoteIn(viewMoved_, viewMovedOverflow_, kViewMovedLimit, this);
}

void Transform::ForgetMoved() {
    moved_.clear();
    movedOverflow_ = false;
    forgotAt_ = stamp_;
}

void Transform::ForgetMovedForView() {
    viewMoved_.clear();
    viewMovedOverflow_ = false;
    viewForgotAt_ = stamp_;
}
namespace {
Vector3 Divide(Vector3 v, Vector3 s) {
    // An axis with zero scale gives 0 instead of a division by zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace


void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset; the inverse below undoes them in the opposite order,
    // starting from the root.
    Vector3 v = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the local one is the parent's inverse times the wanted
    // value.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = position();
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation stays.
    if (dir.sqrMagnitude() == 0) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // The world pose must be read before the links change, as it is worked out through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* self = gameObject();
    // The scene handle is also taken early: a detached object becomes its own root and has to
    // carry the handle itself.
    int oldScene = self->sceneHandle();
    if (parent_) {
        auto& kids = parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else World::Get().SetObjectScene(self, oldScene);
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot;
        localScale_ = parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Needed even when the local values stay: the new chain gives another world map, and the new
    // stamp makes this transform and those below it rebuild theirs.
    Touch();
    // The new parent may be active where the old one was not, or the other way round.
    World::Get().OnActiveChanged(self);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& k = parent_->children_;
    return static_cast<int>(std::find(k.begin(), k.end(), this) - k.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& k = parent_->children_;
    // Taken out first, so the index counts among the remaining siblings: moving A to 2 in [A, B,
    // C] gives [B, C, A].
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
    index = std::clamp(index, 0, static_cast<int>(k.size()));
    k.insert(k.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first live child with the name is followed for good; a later sibling of the same
        // name isn't tried if the rest of the path fails.
        for (Transform* c : t->children_)
            if (!c->IsDestroyed() && c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

Transform* Transform::FindDeep(std::string_view name) const {
    std::vector<const Transform*> queue{this};
    // Walked by index because the queue grows, and may move, during the loop.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (Transform* c : queue[i]->children_) {
            if (c->IsDestroyed()) continue;
            if (c->name() == name) return c;
            queue.push_back(c);
        }
    }
    return nullptr;
}

TransformVersion Transform::RefreshWorld() const {
    const TransformVersion now = stamp_;
    TransformVersion v = version_;
    // This call also brings the parent's world_ up to date, so it can be used directly below. With
    // own stamp 5 and parent chain 9, v is 9.
    if (parent_) v = std::max(v, parent_->WorldVersion());
    if (v != worldVersion_) {
        AffineMap local = AffineMap::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->world_ * local : local;
        worldVersion_ = v;
    }
    // Until another stamp is given out anywhere, WorldVersion() answers from the cache without
    // climbing the chain.
    worldCheckedAt_ = now;
    return v;
}

TransformVersion Transform::chainVersion() const {
    TransformVersion v = version_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

}  // namespace engine
