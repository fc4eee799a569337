#pragma once
// First-person weapons with the hands and forearms that hold them. Model space: the right
// hand's grip (the bow hand for the bow) at the origin, barrel along +z, y up, x right; the
// forearms run back towards the camera.
#include <array>
#include <string_view>

#include "engine/render/Mesh.h"

namespace rl {

enum class ViewModelKind {
    Knife,
    Pistol,
    Smg,
    AssaultRifle,
    Shotgun,
    SniperRifle,
    HuntingRifle,
    Bow,
    Crossbow,
    Grenade
};

inline constexpr std::array<ViewModelKind, 10> AllViewModels{
    ViewModelKind::Knife,        ViewModelKind::Pistol,  ViewModelKind::Smg,
    ViewModelKind::AssaultRifle, ViewModelKind::Shotgun, ViewModelKind::SniperRifle,
    ViewModelKind::HuntingRifle, ViewModelKind::Bow,     ViewModelKind::Crossbow,
    ViewModelKind::Grenade};

struct ViewModelInfo {
    std::string_view name;
    // Where flashes and tracers start (the blade tip, arrow tip or throwing hand for weapons
    // that do not fire), in model space.
    Vec3 muzzle{0.0f};
    // Where spent cases leave, on the right side; meaningless when ejectsShells is false.
    Vec3 shellEject{0.0f};
    bool ejectsShells = false;
};

const ViewModelInfo& viewModelInfo(ViewModelKind kind);
MeshPtr viewModelMesh(ViewModelKind kind);
// The same weapon without the hands and forearms, for showing it on its own.
MeshPtr viewModelWeaponMesh(ViewModelKind kind);

} // namespace rl
