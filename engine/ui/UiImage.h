// SPDX-License-Identifier: MIT
// A coloured or textured rectangle of the retained UI. In fill mode only a share of it is drawn
// (a bar that empties from its end, or a dial that empties clockwise); the fill amount always
// stays within 0..1. An image is a pointer target unless raycastTarget is false, so a panel's
// backdrop takes the presses meant for what lies under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/Material.h"
#include "engine/ui/UiFields.h"

namespace lh {

enum class UiFillMethod : int { Horizontal = 0, Vertical = 1, Radial = 2 };
template <> struct EnumNames<UiFillMethod> {
    static constexpr const char* names[] = {"horizontal", "vertical", "radial"};
};
template <> struct FieldTraits<UiFillMethod> : NamedEnumTraits<UiFillMethod> {};

class UiImage : public Component {
public:
    Color color{};           // multiplies the texture
    TextureRef texture;      // optional
    float cornerRadius = 0;  // reference pixels
    bool raycastTarget = true;
    bool filled = false;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;

    float fillAmount() const;          // 0..1, whatever the scene wrote
    void setFillAmount(float amount);  // clamped to 0..1; NaN counts as 0

    static void reflect(TypeBuilder<UiImage>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace lh
