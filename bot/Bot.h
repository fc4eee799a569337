#pragma once
// The bot: plays a mission from its briefing to its end as a player would. Before every frame
// it looks at the mission (BotSenses) and works the controls (BotHands): it starts the mission,
// walks the nav mesh toward what it must shoot, turns the view onto the zone the objective
// asks for, zooms, fires once the sights are on it, reloads, switches weapons when one runs
// dry, heals with a kit when hurt, and plants, arms and runs from the bomb when a bomb is the
// objective. It never moves anything or writes any game state itself.
#include <optional>
#include <string>

#include "bot/BotHands.h"
#include "bot/BotPath.h"
#include "bot/BotSenses.h"

namespace rl {

class World;

class Bot {
public:
    explicit Bot(World& world) : world_(world), hands_(world) {}

    // Once before each frame.
    void think();
    int shotsFired() const { return shots_; }
    // How often it pressed reload, the health-kit button and the next weapon.
    int reloads() const { return reloads_; }
    int kitsUsed() const { return kitsUsed_; }
    int weaponSwitches() const { return switches_; }
    // What the bot is about, in a few words (for following a run).
    const std::string& doing() const { return doing_; }

    // A hand's pace: degrees the view turns per frame, while searching and while aiming.
    static constexpr float TurnPerFrame = 6.0f;
    static constexpr float HealBelowHitPoints = 150.0f;
    static constexpr float ThreatDistance = 30.0f;
    static constexpr float BombRunDistance = 18.0f; // beyond the bomb's blast

private:
    enum class BombStep { None, Walk, Arm, Typing, Retreat };
    struct Aim {
        const Quarry* quarry = nullptr;
        Zone zone = Zone::Head;
        Vec3 point{0.0f};
        float distance = 0.0f;
    };

    void startWhenBriefed();
    void play(const PlayerParts& player);
    bool walkedByTheGame(const PlayerParts& player) const;
    void heal(const PlayerParts& player);
    void keepArmed(const PlayerParts& player, bool engaged);
    bool bombTask(const PlayerParts& player, const std::vector<Quarry>& quarry);
    std::optional<Aim> chooseTarget(const PlayerParts& player, const std::vector<Quarry>& quarry,
                                    const Tally& tally) const;
    Zone zoneFor(const Quarry& q, const Tally& tally) const;
    bool wanted(const Quarry& q, const Tally& tally) const;
    bool threat(const Quarry& q, const Vec3& feet) const;
    float engageRange(const PlayerParts& player, Zone zone) const;
    void engage(const PlayerParts& player, Aim aim);
    bool lineUpHeart(const PlayerParts& player, Aim& aim, float range);
    bool sightsOn(const PlayerParts& player, const Aim& aim) const;
    void pullTrigger(const PlayerParts& player);
    void restTrigger();
    void walkTo(const PlayerParts& player, const Vec3& goal, std::optional<Vec3> lookAt = {});
    void wander(const PlayerParts& player);
    void unstick(const PlayerParts& player, bool walking);
    void countShots(const PlayerParts& player);
    void describe(const char* what, const Aim& aim);
    double now() const;

    World& world_;
    BotHands hands_;
    BotPath path_;
    bool started_ = false;
    double briefedAt_ = -1.0;
    int shots_ = 0;
    int reloads_ = 0, kitsUsed_ = 0, switches_ = 0;
    std::string doing_;
    const void* lastWeapon_ = nullptr;
    int lastBullets_ = 0;
    int triggerFrames_ = 0; // frames the fire signal is still held (or, below 0, kept released)
    int steadyFrames_ = 0;  // frames the sights have stayed on the aim
    const void* heartOf_ = nullptr; // the target whose heart end is chosen
    float heartSide_ = 1.0f;
    int heartBlocked_ = 0;
    BombStep bomb_ = BombStep::None;
    Vec3 bombAt_{0.0f};
    Vec3 retreatTo_{0.0f};
    Vec3 lastPosition_{0.0f};
    double lastMoveCheck_ = 0.0;
    double unstickUntil_ = -1.0;
    float unstickSide_ = 1.0f;
};

} // namespace rl
