// The end screen that closes an endless run ("endScreenMenu_pref"). The play controller puts its
// origin 1500 units above the view and pans the camera to 820 units below that origin, so the
// screen is laid out around (0, -820); the character selection sits 670 units above the screen.

#include "content/character_select_templates.h"
#include "content/selection_parts.h"
#include "content/selection_scenes.h"
#include "engine/core/world.h"
#include "frontend/character_select.h"
#include "frontend/end_screen.h"
#include "frontend/ui_character.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {
namespace {

using engine::GameObject;
using engine::World;

constexpr float SCREEN_BELOW_ORIGIN = -820;
// The preview figure's floor, and where the figure first appears above it.
constexpr float PREVIEW_FLOOR_HEIGHT = -5;
constexpr float PREVIEW_START_HEIGHT = 20;
// The girder pieces' pivot is their top-left corner.
constexpr float LEDGE_PIECE_WIDTH = 32;

// Everything hangs under menu, whose offset lets the children use coordinates around the middle of
// the screen: the score at y 200 ends up at -620 from the root. EndScreen sits on menu, not on the
// returned root.
GameObject* buildEndScreen(World& world) {
    GameObject* root = world.create("end screen");
    GameObject* menu = world.create("menu", root);
    menu->setLocalPosition({0, SCREEN_BELOW_ORIGIN, 0});
    auto* screen = menu->addComponent<EndScreen>();

    // Each caption stands 15 units above its number, 215 over 200 and 155 over 140. The captions
    // are fixed here, while the numbers get no text in this builder and are handed to EndScreen
    // through its fields.
    TextComponent* scoreLabel =
        addSelectionText(world, menu, "score label", "font_label", {0, 215, 0});
    scoreLabel->setStringValue("SCORE");
    screen->scoreText = addSelectionText(world, menu, "score", "font_big", {0, 200, 0});
    TextComponent* bestLabel =
        addSelectionText(world, menu, "best label", "font_label", {0, 155, 0});
    bestLabel->setStringValue("BEST");
    // The holder carries the double scale, and the number sits at its origin because an offset
    // inside it would be doubled too.
    GameObject* bestHolder = world.create("best", menu);
    bestHolder->setLocalPosition({0, 140, 0});
    bestHolder->setLocalScale({2, 2});
    screen->bestText = addSelectionText(world, bestHolder, "best score", "font_label", {0, 0, 0});

    addFigureFloor(world, menu, {0, PREVIEW_FLOOR_HEIGHT, 0}, 200);
    // A short girder under the figure, so that it is seen to bounce on something.
    GameObject* ledge = world.create("preview ledge", menu);
    ledge->setLocalPosition({0, PREVIEW_FLOOR_HEIGHT, 1});
    const char* pieces[] = {"metal_tile_left", "metal_tile_middle", "metal_tile_right"};
    // The pieces start at x -48, -16 and 16, for example 32 * (0 - 1) - 16 = -48, so the girder
    // spans -48 to 48 and is centred under the figure.
    for (int i = 0; i < 3; ++i) {
        addSelectionSprite(
            world, ledge, "ledge piece", pieces[i],
            {LEDGE_PIECE_WIDTH * static_cast<float>(i - 1) - LEDGE_PIECE_WIDTH / 2, 0, 0}, 1);
    }
    // If no figure comes back, the screen is still built, only without its preview. Otherwise the
    // figure starts 25 units above its floor, at 20 against -5.
    if (GameObject* figure = world.instantiate("ui_character_pref", menu)) {
        figure->setLocalPosition({0, PREVIEW_START_HEIGHT, 0});
        screen->character = figure->getComponent<UICharacter>();
    }

    screen->playButton = addSelectionButton(world, menu, "play button", "button_play", {0, -50, 0});
    screen->levelsButton =
        addSelectionButton(world, menu, "levels button", "button_levels", {-70, -105, 0});
    screen->shareButton =
        addSelectionButton(world, menu, "share button", "button_share", {0, -105, 0});
    screen->characterButton =
        addSelectionButton(world, menu, "character button", "button_character", {70, -105, 0});
    screen->achievementButton = addSelectionButton(world, menu, "achievements button",
                                                   "button_achievements", {-30, -160, 0});
    screen->highscoreButton =
        addSelectionButton(world, menu, "highscore button", "button_highscore", {30, -160, 0});
    // The grey pair takes exactly the places of the coloured pair, so moving one button means
    // moving its twin.
    screen->achievementGreyButton = addSelectionButton(world, menu, "achievements grey button",
                                                       "button_achievements_grey", {-30, -160, 0});
    screen->highscoreGreyButton = addSelectionButton(world, menu, "highscore grey button",
                                                     "button_highscore_grey", {30, -160, 0});
    screen->videoRecordingButton = &addSelectionButton(world, menu, "video recording button",
                                                       "button_video_recording", {0, -210, 0})
                                        ->gameObject();

    GameObject* newCharacter =
        addSelectionSprite(world, &screen->characterButton->gameObject(), "new character",
                           "exclamation", {0, EndScreen::EXCLAMATION_HEIGHT, -0.1f}, 5);
    GameObject* toLevels =
        addSelectionSprite(world, &screen->levelsButton->gameObject(), "to the levels",
                           "exclamation", {0, EndScreen::EXCLAMATION_HEIGHT, -0.1f}, 5);
    // Index 0 is the mark on the character button, index 1 the one on the levels button; keep this
    // order for anything that reads the list by position.
    screen->newEffects = {newCharacter, toLevels};

    // Being a child of menu, the selection lies at -820 + 670 = -150 from the root. The two
    // screens then get links to each other.
    CharacterSelect* select = buildCharacterSelect(world, menu, {0, EndScreen::PAN_HEIGHT, 0});
    select->endScreen = screen;
    screen->characterSelect = select;
    return root;
}

} // namespace

// The name must match the one configureGameController stores in endScreenMenu_pref.
void registerEndScreenTemplates(World& world) {
    world.registerTemplate("endScreenMenu_pref", buildEndScreen);
}

} // namespace skyhop
