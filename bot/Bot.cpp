/*
 * Plays a mission by making one decision before each frame. Until the start button has been
 * pressed, think() only waits for it; after that it finds the player, counts the shots of the last
 * frame and lets play() choose what to do. The bomb comes first, then a target to shoot, then
 * wandering, and the branch that takes the frame sets the movement, view and signals through
 * hands_. Progress that spans frames, such as the trigger count, the steady count, the bomb step
 * and the stuck timer, lives in members, so each call carries on from the one before.
 */
#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "fps/LookControl.h"
#include "fps/PlayerVitals.h"
#include "mission/TargetPlace.h"
#include "npc/AIGroup.h"
#include "npc/NpcBehaviour.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

constexpr double StartDelaySeconds = 1.0; // reads the briefing before pressing start
constexpr float ZoomFrom = 12.0f;         // metres
constexpr int SteadyFramesToFire = 3;     // the sights rest on the zone this long
constexpr int TriggerHeldFrames = 2;
constexpr int TriggerRestFrames = 3;
constexpr float BombPointReached = 0.6f;
constexpr double StuckCheckSeconds = 1.5;
constexpr float StuckMoveBelow = 0.5f;
constexpr double UnstickSeconds = 0.8;
constexpr float SprintBeyond = 25.0f;
constexpr float EyeHeightAboveFeet = 1.6f;
constexpr float MinHeartFacing = 0.6f; // within about 53 degrees of the heart's front or back
// The bot changes ends on the 31st blocked frame in a row, because the test is strictly greater.
constexpr int HeartBlockedFrames = 30;
constexpr float HeartVantageMin = 10.0f;

// The flat direction `from` turned toward `toward` by at most one step of a circle.
Vec3 orbitStep(Vec3 from, Vec3 toward) {
    constexpr float StepDegrees = 35.0f;
    from.y = toward.y = 0.0f;
    // Standing right on the target leaves no direction to normalize, so any fixed one will do to
    // get moving.
    if (glm::length(from) < 1e-3f || glm::length(toward) < 1e-3f) return Vec3(1, 0, 0);
    from = glm::normalize(from);
    toward = glm::normalize(toward);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    const float between =
        std::acos(std::clamp(glm::dot(from, toward), -1.0f, 1.0f)) * math::Rad2Deg;
    if (between <= StepDegrees) return toward;
    // The sign of the cross product's y tells which way round is shorter. With 90 degrees between
    // the two, the result lies 35 degrees along that way, leaving 55.
    const float turn = glm::cross(from, toward).y >= 0.0f ? StepDegrees : -StepDegrees;
    return math::angleAxis(turn, math::Up) * from;
}

