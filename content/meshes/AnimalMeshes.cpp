/*
 * Models four animals from boxes, beams and similar primitives, and describes how their parts join
 * and where they can be hit. One constant plan per animal carries colours, joints, sizes, model
 * functions and collider boxes; both the layout and the meshes are derived from it, so the
 * skeleton and the visible shape share the same joints and leg lengths. A mesh request first
 * checks the part name against the layout, then goes to the mesh cache, which is handed a builder
 * for that part. Plans and layouts are function-local statics, built on first use and constant
 * afterwards.
 */
#include "content/meshes/AnimalMeshes.h"

#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "engine/core/Log.h"

namespace rl {

namespace {

// Colours shared by an animal's parts. The accent goes to the deer's antlers, the boar's snout
// disc and the wolf's neck and ruff; tusks and some eyes use fixed colours instead.
struct Coat {
    Vec4 main, belly, dark, accent;
};

// An axis-aligned box in a part's own space; size is the full extent, not half of it, as
// BodyPartInfo expects.
struct Box {
    Vec3 centre, size;
};

using PartModel = void (*)(MeshBuilder&, const Coat&);

// Everything that differs between the animals.
struct AnimalPlan {
    // Also the first half of the mesh cache key, so two animals must not share a name.
    std::string_view name;
    Coat coat;
    float bodyHeight;       // root joint above the ground
    Vec3 frontHip, backHip; // left side; the right is mirrored in x
    // Each leg must be as long as its hip is high, or the feet float or sink: bodyHeight + hip.y =
    // length. The deer's front hip is at 1.0 - 0.18 = 0.82, its back hip at 1.0 - 0.15 = 0.85.
    float frontLegLength, backLegLength, legWidth;
    // Both are in the body's space, like the hips.
    Vec3 neck, tailRoot;
    PartModel body, head, tail;
    // The first three are colliders, each in its own part's space; the heart is in the body's
    // space.
    Box bodyBox, headBox, tailBox, heart;
};

// Legs hang from their hip joint: thigh, shin and a hoof or paw, ending at y = -length.
void leg(MeshBuilder& b, const Coat& c, float length, float width) {
    // The knee sits 55% of the way down, so thigh and shin scale with the leg: at length 0.82 it
    // is at y = -0.451.
    const float knee = -0.55f * length;
    // Starting 0.04 above the hip joint sinks the thigh into the body, which hides the gap when
    // the leg swings.
    b.beam({0.0f, 0.04f, 0.0f}, {0.0f, knee, 0.0f}, width, 0.65f * width, c.main, 6);
    b.beam({0.0f, knee, 0.0f}, {0.0f, -length + 0.04f, 0.0f}, 0.6f * width, 0.5f * width, c.main,
           6);
    // The foot is 0.05 high and centred 0.025 above the sole, while the shin stops 0.04 above it,
    // so the two overlap by 0.01.
    b.box({0.6f * width, 0.05f, 0.8f * width}, c.dark, place({0.0f, -length + 0.025f, 0.01f}));
}

// Covers the leg from the thigh's top at y = 0.04 down to the sole at -length. For length 0.82 the
// centre is -0.39 and the height 0.86, which gives 0.04 and -0.82.
Box legBox(float length, float width) {
    return {{0.0f, -0.5f * length + 0.02f, 0.0f}, {1.05f * width, length + 0.04f, 1.2f * width}};
}

// Deer ---------------------------------------------------------------------------------------

void deerBody(MeshBuilder& b, const Coat& c) {
    b.box({0.40f, 0.40f, 1.10f}, c.main);
    b.box({0.42f, 0.48f, 0.36f}, c.main, place({0.0f, -0.03f, 0.36f}));
    b.box({0.40f, 0.42f, 0.30f}, c.main, place({0.0f, 0.02f, -0.42f}));
    b.box({0.30f, 0.06f, 0.80f}, c.belly, place({0.0f, -0.21f, 0.0f}));
    // Pale rump patch. The rump ends at z = -0.57 and the patch spans -0.585 to -0.565, so it is
    // anchored in the body yet stands out from it.
    b.box({0.20f, 0.20f, 0.02f}, c.belly, place({0.0f, 0.05f, -0.575f}));
}

// Models the antler on the negative x side only, in the head's space; deerHead mirrors it for the
// other side. The two tines start about halfway along the lower and upper beams, so moving base,
// bend or tip means moving them too.
void antler(MeshBuilder& b, const Coat& c) {
    const Vec3 base{-0.05f, 0.49f, 0.24f}, bend{-0.13f, 0.66f, 0.20f}, tip{-0.17f, 0.80f, 0.15f};
    b.beam(base, bend, 0.03f, 0.025f, c.accent);
    b.beam(bend, tip, 0.025f, 0.012f, c.accent);
    b.beam({-0.09f, 0.57f, 0.22f}, {-0.11f, 0.68f, 0.33f}, 0.018f, 0.008f, c.accent);
    b.beam({-0.15f, 0.73f, 0.18f}, {-0.24f, 0.82f, 0.21f}, 0.016f, 0.008f, c.accent);
}

void deerHead(MeshBuilder& b, const Coat& c) {
    b.beam({0.0f, -0.02f, 0.0f}, {0.0f, 0.38f, 0.20f}, 0.16f, 0.11f, c.main, 6);
    b.box({0.15f, 0.16f, 0.22f}, c.main, place({0.0f, 0.42f, 0.28f}));
    b.box({0.10f, 0.10f, 0.12f}, c.main, place({0.0f, 0.39f, 0.44f}));
    b.box({0.06f, 0.04f, 0.02f}, c.dark, place({0.0f, 0.41f, 0.505f}));
    for (float side : {-1.0f, 1.0f}) {
        b.box({0.02f, 0.03f, 0.03f}, c.dark, place({side * 0.076f, 0.45f, 0.32f}));
        b.wedge({0.03f, 0.10f, 0.05f}, c.main,
                place({side * 0.11f, 0.50f, 0.21f}, {0, 0, side * -40.0f}));
        // The antler gets a builder of its own so that it can be transformed as a whole when
        // appended.
        MeshBuilder one;
        antler(one, c);
        // An x scale of -side keeps the antler as modelled for side = -1 and mirrors it for side =
        // 1.
        b.append(one.mesh(), place(Vec3(0.0f), Vec3(0.0f), {-side, 1.0f, 1.0f}));
    }
}

void deerTail(MeshBuilder& b, const Coat& c) {
    // Tail and pale underside share the same -20 degree tilt; changing one alone would make the
    // patch cut through the tail or lift off it.
    b.box({0.08f, 0.12f, 0.04f}, c.main, place({0.0f, -0.05f, -0.02f}, {-20.0f, 0.0f, 0.0f}));
    b.box({0.06f, 0.08f, 0.01f}, c.belly, place({0.0f, -0.06f, -0.045f}, {-20.0f, 0.0f, 0.0f}));
}

// Boar ---------------------------------------------------------------------------------------

void boarBody(MeshBuilder& b, const Coat& c) {
    b.box({0.44f, 0.46f, 0.95f}, c.main, place({0.0f, 0.0f, -0.02f}));
    // The hump above the shoulders; the body collider is raised off centre, to 0.045, to take it
    // in.
    b.taperedBox({0.46f, 0.40f}, {0.30f, 0.30f}, 0.12f, c.main, place({0.0f, 0.20f, 0.20f}));
    b.box({0.06f, 0.05f, 0.70f}, c.dark, place({0.0f, 0.255f, -0.05f}));
    b.box({0.34f, 0.04f, 0.70f}, c.belly, place({0.0f, -0.24f, 0.0f}));
}

void boarHead(MeshBuilder& b, const Coat& c) {
    b.box({0.30f, 0.30f, 0.22f}, c.main, place({0.0f, 0.0f, 0.10f}));
    b.beam({0.0f, -0.04f, 0.18f}, {0.0f, -0.08f, 0.42f}, 0.20f, 0.13f, c.main);
    b.box({0.12f, 0.10f, 0.02f}, c.accent, place({0.0f, -0.08f, 0.43f}));
    for (float side : {-1.0f, 1.0f}) {
        // Tusks rise from the snout's underside and lean outwards, from x = 0.06 to 0.09 on each
        // side.
        b.beam({side * 0.06f, -0.10f, 0.34f}, {side * 0.09f, -0.02f, 0.40f}, 0.025f, 0.01f,
               rgb(0.92f, 0.88f, 0.78f));
        b.wedge({0.08f, 0.02f, 0.10f}, c.dark, place({side * 0.10f, 0.16f, 0.03f}, {-30, 0, 0}));
        b.box({0.02f, 0.03f, 0.02f}, rgb(0.05f, 0.04f, 0.03f), place({side * 0.15f, 0.05f, 0.17f}));
    }
}

void boarTail(MeshBuilder& b, const Coat& c) {
    b.beam({0.0f, 0.0f, 0.0f}, {0.0f, -0.15f, -0.05f}, 0.03f, 0.02f, c.dark);
}

// Wolf ---------------------------------------------------------------------------------------

void wolfBody(MeshBuilder& b, const Coat& c) {
    b.box({0.30f, 0.32f, 0.90f}, c.main);
    b.box({0.32f, 0.36f, 0.30f}, c.main, place({0.0f, -0.02f, 0.30f}));
    b.box({0.34f, 0.30f, 0.16f}, c.accent, place({0.0f, 0.02f, 0.42f})); // ruff
    b.box({0.22f, 0.04f, 0.60f}, c.belly, place({0.0f, -0.17f, 0.0f}));
}

void wolfHead(MeshBuilder& b, const Coat& c) {
    // The neck uses the accent colour so that it runs into the ruff, which belongs to the body
    // part.
    b.beam({0.0f, -0.02f, 0.0f}, {0.0f, 0.10f, 0.12f}, 0.18f, 0.15f, c.accent, 6);
    b.box({0.20f, 0.18f, 0.20f}, c.main, place({0.0f, 0.12f, 0.18f}));
    b.beam({0.0f, 0.09f, 0.26f}, {0.0f, 0.07f, 0.42f}, 0.10f, 0.07f, c.main);
    b.box({0.04f, 0.03f, 0.02f}, c.dark, place({0.0f, 0.085f, 0.425f}));
    for (float side : {-1.0f, 1.0f}) {
        // Three-sided cones serve as ears; their base at y = 0.205 lies just under the skull's top
        // at 0.21, so no gap shows.
        b.cone(3, 0.035f, 0.09f, c.main, place({side * 0.06f, 0.205f, 0.14f}));
        b.box({0.02f, 0.02f, 0.02f}, rgb(0.85f, 0.70f, 0.20f), place({side * 0.09f, 0.15f, 0.28f}));
    }
}

void wolfTail(MeshBuilder& b, const Coat& c) {
    b.beam({0.0f, 0.0f, 0.0f}, {0.0f, -0.20f, -0.16f}, 0.08f, 0.09f, c.main, 6);
    // Starts at the point and width where the first piece ends, so the pale tip continues the tail
    // without a step.
    b.beam({0.0f, -0.20f, -0.16f}, {0.0f, -0.28f, -0.22f}, 0.09f, 0.04f, c.belly, 6);
}

// Bear ---------------------------------------------------------------------------------------

void bearBody(MeshBuilder& b, const Coat& c) {
    b.box({0.62f, 0.66f, 1.30f}, c.main);
    b.taperedBox({0.64f, 0.50f}, {0.46f, 0.36f}, 0.16f, c.main, place({0.0f, 0.30f, 0.30f}));
    b.box({0.50f, 0.06f, 0.96f}, c.belly, place({0.0f, -0.33f, 0.0f}));
    // The dark rump reaches back to z = -0.68, which is where the plan puts the tail root; move
    // them together.
    b.box({0.56f, 0.54f, 0.20f}, c.dark, place({0.0f, 0.0f, -0.58f}));
}

void bearHead(MeshBuilder& b, const Coat& c) {
    b.box({0.36f, 0.32f, 0.30f}, c.main, place({0.0f, 0.02f, 0.12f}));
    b.beam({0.0f, -0.04f, 0.24f}, {0.0f, -0.06f, 0.44f}, 0.20f, 0.15f, c.belly);
    b.box({0.08f, 0.06f, 0.03f}, c.dark, place({0.0f, -0.03f, 0.455f}));
    for (float side : {-1.0f, 1.0f}) {
        b.sphere(0.05f, 0, c.main, place({side * 0.13f, 0.19f, 0.04f}));
        b.box({0.03f, 0.03f, 0.02f}, c.dark, place({side * 0.09f, 0.07f, 0.27f}));
    }
}

void bearTail(MeshBuilder& b, const Coat& c) {
    b.box({0.10f, 0.08f, 0.08f}, c.main, place({0.0f, -0.02f, -0.03f}));
}

// Returns a reference to a static, so it stays valid for the rest of the program. The initialisers
// are positional and must follow the field order of AnimalPlan.
const AnimalPlan& plan(Animal animal) {
    // The body collider is fitted to the modelled boxes: y runs from -0.27, the chest's underside,
    // to 0.23, the rump's top. The heart spans z 0.24 to 0.42, low in the chest near the front
    // hips. Reshaping a part means refitting its box by hand.
    static const AnimalPlan Deer{"Deer",
                                 {rgb(0.52f, 0.36f, 0.22f), rgb(0.82f, 0.72f, 0.58f),
                                  rgb(0.10f, 0.08f, 0.07f), rgb(0.85f, 0.78f, 0.62f)},
                                 1.0f,
                                 {-0.13f, -0.18f, 0.40f},
                                 {-0.13f, -0.15f, -0.40f},
                                 0.82f,
                                 0.85f,
                                 0.12f,
                                 {0.0f, 0.12f, 0.50f},
                                 {0.0f, 0.16f, -0.58f},
                                 deerBody,
                                 deerHead,
                                 deerTail,
                                 {{0.0f, -0.02f, -0.02f}, {0.42f, 0.50f, 1.13f}},
                                 {{0.0f, 0.30f, 0.26f}, {0.18f, 0.44f, 0.52f}},
                                 {{0.0f, -0.05f, -0.025f}, {0.08f, 0.13f, 0.07f}},
                                 {{0.0f, -0.08f, 0.33f}, {0.18f, 0.18f, 0.18f}}};
    static const AnimalPlan Boar{"Boar",
                                 {rgb(0.30f, 0.24f, 0.20f), rgb(0.42f, 0.36f, 0.30f),
                                  rgb(0.16f, 0.12f, 0.10f), rgb(0.78f, 0.55f, 0.52f)},
                                 0.55f,
                                 {-0.14f, -0.18f, 0.30f},
                                 {-0.14f, -0.18f, -0.32f},
                                 0.37f,
                                 0.37f,
                                 0.10f,
                                 {0.0f, 0.02f, 0.45f},
                                 {0.0f, 0.12f, -0.49f},
                                 boarBody,
                                 boarHead,
                                 boarTail,
                                 {{0.0f, 0.045f, -0.02f}, {0.46f, 0.55f, 0.95f}},
                                 {{0.0f, 0.0f, 0.20f}, {0.30f, 0.32f, 0.46f}},
                                 {{0.0f, -0.075f, -0.025f}, {0.03f, 0.16f, 0.06f}},
                                 {{0.0f, -0.05f, 0.25f}, {0.16f, 0.16f, 0.16f}}};
    static const AnimalPlan Wolf{"Wolf",
                                 {rgb(0.45f, 0.45f, 0.47f), rgb(0.75f, 0.74f, 0.72f),
                                  rgb(0.12f, 0.12f, 0.13f), rgb(0.58f, 0.57f, 0.56f)},
                                 0.68f,
                                 {-0.10f, -0.15f, 0.32f},
                                 {-0.10f, -0.13f, -0.34f},
                                 0.53f,
                                 0.55f,
                                 0.08f,
                                 {0.0f, 0.08f, 0.48f},
                                 {0.0f, 0.10f, -0.45f},
                                 wolfBody,
                                 wolfHead,
                                 wolfTail,
                                 {{0.0f, -0.015f, 0.025f}, {0.34f, 0.37f, 0.95f}},
                                 {{0.0f, 0.10f, 0.20f}, {0.20f, 0.24f, 0.46f}},
                                 {{0.0f, -0.14f, -0.11f}, {0.09f, 0.30f, 0.24f}},
                                 {{0.0f, -0.06f, 0.28f}, {0.14f, 0.14f, 0.14f}}};
    static const AnimalPlan Bear{"Bear",
                                 {rgb(0.28f, 0.18f, 0.11f), rgb(0.40f, 0.29f, 0.19f),
                                  rgb(0.09f, 0.06f, 0.05f), rgb(0.50f, 0.38f, 0.26f)},
                                 0.95f,
                                 {-0.20f, -0.24f, 0.42f},
                                 {-0.20f, -0.24f, -0.44f},
                                 0.71f,
                                 0.71f,
                                 0.20f,
                                 {0.0f, 0.18f, 0.66f},
                                 {0.0f, 0.12f, -0.68f},
                                 bearBody,
                                 bearHead,
                                 bearTail,
                                 {{0.0f, -0.0f, -0.0f}, {0.62f, 0.70f, 1.34f}},
                                 {{0.0f, 0.04f, 0.22f}, {0.36f, 0.34f, 0.50f}},
                                 {{0.0f, -0.02f, -0.03f}, {0.10f, 0.08f, 0.08f}},
                                 {{0.0f, -0.10f, 0.38f}, {0.22f, 0.22f, 0.22f}}};
    switch (animal) {
    case Animal::Bear:
        return Bear;
    case Animal::Boar:
        return Boar;
    case Animal::Wolf:
        return Wolf;
    // Deer, and any value outside the enumerators, ends at the return below, so a plan is always
    // found.
    case Animal::Deer:
        break;
    }
    return Deer;
}

// Turns a left hip into the right one: the deer's x of -0.13 becomes 0.13.
Vec3 mirrored(const Vec3& v) {
    return {-v.x, v.y, v.z};
}

// Turns a plan into the rig's description. Left and right legs share one collider, which works
// because legBox is centred on x = 0.
BodyLayout makeLayout(const AnimalPlan& p) {
    BodyLayout l;
    const Box front = legBox(p.frontLegLength, p.legWidth);
    const Box back = legBox(p.backLegLength, p.legWidth);
    // The info keeps string views, so names passed here must outlive the layout; the literals
    // below do.
    auto part = [](std::string_view name, std::string_view parent, const Vec3& joint,
                   const Box& box, HitZone zone) {
        return BodyPartInfo{name, parent, joint, box.centre, box.size, zone};
    };
    // Body comes first because the other parts name it as their parent and BodyLayout wants
    // parents before children. Its joint is measured from the feet, the others from the body's
    // joint.
    l.parts = {
        part("Body", "", {0.0f, p.bodyHeight, 0.0f}, p.bodyBox, HitZone::Body),
        part("Head", "Body", p.neck, p.headBox, HitZone::Head),
        part("LegFrontL", "Body", p.frontHip, front, HitZone::Body),
        part("LegFrontR", "Body", mirrored(p.frontHip), front, HitZone::Body),
        part("LegBackL", "Body", p.backHip, back, HitZone::Body),
        part("LegBackR", "Body", mirrored(p.backHip), back, HitZone::Body),
        part("Tail", "Body", p.tailRoot, p.tailBox, HitZone::Body),
    };
    l.heartPart = "Body";
    l.heartCentre = p.heart.centre;
    l.heartSize = p.heart.size;
    return l;
}

// A name that matches none of the tests becomes a back leg, so callers must reject unknown names
// first, as animalPartMesh does.
Mesh buildPart(const AnimalPlan& p, std::string_view part) {
    MeshBuilder b;
    if (part == "Body")
        p.body(b, p.coat);
    else if (part == "Head")
        p.head(b, p.coat);
    else if (part == "Tail")
        p.tail(b, p.coat);
    else if (part.starts_with("LegFront"))
        leg(b, p.coat, p.frontLegLength, p.legWidth);
    else
        leg(b, p.coat, p.backLegLength, p.legWidth);
    return std::move(b).build();
}

} // namespace

std::string_view animalName(Animal animal) {
    return plan(animal).name;
}

const BodyLayout& animalLayout(Animal animal) {
    // Listed in the order of the Animal enumerators, since the value is used as the index: Deer 0,
    // Boar 1, Wolf 2, Bear 3. A new animal needs an entry here and a case in plan(), which unlike
    // this lookup tolerates other values.
    static const BodyLayout Layouts[] = {
        makeLayout(plan(Animal::Deer)), makeLayout(plan(Animal::Boar)),
        makeLayout(plan(Animal::Wolf)), makeLayout(plan(Animal::Bear))};
    return Layouts[static_cast<int>(animal)];
}

MeshPtr animalPartMesh(Animal animal, std::string_view part) {
    const AnimalPlan& p = plan(animal);
    // Checked before the cache is touched, so a mistyped name cannot be stored there as a back
    // leg.
    if (!animalLayout(animal).find(part)) {
        Log::error(std::string(p.name) + " has no body part \"" + std::string(part) + "\"");
        return nullptr;
    }
    // Keys look like "Deer/Head"; the animal's name keeps equal part names of different animals
    // apart. The lambda refers to the parameter part, so it must run before this function returns.
    return cachedMesh(std::string(p.name) + "/" + std::string(part),
                      [&] { return buildPart(p, part); });
}

} // namespace rl
