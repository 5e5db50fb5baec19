/*
 * Lays out the two full-screen house adverts and registers their builders as templates. Each
 * builder makes a root in the advert slot, adds a HouseAdOverlay, and stores in it the parts that
 * change later: the close button, the countdown text, the performers and, for the video, the
 * progress bar. Items at the top edge are placed from the screen's half height, the others from
 * the centre.
 */
#include "content/ad_overlay_templates.h"

#include "content/services_views_parts.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "services/house_ad_overlay.h"
#include "services/house_advertising_service.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {
namespace {

constexpr engine::Color INTERSTITIAL_BACKGROUND{0.10f, 0.07f, 0.20f, 1};
constexpr engine::Color VIDEO_BACKGROUND{0.02f, 0.02f, 0.05f, 1};
constexpr engine::Color PROGRESS_COLOR{0.98f, 0.78f, 0.25f, 1};
constexpr engine::Color TRACK_COLOR{0.20f, 0.20f, 0.32f, 1};
// The white 12-unit square the art has for overlays, tinted for the progress bar.
constexpr const char* BLOCK = "popup_overlay";
constexpr float BLOCK_SIZE = 12;
constexpr float PROGRESS_WIDTH = 200;
// Characters shown in the house advert, by index in the art's character list.
constexpr int SHOWN_CHARACTERS[] = {0, 4, 9, 17, 26};

std::string characterSprite(int index) {
    // Single digits are padded to two places: 4 gives "character_normal_04" and 17 gives
    // "character_normal_17". The std::string wrapper is needed because two character pointers
    // cannot be added.
    return "character_normal_" + std::string(index < 10 ? "0" : "") + std::to_string(index);
}

engine::GameObject* closeCorner(engine::World& world, engine::GameObject& root, float top,
                                HouseAdOverlay& advert) {
    SimpleButton* close = addButton(world, root, "close", {132, top - 26});
    advert.closeButton = close;
    return &close->gameObject();
}

engine::GameObject* buildInterstitial(engine::World& world) {
    engine::GameObject* root = ServiceScreen::createRoot(
        world, "house interstitial", ServiceScreen::SLOT::ADVERT, INTERSTITIAL_BACKGROUND);
    auto* advert = root->addComponent<HouseAdOverlay>();
    advert->kind = HouseAdOverlay::KIND::INTERSTITIAL;
    float top = screenHalfHeight(*root);

    addText(world, *root, ServicesFont::TEXT, "Advertisement", {0, top - 14});
    closeCorner(world, *root, top, *advert);
    // The countdown shares the upper right corner with the close button, only 4 units higher, and
    // starts empty.
    advert->countdownText = addText(world, *root, ServicesFont::LABEL, "", {132, top - 22});

    addPanel(world, *root, {0, 10}, {264, 300});
    addText(world, *root, ServicesFont::LABEL, "MORE FROM", {0, 138});
    addPicture(world, *root, "button_tarnwick_up", {0, 88}, {2, 2});
    addText(world, *root, ServicesFont::LABEL, "TARNWICK", {0, 46});
    addText(world, *root, ServicesFont::TEXT, "Retro arcade games for your phone", {0, 24});
    // Five pictures 48 apart run from -96 to 96, which centres the row; another entry in
    // SHOWN_CHARACTERS would need a new start or spacing.
    float x = -96;
    for (int index : SHOWN_CHARACTERS) {
        advert->performers.emplace_back(
            addPicture(world, *root, characterSprite(index), {x, -66}, {2, 2}));
        x += 48;
    }
    addText(world, *root, ServicesFont::TEXT, "Hop over to the store page", {0, -104});
    return root;
}

engine::GameObject* buildRewardedVideo(engine::World& world) {
    engine::GameObject* root = ServiceScreen::createRoot(
        world, "house rewarded video", ServiceScreen::SLOT::ADVERT, VIDEO_BACKGROUND);
    auto* advert = root->addComponent<HouseAdOverlay>();
    advert->kind = HouseAdOverlay::KIND::REWARDED_VIDEO;
    float top = screenHalfHeight(*root);

    addText(world, *root, ServicesFont::TEXT, "Rewarded video", {0, top - 14});
    closeCorner(world, *root, top, *advert);

    addPanel(world, *root, {0, 20}, {264, 220});
    addText(world, *root, ServicesFont::LABEL, "SKYHOP", {0, 104});
    addText(world, *root, ServicesFont::TEXT, "Watch to the end for your reward", {0, 84});
    // Only the first three listed characters appear here, at -64, 0 and 64.
    float x = -64;
    for (int i = 0; i < 3; ++i) {
        advert->performers.emplace_back(
            addPicture(world, *root, characterSprite(SHOWN_CHARACTERS[i]), {x, 12}, {2, 2}));
        x += 64;
    }
    advert->countdownText = addText(world, *root, ServicesFont::LABEL, "", {0, -20});

    // The 12-unit square is stretched by 200 / 12, about 16.67, and halved in height, giving a
    // track 200 wide and 6 high.
    addPicture(world, *root, BLOCK, {0, -52}, {PROGRESS_WIDTH / BLOCK_SIZE, 0.5f})
        ->getComponent<engine::SpriteRenderer>()
        ->color = TRACK_COLOR;
    // The bar grows from its left end: the picture hangs right of the anchor that is scaled.
    engine::GameObject* anchor = world.create("progress", root);
    // The anchor sits at the left end of the track, since the track is centred on 0 and reaches
    // 100 to each side.
    anchor->setLocalPosition({-PROGRESS_WIDTH / 2, -52, 0});
    // Zero width hides the bar until the anchor is given some progress.
    anchor->setLocalScale({0, 1});
    // Half a block to the right puts the bar's left edge exactly on the anchor, so scaling the
    // anchor moves only the right edge.
    engine::GameObject* bar = addPicture(world, *anchor, BLOCK, {BLOCK_SIZE / 2, 0}, {1, 0.5f});
    bar->getComponent<engine::SpriteRenderer>()->color = PROGRESS_COLOR;
    advert->progressBar = anchor;
    // This is the anchor scale of a full bar: 16.67 * 12 covers all 200 units, and half of it
    // covers 100.
    advert->progressScale = PROGRESS_WIDTH / BLOCK_SIZE;
    return root;
}

} // namespace

void registerAdOverlayTemplates(engine::World& world) {
    world.registerTemplate(HouseAdvertisingService::INTERSTITIAL_TEMPLATE, buildInterstitial);
    world.registerTemplate(HouseAdvertisingService::REWARDED_VIDEO_TEMPLATE, buildRewardedVideo);
}

} // namespace skyhop
