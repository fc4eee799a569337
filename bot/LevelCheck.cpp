/*
 * Looks for levels that cannot be won or played as they are laid out, and reports each problem as
 * text. checkLevels makes one LevelChecker for each readable level it is asked about. Its run()
 * first does the checks that need only the level's data, then loads the mission scene so that the
 * rest can ask the nav mesh and physics about real places. That order matters, since reachability
 * needs both the mesh and the player's start. The findings share one list, tagged with level
 * numbers, which reportLevelCheck prints and turns into a 0 or 1.
 */
#include "bot/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "bot/BotPath.h"
#include "bot/TimeNeeded.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelFiles.h"
#include "content/levels/LevelSite.h"
#include "content/weapons/WeaponCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fps/GameLayers.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// Counts the first step as well, so a terrain gets one simulated second to appear before the level
// is reported as having no mesh.
constexpr int MostFramesToLoad = 60;
constexpr float ProbeFromAbove = 60.0f;

// Gives only x and z, in whole metres, so height is not part of the text.
std::string placeText(const Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.z);
    return text;
}

// A wolf counts without the flag that others need, and a partner never counts.
bool countsAsKill(const CharacterData& c) {
    return !c.partner && (c.isThisAnimalToKill || c.kind == CharacterKind::Wolf);
}
// Stricter than countsAsKill: whatever passes here passes there too, but a wolf is a kill that
// cannot serve as a head or heart shot.
bool countsLocated(const CharacterData& c) {
    return !c.partner && c.isThisAnimalToKill && c.kind != CharacterKind::Wolf;
}
template <class Pred> bool anyTemplate(const std::vector<CharacterData>& templates, Pred pred) {
    return std::any_of(templates.begin(), templates.end(), pred);
}

// The most targets the level can ever hold, in all and of those whose kills can be head or
// heart shots.
struct Capacity {
    int kills = 0, located = 0;
    void add(bool kill, bool locatedKill, int count) {
        kills += kill ? count : 0;
        located += locatedKill ? count : 0;
    }
};

// This is an upper bound, so an objective above it is surely out of reach, while one below it may
// still be hard to meet.
Capacity capacityOf(const LevelData& level) {
    Capacity c;
    for (const auto* list : {&level.characters, &level.nextPart})
        for (const CharacterData& ch : *list)
            c.add(countsAsKill(ch), countsLocated(ch), 1);
    // One counting template makes the whole group count: a target and a partner as templates with
    // maxObjects 5 add 5 kills, though some may turn out to be partners.
    for (const SpawnGroupData& g : level.spawnGroups)
        c.add(anyTemplate(g.templates, countsAsKill), anyTemplate(g.templates, countsLocated),
              g.maxObjects);
    // Four soldiers a wave over three waves add 12.
    for (const WaveData& w : level.waves)
        c.add(anyTemplate(w.templates, countsAsKill), anyTemplate(w.templates, countsLocated),
              w.perWave * w.waves);
    for (const HelicopterData& h : level.helicopters)
        for (const DropData& d : h.drops)
            c.add(anyTemplate(d.templates, countsAsKill), anyTemplate(d.templates, countsLocated),
                  d.count);
    return c;
}

// Keeps references to the world, the level and the findings list, so it must not outlive them.
// mesh_ is null and start_ is the origin until run() sets them, and the mesh and path checks rely
// on both.
class LevelChecker {
public:
    LevelChecker(World& world, int number, const LevelData& level,
                 std::vector<LevelFinding>& findings)
        : world_(world), number_(number), level_(level),
          findings_(findings), layout_{level.environmentType, level.layout} {}

