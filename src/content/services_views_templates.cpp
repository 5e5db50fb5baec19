/*
 * Defines how the account lists, the exit confirmation and the toast are laid out, and registers a
 * builder for each under the name it is requested by. A screen builder creates its root first,
 * adds the controlling component, then builds the visible parts and stores pointers to those the
 * component must reach. The account screens and the toast are placed from the view's height, while
 * the exit dialog is fixed around the centre. List rows are a separate template, which the account
 * view refers to by name.
 */
#include "content/services_views_templates.h"

#include "content/services_views_parts.h"
#include "engine/core/world.h"
#include "services/account_view.h"
#include "services/desktop_companion.h"
#include "services/exit_confirm_dialog.h"
#include "services/local_game_services_account.h"
#include "services/share_toast.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>

namespace skyhop {
namespace {

// Used both to register the row and to fill in the view's rowTemplate, so the two cannot drift
// apart.
constexpr const char* ROW_TEMPLATE = "account_view_row";
constexpr engine::Color ACCOUNT_BACKGROUND{0.06f, 0.10f, 0.16f, 1};
constexpr engine::Color DIALOG_BACKGROUND{0.05f, 0.04f, 0.10f, 1};
constexpr engine::Color COMPLETE_COLOR{1.0f, 0.86f, 0.40f, 1};
constexpr engine::Color PENDING_COLOR{0.62f, 0.62f, 0.78f, 1};
constexpr float LIST_LEFT = -120;
constexpr float ROW_SPACING = 14;

// The text is left-aligned at the row's origin, so rows of different lengths start at the same x.
engine::GameObject* buildRow(engine::World& world) {
    engine::GameObject* row = world.create("row");
    addText(world, *row, ServicesFont::TEXT, "", {0, 0}, false);
    return row;
}

// Both account screens: a frame over nearly the whole view, the title on top, the list below it
// and the close button in the top corner.
engine::GameObject* buildAccountView(engine::World& world, const char* name, const char* icon) {
    engine::GameObject* root =
        ServiceScreen::createRoot(world, name, ServiceScreen::SLOT::ACCOUNT, ACCOUNT_BACKGROUND);
    auto* view = root->addComponent<AccountView>();
    float top = screenHalfHeight(*root);
    // Keeps the list 70 units below the view's top, but no higher than 165. A half-height of 200
    // gives 130; from 235 upwards the cap holds, and 240 gives 165 instead of 170.
    float listTop = std::min(top - 70, 165.0f);

    // Centred 110 below the list's top, the frame's edges lie at listTop + 40 and listTop - 260,
    // so the title at +24 falls inside and the icon at +50 straddles the upper edge.
    addPanel(world, *root, {0, listTop - 110}, {288, 300});
    addPicture(world, *root, icon, {0, listTop + 50});
    view->titleText = addText(world, *root, ServicesFont::LABEL, "", {0, listTop + 24});
    // Follows the view's top rather than listTop, so on tall views it moves away from the frame
    // once the cap applies.
    view->closeButton = addButton(world, *root, "close", {132, top - 26});
    view->rowTemplate = ROW_TEMPLATE;
    view->rowSpacing = ROW_SPACING;
    view->highlightColor = COMPLETE_COLOR;
    view->dimColor = PENDING_COLOR;
    engine::GameObject* list = world.create("rows", root);
    // With the frame's left edge at -144, rows starting at this origin have a margin of 24 units.
    list->setLocalPosition({LIST_LEFT, listTop, 0});
    view->rowsParent = list;
    return root;
}

engine::GameObject* buildAchievementsView(engine::World& world) {
    return buildAccountView(world, "account achievements", "button_achievements_up");
}

engine::GameObject* buildLeaderboardView(engine::World& world) {
    return buildAccountView(world, "account leaderboard", "button_highscore_up");
}

engine::GameObject* buildExitDialog(engine::World& world) {
    engine::GameObject* root = ServiceScreen::createRoot(
        world, "exit confirmation", ServiceScreen::SLOT::DIALOG, DIALOG_BACKGROUND);
    auto* dialog = root->addComponent<ExitConfirmDialog>();
    addPanel(world, *root, {0, 0}, {240, 132});
    addText(world, *root, ServicesFont::LABEL, "QUIT SKYHOP", {0, 40});
    addText(world, *root, ServicesFont::TEXT, "Do you really want to leave?", {0, 20});
    dialog->yesButton = addButton(world, *root, "yes", {-44, -26});
    dialog->noButton = addButton(world, *root, "no", {44, -26});
    return root;
}

engine::GameObject* buildToast(engine::World& world) {
    engine::GameObject* root =
        ServiceScreen::createRoot(world, "toast", ServiceScreen::SLOT::TOAST, {0, 0, 0, 0}, false);
    auto* toast = root->addComponent<ShareToast>();
    // Measured from the view's lower edge: with a half-height of 240 the panel is centred at -180
    // and the text at -176.
    float bottom = -screenHalfHeight(*root);
    addPanel(world, *root, {0, bottom + 60}, {264, 36});
    toast->text = addText(world, *root, ServicesFont::TEXT, "", {0, bottom + 64});
    return root;
}

} // namespace

// The dialog, toast and account names come from the classes' own constants, so a renamed template
// stays matched on both sides.
void registerServicesViewTemplates(engine::World& world) {
    world.registerTemplate(ROW_TEMPLATE, buildRow);
    world.registerTemplate(LocalGameServicesAccount::ACHIEVEMENTS_VIEW_TEMPLATE,
                           buildAchievementsView);
    world.registerTemplate(LocalGameServicesAccount::LEADERBOARD_VIEW_TEMPLATE,
                           buildLeaderboardView);
    world.registerTemplate(DesktopCompanion::EXIT_DIALOG_TEMPLATE, buildExitDialog);
    world.registerTemplate(DesktopCompanion::TOAST_TEMPLATE, buildToast);
}

} // namespace skyhop
