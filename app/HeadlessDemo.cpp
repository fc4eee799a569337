/*
 * Drives the world in fixed frames and writes a time-stamped line for each change it notices. The
 * run loads the gameplay scene, reads out the briefing, presses the start button, then alternates
 * aimed shots with pauses until the mission ends or time runs out. Every frame goes through step,
 * which reports right after it. The reports compare the world with what was last seen, so the
 * order of reading and updating those remembered values matters.
 */
#include "app/HeadlessDemo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "npc/NpcValues.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

constexpr float Frame = ScenarioRunner::FrameTime;
constexpr float BriefingSeconds = 3.0f;
// Measured on the demo's clock, which starts at its first frame, so the briefing counts towards
// it.
constexpr float GiveUpSeconds = 300.0f;
constexpr float ShotPause = 0.4f; // between trigger pulls, as a careful player fires

// What the demo last saw, to tell what changed.
struct Seen {
    int kills = 0;
    int headShots = 0;
    int shots = 0;
    // Stays 0 until look() records the starting health, and no hit is reported before that.
    int hitPoints = 0;
    // Starts at -1 so that weapon 0, when it is the first one in hand, still counts as a change.
    int weapon = -1;
    bool reloading = false;
};

class Demo {
public:
    Demo(World& world, std::ostream& out) : world_(world), out_(out) {}

    int run() {
        out_ << "Ridgeline, headless: no window, so level 1 plays itself with the starting "
                "pistol.\n";
        world_.loadScene(GlobalConstant::gameplaySceneName);
        step(Frame);
        brief();
        runFor(BriefingSeconds);
        if (!press("btnStartMission")) return 1;
        say("mission started: the soldiers move, the clock runs");
        look();
        while (!ended() && clock() < GiveUpSeconds) {
            aimAndFire();
            runFor(ShotPause);
        }
        runFor(4.0f); // the end sequence's slow motion
        finish();
        // A lost mission returns 0 too, as the result only tells whether the end was reached. It
        // is asked again here, so an ending during the last four seconds counts.
        return ended() ? 0 : 1;
    }

private:
    // Unscaled time keeps the stamps and the time limit independent of slow motion.
    double clock() const { return world_.clock.unscaledTime - start_; }

    void say(const std::string& line) {
        // The stamp takes 10 characters for times below 10000 s, which leaves room for the
        // terminator.
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%6.1f s  ", clock());
        out_ << stamp << line << '\n';
    }

    void step(float dt) {
        world_.step(dt);
        report();
    }

    void runFor(float seconds) {
        // Only whole frames are stepped, so the last one may run slightly past the time asked for.
        for (float t = 0.0f; t < seconds; t += Frame)
            step(Frame);
    }

    bool press(const char* name) {
        Button* button = findPressableButton(world_, name);
        if (!button) {
            say(std::string("cannot find the button ") + name);
            return false;
        }
        button->press();
        step(Frame);
        return true;
    }

    void brief() {
        const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
        const LevelController* level = container ? container->levelController.get() : nullptr;
        if (!level) return;
        say("briefing: " + Localization::of(world_).text(level->objectiveText));
        say("time limit " + std::to_string(static_cast<int>(level->maxTimeForLevel)) +
            " s; the partner at your side is on your side");
    }

    void look() {
        if (const PlayerVitals* vitals = world_.findObjectOfType<PlayerVitals>())
            seen_.hitPoints = static_cast<int>(vitals->hitPoints);
    }

    void aimAndFire() {
        const std::optional<Vec3> target = aimPoint(world_, "nextTarget/head");
        LookControl* view = world_.findObjectOfType<LookControl>();
        // No shot is fired without a target or a view, but the caller still waits ShotPause, so
        // the clock moves on and the loop reaches its limit.
        if (!target || !view) return;
        view->lookAt(*target);
        // One frame held and one released make a separate trigger pull of each call.
        PlayerInput::setSignal(InputSignal::Fire, true);
        step(Frame);
        PlayerInput::setSignal(InputSignal::Fire, false);
        step(Frame);
    }