    void run() {
        checkWeapon();
        checkObjective();
        mesh_ = loadOnItsTerrain();
        // Everything after this may use mesh_ without testing it, so the run has to stop here.
        // Findings about the weapon and the objective are already in the list.
        if (!mesh_) return report("its terrain has no nav mesh");
        start_ = at(level_.playerPosition);
        checkStanding("the player's start", start_);
        // The start is what other places are reached from, so it is tested only for lying on the
        // mesh.
        if (!onMesh(start_))
            report("the player's start " + placeText(start_) + " is off the nav mesh");
        checkCharacters("character", level_.characters, start_);
        const Vec3 next = at(level_.targetPositionToMove);
        if (!level_.nextPart.empty()) {
            checkStanding("the next point", next);
            checkReachable("the next point", next);
            // These characters are measured from the next point, where their part begins; the
            // point itself has just been measured from the start.
            checkCharacters("next-part character", level_.nextPart, next);
        }
        checkArrivals();
        for (size_t i = 0; i < level_.timeBombs.size(); ++i) {
            const Vec3 bomb = at(level_.timeBombs[i].place);
            checkStanding("bomb point " + std::to_string(i), bomb);
            checkReachable("bomb point " + std::to_string(i), bomb);
        }
        for (size_t i = 0; i < level_.pickups.size(); ++i) {
            const Vec3 pickup = at(level_.pickups[i].place);
            checkStanding("pickup " + std::to_string(i), pickup);
            checkReachable("pickup " + std::to_string(i), pickup);
        }
        checkTime();
    }

private:
    // Returns nothing, which lets a check write `return report(...)` to record a finding and stop
    // at once.
    void report(const std::string& what) { findings_.push_back({number_, what}); }
    Vec3 at(const Place& p) const { return positionOn(layout_, p); }

    void checkWeapon() {
        // An empty name stops the check, so one mistake does not also give a finding about the
        // store.
        if (level_.weapon.empty()) return report("names no weapon it is meant for");
        const WeaponCatalogResult catalog = readWeaponCatalog(contentDir() / "weapons.json");
        if (!catalog.catalog || catalog.catalog->indexOf(level_.weapon) < 0)
            report("its weapon \"" + level_.weapon + "\" is not in the store");
    }

    void checkObjective() {
        const Capacity can = capacityOf(level_);
        const int k = level_.animalsTokill, h = level_.animalsToKillWithHeadShoot,
                  r = level_.animalsToKillWithHeartShoot;
        if (k > can.kills)
            report("needs " + std::to_string(k) + " kills but holds only " +
                   std::to_string(can.kills) + " targets whose deaths count");
        // Head and heart needs are added together because one kill serves only one of them.
        if (h + r > can.located)
            report("needs " + std::to_string(h + r) + " head and heart shots but holds only " +
                   std::to_string(can.located) + " counted targets");
        // Three head and three heart shots among five kills make 6 against 5, which is reported
        // however many targets the level holds.
        if (h + r > k)
            report("needs " + std::to_string(h + r) + " head and heart shots among only " +
                   std::to_string(k) + " kills: the last kill always fails the level");
        // A single bomb point is enough of an objective to pass this test.
        if (k == 0 && h == 0 && r == 0 && level_.timeBombs.empty())
            report("asks for nothing: it is won before it starts");
    }

    // The mission scene as the level selection loads it, until its terrain is in.
    const NavMesh* loadOnItsTerrain() {
        // The globals count from 0, so level 1 is stored as 0, and they are set before the load so
        // that the scene starts on this level.
        GlobalConstant::selectedlevel = GlobalConstant::currentLevel = number_ - 1;
        world_.loadScene(GlobalConstant::gameplaySceneName);
        NavWorld& nav = NavWorld::of(world_);
        const std::string_view terrain = terrainSceneName(level_.environmentType);
        // The scene's name is tested as well as the mesh, because a mesh alone might still belong
        // to the terrain of the level checked before.
        auto loaded = [&] {
            const Scene* active = world_.activeScene();
            return active && active->name() == terrain && nav.mesh();
        };
        // The first frame swaps the scenes (the last level's terrain goes with them).
        world_.step(1.0f / 60.0f);
        for (int frame = 1; frame < MostFramesToLoad && !loaded(); ++frame)
            world_.step(1.0f / 60.0f);
        return loaded() ? nav.mesh() : nullptr;
    }

