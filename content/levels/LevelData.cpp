/*
 * Turns the JSON text of a level into LevelData, checking its values along the way. Text comes in
 * through readLevelFile or parseLevel; readLevel then walks the document from the root and hands
 * nested objects to read functions of their own, together with their path, such as
 * "/spawnGroups/0", so that a message can name the exact entry. Reader gives these functions typed
 * access to fields. The first broken rule ends the read through fail(), and parseLevel turns the
 * resulting JsonFieldReader::Error into the result's error text, so a caller gets a complete level
 * or a message, not a half-filled level.
 */
#include "content/levels/LevelData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/JsonDocument.h"
#include "content/terrain/TerrainLayout.h"
#include "menus/Languages.h"

namespace rl {
namespace {

using Json = nlohmann::json;

// What a level may ask for: places within 10 km of the centre, times within a day.
constexpr NumberRange Coordinate{-10000, 10000};
// Either sign is accepted, so a quarter turn back may be written as -90 or 270.
constexpr NumberRange Heading{-360, 360};
// Negative values are allowed, so a place can also lie below the ground.
constexpr NumberRange HeightAboveGround{-1000, 1000};
constexpr NumberRange Seconds{0, 86400};
constexpr NumberRange Metres{0, 1000};
// The lower end is above 0, so a level cannot give its agents a speed of zero.
constexpr NumberRange AgentSpeed{0.1, 50};

// The level file's fields: numbers, switches, texts, lists, choices and places.
class Reader : public JsonFieldReader {
public:
    using JsonFieldReader::JsonFieldReader;
    using JsonFieldReader::number;
    using JsonFieldReader::text;

    // This overload looks a field up by name and passes the value on to the base's number(value,
    // path, range). The using-declarations above keep the base versions visible; without them the
    // names declared here would hide them. The range is applied to a value from the file but not
    // to the fallback, so a caller must pass a fallback that is valid by itself.
    float number(const Json& object, const std::string& at, const char* name, float fallback,
                 NumberRange range = AnyNumber, bool required = false) const {
        const Json& v = field(object, at, name, required);
        return v.is_null() ? fallback : number(v, at + "/" + name, range);
    }
    int integer(const Json& object, const std::string& at, const char* name, int fallback,
                bool required = false) const {
        const Json& v = field(object, at, name, required);
        return v.is_null() ? fallback : wholeNumber(v, at + "/" + name);
    }
    bool boolean(const Json& object, const std::string& at, const char* name, bool fallback) const {
        const Json& v = field(object, at, name, false);
        if (v.is_null()) return fallback;
        // A wrong type is an error rather than a reason to use the fallback, so a quoted "true" is
        // reported instead of being read as the default.
        if (!v.is_boolean()) fail(at + "/" + name, "expected true or false");
        return v.get<bool>();
    }
    std::string text(const Json& object, const std::string& at, const char* name) const {
        const Json& v = field(object, at, name, false);
        return v.is_null() ? std::string() : text(v, at + "/" + name);
    }
    // A plain text (English) or an object of texts by English language name, English among
    // them.
    LevelText localizedText(const Json& object, const std::string& at, const char* name) const {
        const Json& v = field(object, at, name, false);
        const std::string where = at + "/" + name;
        // An absent text gives an empty LevelText, and so does a plain empty string, because the
        // LevelText constructor stores no entry for one. An object must name at least English, so
        // {} fails below.
        if (v.is_null()) return {};
        if (v.is_string()) return LevelText(text(v, where));
        if (!v.is_object()) fail(where, "expected a text, or an object of texts by language");
        LevelText texts;
        for (const auto& [language, entry] : v.items()) {
            // Language names are matched exactly, including case: "english" is refused. This keeps
            // misspelt keys out of byLanguage, where no lookup by a proper language name would
            // find them.
            if (std::find(LanguageNames.begin(), LanguageNames.end(), language) ==
                LanguageNames.end())
                fail(where + "/" + language, "expected one of the languages English, Chinese, "
                                             "Japanese, Korean, Spanish, French");
            texts.byLanguage.emplace(language, text(entry, where + "/" + language));
        }
        // English is the text that english() looks up, so an object holding just French, for
        // example, is refused here instead of yielding an empty text later.
        if (!texts.byLanguage.contains("English")) fail(where, "expected an English text");
        return texts;
    }
    const Json& list(const Json& object, const std::string& at, const char* name) const {
        static const Json empty = Json::array();
        const Json& v = field(object, at, name, false);
        if (v.is_null()) return empty;
        if (!v.is_array()) fail(at + "/" + name, "expected a list");
        return v;
    }
    // The fallback applies to an absent field alone. A name that is not in the list is an error,
    // so a misspelt kind does not quietly become the default one. The parameter is spelled out as
    // an initializer_list because a braced list of pairs could not be deduced by the generic
    // oneOf.
    template <class E>
    E choice(const Json& object, const std::string& at, const char* name,
             std::initializer_list<std::pair<const char*, E>> names, E fallback) const {
        const Json& v = field(object, at, name, false);
        return v.is_null() ? fallback : oneOf(v, at + "/" + name, names);
    }
    // The value of the entry `v` names; `names` holds (name, value) pairs.
    template <class Names>
    auto oneOf(const Json& v, const std::string& at, const Names& names) const {
        // Gathers the names passed over so far, which are needed only if none matches. For "kind":
        // "lion" the loop ends with "soldier, deer, boar, wolf, bear" and that list goes into the
        // message. A value that is not a string matches nothing and gets the same message.
        std::string all;
        for (const auto& [n, e] : names) {
            if (v.is_string() && v.get<std::string>() == n) return e;
            all += all.empty() ? "" : ", ";
            all += n;
        }
        // No return follows, so fail() must leave by throwing; the same holds for the checks
        // elsewhere that go on to use the value they have just tested.
        fail(at, "expected one of " + all);
    }

