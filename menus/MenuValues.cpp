/*
 * Publishes menu state under text names so that it can be read, and in part set, from outside the
 * components. Component fields go through a FieldTable per type, either as a plain member or as a
 * function that works the value out at the time of reading. Settings that belong to no component
 * are added directly with a getter and a setter. registerMenuValues runs all of these
 * registrations.
 */
#include "menus/MenuValues.h"

#include "engine/audio/Audio.h"
#include "engine/core/ValueRegistry.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Localization.h"
#include "menus/LanguageDDController.h"
#include "menus/MainMenu_FPS.h"
#include "menus/SceneSwitch.h"
#include "menus/Setting.h"
#include "menus/SplashLoader.h"

namespace rl {
namespace {

// Builds a reader for a panel reference. It gives false for an empty reference and also for an
// object that is itself active under an inactive parent, since the whole hierarchy counts.
template <class C> auto shown(Ref<GameObject> C::*member) {
    return [member](C& c) {
        GameObject* object = (c.*member).get();
        return object && object->activeInHierarchy();
    };
}

// Tells only whether the reference is set, not whether its object is active.
template <class C, class T> auto present(Ref<T> C::*member) {
    return [member](C& c) { return bool(c.*member); };
}

void registerMainMenuValues() {
    using M = MainMenu_FPS;
    // The slider and image entries read as an empty Value when their widget is not set, which
    // keeps "no slider" apart from a volume of 0.
    FieldTable<M>()
        .computed("firstMenu", shown(&M::firstMenu))
        .computed("weaponPannel", shown(&M::weaponPannel))
        .computed("settingPannel", shown(&M::settingPannel))
        .computed("watchVideoPannel", shown(&M::watchVideoPannel))
        .computed("quitPannel", shown(&M::quitPannel))
        .computed("mainMenuEnv", shown(&M::mainMenuEnv))
        .computed("store", present(&M::store))
        .computed("soundManager", present(&M::soundManager))
        .computed("soundSlider",
                  [](M& m) { return m.soundSlider ? Value(m.soundSlider->value()) : Value(); })
        .computed("bg", [](M& m) { return m.bg ? Value(m.bg->sprite) : Value(); })
        .computed("menusprite", [](M& m) { return m.menusprite.sprite; })
        .field("appPagePrefix", &M::appPagePrefix)
        .field("publisherPage", &M::publisherPage)
        .registerAs("MainMenu_FPS");
}

void registerSettingValues() {
    FieldTable<Setting>()
        .computed("grahicBtnImage", [](Setting& s) { return s.markedQuality(); })
        .computed("normalImage", [](Setting& s) { return s.normalImage.sprite; })
        .computed("pressImage", [](Setting& s) { return s.pressImage.sprite; })
        .computed("soundmanager", present(&Setting::soundmanager))
        .registerAs("Setting");
    FieldTable<LanguageDDController>()
        .field("selectLanage", &LanguageDDController::selectLanage)
        .computed("dropDown",
                  [](LanguageDDController& c) {
                      // An unset dropdown gives an empty Value rather than an index that could
                      // pass for a choice.
                      return c.dropDown ? Value(c.dropDown->value()) : Value();
                  })
        .registerAs("LanguageDDController");
}

void registerAppliedSettings() {
    values().add("lang.current",
                 {[] { return Value(Localization::of(World::current()).currentLanguage()); },
                  [](const Value& v) {
                      // A setter given the wrong type returns false and changes nothing; the
                      // quality setter below keeps the same rule.
                      if (!v.isString()) return false;
                      Localization::of(World::current()).setCurrentLanguage(v.asString());
                      return true;
                  }});
    values().add("quality.level", {[] { return Value(QualitySettings::level()); },
                                   [](const Value& v) {
                                       if (!v.isNumber()) return false;
                                       QualitySettings::setLevel(static_cast<int>(v.asInt()));
                                       return true;
                                   }});
    // Bound to the variable itself, which MainMenu_FPS::update overwrites from its slider each
    // frame, so a value set here lasts only while no such menu is running.
    values().add("audio.masterVolume", variableAccess(AudioListener::masterVolume));
}

} // namespace

void registerMenuValues() {
    registerMainMenuValues();
    registerSettingValues();
    FieldTable<SceneSwitch>().field("time", &SceneSwitch::time).registerAs("SceneSwitch");
    FieldTable<SplashLoader>()
        .computed("progress", [](SplashLoader& s) { return s.progress(); })
        .registerAs("SplashLoader");
    registerAppliedSettings();
}

} // namespace rl