    bool onMesh(const Vec3& p) const {
        const auto nearest = mesh_->nearestPoint(p, 2.0f);
        // Distance is measured flat, so a difference in height does not count against a point once
        // the search has found some mesh near it.
        return nearest && flatDistance(*nearest, p) <= MostOffMesh;
    }

    // The surface under a point: the terrain or a prop standing on it.
    std::optional<RaycastHit> surfaceUnder(const Vec3& p) const {
        // The ray starts 60 m above the point and runs 180 m, so it finds surfaces from 60 m above
        // the point to 120 m below it.
        return Physics::raycast(p + Vec3(0, ProbeFromAbove, 0), {0, -1, 0}, ProbeFromAbove * 3,
                                layerMask(GameLayer::Default));
    }

    bool inWater(const Vec3& p) const {
        // The small sphere sits 0.9 m above the point, so water that stays below about 0.85 m is
        // not reported.
        for (const Collider* c : Physics::overlapSphere(
                 p + Vec3(0, 0.9f, 0), 0.05f, layerMask(GameLayer::Water), TriggerMode::Collide))
            if (c->gameObject().compareTag("Water")) return true;
        return false;
    }

    void checkStanding(const std::string& name, const Vec3& p) {
        const auto surface = surfaceUnder(p);
        if (!surface) return report(name + " at " + placeText(p) + " has no ground under it");
        // Positive when the place hangs over the surface, negative when it is beneath: a place at
        // height 12 over a surface at 9 gives 3.
        const float above = p.y - surface->point.y;
        if (above > MostAboveGround)
            report(name + " at " + placeText(p) + " is " + std::to_string(std::lround(above)) +
                   " m in the air");
        // The ray comes from above, so a place inside a prop meets the prop's top first, and the
        // finding can name what it is buried in.
        if (-above > MostUnderGround)
            report(name + " at " + placeText(p) + " is under the ground (inside " +
                   surface->collider->gameObject().name + ")");
        if (inWater(p)) report(name + " at " + placeText(p) + " stands in the water");
    }

    void checkReachable(const std::string& name, const Vec3& p, std::optional<Vec3> from = {}) {
        // A place off the mesh gets this finding alone, without a second one about the path.
        if (!onMesh(p)) return report(name + " at " + placeText(p) + " is off the nav mesh");
        // Asks for a complete path, unlike the bot's own walking, which accepts a partial one: a
        // path that stops short would hide a place that cannot be reached.
        if (mesh_->findPath(from.value_or(start_), p, NavPathMode::Complete).empty())
            report(name + " at " + placeText(p) + " cannot be reached from " +
                   (from ? "where its part starts" : "the start"));
    }

