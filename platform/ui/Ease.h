// Easing curves of the toolkit's transitions and animated list scrolls: a name read from package
// files and the curve it names, mapping linear progress 0..1 to eased progress.
#pragma once

#include <string_view>

namespace ui {

enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackOut,
    ElasticOut,
    BounceOut,
};

// The eased progress for linear progress `t` (clamped to 0..1). Back and elastic curves overshoot.
float applyEase(Ease ease, float t);

// The curve of a package file's name ("linear", "quadOut", ...); false for an unknown name.
bool easeFromName(std::string_view name, Ease& out);

}  // namespace ui
