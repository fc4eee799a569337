/*
 * Turns a part name and a camouflage scheme into a mesh, and supplies the layout that joins the
 * parts into one body. soldierPartMesh() finds the recipe by name; when the mesh is not cached
 * yet, buildPart() fetches the scheme's colours, runs the recipe's model function and mirrors the
 * result for the right-hand limbs. The layout is separate data: its part names, joint offsets and
 * hit boxes are written to match the recipe names and the modelled sizes, so a change on one side
 * needs its counterpart on the other.
 */
#include "content/meshes/SoldierMeshes.h"

#include <functional>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "engine/core/Log.h"

namespace rl {

namespace {

enum class Headgear { Helmet, Wrap, Hat, FurCap };

// coloursFor() fills this by position, so the field order matters: swap two fields and the schemes
// trade those colours without a compile error. Some colours do a second job under other headgear:
// helmet also paints the wrap, hat and fur cap, vest the hat's band, and patch2 the fur cap's
// scarf.
struct SoldierColours {
    Vec4 uniform, patch, patch2, vest, helmet, boots, skin, gear;
    Headgear headgear = Headgear::Helmet;
};

SoldierColours coloursFor(Camo camo) {
    const Vec4 skin = rgb(0.80f, 0.60f, 0.46f);
    const Vec4 gear = rgb(0.10f, 0.10f, 0.10f);
    switch (camo) {
    case Camo::Desert:
        return {rgb(0.76f, 0.66f, 0.48f),
                rgb(0.62f, 0.50f, 0.34f),
                rgb(0.86f, 0.78f, 0.60f),
                rgb(0.66f, 0.56f, 0.40f),
                rgb(0.70f, 0.60f, 0.42f),
                rgb(0.45f, 0.36f, 0.24f),
                skin,
                gear};
    case Camo::Snow:
        return {rgb(0.90f, 0.91f, 0.93f),
                rgb(0.70f, 0.72f, 0.75f),
                rgb(0.55f, 0.57f, 0.60f),
                rgb(0.80f, 0.82f, 0.85f),
                rgb(0.92f, 0.92f, 0.94f),
                rgb(0.25f, 0.25f, 0.27f),
                skin,
                gear};
    case Camo::Insurgent:
        return {rgb(0.46f, 0.40f, 0.34f),
                rgb(0.33f, 0.29f, 0.25f),
                rgb(0.62f, 0.56f, 0.46f),
                rgb(0.22f, 0.24f, 0.20f),
                rgb(0.80f, 0.76f, 0.66f),
                rgb(0.30f, 0.24f, 0.18f),
                rgb(0.62f, 0.45f, 0.33f),
                gear,
                Headgear::Wrap};
    case Camo::Poacher:
        return {rgb(0.40f, 0.30f, 0.20f),
                rgb(0.30f, 0.22f, 0.15f),
                rgb(0.50f, 0.42f, 0.26f),
                rgb(0.58f, 0.36f, 0.12f),
                rgb(0.34f, 0.30f, 0.20f),
                rgb(0.14f, 0.11f, 0.09f),
                skin,
                gear,
                Headgear::Hat};
    case Camo::Mountain:
        return {rgb(0.36f, 0.38f, 0.42f),
                rgb(0.26f, 0.28f, 0.31f),
                rgb(0.78f, 0.80f, 0.84f),
                rgb(0.20f, 0.22f, 0.25f),
                rgb(0.48f, 0.38f, 0.28f),
                rgb(0.18f, 0.18f, 0.20f),
                skin,
                gear,
                Headgear::FurCap};
    case Camo::Woodland:
        break;
    }
    // Woodland breaks out of the switch to land here, as would a value without a case, so a full
    // colour set comes back either way. Headgear is left out and keeps its default, Helmet, as for
    // Desert and Snow.
    return {rgb(0.30f, 0.36f, 0.22f),
            rgb(0.20f, 0.24f, 0.14f),
            rgb(0.42f, 0.38f, 0.26f),
            rgb(0.26f, 0.30f, 0.18f),
            rgb(0.28f, 0.33f, 0.20f),
            rgb(0.12f, 0.10f, 0.08f),
            skin,
            gear};
}

// Forms part of the cache key in soldierPartMesh(), so the names must differ: a new Camo without
// its own case would come out as "Woodland" and share that scheme's cached meshes.
std::string_view camoName(Camo camo) {
    switch (camo) {
    case Camo::Desert:
        return "Desert";
    case Camo::Snow:
        return "Snow";
    case Camo::Insurgent:
        return "Insurgent";
    case Camo::Poacher:
        return "Poacher";
    case Camo::Mountain:
        return "Mountain";
    case Camo::Woodland:
        break;
    }
    return "Woodland";
}

// Parts are modelled for the left side (-x); the right side is their mirror image.
void abdomen(MeshBuilder& b, const SoldierColours& c) {
    // The hips reach down to y = -0.12 and the waist up to 0.22, which is the height of the
    // chest's joint in the layout, so the two parts meet without a gap.
    b.box({0.34f, 0.16f, 0.22f}, c.uniform, place({0.0f, -0.04f, 0.0f}));
    b.taperedBox({0.32f, 0.20f}, {0.36f, 0.22f}, 0.20f, c.patch, place({0.0f, 0.02f, 0.0f}));
    b.box({0.35f, 0.04f, 0.23f}, c.gear, place({0.0f, 0.03f, 0.0f}));
    for (float x : {-0.10f, 0.10f})
        b.box({0.08f, 0.07f, 0.04f}, c.vest, place({x, 0.04f, 0.125f}));
}

void chest(MeshBuilder& b, const SoldierColours& c) {
    b.taperedBox({0.36f, 0.22f}, {0.44f, 0.26f}, 0.30f, c.uniform);
    // The vest's front face lies at z = 0.14, and the pouches and badge below are placed to start
    // on it. The pouches end at 0.17 and the pack at -0.23, which together give the 0.40 depth of
    // the chest's hit box.
    b.box({0.40f, 0.22f, 0.28f}, c.vest, place({0.0f, 0.14f, 0.0f}));
    b.box({0.16f, 0.04f, 0.14f}, c.vest, place({0.0f, 0.31f, 0.0f}));
    for (float x : {-0.08f, 0.0f, 0.08f})
        b.box({0.06f, 0.08f, 0.03f}, c.patch, place({x, 0.10f, 0.155f}));
    b.box({0.26f, 0.22f, 0.10f}, c.patch2, place({0.0f, 0.16f, -0.18f})); // pack
    b.box({0.10f, 0.06f, 0.005f}, c.patch, place({-0.12f, 0.22f, 0.1425f}));
}

// What covers the head; each fills out the head's hit box as the helmet does.
void headgear(MeshBuilder& b, const SoldierColours& c) {
    switch (c.headgear) {
    case Headgear::Helmet:
        b.box({0.16f, 0.04f, 0.02f}, c.gear, place({0.0f, 0.20f, 0.125f})); // goggles
        // The rim has the width and depth of the head's hit box, 0.26 by 0.28, and the same z
        // offset of 0.005. The shell above it ends at 0.22 + 0.10 = 0.32, the top of that box.
        b.box({0.26f, 0.02f, 0.28f}, c.helmet, place({0.0f, 0.225f, 0.005f}));
        b.taperedBox({0.25f, 0.27f}, {0.18f, 0.20f}, 0.10f, c.helmet, place({0.0f, 0.22f, 0.0f}));
        b.box({0.08f, 0.02f, 0.04f}, c.patch, place({0.03f, 0.31f, 0.02f}));
        return;
    case Headgear::Wrap:
        // A cloth wound round the head and over the mouth, the eyes left free.
        b.taperedBox({0.23f, 0.25f}, {0.19f, 0.21f}, 0.09f, c.helmet, place({0.0f, 0.22f, 0.0f}));
        b.box({0.22f, 0.07f, 0.24f}, c.helmet, place({0.0f, 0.10f, 0.01f}));
        b.box({0.14f, 0.08f, 0.03f}, c.helmet, place({0.0f, 0.09f, 0.115f}));
        return;
    case Headgear::Hat:
        // A wide-brimmed hunting hat and an orange band.
        b.prism(8, 0.14f, 0.14f, 0.015f, c.helmet, place({0.0f, 0.24f, 0.0f}));
        b.prism(8, 0.11f, 0.09f, 0.07f, c.helmet, place({0.0f, 0.25f, 0.0f}));
        // Slightly wider than the crown, 0.112 against 0.11, so the band shows outside it instead
        // of sharing its surface.
        b.prism(8, 0.112f, 0.11f, 0.02f, c.vest, place({0.0f, 0.255f, 0.0f}));
        return;
    case Headgear::FurCap:
        // A fur cap with its flaps down and a scarf.
        b.box({0.24f, 0.09f, 0.25f}, c.helmet, place({0.0f, 0.25f, 0.0f}));
        for (float side : {-1.0f, 1.0f})
            b.box({0.03f, 0.10f, 0.10f}, c.helmet, place({side * 0.115f, 0.17f, 0.0f}));
        b.prism(8, 0.12f, 0.11f, 0.06f, c.patch2, place({0.0f, 0.03f, 0.0f}));
        return;
    }
}

void head(MeshBuilder& b, const SoldierColours& c) {
    // The neck runs up to 0.08 while the skull starts at 0.17 - 0.11 = 0.06, so they overlap and
    // leave no gap.
    b.prism(6, 0.06f, 0.06f, 0.08f, c.skin);
    b.box({0.20f, 0.22f, 0.22f}, c.skin, place({0.0f, 0.17f, 0.01f}));
    headgear(b, c);
}

void upperArm(MeshBuilder& b, const SoldierColours& c) {
    b.sphere(0.07f, 0, c.uniform, place({0.0f, -0.02f, 0.0f}));
    // Ends at y = -0.30, where the layout hangs the lower arm. Changing the length means moving
    // that joint for both arms.
    b.beam({0.0f, -0.02f, 0.0f}, {0.0f, -0.30f, 0.0f}, 0.11f, 0.10f, c.uniform, 6);
    b.box({0.01f, 0.08f, 0.06f}, c.patch, place({-0.055f, -0.12f, 0.0f}));
}

void lowerArm(MeshBuilder& b, const SoldierColours& c) {
    b.beam({0.0f, 0.0f, 0.0f}, {0.0f, -0.25f, 0.0f}, 0.10f, 0.08f, c.uniform, 6);
    b.box({0.07f, 0.10f, 0.09f}, c.gear, place({0.0f, -0.30f, 0.01f}));
}

void upperLeg(MeshBuilder& b, const SoldierColours& c) {
    b.beam({0.0f, 0.02f, 0.0f}, {0.0f, -0.42f, 0.0f}, 0.17f, 0.14f, c.uniform, 6);
    b.box({0.03f, 0.09f, 0.08f}, c.patch, place({-0.085f, -0.20f, 0.0f})); // thigh pocket
}

void lowerLeg(MeshBuilder& b, const SoldierColours& c) {
    b.beam({0.0f, 0.0f, 0.0f}, {0.0f, -0.40f, 0.0f}, 0.14f, 0.11f, c.uniform, 6);
    b.box({0.10f, 0.08f, 0.03f}, c.patch2, place({0.0f, -0.03f, 0.075f})); // knee pad
    // The sole lies at -0.43 - 0.05 = -0.48. Down the chain of joints that is 1.0 - 0.10 - 0.42 -
    // 0.48 = 0, so the soldier stands on the ground.
    b.box({0.12f, 0.10f, 0.24f}, c.boots, place({0.0f, -0.43f, 0.04f}));
}

using PartModel = void (*)(MeshBuilder&, const SoldierColours&);

// Left and right limbs share one model function and differ in the mirrored flag. The name must
// equal the part's name in makeSoldierLayout(), or the lookup for that part fails.
struct PartRecipe {
    std::string_view name;
    PartModel model;
    bool mirrored;
};

constexpr PartRecipe Recipes[] = {
    {"Abdomen", abdomen, false},    {"Chest", chest, false},        {"Head", head, false},
    {"UpperArmL", upperArm, false}, {"UpperArmR", upperArm, true},  {"LowerArmL", lowerArm, false},
    {"LowerArmR", lowerArm, true},  {"UpperLegL", upperLeg, false}, {"UpperLegR", upperLeg, true},
    {"LowerLegL", lowerLeg, false}, {"LowerLegR", lowerLeg, true},
};

Mesh buildPart(const PartRecipe& recipe, Camo camo) {
    const SoldierColours colours = coloursFor(camo);
    MeshBuilder left;
    recipe.model(left, colours);
    if (!recipe.mirrored) return std::move(left).build();
    MeshBuilder right;
    // A scale of -1 in x does the mirroring: the arm patch modelled at x = -0.055 lands at +0.055,
    // again on the outer side.
    right.append(left.mesh(), place(Vec3(0.0f), Vec3(0.0f), {-1.0f, 1.0f, 1.0f}));
    return std::move(right).build();
}

BodyLayout makeSoldierLayout() {
    BodyLayout l;
    const HitZone body = HitZone::Body;
    // Each entry gives name, parent, joint offset from the parent, then the hit box's centre and
    // size about that joint, and the zone. Offsets add up along the chain: the head's joint is at
    // 1.0 + 0.22 + 0.33 = 1.55, and its box reaches 0.16 + 0.16 higher, to 1.87. Parents are
    // listed ahead of their children.
    l.parts = {
        {"Abdomen", "", {0.0f, 1.0f, 0.0f}, {0.0f, 0.05f, 0.015f}, {0.36f, 0.34f, 0.26f}, body},
        {"Chest",
         "Abdomen",
         {0.0f, 0.22f, 0.0f},
         {0.0f, 0.165f, -0.03f},
         {0.44f, 0.33f, 0.40f},
         body},
        {"Head",
         "Chest",
         {0.0f, 0.33f, 0.0f},
         {0.0f, 0.16f, 0.005f},
         {0.26f, 0.32f, 0.28f},
         HitZone::Head},
        {"UpperArmL",
         "Chest",
         {-0.25f, 0.28f, 0.0f},
         {0.0f, -0.13f, 0.0f},
         {0.13f, 0.34f, 0.13f},
         body},
        {"UpperArmR",
         "Chest",
         {0.25f, 0.28f, 0.0f},
         {0.0f, -0.13f, 0.0f},
         {0.13f, 0.34f, 0.13f},
         body},
        {"LowerArmL",
         "UpperArmL",
         {0.0f, -0.30f, 0.0f},
         {0.0f, -0.175f, 0.01f},
         {0.11f, 0.35f, 0.11f},
         body},
        {"LowerArmR",
         "UpperArmR",
         {0.0f, -0.30f, 0.0f},
         {0.0f, -0.175f, 0.01f},
         {0.11f, 0.35f, 0.11f},
         body},
        {"UpperLegL",
         "Abdomen",
         {-0.10f, -0.10f, 0.0f},
         {0.0f, -0.20f, 0.0f},
         {0.19f, 0.44f, 0.18f},
         body},
        {"UpperLegR",
         "Abdomen",
         {0.10f, -0.10f, 0.0f},
         {0.0f, -0.20f, 0.0f},
         {0.19f, 0.44f, 0.18f},
         body},
        {"LowerLegL",
         "UpperLegL",
         {0.0f, -0.42f, 0.0f},
         {0.0f, -0.24f, 0.04f},
         {0.14f, 0.48f, 0.24f},
         body},
        {"LowerLegR",
         "UpperLegR",
         {0.0f, -0.42f, 0.0f},
         {0.0f, -0.24f, 0.04f},
         {0.14f, 0.48f, 0.24f},
         body},
    };
    l.heartPart = "Chest";
    // Measured in the chest's own space and shifted to the soldier's left (-x). It spans z = -0.05
    // to 0.09, well inside the chest's box of -0.23 to 0.17.
    l.heartCentre = {-0.06f, 0.16f, 0.02f};
    l.heartSize = {0.14f, 0.14f, 0.14f};
    return l;
}

} // namespace

Camo camoFor(Environment biome, int look) {
    // The remainder of a negative number is negative or zero in C++, hence the second step: look
    // -1 gives -1, then 1, and counts as irregular; look 2 gives 0, the regulars.
    const bool irregular = ((look % SoldierLooks) + SoldierLooks) % SoldierLooks == 1;
    switch (biome) {
    case Environment::DESERT:
        return irregular ? Camo::Insurgent : Camo::Desert;
    case Environment::SNOW:
        return irregular ? Camo::Mountain : Camo::Snow;
    case Environment::GREEN:
        break;
    }
    return irregular ? Camo::Poacher : Camo::Woodland;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const BodyLayout& soldierLayout() {
    static const BodyLayout layout = makeSoldierLayout();
    return layout;
}

// Scans the recipes for an exact, case-sensitive match. The key carries both scheme and part, as
// in "Soldier/Desert/Chest", so no two combinations share a mesh. An unknown name is logged and
// gives a null pointer, which the caller must check before use.
MeshPtr soldierPartMesh(std::string_view part, Camo camo) {
    for (const PartRecipe& recipe : Recipes)
        if (recipe.name == part)
            return cachedMesh("Soldier/" + std::string(camoName(camo)) + "/" + std::string(part),
                              [&] { return buildPart(recipe, camo); });
    Log::error("Soldier has no body part \"" + std::string(part) + "\"");
    return nullptr;
}

} // namespace rl