    bool ended() const {
        const GameStateHandler* state = GameStateHandler::Instance();
        return (state && (state->levelWinCalledFlag || state->levelFailedCalledFlag)) ||
               GlobalConstant::isGameOver;
    }

    void report() {
        // A negative start means that no frame has been reported yet; the first report becomes
        // time zero, even if the world's clock had already been running.
        if (start_ < 0.0) start_ = world_.clock.unscaledTime;
        reportWeapon();
        reportKills();
        reportHealth();
    }

    void reportWeapon() {
        const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
        const PlayerWeapons* weapons = container ? container->playerWeapons.get() : nullptr;
        const WeaponBehavior* gun =
            weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
        if (!weapons || !gun) return;
        if (weapons->currentWeapon != seen_.weapon) {
            seen_.weapon = weapons->currentWeapon;
            say("in the hands: " + gun->gameObject().name + ", " +
                std::to_string(gun->bulletsLeft) + " rounds loaded, " + std::to_string(gun->ammo) +
                " spare");
            // The count starts afresh with the new weapon, so a difference between two magazines
            // is not taken for shots: going from 12 rounds to a gun holding 7 would otherwise read
            // as 5 fired.
            lastRounds_ = gun->bulletsLeft;
        }
        if (gun->bulletsLeft < lastRounds_) {
            // Counts rounds, not trigger pulls: a fall from 12 to 9 within one frame adds 3 and
            // prints one line.
            seen_.shots += lastRounds_ - gun->bulletsLeft;
            say("shot " + std::to_string(seen_.shots) + " fired, " +
                std::to_string(gun->bulletsLeft) + " left in the magazine");
        } else if (gun->bulletsLeft > lastRounds_) {
            say("reloaded: " + std::to_string(gun->bulletsLeft) + " rounds, " +
                std::to_string(gun->ammo) + " spare");
        }
        lastRounds_ = gun->bulletsLeft;
    }

    void reportKills() {
        if (GlobalConstant::animalsKilled == seen_.kills) return;
        // Must be worked out before seen_.headShots is updated below. Two kills in the same frame
        // share one line, which mentions a head shot if either was one.
        const bool head = GlobalConstant::animalsKilledWithHeadShoot > seen_.headShots;
        seen_.kills = GlobalConstant::animalsKilled;
        seen_.headShots = GlobalConstant::animalsKilledWithHeadShoot;
        say("kill " + std::to_string(seen_.kills) + " of " +
            std::to_string(GlobalConstant::totalAnimalsToKill) + (head ? ", a head shot" : ""));
    }

    void reportHealth() {
        const PlayerVitals* vitals = world_.findObjectOfType<PlayerVitals>();
        // Zero means that the starting health was never recorded or that the player's death has
        // already been reported.
        if (!vitals || seen_.hitPoints <= 0) return;
        // Rounding up keeps a living player above zero: 0.3 left reads as 1, and only 0 or less
        // reads as 0.
        const int now = static_cast<int>(std::ceil(std::max(vitals->hitPoints, 0.0f)));
        if (now >= seen_.hitPoints) return;
        say("hit: health " + std::to_string(now) + " of " +
            std::to_string(static_cast<int>(vitals->maximumHitPoints)));
        seen_.hitPoints = now;
    }

    void finish() {
        const GameStateHandler* state = GameStateHandler::Instance();
        const GameController* game = GameController::Instance();
        // The win flag alone is not enough; with isGameOver set as well, the controller's fail
        // reason decides what is said.
        if (state && state->levelWinCalledFlag && !GlobalConstant::isGameOver) {
            say("mission complete: " + std::to_string(GlobalConstant::animalsKilled) + " kills, " +
                std::to_string(GlobalConstant::animalsKilled * GameController::CoinsPerKill) +
                " coins earned");
        } else if (game && game->failReason() != FailReason::None) {
            say("mission failed: " + game->failReasonText(game->failReason()));
        } else {
            say("the demo stopped before the mission ended");
        }
    }

    World& world_;
    std::ostream& out_;
    Seen seen_;
    int lastRounds_ = 0;
    double start_ = -1.0;
};

} // namespace

int playHeadlessDemo(World& world, std::ostream& out) {
    return Demo(world, out).run();
}

} // namespace rl
