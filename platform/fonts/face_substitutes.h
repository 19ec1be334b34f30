// Which installed families stand in for a face: the free substitutes of the
// faces songs are commonly written in, and for any other face the families
// nearest to it in style and script.
#pragma once

#include <span>
#include <string_view>

namespace plat {

// Families in order of preference.
using FamilyList = std::span<const std::u16string_view>;

struct FaceSubstitute {
    std::u16string_view face;  // as documents spell it
    FamilyList families;       // metric-compatible or of the same style, best first
};

// Every face with substitutes.
std::span<const FaceSubstitute> faceSubstitutes();

// The families nearest to a face that has no installed family or substitute,
// best first: by a style its name names (楷, 黑, 宋, mono, serif…), else by
// its script.
FamilyList nearestFamilies(std::u16string_view face, int charset);

// True when the face is for Chinese, Japanese or Korean text: by its own
// characters or by its character set.
bool isCjkFace(std::u16string_view face, int charset);

}  // namespace plat