    Place place(const Json& v, const std::string& at) const {
        if (!v.is_object())
            fail(at, "expected a place {\"position\": [x, z], \"heading\": degrees}");
        Place p;
        // Size and element types are tested before any coordinate is read, so the indexing below
        // stays within the array.
        const Json& position = field(v, at, "position", true);
        if (!position.is_array() || (position.size() != 2 && position.size() != 3) ||
            !std::all_of(position.begin(), position.end(),
                         [](const Json& n) { return n.is_number(); }))
            fail(at + "/position", "expected [x, z] or [x, y, z] in metres");
        // Reads one element under its own path, so a value out of range is reported as, for
        // example, "/playerPosition/position/1".
        const auto coordinate = [&](size_t i) {
            return number(position[i], at + "/position/" + std::to_string(i), Coordinate);
        };
        p.x = coordinate(0);
        // The second number changes its meaning with the length: [10, -5] gives x 10 and z -5 and
        // leaves y unset, while [10, 2, -5] gives x 10, y 2 and z -5. An unset y is what tells
        // later code to use the ground height, so it must not be filled with 0 here.
        if (position.size() == 3) {
            p.y = coordinate(1);
            p.z = coordinate(2);
        } else
            p.z = coordinate(1);
        p.heading = number(v, at, "heading", 0, Heading);
        p.aboveGround = number(v, at, "aboveGround", 0, HeightAboveGround);
        return p;
    }
    // A place read by name is required and has no fallback. Where one is optional, as with fleeTo,
    // the caller has to test for the key first.
    Place place(const Json& object, const std::string& at, const char* name) const {
        return place(field(object, at, name, true), at + "/" + name);
    }
};

// Every entry of the list `name`, each read by `read(entry, where)`.
template <class Read>
auto readList(const Reader& r, const Json& object, const std::string& at, const char* name,
              Read read) {
    using Item = decltype(read(object, at));
    // Item is the type that `read` returns; the call inside decltype is not evaluated. File order
    // is kept, and an absent list gives an empty vector, so callers that need entries check for
    // that themselves.
    std::vector<Item> items;
    const Json& list = r.list(object, at, name);
    for (size_t i = 0; i < list.size(); ++i)
        items.push_back(read(list[i], at + "/" + name + "/" + std::to_string(i)));
    return items;
}

std::vector<Place> readPlaces(const Reader& r, const Json& v, const std::string& at,
                              const char* name) {
    return readList(r, v, at, name,
                    [&r](const Json& p, const std::string& where) { return r.place(p, where); });
}

std::vector<Place> readRoute(const Reader& r, const Json& v, const std::string& at) {
    return readPlaces(r, v, at, "route");
}

// A character; `placed` says whether it stands in the level (spawn-group templates do not).
CharacterData readCharacter(const Reader& r, const Json& v, const std::string& at,
                            bool placed = true) {
    if (!v.is_object()) r.fail(at, "expected a character object");
    CharacterData c;
    c.kind = r.choice<CharacterKind>(v, at, "kind",
                                     {{"soldier", CharacterKind::Soldier},
                                      {"deer", CharacterKind::Deer},
                                      {"boar", CharacterKind::Boar},
                                      {"wolf", CharacterKind::Wolf},
                                      {"bear", CharacterKind::Bear}},
                                     CharacterKind::Soldier);
    // Skipping the read lets a template leave its place out, which place() would otherwise report
    // as missing.
    if (placed) c.place = r.place(v, at, "place");
    c.aiType = r.integer(v, at, "aiType", 3);
    if (c.aiType > 3)
        r.fail(at + "/aiType", "expected 0 SeeAndRun, 1 SeeAndAttack, 2 Zombie or 3 ShooterAi");
    c.isThisAnimalToKill = r.boolean(v, at, "isThisAnimalToKill", false);
    c.walkOnPatrol = r.boolean(v, at, "walkOnPatrol", false);
    c.route = readRoute(r, v, at);
    // The optional fields are read only when their key is present, so an absent one stays unset
    // and can be told apart from a given value. For factionNum that matters because 0 is itself a
    // faction, while unset means that the kind decides.
    if (v.contains("factionNum")) {
        c.factionNum = r.integer(v, at, "factionNum", 0);
        if (*c.factionNum > 3) r.fail(at + "/factionNum", "expected a faction from 0 to 3");
    }
    if (v.contains("fleeTo")) c.fleeTo = r.place(v, at, "fleeTo");
    c.standWatch = r.boolean(v, at, "standWatch", false);
    c.patrolOnce = r.boolean(v, at, "patrolOnce", false);
    c.huntPlayer = r.boolean(v, at, "huntPlayer", false);
    c.partner = r.boolean(v, at, "partner", false);
    if (v.contains("hitPoints")) {
        c.hitPoints = r.number(v, at, "hitPoints", 100);
        // Zero is refused here, since a character must start with some hit points, whereas damage
        // and reactionTime below may be 0.
        if (*c.hitPoints <= 0) r.fail(at + "/hitPoints", "expected hit points above 0");
    }
    if (v.contains("damage")) {
        c.damage = r.number(v, at, "damage", 8);
        if (*c.damage < 0) r.fail(at + "/damage", "expected a damage of 0 or more");
    }
    if (v.contains("reactionTime")) {
        c.reactionTime = r.number(v, at, "reactionTime", 0.35);
        if (*c.reactionTime < 0) r.fail(at + "/reactionTime", "expected seconds, 0 or more");
    }
    if (v.contains("look")) {
        c.look = r.integer(v, at, "look", 0);
        if (*c.look > 1) r.fail(at + "/look", "expected look 0 or 1");
    }
    return c;
}

// Templates of spawned characters: at least one; their places are not read.
std::vector<CharacterData> readTemplates(const Reader& r, const Json& v, const std::string& at) {
    std::vector<CharacterData> templates =
        readList(r, v, at, "templates", [&r](const Json& t, const std::string& where) {
            return readCharacter(r, t, where, false);
        });
    // list() gives an empty list for an absent field, so this catches both a missing "templates"
    // and an empty one.
    if (templates.empty()) r.fail(at + "/templates", "expected at least one character template");
    return templates;
}

// Reads a count for which 0 makes no sense, such as the soldiers in a wave. The fallback goes
// through the same test, so it must be 1 or more too.
int positiveInteger(const Reader& r, const Json& v, const std::string& at, const char* name,
                    int fallback) {
    const int n = r.integer(v, at, name, fallback);
    if (n < 1) r.fail(at + "/" + name, "expected 1 or more");
    return n;
}

WaveData readWave(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a wave object");
    WaveData wave;
    wave.points = readPlaces(r, v, at, "points");
    if (wave.points.empty()) r.fail(at + "/points", "expected at least one wave point");
    wave.templates = readTemplates(r, v, at);
    // The fallbacks repeat the defaults of WaveData. The field is assigned whether or not the file
    // gives it, so the fallback here is the one that counts; change both together. The same goes
    // for the other read functions.
    wave.perWave = positiveInteger(r, v, at, "perWave", 3);
    wave.interval = r.number(v, at, "interval", 20);
    wave.waves = positiveInteger(r, v, at, "waves", 1);
    // Waves hunt the player unless told otherwise, while a single character's huntPlayer defaults
    // to false.
    wave.huntPlayer = r.boolean(v, at, "huntPlayer", true);
    return wave;
}

DropData readDrop(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a drop object");
    DropData drop;
    drop.place = r.place(v, at, "place");
    drop.templates = readTemplates(r, v, at);
    drop.count = positiveInteger(r, v, at, "count", 1);
    return drop;
}

HelicopterData readHelicopter(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a helicopter object");
    HelicopterData heli;
    heli.route = readRoute(r, v, at);
    // A single point leaves no stretch to fly along. An absent route comes back empty and is
    // refused here as well.
    if (heli.route.size() < 2) r.fail(at + "/route", "expected a loop of 2 or more points");
    heli.speed = r.number(v, at, "speed", 12);
    if (heli.speed <= 0) r.fail(at + "/speed", "expected a speed above 0");
    // Drops may be left out, which gives a helicopter that just flies its loop; a drop that is
    // listed needs a place and at least one template.
    heli.drops = readList(r, v, at, "drops", [&r](const Json& d, const std::string& where) {
        return readDrop(r, d, where);
    });
    return heli;
}

ParticleEffectData readParticleEffect(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a particle effect {\"kind\": ..., \"place\": ...}");
    ParticleEffectData effect;
    effect.kind = r.choice<ParticleEffectKind>(v, at, "kind",
                                               {{"birds", ParticleEffectKind::Birds},
                                                {"snowFall", ParticleEffectKind::SnowFall},
                                                {"dust", ParticleEffectKind::Dust}},
                                               ParticleEffectKind::Birds);
    effect.place = r.place(v, at, "place");
    effect.radius = r.number(v, at, "radius", 4);
    return effect;
}

SpawnGroupData readSpawnGroup(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a spawn group object");
    SpawnGroupData g;
    g.place = r.place(v, at, "place");
    g.radius = r.number(v, at, "radius", 10, Metres);
    // maxCount and maxObjects are separate settings: by default 3 and 20.
    g.maxCount = r.integer(v, at, "maxCount", 3);
    g.interval = r.number(v, at, "interval", 30, Seconds);
    g.maxObjects = r.integer(v, at, "maxObjects", 20);
    g.spawnWhileWatched = r.boolean(v, at, "spawnWhileWatched", false);
    g.templates = readTemplates(r, v, at);
    g.route = readRoute(r, v, at);
    return g;
}

TimeBombData readBomb(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a bomb point object");
    TimeBombData bomb;
    bomb.place = r.place(v, at, "place");
    const Json& blown = r.list(v, at, "objectsToDestroy");
    for (size_t i = 0; i < blown.size(); ++i) {
        // The path is built once per entry and shared by the reads below, giving for instance
        // "/timeBombs/0/objectsToDestroy/2/kind".
        const std::string here = at + "/objectsToDestroy/" + std::to_string(i);
        if (!blown[i].is_object())
            r.fail(here, "expected an object {\"kind\": ..., \"place\": ...}");
        BlownObjectData object;
        object.kind = r.choice<BlownKind>(
            blown[i], here, "kind",
            {{"crate", BlownKind::Crate}, {"wall", BlownKind::Wall}, {"barrel", BlownKind::Barrel}},
            BlownKind::Crate);
        object.place = r.place(blown[i], here, "place");
        bomb.objectsToDestroy.push_back(object);
    }
    return bomb;
}

PickupData readPickup(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a pickup {\"kind\": ..., \"place\": ...}");
    PickupData pickup;
    pickup.kind = r.choice<PickupKind>(v, at, "kind",
                                       {{"health", PickupKind::Health},
                                        {"moneyBriefcase", PickupKind::MoneyBriefcase},
                                        {"moneyPack", PickupKind::MoneyPack},
                                        {"showRewardedVideo", PickupKind::ShowRewardedVideo}},
                                       PickupKind::MoneyBriefcase);
    pickup.place = r.place(v, at, "place");
    return pickup;
}

LevelData readLevel(const Reader& r, const Json& root) {
    // The root's path is the empty string. Paths are joined as at + "/" + name, so top-level
    // fields come out as "/layout", the same form that the hand-written paths below use.
    if (!root.is_object()) r.fail("", "expected a level object");
    LevelData level;
    // Uses oneOf on a required field rather than choice, because there is no fallback ground. It
    // must come before the layout, whose upper limit depends on the ground.
    level.environmentType =
        r.oneOf(r.field(root, "", "environmentType", true), "/environmentType", TerrainNames);
    level.layout = r.integer(root, "", "layout", 0);
    // Layouts count from 0, so with 3 layouts the values 0 to 2 pass and 3 is refused with
    // "expected a layout from 0 to 2".
    if (level.layout >= layoutCount(level.environmentType))
        r.fail("/layout", "expected a layout from 0 to " +
                              std::to_string(layoutCount(level.environmentType) - 1));
    // The name is taken as it stands and not compared with a list of weapons here; an absent one
    // is an empty string.
    level.weapon = r.text(root, "", "weapon");
    level.remainingTimeForLevel = r.number(root, "", "remainingTimeForLevel", 0, Seconds, true);
    // The Seconds range includes 0, which other times may use, so a time limit of 0 has to be
    // refused separately.
    if (level.remainingTimeForLevel <= 0)
        r.fail("/remainingTimeForLevel", "expected a time limit above 0 seconds");
    level.playerPosition = r.place(root, "", "playerPosition");
    level.animalsTokill = r.integer(root, "", "animalsTokill", 0, true);
    level.animalsToKillWithHeadShoot = r.integer(root, "", "animalsToKillWithHeadShoot", 0);
    level.animalsToKillWithHeartShoot = r.integer(root, "", "animalsToKillWithHeartShoot", 0);
    // Each special count is compared with the total by itself, not as a sum: with animalsTokill 5,
    // head 3 and heart 3 pass, but head 6 fails. animalsTokill must have been read by now. Both
    // pairs deduce to the same type, a const char* and an int, which the braced list needs.
    for (const auto& [name, count] :
         {std::pair{"/animalsToKillWithHeadShoot", level.animalsToKillWithHeadShoot},
          std::pair{"/animalsToKillWithHeartShoot", level.animalsToKillWithHeartShoot}})
        if (count > level.animalsTokill)
            r.fail(name, "expected at most the " + std::to_string(level.animalsTokill) +
                             " kills of animalsTokill");
    const Json& bombs = r.list(root, "", "timeBombs");
    for (size_t i = 0; i < bombs.size(); ++i)
        level.timeBombs.push_back(readBomb(r, bombs[i], "/timeBombs/" + std::to_string(i)));
    // Unlike remainingTimeForLevel, this one may be left out or be 0.
    level.timeToComplete = r.number(root, "", "timeToComplete", 0, Seconds);
    level.objectiveCamerasTargetTransform = r.place(root, "", "objectiveCamerasTargetTransform");
    level.objectiveCameraPositionToStart = r.place(root, "", "objectiveCameraPositionToStart");
    level.targetPositionToMove = r.place(root, "", "targetPositionToMove");
    level.navmeshAgentSpeed = r.number(root, "", "navmeshAgentSpeed", 3.5f, AgentSpeed);
    level.enemiesToKillsFirstPart = r.integer(root, "", "enemiesToKillsFirstPart", 0);
    level.objectiveText = r.localizedText(root, "", "objectiveText");
    level.objectiveDescription = r.localizedText(root, "", "objectiveDescription");
    const Json& characters = r.list(root, "", "characters");
    // The order of the file is kept, and it matters: a soldier without a look of its own gets one
    // by its place in the list.
    for (size_t i = 0; i < characters.size(); ++i)
        level.characters.push_back(
            readCharacter(r, characters[i], "/characters/" + std::to_string(i)));
    const Json& groups = r.list(root, "", "spawnGroups");
    for (size_t i = 0; i < groups.size(); ++i)
        level.spawnGroups.push_back(
            readSpawnGroup(r, groups[i], "/spawnGroups/" + std::to_string(i)));
    const Json& pickups = r.list(root, "", "pickups");
    for (size_t i = 0; i < pickups.size(); ++i)
        level.pickups.push_back(readPickup(r, pickups[i], "/pickups/" + std::to_string(i)));
    // These are read like the level's other characters, place included, but kept in a list of
    // their own so that they can be held back.
    const Json& nextPart = r.list(root, "", "nextPart");
    for (size_t i = 0; i < nextPart.size(); ++i)
        level.nextPart.push_back(readCharacter(r, nextPart[i], "/nextPart/" + std::to_string(i)));
    level.waves = readList(r, root, "", "waves", [&r](const Json& w, const std::string& at) {
        return readWave(r, w, at);
    });
    level.helicopters =
        readList(r, root, "", "helicopters",
                 [&r](const Json& h, const std::string& at) { return readHelicopter(r, h, at); });
    level.randomExplosions = readPlaces(r, root, "", "randomExplosions");
    level.particleEffects =
        readList(r, root, "", "particleEffects", [&r](const Json& e, const std::string& at) {
            return readParticleEffect(r, e, at);
        });
    // Both fields have to be known before they can be compared, so this comes last. Characters in
    // nextPart wait for the kill count, and with a count of 0 nothing would bring them out. A
    // count without a nextPart is accepted.
    if (!level.nextPart.empty() && level.enemiesToKillsFirstPart == 0)
        r.fail("/enemiesToKillsFirstPart", "expected the kills after which the next part comes");
    return level;
}

} // namespace

const std::string& LevelText::english() const {
    // Returned by reference when there is no English entry, so it has to outlive the call.
    // Otherwise the reference points into byLanguage and is valid as long as that entry exists.
    static const std::string none;
    auto it = byLanguage.find("English");
    return it == byLanguage.end() ? none : it->second;
}

LevelParseResult parseLevel(const std::string& text, const std::string& fileName) {
    LevelParseResult result;
    // On a syntax error, parseJsonDocument gives no document and result.error, passed in here,
    // carries the message; level stays empty.
    const std::optional<Json> parsed = parseJsonDocument(text, fileName, result.error);
    if (!parsed) return result;
    // The readers work on references into this document, so `parsed` has to live until readLevel
    // returns. The finished LevelData holds copies and does not depend on it.
    const Json& root = *parsed;
    try {
        Reader reader(fileName);
        // The level is assigned only after readLevel has returned. If it throws, result.level is
        // still empty, and callers can test that to tell failure from success.
        result.level = readLevel(reader, root);
        // The file name is stored for later messages. LevelData::number is not set here and stays
        // 0 until a caller fills it in.
        result.level->file = fileName;
    } catch (const JsonFieldReader::Error& e) {
        result.error = e.message;
    }
    return result;
}

LevelParseResult readLevelFile(const std::string& path) {
    std::ifstream file(path);
    // A file that cannot be opened is reported in the same result type as a bad level, so callers
    // have one kind of failure to handle.
    if (!file) return {std::nullopt, path + ": cannot be read"};
    std::ostringstream text;
    // Copies the whole file in one go. For an empty file this sets the failbit of `text`, but
    // str() still returns an empty string, which parseLevel then handles like other input.
    text << file.rdbuf();
    return parseLevel(text.str(), path);
}

} // namespace rl
