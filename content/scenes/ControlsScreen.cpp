/*
 * Builds the dialog that lists the game's actions with their keys and pad controls, plus the look
 * settings below them. The widgets are laid out on a card by fixed arithmetic, and those that
 * change later are stored in fields of the ControlsScreen component, which does the work behind
 * them. Presses and slider moves travel the other way, through listeners that call the component.
 * The component therefore has to exist before any row is built.
 */
#include "content/scenes/ControlsScreen.h"

#include "content/scenes/MenuLook.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "menus/ControlSettings.h"
#include "menus/ControlsScreen.h"
#include "state/SoundManager.h"

namespace rl {
namespace {

using namespace menu_look;

// Solid: the screen covers the settings card it opens from.
constexpr Colour SolidCard{Card.r, Card.g, Card.b, 1};

constexpr int RowsPerColumn = 14;
constexpr float RowHeight = 31.0f, FirstRow = -92.0f;
constexpr float ColumnWidth = 570.0f, ColumnLeft = 30.0f;
// Both follow from the rows above: -92 - 31 * 14 - 14 puts the sliders at -540, and the status row
// lies 44 lower, at -584. Changing RowHeight or RowsPerColumn moves them along.
constexpr float SliderRowY = FirstRow - RowHeight * RowsPerColumn - 14, StatusRow = SliderRowY - 44;

// Where each column's caption, key button and pad label go.
constexpr float CaptionWidth = 230.0f, KeyWidth = 170.0f, PadWidth = 140.0f;

// Passed to the row functions during the build only; card and screen are references to objects
// that addControlsScreen has already made.
struct Builder {
    UiBuilder ui;
    GameObject& card;
    ControlsScreen& screen;
};

// The listener keeps a Ref and tests it on each press, so a press with no screen behind it does
// nothing. The button is returned so that calls can be nested.
template <class F> Button* onPress(Button* button, ControlsScreen& screen, F operation) {
    button->onClick.add([screen = Ref<ControlsScreen>(&screen), operation] {
        if (screen) operation(*screen);
    });
    return button;
}

Vec2 rowPlace(int row) {
    return {ColumnLeft + ColumnWidth * static_cast<float>(row / RowsPerColumn),
            FirstRow - RowHeight * static_cast<float>(row % RowsPerColumn)};
}

void headings(Builder& b) {
    for (int column = 0; column < 2; ++column) {
        // One line above the column's first row: -92 + 31 = -61.
        const Vec2 at = rowPlace(column * RowsPerColumn) + Vec2(0, RowHeight);
        b.ui.label(b.card, "controlsActionHeading", "controls.action",
                   {Anchor::TopLeft, at, {CaptionWidth, 28}}, 17, Gold, TextAlign::Left);
        b.ui.label(b.card, "controlsKeyHeading", "controls.key",
                   {Anchor::TopLeft, at + Vec2(CaptionWidth, 0), {KeyWidth, 28}}, 17, Gold);
        b.ui.label(b.card, "controlsPadHeading", "controls.pad",
                   {Anchor::TopLeft, at + Vec2(CaptionWidth + KeyWidth + 10, 0), {PadWidth, 28}},
                   17, Gold);
    }
}

// One row: the action's name, its key (a button that waits for the new one) and its pad control.
void actionRow(Builder& b, int row, const std::string& nameKey, const std::string& padKey,
               const std::string& padText, std::optional<Action> action) {
    const Vec2 at = rowPlace(row);
    // The part after the first dot names the widgets. A key without a dot is used whole, since
    // npos + 1 wraps round to 0.
    const std::string id = nameKey.substr(nameKey.find('.') + 1);
    b.ui.label(b.card, "controlsCaption_" + id, nameKey, {Anchor::TopLeft, at, {CaptionWidth, 28}},
               18, Ink, TextAlign::Left);
    const UiBox keyBox{Anchor::TopLeft, at + Vec2(CaptionWidth, 0), {KeyWidth, 27}};
    // A rebindable action gets a button whose label starts empty and is stored under the action's
    // own value, so the screen can find it again by action. A fixed one gets plain text and sets
    // no entry in keyLabels.
    if (action && KeyBindings::rebindable(*action)) {
        Button* key = b.ui.button(b.card, "bind_" + id, "", keyBox, CardButton);
        b.screen.keyLabels[static_cast<size_t>(*action)] =
            b.ui.text(key->gameObject(), "bind_" + id + "Key", "",
                      {Anchor::Stretch, {0, 0}, {0, 0}}, 18, Ink);
        onPress(key, b.screen, [a = *action](ControlsScreen& s) { s.startRebinding(a); });
    } else {
        b.ui.text(b.card, "fixed_" + id, "Escape", keyBox, 18, Muted);
    }
    const UiBox padBox{Anchor::TopLeft, at + Vec2(CaptionWidth + KeyWidth + 10, 0), {PadWidth, 27}};
    // A pad key is looked up in the string table and wins over padText, which is shown as it
    // stands; with both empty the cell shows a dash.
    if (!padKey.empty())
        b.ui.label(b.card, "pad_" + id, padKey, padBox, 18, Muted);
    else
        b.ui.text(b.card, "pad_" + id, padText.empty() ? "-" : padText, padBox, 18, Muted);
}

void actionRows(Builder& b) {
    headings(b);
    int row = 0;
    // Relies on the actions being numbered from 0 to ActionCount - 1 without gaps. After the loop,
    // row is the first free place, which the look row takes.
    for (int i = 0; i < ActionCount; ++i, ++row) {
        const auto action = static_cast<Action>(i);
        // Compares enum order: the moving actions have to stay at the front of Action, with
        // MoveRight the last of them, or other rows would be captioned as the left stick.
        const bool moving = action <= Action::MoveRight;
        actionRow(b, row, "controls." + std::string(KeyBindings::actionName(action)),
                  moving ? "controls.leftStick" : "",
                  std::string(padInputName(KeyBindings::pad(action))), action);
    }
    // Look is the mouse and the right stick; the sliders below tune it.
    const Vec2 at = rowPlace(row);
    b.ui.label(b.card, "controlsCaption_look", "controls.look",
               {Anchor::TopLeft, at, {CaptionWidth, 28}}, 18, Ink, TextAlign::Left);
    b.ui.label(b.card, "fixed_look", "controls.mouse",
               {Anchor::TopLeft, at + Vec2(CaptionWidth, 0), {KeyWidth, 27}}, 18, Muted);
    b.ui.label(b.card, "pad_look", "controls.rightStick",
               {Anchor::TopLeft, at + Vec2(CaptionWidth + KeyWidth + 10, 0), {PadWidth, 27}}, 18,
               Muted);
}

// What differs between the sliders; `set` is the ControlsScreen method that receives the new
// value.
struct SliderRow {
    const char* name;
    const char* captionKey;
    float min, max;
    bool wholeNumbers;
    void (ControlsScreen::*set)(float);
};

// A caption, the slider and its value after it.
Slider* sliderRow(Builder& b, const SliderRow& row, Vec2 at, Ref<Text>& value) {
    b.ui.label(b.card, std::string(row.name) + "Caption", row.captionKey,
               {Anchor::TopLeft, at, {CaptionWidth, 32}}, 18, Ink, TextAlign::Left);
    // Starts at the minimum. The listener is added only after the slider is made and its
    // wholeNumbers set, so building it does not call the setter.
    Slider* slider =
        b.ui.slider(b.card, row.name, {Anchor::TopLeft, at + Vec2(CaptionWidth, 0), {250, 28}},
                    row.min, row.max, row.min);
    slider->wholeNumbers = row.wholeNumbers;
    slider->onValueChanged.add([s = Ref<ControlsScreen>(&b.screen), set = row.set](float v) {
        if (s) ((*s).*set)(v);
    });
    // Handed back through `value`, a field of the screen, and empty until something writes the
    // number into it.
    value = b.ui.text(b.card, std::string(row.name) + "Value", "",
                      {Anchor::TopLeft, at + Vec2(CaptionWidth + 260, 0), {60, 32}}, 18, Muted);
    return slider;
}

// The two sliders share a line, one per column, and the invert button goes on the line below, in
// the left column.
void lookRows(Builder& b) {
    const float y = SliderRowY;
    b.screen.sensitivity = sliderRow(b,
                                     {"controlsSensitivity", "controls.sensitivity", 1, 10, false,
                                      &ControlsScreen::setSensitivity},
                                     {ColumnLeft, y}, b.screen.sensitivityValue);
    b.screen.fieldOfView =
        sliderRow(b,
                  {"controlsFieldOfView", "controls.fov", ControlKeys::MinFieldOfView,
                   ControlKeys::MaxFieldOfView, true, &ControlsScreen::setFieldOfView},
                  {ColumnLeft + ColumnWidth, y}, b.screen.fieldOfViewValue);

    const float below = StatusRow;
    b.ui.label(b.card, "invertCaption", "controls.invert",
               {Anchor::TopLeft, {ColumnLeft, below}, {CaptionWidth, 32}}, 18, Ink,
               TextAlign::Left);
    Button* invert = b.ui.button(
        b.card, "btnInvertLook", "",
        {Anchor::TopLeft, {ColumnLeft + CaptionWidth, below}, {KeyWidth, 30}}, CardButton);
    // The label is a child of the button and kept by the screen, so its words can change with the
    // setting; "off" is just what it is built with.
    b.screen.invertLabel = b.ui.label(invert->gameObject(), "btnInvertLookLabel", "controls.off",
                                      {Anchor::Stretch, {0, 0}, {0, 0}}, 18, Ink);
    onPress(invert, b.screen, [](ControlsScreen& s) { s.toggleInvertLook(); });
}

// Hangs on the panel rather than the card and stretches over all of it, so the whole dialog is
// dimmed. It starts hidden, and the screen gets both the shade and its text.
void waitingShade(Builder& b, GameObject& panel) {
    GameObject* shade = b.ui.panel(panel, "controlsWaiting", {Anchor::Stretch, {0, 0}, {0, 0}},
                                   {0, 0, 0, 0.75f}, false);
    b.screen.waitingText =
        b.ui.text(*shade, "controlsWaitingText", "", {Anchor::Center, {0, 0}, {900, 60}}, 30, Gold);
    b.screen.waitingShade = shade;
}

} // namespace

GameObject* addControlsScreen(GameObject& parent, SoundManager& sounds) {
    World& world = parent.world();
    UiBuilder ui(world);
    GameObject* panel =
        ui.panel(parent, "controlsPannel", {Anchor::Stretch, {0, 0}, {0, 0}}, Dim, false);
    GameObject* card =
        ui.panel(*panel, "controlsCard", {Anchor::Center, {0, 0}, {1200, 690}}, SolidCard);
    auto* screen = panel->addComponent<ControlsScreen>();
    Builder b{ui, *card, *screen};
    ui.label(*card, "controlsTitle", "controls.title", {Anchor::Top, {0, -14}, {700, 48}}, 36,
             Gold);
    actionRows(b);
    lookRows(b);
    // Beside the invert-look row.
    screen->status = ui.text(*card, "controlsStatus", "",
                             {Anchor::TopLeft, {ColumnLeft + ColumnWidth, StatusRow}, {540, 30}},
                             19, Gold, TextAlign::Left);

    Button* reset = ui.labelledButton(*card, "btnControlsReset", "controls.reset",
                                      {Anchor::BottomLeft, {30, 20}, {300, 50}}, DangerButton);
    onPress(reset, *screen, [](ControlsScreen& s) { s.resetToDefaults(); });
    Button* back =
        backKey(ui.labelledButton(*card, "btnControlsBack", "settings.back",
                                  {Anchor::BottomRight, {-30, 20}, {220, 50}}, BackButton));
    // Hides only this dialog. The parent it was opened from is left as it is, so nothing has to be
    // shown again.
    back->onClick.add([panel = Ref<GameObject>(panel), sounds = Ref<SoundManager>(&sounds)] {
        if (panel) panel->setActive(false);
        if (sounds) sounds->btnClickSound();
    });
    // Comes last so that it is drawn over the card and its rows.
    waitingShade(b, *panel);
    return panel;
}

} // namespace rl