    void checkCharacters(const std::string& kind, const std::vector<CharacterData>& list,
                         const Vec3& from) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string name = kind + " " + std::to_string(i);
            const Vec3 p = at(list[i].place);
            checkStanding(name, p);
            // Only characters whose deaths count have to be reachable; the others just need a
            // proper place to stand.
            if (countsAsKill(list[i])) checkReachable("counted target " + name, p, from);
        }
    }

    // Where later soldiers come from: spawn groups, waves, and the ground under the drops.
    void checkArrivals() {
        for (size_t i = 0; i < level_.spawnGroups.size(); ++i) {
            const Vec3 p = at(level_.spawnGroups[i].place);
            checkStanding("spawn group " + std::to_string(i), p);
            checkReachable("spawn group " + std::to_string(i), p);
        }
        for (size_t i = 0; i < level_.waves.size(); ++i)
            for (size_t k = 0; k < level_.waves[i].points.size(); ++k) {
                const std::string name =
                    "wave " + std::to_string(i) + " point " + std::to_string(k);
                const Vec3 p = at(level_.waves[i].points[k]);
                checkStanding(name, p);
                checkReachable(name, p);
            }
        // Drops skip checkStanding, which would report their height as a fault; what matters is
        // where they come down.
        for (size_t i = 0; i < level_.helicopters.size(); ++i)
            for (size_t d = 0; d < level_.helicopters[i].drops.size(); ++d)
                checkLanding("helicopter " + std::to_string(i) + " drop " + std::to_string(d),
                             at(level_.helicopters[i].drops[d].place));
    }

    // A paratrooper comes straight down and must land on open ground it can walk from.
    void checkLanding(const std::string& name, const Vec3& drop) {
        const auto surface = surfaceUnder(drop);
        if (!surface) return report(name + " at " + placeText(drop) + " has no ground under it");
        // The tag "scene" marks the ground here, so a drop that first meets something without it
        // is reported and its path is not tried.
        if (!surface->collider->gameObject().compareTag("scene"))
            return report(name + " at " + placeText(drop) + " lands on " +
                          surface->collider->gameObject().name + ", not the ground");
        // Uses the point on the ground, not the drop itself, which may be too high for the mesh
        // search to find anything.
        checkReachable(name + "'s landing", surface->point);
    }

    void checkTime() {
        const TimeNeeded need = timeTheBotNeeds(level_, *mesh_);
        // Compares the exact times; only the text rounds them to whole seconds.
        if (level_.remainingTimeForLevel < need.total())
            report("its time limit of " +
                   std::to_string(std::lround(level_.remainingTimeForLevel)) +
                   " s is shorter than the " + std::to_string(std::lround(need.total())) +
                   " s the bot needs");
    }

    World& world_;
    int number_;
    const LevelData& level_;
    std::vector<LevelFinding>& findings_;
    TerrainLayout layout_;
    const NavMesh* mesh_ = nullptr;
    Vec3 start_{0.0f};
};

} // namespace

LevelCheckResult checkLevels(World& world, std::optional<int> only) {
    LevelCheckResult result;
    const auto levels = readLevelFiles(contentDir() / "levels");
    // Files that could not be read are counted too, so a level's number stays its position in the
    // list.
    result.levels = static_cast<int>(levels.size());
    // Level 0 stands for the whole set, since real levels start at 1.
    if (levels.empty())
        result.findings.push_back({0, "no level files in " + (contentDir() / "levels").string()});
    if (only && (*only < 1 || *only > result.levels))
        result.findings.push_back({*only, "there is no such level"});
    for (int number = 1; number <= result.levels; ++number) {
        if (only && *only != number) continue;
        const LevelParseResult& parsed = levels[static_cast<size_t>(number - 1)];
        // An unreadable level gets its parse error as its only finding, and the loop goes on to
        // the next.
        if (!parsed.level)
            result.findings.push_back({number, parsed.error});
        else
            LevelChecker(world, number, *parsed.level, result.findings).run();
    }
    return result;
}

int reportLevelCheck(World& world, std::ostream& out, std::optional<int> only) {
    const LevelCheckResult result = checkLevels(world, only);
    for (int number = 1; number <= result.levels; ++number) {
        if (only && *only != number) continue;
        bool clean = true;
        for (const LevelFinding& f : result.findings)
            if (f.level == number) {
                out << "level " << number << ": " << f.what << "\n";
                clean = false;
            }
        if (clean) out << "level " << number << ": ok\n";
    }
    // The loop above prints only levels 1 to result.levels, so a finding for the whole set, or for
    // a number past the last level, is printed here.
    for (const LevelFinding& f : result.findings)
        if (f.level == 0 || f.level > result.levels)
            out << "level " << f.level << ": " << f.what << "\n";
    out.flush();
    // One finding of whatever kind is enough to return 1.
    return result.findings.empty() ? 0 : 1;
}

} // namespace rl