// Measures flat distance, so height does not count. Returns null when the world has no such
// object, and the first one found wins a tie.
template <class T> T* nearestOfType(World& world, const Vec3& from) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (T* candidate : world.findObjectsOfType<T>()) {
        const float d = flatDistance(from, candidate->transform().position());
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

double Bot::now() const {
    return world_.clock.unscaledTime;
}

// The taps of the previous call are released first, even if nothing else happens in this one, so a
// tap lasts from one call to the next.
void Bot::think() {
    hands_.beginFrame();
    if (!started_) return startWhenBriefed();
    const PlayerParts player = findPlayer(world_);
    if (!player.complete()) return;
    countShots(player);
    play(player);
}

void Bot::startWhenBriefed() {
    doing_ = "reading the briefing";
    if (!hands_.showing("btnStartMission")) return;
    // A negative briefedAt_ means the button has not been seen yet. Seen first at 4.2 s, it is
    // pressed by the first call from 5.2 s on; if the press fails, started_ stays false and the
    // next call tries again.
    if (briefedAt_ < 0.0) briefedAt_ = now();
    if (now() - briefedAt_ < StartDelaySeconds) return;
    started_ = hands_.press("btnStartMission");
}

// A pull holds the trigger a couple of frames, then lets it rest a few before the next.
void Bot::restTrigger() {
    // A pull sets the count to 2. The next call makes it 1, the one after releases and sets -3,
    // and three more bring it back to 0, so pulls are at least five frames apart.
    if (triggerFrames_ > 0 && --triggerFrames_ == 0) {
        hands_.hold(InputSignal::Fire, false);
        triggerFrames_ = -TriggerRestFrames;
    } else if (triggerFrames_ < 0) {
        ++triggerFrames_;
    }
}

void Bot::play(const PlayerParts& player) {
    // Runs ahead of the early return below, so a trigger still held when the final shot begins is
    // let go on time.
    restTrigger();
    if (GlobalConstant::isLastBullet || walkedByTheGame(player)) {
        doing_ =
            GlobalConstant::isLastBullet ? "watching the final shot" : "carried to the next point";
        hands_.stand();
        hands_.hold(InputSignal::Zoom, false);
        return;
    }
    heal(player);
    // The chosen Aim points into this vector, so it has to live until engage() is done and must
    // not be changed in between.
    const std::vector<Quarry> quarry = livingQuarry(world_);
    // True means the bomb task has already worked the controls for this frame, and shooting or
    // wandering would overwrite them.
    if (bombTask(player, quarry)) return;
    const std::optional<Aim> aim = chooseTarget(player, quarry, readTally());
    keepArmed(player, aim.has_value());
    if (aim)
        engage(player, *aim);
    else
        wander(player);
}

// The game walks the player to the next point itself; the controls are put away meanwhile.
bool Bot::walkedByTheGame(const PlayerParts& player) const {
    const GameStateHandler* state = GameStateHandler::Instance();
    return state && state->movedToNextPointFlag && player.player->getComponent<NavAgent>();
}

void Bot::heal(const PlayerParts& player) {
    const GameStateHandler* state = GameStateHandler::Instance();
    if (!state || state->healthKitsAvailable <= 0) return;
    // The kit is counted only if the button could really be pressed.
    if (player.vitals->hitPoints < HealBelowHitPoints && hands_.press("healthRefillButton"))
        ++kitsUsed_;
}

// Reloads an empty magazine (and tops one up while nothing is in sight); takes the next weapon
// when this one has nothing left at all.
void Bot::keepArmed(const PlayerParts& player, bool engaged) {
    const WeaponBehavior* weapon = player.weaponInHands();
    if (!weapon || player.busy()) return;
    // Checked before the reload rules, since with no reserve there is nothing to reload. The
    // counter goes up with each tap, whether or not the weapon has changed yet.
    if (weapon->bulletsLeft <= 0 && weapon->ammo <= 0) {
        ++switches_;
        return hands_.tap(InputSignal::Next);
    }
    if (!weapon->doReload || weapon->ammo <= 0) return;
    const bool empty = weapon->bulletsLeft <= 0;
    const bool topUp = !engaged && weapon->bulletsLeft < weapon->bulletsPerClip;
    // Reload is tapped only on every 30th frame instead of on each one. A magazine at 7 of 10 is
    // topped up when there is no target, but with one it waits until it is empty.
    if ((empty || topUp) && world_.clock.frameCount % 30 == 0) {
        ++reloads_;
        hands_.tap(InputSignal::Reload);
    }
}

// ---- the bomb: walk to its point, take it out, arm it, run ----

bool Bot::bombTask(const PlayerParts& player, const std::vector<Quarry>& quarry) {
    const Tally tally = readTally();
    if (bomb_ == BombStep::None) {
        // The bomb waits until the mission has no kills to ask for. The last test also keeps the
        // sequence from starting over after Retreat has set the step back to None.
        if (tally.killsNeeded > 0 || tally.bombPoints == 0 || tally.bombsExploded > 0) return false;
        bomb_ = BombStep::Walk;
    }
    const Vec3 feet = player.feet();
    switch (bomb_) {
    case BombStep::Walk: {
        doing_ = "walking to the bomb point";
        // Returning false gives the frame to the shooting code while bomb_ stays at Walk, so the
        // walk resumes once no threat is left. The later steps do not look for threats.
        for (const Quarry& q : quarry)
            if (threat(q, feet)) return false; // clear the way first
        const TargetPlace* point = nearestOfType<TargetPlace>(world_, feet);
        if (!point) return false;
        const Vec3 at = point->transform().position();
        if (flatDistance(feet, at) > BombPointReached) {
            walkTo(player, at);
            return true;
        }
        hands_.stand();
        // A button that cannot be pressed yet leaves the step as it is, and the next frame tries
        // again.
        if (hands_.press("c4ReadyBtn")) bomb_ = BombStep::Arm;
        return true;
    }
    case BombStep::Arm:
        doing_ = "taking the bomb out";
        hands_.stand();
        if (hands_.press("c4ActivationBtn")) bomb_ = BombStep::Typing;
        return true;
    case BombStep::Typing:
        doing_ = "arming the bomb";
        hands_.stand();
        // The bot stands and waits for this flag, then fixes where the bomb lies and where to run,
        // once, before moving to Retreat.
        if (GlobalConstant::isC4buttonPress) {
            bombAt_ = feet;
            retreatTo_ = feet;
            const NavMesh* mesh = navMeshOf(world_);
            // Tries eight directions 45 degrees apart, starting along +x, and takes the first
            // complete path ending more than 15 m (18 - 3) from the bomb. The path's own end is
            // used, as it may differ from the point asked for. If none qualifies, retreatTo_
            // remains the current position.
            for (int k = 0; k < 8 && mesh; ++k) {
                const float a = static_cast<float>(k) * math::Pi / 4.0f;
                const Vec3 away = feet + BombRunDistance * Vec3(std::cos(a), 0, std::sin(a));
                const auto path = mesh->findPath(feet, away, NavPathMode::Complete);
                if (!path.empty() && flatDistance(path.back(), bombAt_) > BombRunDistance - 3.0f) {
                    retreatTo_ = path.back();
                    break;
                }
            }
            bomb_ = BombStep::Retreat;
            path_.clear();
        }
        return true;
    case BombStep::Retreat:
        doing_ = "running from the bomb";
        // After the blast the false result lets the rest of play() use this same frame.
        if (tally.bombsExploded > 0) {
            bomb_ = BombStep::None;
            return false;
        }
        if (flatDistance(feet, retreatTo_) > BombPointReached)
            walkTo(player, retreatTo_);
        else
            hands_.stand();
        return true;
    case BombStep::None:
        break;
    }
    return false;
}

// ---- what to shoot ----

bool Bot::threat(const Quarry& q, const Vec3& feet) const {
    if (q.partner || q.brain->factionNum == 1) return false;
    // Someone hunting counts without being seen; otherwise the brain must have the player as its
    // target and see it. Distance is flat, so a threat on a roof counts as well.
    const bool comingForMe = q.hunting || (q.brain->targetIsPlayer() && q.brain->targetVisible);
    return comingForMe && flatDistance(q.position, feet) < ThreatDistance;
}

// What the objective still needs: counted targets while kills are missing, and beasts once
// only plain kills are.
bool Bot::wanted(const Quarry& q, const Tally& tally) const {
    // Once no kills are left nothing is wanted, and only threats are still shot at.
    if (q.partner || tally.killsLeft() <= 0) return false;
    if (q.counted) return true;
    return q.animal && tally.headShotsLeft() <= 0 && tally.heartShotsLeft() <= 0;
}

Zone Bot::zoneFor(const Quarry& q, const Tally& tally) const {
    if (!q.counted) return Zone::Head;
    // Head shots are used up before heart shots: with one head and two hearts missing, the aim
    // stays on heads until that one is made.
    if (tally.headShotsLeft() > 0) return Zone::Head;
    if (tally.heartShotsLeft() > 0) return Zone::Heart;
    return Zone::Head;
}

std::optional<Bot::Aim> Bot::chooseTarget(const PlayerParts& player,
                                          const std::vector<Quarry>& quarry,
                                          const Tally& tally) const {
    const Vec3 feet = player.feet();
    const Quarry* best = nullptr;
    bool bestIsThreat = false;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Quarry& q : quarry) {
        const bool isThreat = threat(q, feet);
        if (!isThreat && !wanted(q, tally)) continue;
        const float d = flatDistance(q.position, feet);
        // A threat beats a target that is merely wanted, whatever the distance; among equals the
        // nearer wins. With a wanted one at 12 m and a threat at 28 m, the threat is taken, and a
        // wanted one at 5 m does not displace it.
        if ((isThreat && !bestIsThreat) || (isThreat == bestIsThreat && d < bestDistance)) {
            best = &q;
            bestIsThreat = isThreat;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    Aim aim;
    aim.quarry = best;
    aim.zone = zoneFor(*best, tally);
    const Vec3 eye = player.eye->position();
    std::optional<Vec3> point = zoneAimPoint(*best->brain, aim.zone, eye);
    // When the zone gives no aim point the aim drops to the body, which also makes sightsOn()
    // accept a hit on any zone. If that fails too, a point 1 m above the position serves.
    if (!point) {
        aim.zone = Zone::Body;
        point = zoneAimPoint(*best->brain, Zone::Body, eye);
    }
    aim.point = point.value_or(best->position + Vec3(0, 1, 0));
    aim.distance = glm::length(aim.point - eye);
    return aim;
}

// As far as the weapon's spread still lands in the zone, zoomed where it can zoom.
float Bot::engageRange(const PlayerParts& player, Zone zone) const {
    const WeaponBehavior* weapon = player.weaponInHands();
    if (!weapon) return 8.0f;
    float spread = weapon->shotSpread;
    if (weapon->canZoom) spread /= weapon->fireModeSelectable && weapon->semiAuto ? 5.0f : 3.0f;
    // Zone size 0.24 and spread 0.003 with the plain zoom: the spread becomes 0.001, and 0.75 *
    // 0.5 * 0.24 / 0.001 gives 90 m. A weapon range of 100 then limits it to 60. Zero spread
    // avoids the division and ends at the 180 m cap at most.
    const float byAccuracy = spread > 0.0f ? 0.75f * 0.5f * zoneSize(zone) / spread : 300.0f;
    return std::clamp(std::min(byAccuracy, weapon->range * 0.6f), 8.0f, 180.0f);
}

// ---- shooting ----

// The heart shows only at the ends of its plate: keep to one end (the other one when a part of
// the body hides this one), and go round to it when the view is from the side. False while
// walking there; `aim` then points at the end.
bool Bot::lineUpHeart(const PlayerParts& player, Aim& aim, float range) {
    const NpcBehaviour& who = *aim.quarry->brain;
    const Vec3 eye = player.eye->position();
    // The end is chosen once per target and then kept; choosing afresh each frame could make the
    // bot swing between both ends.
    if (heartOf_ != &who) {
        heartOf_ = &who;
        heartSide_ = heartSideToAim(who, eye);
        heartBlocked_ = 0;
    }
    const std::optional<Vec3> end = heartEnd(who, heartSide_);
    // Without a heart end the aim stays as chooseTarget() made it, and engage() goes on with that.
    if (!end) return true;
    aim.point = *end;
    aim.distance = glm::length(*end - eye);
    const WeaponBehavior* weapon = player.weaponInHands();
    const uint32_t mask = weapon ? weapon->bulletMask : 0xFFFFFFFFu;
    const ShotHit line = wouldHit(world_, eye, glm::normalize(*end - eye), aim.distance + 2, mask);
    // Only this character's own body in the way counts. A hit on the heart, on something else or
    // on nothing starts the count again from 0.
    heartBlocked_ = line.character == &who && line.zone != Zone::Heart ? heartBlocked_ + 1 : 0;
    if (heartBlocked_ > HeartBlockedFrames) {
        heartSide_ = -heartSide_;
        heartBlocked_ = 0;
    }
    // The side's sign selects the end: a facing of -0.8 with side -1 gives 0.8 and passes, while
    // with side +1 it fails.
    const bool squareOn = heartFacing(who, eye) * heartSide_ >= MinHeartFacing;
    if (squareOn && aim.distance >= HeartVantageMin * 0.6f) return true;
    // Round the target at a distance, a step of the circle at a time, to the chosen end.
    const std::optional<Vec3> vantage = heartVantage(who, heartSide_, 1.0f);
    if (!vantage) return true;
    const Vec3 centre = who.transform().position();
    const float radius = std::clamp(aim.distance, HeartVantageMin, 0.8f * range);
    // Worked out anew each frame from where the player stands, so the goal moves on round the
    // circle as the bot walks, instead of leading straight past the target.
    const Vec3 goal = centre + orbitStep(player.feet() - centre, *vantage - centre) * radius;
    steadyFrames_ = 0;
    hands_.hold(InputSignal::Zoom, false);
    describe("going round to", aim);
    walkTo(player, goal, aim.point);
    return false;
}

void Bot::engage(const PlayerParts& player, Aim aim) {
    const WeaponBehavior* weapon = player.weaponInHands();
    const uint32_t mask = weapon ? weapon->bulletMask : 0xFFFFFFFFu;
    const float range = engageRange(player, aim.zone);
    // On false, lineUpHeart() has already set this frame's walk and view, so nothing more may be
    // done here. On true it may have moved the point and distance of the local aim.
    if (aim.zone == Zone::Heart && !lineUpHeart(player, aim, range)) return;
    const bool visible =
        lineOfFire(world_, player.eye->position(), aim.point, *aim.quarry->brain, mask);
    if (!visible || aim.distance > range) {
        steadyFrames_ = 0;
        hands_.hold(InputSignal::Zoom, false);
        describe("closing in on", aim);
        // With a range of 40 m, the bot keeps its eyes on a target closer than 60 m, which also
        // rules out sprinting; farther off it looks where it walks.
        const bool near = aim.distance < range * 1.5f;
        walkTo(player, aim.quarry->position, near ? std::optional<Vec3>(aim.point) : std::nullopt);
        return;
    }
    describe("aiming at", aim);
    hands_.stand();
    hands_.hold(InputSignal::Sprint, false);
    path_.clear();
    hands_.hold(InputSignal::Zoom, weapon && weapon->canZoom && aim.distance > ZoomFrom);
    hands_.turnToward(player, aim.point, TurnPerFrame);
    // Tested after the turn, and a single miss starts the count again. The count is not reset by a
    // shot, so while the sights stay on, only the trigger's rest sets the pace.
    steadyFrames_ = sightsOn(player, aim) ? steadyFrames_ + 1 : 0;
    if (steadyFrames_ >= SteadyFramesToFire) pullTrigger(player);
}

// Both the view's centre and the weapon's own line meet the zone.
bool Bot::sightsOn(const PlayerParts& player, const Aim& aim) const {
    const WeaponBehavior* weapon = player.weaponInHands();
    if (!weapon) return false;
    const Vec3 from = player.eye->position();
    auto meets = [&](const Vec3& direction) {
        const ShotHit hit = wouldHit(world_, from, direction, weapon->range, weapon->bulletMask);
        return hit.character == aim.quarry->brain &&
               (aim.zone == Zone::Body || hit.zone == aim.zone);
    };
    if (!meets(player.eye->forward())) return false;
    const GameObject* holder = weapon->weaponObj.get();
    // The second ray also starts at the eye and only takes its direction from the weapon object.
    // Without such an object the view alone decides.
    return !holder || meets(holder->transform().forward());
}

void Bot::pullTrigger(const PlayerParts& player) {
    const WeaponBehavior* weapon = player.weaponInHands();
    // Anything but 0 means the trigger is still held or still resting, see restTrigger().
    if (!weapon || triggerFrames_ != 0) return;
    if (player.busy()) return;
    if (weapon->doReload && weapon->bulletsLeft <= 0) return;
    hands_.hold(InputSignal::Fire, true);
    triggerFrames_ = TriggerHeldFrames;
}

// ---- walking ----

void Bot::walkTo(const PlayerParts& player, const Vec3& goal, std::optional<Vec3> lookAt) {
    const Vec3 feet = player.feet();
    const std::optional<Vec3> step = path_.nextStep(navMeshOf(world_), feet, goal, now());
    // With no step from the path, the bot heads straight for the goal.
    const Vec3 toward = step.value_or(goal);
    hands_.walkToward(player, toward);
    const Vec3 eyeLevel{toward.x, feet.y + EyeHeightAboveFeet, toward.z};
    // Very close to the step its direction changes wildly with every small move, so the view is
    // left alone.
    const bool farOff = flatDistance(toward, feet) > 0.3f;
    if (lookAt)
        hands_.turnToward(player, *lookAt, TurnPerFrame);
    else if (farOff)
        hands_.turnToward(player, eyeLevel, TurnPerFrame);
    hands_.hold(InputSignal::Sprint, !lookAt && path_.remaining(feet) > SprintBeyond);
    // Must come after walkToward(), because its sidestep replaces the move set there.
    unstick(player, true);
}

// Nothing to shoot yet: go where soldiers come from, looking round on the way.
void Bot::wander(const PlayerParts& player) {
    hands_.hold(InputSignal::Zoom, false);
    const Vec3 feet = player.feet();
    if (const AIGroup* group = nearestOfType<AIGroup>(world_, feet);
        group && flatDistance(group->transform().position(), feet) > 15.0f) {
        doing_ = "heading for where soldiers come from";
        walkTo(player, group->transform().position());
        return;
    }
    doing_ = "looking round for targets";
    hands_.stand();
    // The view sweeps 45 degrees a second, a full circle in eight seconds.
    const float heading = static_cast<float>(now()) * 45.0f * math::Deg2Rad;
    const Vec3 eye = player.eye->position();
    hands_.turnToward(player, eye + Vec3(std::sin(heading), 0, std::cos(heading)) * 10.0f,
                      TurnPerFrame);
    // Passing false keeps standing still from being taken for being stuck, while the position
    // check stays up to date.
    unstick(player, false);
}

// A walk that has not got anywhere for a while jumps and sidesteps, then plans again.
void Bot::unstick(const PlayerParts& player, bool walking) {
    const Vec3 feet = player.feet();
    // For 0.8 s after getting stuck, each call replaces the planned move with a diagonal one.
    if (now() < unstickUntil_) {
        PlayerInput::setMoveOverride(Vec2(unstickSide_, 0.5f));
        return;
    }
    if (now() - lastMoveCheck_ < StuckCheckSeconds) return;
    // Compares positions sampled at least 1.5 s apart: less than 0.5 m between them while walking
    // counts as stuck.
    const bool stuck = walking && flatDistance(feet, lastPosition_) < StuckMoveBelow;
    lastPosition_ = feet;
    lastMoveCheck_ = now();
    if (!stuck) return;
    // Changes side each time, so if one way round an obstacle fails the next attempt goes the
    // other way.
    unstickSide_ = -unstickSide_;
    unstickUntil_ = now() + UnstickSeconds;
    hands_.tap(InputSignal::Jump);
    path_.clear();
}

void Bot::describe(const char* what, const Aim& aim) {
    // Indexed by the value of Zone, so the order here has to match that enum.
    static const char* const Zones[] = {"head", "heart", "body"};
    char text[160];
    const Vec3 at = aim.quarry->position;
    std::snprintf(text, sizeof text, "%s the %s of %s at (%.0f, %.0f), %.0f m", what,
                  Zones[static_cast<int>(aim.zone)], aim.quarry->brain->gameObject().name.c_str(),
                  at.x, at.z, aim.distance);
    doing_ = text;
}

void Bot::countShots(const PlayerParts& player) {
    const WeaponBehavior* weapon = player.weaponInHands();
    if (!weapon) return;
    // Only a drop on the same weapon counts: 10 to 8 adds 2, a reload back to 10 adds nothing, and
    // a weapon change just sets a new starting count.
    if (weapon == lastWeapon_ && weapon->bulletsLeft < lastBullets_)
        shots_ += lastBullets_ - weapon->bulletsLeft;
    lastWeapon_ = weapon;
    lastBullets_ = weapon->bulletsLeft;
}

} // namespace rl
