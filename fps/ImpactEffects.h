#pragma once
// What shots leave where they strike: a burst of particles and a sound chosen by the surface
// (blood on flesh, dust on ground, sparks on metal, splinters on wood, a splash on water),
// bullet marks on solid surfaces, and the tracers of shots in flight. The surface of an object
// is told by its tag. One emitter per surface is moved to each impact, so a burst costs no new
// objects; marks and tracers are recycled from fixed rings.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Widgets.h"

namespace rl {

struct AudioClip;
struct RaycastHit;
class Collider;
class LineRenderer;
class ParticleSystem;

enum class ImpactSurface { Flesh, Dirt, Metal, Wood, Water };
constexpr int ImpactSurfaceCount = 5;

class ImpactEffects : public Component {
public:
    struct SurfaceLook {
        Colour colour;
        int particles = 10;
        float speed = 3.0f;
        float size = 0.04f;
        float lifetime = 0.5f;
        float gravity = 1.0f;
        std::shared_ptr<AudioClip> sound;
        float volume = 0.7f;
    };
    struct Tracer {
        Ref<LineRenderer> line;
        Vec3 start{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};
        float visibleFrom = 0.0f; // distance from the start before the streak shows
        float stopsAt = 0.0f;     // where what it flies at stands
        float travelled = 0.0f;
    };

    std::array<SurfaceLook, ImpactSurfaceCount> surfaces;
    MeshPtr markMesh; // a thin plate lying in its x-y plane; no marks without one
    Colour markColour{0.08f, 0.07f, 0.06f, 1.0f};
    int maxMarks = 64;
    // A hot orange that stands out against sand, grass, snow and sky alike.
    Colour tracerColour{1.0f, 0.45f, 0.1f, 1.0f};
    float tracerWidth = 0.03f;
    float tracerSpeed = 400.0f;
    float tracerLength = 6.0f;
    float tracerRange = 600.0f;
    int maxTracers = 24;
    std::uint32_t tracerMask = 0xFFFFFFFFu;
    // Set while the player is under water: tracers then show from the swimming distance.
    bool underWater = false;

    // "Flesh" and "AnimalHit" are flesh, "Water" water, "Metal" metal, "Wood" wood; anything
    // else is ground.
    static ImpactSurface surfaceOf(const GameObject& object);

    // Particles and a sound for the surface of `hitCollider` at `point`, thrown out along
    // `normal`. A melee hit throws half as many particles. When nothing draws, only the sound.
    void ImpactEffect(Collider& hitCollider, const Vec3& point, bool npcAttack, bool melee,
                      const Vec3& normal);
    // A mark where a bullet struck; blades and flesh leave none.
    void BulletMarks(const RaycastHit& hit, bool melee);
    // A streak flying from `start` along `direction` to whatever stands in its way (none when
    // nothing draws).
    void BulletTracers(const Vec3& direction, const Vec3& start, float tracerDist,
                       float swimTracerDist, bool isPlayer);

    // The emitter of a surface (made on first use).
    ParticleSystem& emitter(ImpactSurface surface);
    const std::vector<Tracer>& tracers() const { return tracers_; }
    int markCount() const;

    void update() override;

private:
    void burst(ImpactSurface surface, const Vec3& point, bool melee, const Vec3& normal);
    void playSound(ImpactSurface surface, const Vec3& point);
    GameObject* makeMark();
    GameObject& nextMark();
    Ref<LineRenderer> freeTracerLine();
    void drawTracer(const Tracer& tracer) const;

    std::array<Ref<ParticleSystem>, ImpactSurfaceCount> emitters_;
    std::array<std::uint64_t, ImpactSurfaceCount> lastSoundFrame_{};
    std::vector<Ref<GameObject>> marks_;
    size_t nextMark_ = 0;
    std::vector<Tracer> tracers_;
    std::vector<Ref<LineRenderer>> tracerLines_;
};

} // namespace rl
