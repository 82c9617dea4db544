#pragma once
// BoneLink: what a bone helper holds of a SkeletonAnimation: the skeleton it bound, a bone in
// it and optionally a hook on that skeleton's updates. Re-initialising the animation makes a
// new skeleton; the link notices and binds again rather than keep a pointer into the old one.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/ref.h"

namespace engine {

class Bone;
class Component;
class Skeleton;
class SkeletonAnimation;

class BoneLink {
public:
    BoneLink() = default;
    BoneLink(const BoneLink&) = delete;
    BoneLink& operator=(const BoneLink&) = delete;
    ~BoneLink() { Unbind(); }

    // The named bone (empty: the root bone) of the animation's current skeleton, binding again
    // when the skeleton or the name changed. An unknown name logs one error per skeleton,
    // naming the helper's kind and object.
    Bone* Bind(SkeletonAnimation* animation, const std::string& boneName, const char* kind, const Component& owner);
    // Forgets the bone and drops the hook; the next Bind looks again.
    void Unbind();

    // Called on every update of the bound skeleton, after the animations, before world transforms.
    void SetHook(std::function<void(Skeleton&, Bone&)> hook) { hook_ = std::move(hook); }

    Bone* bone() const { return bone_; }
    Skeleton* skeleton() const { return skeleton_.expired() ? nullptr : raw_; }

private:
    Ref<SkeletonAnimation> animation_;
    std::weak_ptr<Skeleton> skeleton_;
    Skeleton* raw_ = nullptr;
    Bone* bone_ = nullptr;
    std::string name_;
    int token_ = 0;
    bool bound_ = false;  // looked up for raw_ and name_ (found or not)
    std::function<void(Skeleton&, Bone&)> hook_;
};

}  // namespace engine
