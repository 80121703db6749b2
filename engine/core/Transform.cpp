/*
 * Stores only local values and tree links, and computes world values on demand by walking up the
 * parents, so nothing needs refreshing when an ancestor moves. World setters convert their input
 * into the parent's space. An object without a parent sits in a root list kept by the engine, and
 * SetParent moves it between that list and a parent's child list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Copies the local values only. Parent and children stay empty, so the copy isn't linked into the
// tree until someone attaches it.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    Matrix4x4 inv = Matrix4x4::InverseTRS(localPosition_, localRotation_, localScale_);
    // Inverting a product reverses its order: the inverse of parent * local is inverse local *
    // inverse parent.
    return parent_ ? inv * parent_->worldToLocalMatrix() : inv;
}

Vector3 Transform::position() const {
    // Only the parent's matrix applies here, since an object's own rotation and scale don't move
    // its origin.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
}

Quaternion Transform::rotation() const { return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_; }

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
}

Vector3 Transform::lossyScale() const {
    // Undoing the world rotation leaves the scale on the diagonal, where a mirrored axis keeps its
    // negative sign.
    Matrix4x4 unrotate = Matrix4x4::TRS({}, Quaternion::Inverse(rotation()), Vector3::One());
    Matrix4x4 m = unrotate * localToWorldMatrix();
    return {m.m[0][0], m.m[1][1], m.m[2][2]};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself. SetParent relies on
    // that to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    GameObject* go = gameObject();
    if (!e || !go || parent == parent_) return;
    if (go->IsPendingDestroy()) return;  // it goes with its tree at the end of the frame
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent '" + go->name() + "' under its own child");
        return;
    }
    // World values are read before unlinking, because they are computed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // Also read before the links change, so that an object moved to the top level is added back
    // with the persistence it had.
    bool wasPersistent = go->IsPersistent();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else {
        e->RemoveRoot(go);
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        e->AddRoot(go, wasPersistent);
    }
    if (worldPositionStays) {
        // These run after relinking, since they convert into the new parent's space.
        SetRotation(worldRot);
        SetPosition(worldPos);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. When the parent's
        // scale is practically zero, the world value is stored undivided, which avoids infinities.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    if (parent && parent->gameObject()->IsPendingDestroy()) e->MarkPending(go);
    e->RefreshActive(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // "A/B" yields "A", then "B". A leading or doubled slash makes an empty part and returns
        // nullptr, while a trailing slash is accepted because the loop ends on the empty rest.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) return nullptr;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (!child->gameObject()->IsPendingDestroy() && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Engine* e = Engine::Current();
    if (!e || !gameObject()) return 0;
    auto& roots = e->RootsOf(gameObject());
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

// The index counts positions after the item is taken out: moving a to 1 in [a, b, c] gives [b, a,
// c]. Negative indexes mean first, and too large ones mean last.
template <class V, class T>
static void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
        return;
    }
    Engine* e = Engine::Current();
    if (e && gameObject()) MoveTo(e->RootsOf(gameObject()), gameObject(), index);
}

// The huge index is clamped by MoveTo to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // Loops over a copy, because SetParent erases each child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
