/*
 * Builds the panel where window mode, resolution, vsync and UI scale are chosen, and the buttons
 * that lead to it and back. Presses go to the DisplayMenu component on the panel, which in turn
 * holds the button images and the resolution text so that it can show the current choice. The
 * positions of the buttons in a row carry meaning: a button's index is what the menu receives. The
 * settings panel and its card must exist before the screen is added.
 */
#include "content/scenes/DisplayScreen.h"

#include <string>
#include <vector>

#include "content/scenes/MenuLook.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "menus/DisplayMenu.h"

namespace rl {
namespace {

using namespace menu_look;

// Buttons of a row start at x = 280, 440 and 600, with a gap of 10 between them.
constexpr float ButtonWidth = 150, ButtonHeight = 46, ButtonStep = 160, FirstButtonX = 280;

struct Choice {
    const char* name;
    const char* key;
};

// A captioned row of buttons; `choose(i)` runs on the menu for the i-th. Returns their images,
// which the menu marks.
template <class F>
std::vector<Ref<Image>> choiceRow(UiBuilder& ui, GameObject& card, DisplayMenu& menu,
                                  const Choice& caption, const std::vector<Choice>& choices,
                                  float y, F choose) {
    rowCaption(ui, card, caption.name, caption.key, y);
    std::vector<Ref<Image>> images;
    float x = FirstButtonX;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        Button* made = cardButton(ui, card, choices[i].name, choices[i].key,
                                  {Anchor::TopLeft, {x, y}, {ButtonWidth, ButtonHeight}});
        // The index and `choose` are copied into the listener, because the loop variable and the
        // argument are gone by the time of a press.
        made->onClick.add([menu = Ref<DisplayMenu>(&menu), choose, i] {
            if (menu) choose(*menu, i);
        });
        // Added in the order of `choices`, so the i-th image belongs to the button that reports i.
        images.emplace_back(made->gameObject().getComponent<Image>());
        x += ButtonStep;
    }
    return images;
}

// "<", the chosen size, ">".
Ref<Text> resolutionRow(UiBuilder& ui, GameObject& card, DisplayMenu& menu, float y) {
    rowCaption(ui, card, "resolutionLabel", "display.resolution", y);
    // "<" starts at 280 and ">" at 280 + 320 + 90 = 690, with the 300 wide value between them from
    // 350.
    for (const auto& [name, text, x, step] :
         {std::tuple{"btnResolutionPrev", "<", FirstButtonX, -1},
          std::tuple{"btnResolutionNext", ">", FirstButtonX + 2 * ButtonStep + 90, +1}}) {
        Button* made =
            ui.button(card, name, text, {Anchor::TopLeft, {x, y}, {60, ButtonHeight}}, CardButton);
        // `by = step` makes a copy under a new name, since a C++17 lambda cannot capture a
        // structured binding directly.
        made->onClick.add([menu = Ref<DisplayMenu>(&menu), by = step] {
            if (menu) menu->stepResolution(by);
        });
    }
    return ui.text(card, "resolutionValue", "",
                   {Anchor::TopLeft, {FirstButtonX + 70, y}, {300, 44}}, 24, Ink);
}

// Hides one screen and shows the other.
void switching(Button* made, GameObject& from, GameObject& to) {
    // The two Refs are tested separately, so one being empty does not stop the other half of the
    // switch.
    made->onClick.add([from = Ref<GameObject>(&from), to = Ref<GameObject>(&to)] {
        if (from) from->setActive(false);
        if (to) to->setActive(true);
    });
}

} // namespace

DisplayMenu* addDisplayScreen(GameObject& canvas, GameObject& settingsPanel,
                              GameObject& settingsCard) {
    UiBuilder ui(canvas.world());
    GameObject* panel =
        ui.panel(canvas, "displayPannel", {Anchor::Stretch, {0, 0}, {0, 0}}, Dim, false);
    GameObject& card =
        *ui.panel(*panel, "displayPannelCard", {Anchor::Center, {0, 0}, {800, 480}}, Card);
    ui.label(card, "displayTitle", "display.title", {Anchor::Top, {0, -24}, {700, 60}}, 42, Gold);

    // Made before the rows, whose listeners take a Ref to it.
    auto* menu = panel->addComponent<DisplayMenu>();
    menu->normalImage = NotChosen;
    menu->pressImage = Chosen;
    // The index is cast straight to DisplayMode, so these entries must keep the order of that
    // enum's values.
    menu->modeButtons =
        choiceRow(ui, card, *menu, {"modeLabel", "display.mode"},
                  {{"btnWindowed", "display.windowed"},
                   {"btnBorderless", "display.borderless"},
                   {"btnFullscreen", "display.fullscreen"}},
                  -110, [](DisplayMenu& m, int i) { m.chooseMode(static_cast<DisplayMode>(i)); });
    menu->resolutionText = resolutionRow(ui, card, *menu, -180);
    // Index 0 is off and 1 is on, hence the test for 1.
    menu->vsyncButtons = choiceRow(ui, card, *menu, {"vsyncLabel", "display.vsync"},
                                   {{"btnVsyncOff", "display.off"}, {"btnVsyncOn", "display.on"}},
                                   -250, [](DisplayMenu& m, int i) { m.chooseVsync(i == 1); });
    // Passes the index on unchanged: 0 for the smallest scale, 2 for the normal one.
    menu->uiScaleButtons = choiceRow(ui, card, *menu, {"uiScaleLabel", "display.uiScale"},
                                     {{"btnUiScale0", "display.scaleSmallest"},
                                      {"btnUiScale1", "display.scaleSmall"},
                                      {"btnUiScale2", "display.scaleNormal"}},
                                     -320, [](DisplayMenu& m, int i) { m.chooseUiScale(i); });

    switching(backKey(cardButton(ui, card, "btnDisplayBack", "settings.back",
                                 {Anchor::BottomRight, {-40, 32}, {220, 54}}, BackButton)),
              *panel, settingsPanel);
    // The opposite of the back button, and the one widget placed outside this panel: it sits on
    // the settings card, hides the settings and shows this screen.
    switching(cardButton(ui, settingsCard, "btnDisplay", "display.open",
                         {Anchor::TopLeft, {FirstButtonX, -392}, {215, ButtonHeight}}),
              settingsPanel, *panel);
    return menu;
}

} // namespace rl
