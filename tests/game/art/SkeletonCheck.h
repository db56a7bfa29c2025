// What the skeleton tests ask of every shipped rig: its clips there and about as long as the code
// expects, every picture with its texture, and a picture's corners written down to compare poses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/Slot.h"

namespace SkeletonCheck {

// Each clip (anything with `name`, `minSeconds` and `maxSeconds`) is an animation of the node whose
// length is in its range. Callers wrap this in ASSERT_NO_FATAL_FAILURE to stop at a missing clip.
template <typename Clip>
void expectClipLengths(const skeleton::SkeletonNode& node, const std::vector<Clip>& clips) {
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.name);
        const skeleton::Animation* animation = node.findAnimation(clip.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->getDuration(), clip.minSeconds);
        EXPECT_LE(animation->getDuration(), clip.maxSeconds);
    }
}

// Every picture of every skin has its texture; returns how many pictures the skins hold.
inline size_t expectPicturesTextured(const skeleton::SkeletonNode& node) {
    size_t pictures = 0;
    for (const auto& skin : node.getSkeletonData()->skins) {
        for (const auto& [key, attachment] : skin->getAttachments()) {
            if (attachment->getKind() != skeleton::Attachment::Kind::REGION) continue;
            ++pictures;
            EXPECT_NE(static_cast<const skeleton::RegionAttachment&>(*attachment).getTexture(), nullptr)
                << key.second;
        }
    }
    return pictures;
}

// The slot's corners in skeleton space as a set, each " x,y" rounded to a point: a square turned
// by a quarter looks the same.
inline std::string corners(skeleton::Slot& slot) {
    std::vector<std::string> all;
    for (const engine::Vec2& v : slot.computeWorldVertices())
        all.push_back(std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)));
    std::sort(all.begin(), all.end());
    std::string text;
    for (const std::string& corner : all) text += " " + corner;
    return text;
}

}  // namespace SkeletonCheck
