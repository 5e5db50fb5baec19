/*
 * Exercises a GameController in a small world whose level files are written to a temporary folder
 * just before each test. The fixture builds the folder, then the world that reads from it, and
 * listens to the world's trace, so a test can compare the controller's fields with the chunks that
 * were reported as built. A test first prepares files, settings or a camera, then calls
 * startController for normal or endless play, then advances the world with step. The controller,
 * the settings object and the platform counter are reached through static members, so tests set
 * them up explicitly where their starting value matters.
 */
#include "level/level_world.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace skyhop {
namespace {

using test::FakeCharacter;
using test::LevelWorld;
using test::LogCapture;

namespace fs = std::filesystem;

// An assets folder holding every chunk the controller's tables name: hand-made endless chunks
// with one plain platform, background strips of `width` cells with a start row of their own.
class ChunkFolder {
public:
    ChunkFolder() {
        // The process id, not an address: parallel test processes (under the sanitizers their heaps
        // look alike) must never share a folder that one of them removes.
        static int made = 0;
        // The counter keeps two folders made by the same process apart, since the process id alone
        // would give both the same path.
        root_ = fs::temp_directory_path() /
                ("skyhop_chunks_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::create_directories(root_ / "levels");
        // A cell followed by a colon and a number is a run. The runs have to fill the grid: here 6
        // + 1 + 5 + 6 = 18 cells for a width of 6 and a height of 3.
        for (const char* name : GameController::chunkNames) {
            write(name, "<level w=\"6\" h=\"3\"><t>-:6,metal_tile_left,-:5,-:6</t></level>");
        }
        // The strip holds 10 + 10 + 10 + 3 + 1 + 6 = 40 cells. background_ypos is cell 33 counted
        // from zero, so it stands in column 3 of the last written row, away from the wall row.
        for (const char* name : GameController::backgroundNames) {
            write(name, "<level w=\"10\" h=\"4\"><b>-:10,-:10,wall:10,-:3,background_ypos,-:6"
                        "</b></level>");
        }
        // Its character cell is read after the platform, in a later layer.
        write("lvl_1_dressed", "<level w=\"8\" h=\"4\"><t>-:24,metal_tile_left,-,"
                               "metal_tile_right,-:5</t><a>-:8,-:3,character,-:4</a></level>");
    }
    ~ChunkFolder() {
        // Passing an error_code makes a failed removal come back as a value. The throwing overload
        // would end the process if it failed inside a destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The destructor removes the folder, so a copy going out of scope would delete the files the
    // other object still serves.
    ChunkFolder(const ChunkFolder&) = delete;
    ChunkFolder& operator=(const ChunkFolder&) = delete;

    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when write returns. Opening it this way truncates an existing file, which lets a test
        // replace a level the constructor has already written. The levels folder must exist by
        // then.
        std::ofstream(root_ / "levels" / (name + ".xml")) << text;
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

// The "chunk" trace lines of a run.
struct ChunkLine {
    int index;
    std::string name;
    bool background;
};

// Each test gets a fresh folder, world and chunk list. The world is built here, but the controller
// is not: tests call startController themselves, after arranging what its creation reads.
class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() : log(), level(folder.root()) {
        // Installed before a controller exists, so the chunks built during its creation are
        // recorded too. Lines of other events are dropped here, which keeps parse free to expect
        // the chunk fields.
        level.world.trace().setWriter([this](const std::string& line) {
            if (line.find("\"e\":\"chunk\"") != std::string::npos) {
                chunkLines.push_back(parse(line));
            }
        });
    }

    // Reads one flat trace line without a JSON parser. The value begins after the quoted key and
    // its colon, which is key length + 3 characters: 8 for "index". It ends at the next comma or
    // closing brace, so a value containing one of these would be cut short. All three keys must be
    // present.
    static ChunkLine parse(const std::string& line) {
        auto field = [&line](const std::string& key) {
            std::size_t at = line.find("\"" + key + "\":") + key.size() + 3;
            std::size_t end = line.find_first_of(",}", at);
            return line.substr(at, end - at);
        };
        // The name still has its quotes here. Dropping the first and last character turns the
        // two-character value of a generated chunk into an empty string.
        std::string name = field("name");
        return {std::stoi(field("index")), name.substr(1, name.size() - 2),
                field("background") == "true"};
    }

    // The character's body, moved to x in the world.
    void moveCharacterTo(float x) {
        engine::GameObject* body = level.controller->character.object();
        engine::Vec3 p = body->position();
        // Height and depth are kept, so the controller sees pure progress along the run. The jump
        // is immediate and takes effect in the next step.
        body->setPosition({x, p.y, p.z});
    }

    // Playing and background chunks are interleaved in chunkLines, so a position in that list says
    // nothing about the playing chunks alone. This filtered copy keeps their order.
    std::vector<ChunkLine> playingChunks() const {
        std::vector<ChunkLine> out;
        for (const ChunkLine& c : chunkLines) {
            if (!c.background) {
                out.push_back(c);
            }
        }
        return out;
    }

    LogCapture log;
    // Must stay declared before level: members are initialised in declaration order and level
    // takes its root from this folder. Destruction runs the other way, so the files outlive the
    // world.
    ChunkFolder folder;
    LevelWorld level;
    std::vector<ChunkLine> chunkLines;
};

TEST(GameControllerTables, NameTheFiftyLevelsEightChunksAndEighteenBackgrounds) {
    EXPECT_STREQ(GameController::levelNames[0], "lvl_1_dressed");
    EXPECT_STREQ(GameController::levelNames[8], "lvl_pipe_1_dressed");
    EXPECT_STREQ(GameController::levelNames[39], "lvl_cloud_dog_3_dressed");
    EXPECT_STREQ(GameController::levelNames[40], "lvl_upd1_double_gates");
    EXPECT_STREQ(GameController::levelNames[49], "lvl_upd1_terrible_certainty");
    // A set drops repeats, so a name listed twice in the table of fifty would bring the count
    // below 50.
    std::set<std::string> distinct(GameController::levelNames.begin(),
                                   GameController::levelNames.end());
    EXPECT_EQ(distinct.size(), 50u);
    // Compared as a sequence because position carries meaning: the first four entries are the ones
    // expected early in an endless run, the last four those expected late.
    EXPECT_EQ(std::vector<std::string>(GameController::chunkNames.begin(),
                                       GameController::chunkNames.end()),
              (std::vector<std::string>{"chunk_2", "chunk_12", "chunk_3", "chunk_4", "chunk_9",
                                        "chunk_10", "chunk_8", "chunk_7"}));
    for (std::size_t i = 0; i < GameController::backgroundNames.size(); ++i) {
        EXPECT_EQ(GameController::backgroundNames[i], "back_" + std::to_string(i + 1));
    }
}

TEST_F(GameControllerTest, CreationSetsTheSceneUpForNormalPlay) {
    GlobalSettings::create(level.world);
    // This value and the platform number below are deliberately stale, so the later checks can
    // tell a real reset from a default that happened to match.
    GlobalSettings::instance->lastScore = 40;
    ProceduralLevelGenerator::platformNumber = 99;
    GameController& controller = level.startController(false, "");
    EXPECT_EQ(GameController::instance, &controller);
    EXPECT_DOUBLE_EQ(level.world.time().timeScale, 1.35);
    EXPECT_EQ(GlobalSettings::instance->lastScore, 0);
    ASSERT_EQ(controller.levels.size(), 1u);
    EXPECT_TRUE(controller.backgrounds.empty());
    EXPECT_EQ(controller.level, controller.levels[0]);
    EXPECT_EQ(ProceduralLevelGenerator::platformNumber, 1);
    ASSERT_EQ(chunkLines.size(), 1u);
    EXPECT_EQ(chunkLines[0].name, "lvl_1_dressed");
    EXPECT_FALSE(chunkLines[0].background);
}

TEST_F(GameControllerTest, ALevelWithItsOwnCharacterCellGetsNoSecondCharacterAndItIsARoot) {
    GameController& controller = level.startController(false, "");
    int count = 0;
    // Searching downwards from the roots also finds a character still hanging under a chunk, so a
    // second one could not hide there.
    for (engine::GameObject* root : level.world.roots()) {
        count += static_cast<int>(root->getComponentsInChildren<PlayerCharacter>().size());
    }
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(controller.character);
    EXPECT_EQ(controller.character.object()->parent(), nullptr);
    EXPECT_TRUE(controller.levels[0]->characterInLevelXml);
}

TEST_F(GameControllerTest, WithoutACharacterCellTheCharacterStandsNextToTheStartCell) {
    // Replaces the fixture's version of the file, which has a character cell. It has to happen
    // before startController, which reads the level.
    folder.write("lvl_1_dressed",
                 "<level w=\"8\" h=\"4\"><t>-:24,-,metal_tile_left,-:6</t></level>");
    GameController& controller = level.startController(false, "");
    LevelController& chunk = *controller.levels[0];
    // A cell is 16 units wide, so the character is expected three cells right of the start cell
    // and two above it. With a start column of 1 that is 16 * (1 + 3) = 64 units right of the
    // chunk's origin.
    engine::Vec3 expected =
        chunk.gameObject().position() +
        engine::Vec3{16.0f * (chunk.relativeXStart + 3), 16.0f * (chunk.relativeYStart + 2), -1};
    EXPECT_EQ(controller.character.object()->position(), expected);
    EXPECT_EQ(controller.character.object()->parent(), nullptr);
}

TEST_F(GameControllerTest, TheNextChunkStartsTwoCellsRightOfThisChunksEndOnItsRow) {
    GameController& controller = level.startController(false, "");
    LevelController& chunk = *controller.levels[0];
    // The distance is measured from the start cell, not from the edge of the grid. A chunk
    // starting in column 0 and ending in column 2 would give 32 + 32 = 64, the last 32 being the
    // gap of two cells.
    EXPECT_FLOAT_EQ(controller.lastLevelPosX,
                    16.0f * (chunk.relativeXEnd - chunk.relativeXStart) + 32);
    EXPECT_FLOAT_EQ(controller.lastLevelPosY, 16.0f * (chunk.relativeYEnd - chunk.relativeYStart));
}

TEST_F(GameControllerTest, NormalPlayNeverAdvances) {
    GameController& controller = level.startController(false, "");
    // Far beyond the end of the level, where an endless run would have moved on to the next chunk.
    moveCharacterTo(1e6f);
    level.step(5);
    EXPECT_EQ(controller.levels.size(), 1u);
    EXPECT_TRUE(controller.backgrounds.empty());
}

TEST_F(GameControllerTest, EndlessPlayStartsWithTwoGeneratedChunksAndTwoBackgrounds) {
    GameController& controller = level.startController(true, "");
    EXPECT_EQ(controller.levels.size(), 2u);
    EXPECT_EQ(controller.backgrounds.size(), 2u);
    std::vector<ChunkLine> playing = playingChunks();
    ASSERT_EQ(playing.size(), 2u);
    // A generated chunk has no file name, so its traced name is empty. The one-in-four test below
    // tells the two kinds apart by this.
    EXPECT_EQ(playing[0].name, "");
    // The expected order is playing, background, playing, background. The last line has index 1
    // rather than 3 because backgrounds are numbered on their own.
    ASSERT_EQ(chunkLines.size(), 4u);
    EXPECT_TRUE(chunkLines[1].background);
    EXPECT_TRUE(chunkLines[3].background);
    EXPECT_EQ(chunkLines[3].index, 1);
}

TEST_F(GameControllerTest, HandMadeChunksComeOneInFourAndFromTheEasyHalfEarlyInARun) {
    GameController& controller = level.startController(true, "");
    struct Phase {
        int platformNumber;
        std::set<std::string> allowed;
    };
    // The three platform numbers lie in different phases: 5 allows the first half of the table, 12
    // the whole table and 20 the second half.
    const std::vector<Phase> phases{{5, {"chunk_2", "chunk_12", "chunk_3", "chunk_4"}},
                                    {12,
                                     {"chunk_2", "chunk_12", "chunk_3", "chunk_4", "chunk_9",
                                      "chunk_10", "chunk_8", "chunk_7"}},
                                    {20, {"chunk_9", "chunk_10", "chunk_8", "chunk_7"}}};
    for (const Phase& phase : phases) {
        // Earlier phases have already left lines in the trace, so counting starts from here.
        std::size_t from = playingChunks().size();
        std::set<std::string> seen;
        int handMade = 0;
        for (int i = 0; i < 200; ++i) {
            // Set again before each step because the counter is shared and static. Without this,
            // building chunks could carry the run out of the phase under test.
            ProceduralLevelGenerator::platformNumber = phase.platformNumber;
            // The chunk after the current one already exists, since the controller keeps one built
            // ahead. Landing 1000 units past its start makes the next step advance.
            moveCharacterTo(
                controller.levels[static_cast<std::size_t>(controller.currentLevel) + 1]
                    ->gameObject()
                    .position()
                    .x +
                1000);
            level.step();
        }
        std::vector<ChunkLine> playing = playingChunks();
        for (std::size_t i = from; i < playing.size(); ++i) {
            if (!playing[i].name.empty()) {
                ++handMade;
                seen.insert(playing[i].name);
            }
        }
        EXPECT_GE(playing.size() - from, 200u);
        // One in four of about 200 chunks is 50. The limits leave room for chance while still
        // ruling out shares such as one in eight (25) or one in two (100).
        EXPECT_GT(handMade, 30) << phase.platformNumber;
        EXPECT_LT(handMade, 75) << phase.platformNumber;
        for (const std::string& name : seen) {
            EXPECT_TRUE(phase.allowed.count(name)) << name << " at " << phase.platformNumber;
        }
        // The loop above names a chunk that is not allowed. This comparison also fails when an
        // allowed chunk was never chosen.
        EXPECT_EQ(seen, phase.allowed) << phase.platformNumber;
    }
}

TEST_F(GameControllerTest, ChunksLeftBehindAreDeactivatedAndKept) {
    GameController& controller = level.startController(true, "");
    for (int i = 0; i < 4; ++i) {
        // One unit past the start of the next chunk is enough to enter it, so each pass advances
        // currentLevel by one.
        moveCharacterTo(controller.levels[static_cast<std::size_t>(controller.currentLevel) + 1]
                            ->gameObject()
                            .position()
                            .x +
                        1);
        level.step();
    }
    EXPECT_EQ(controller.currentLevel, 4);
    // Two chunks at the start plus one for each of the four crossings.
    ASSERT_EQ(controller.levels.size(), 6u);
    EXPECT_EQ(controller.level, controller.levels[4]);
    for (std::size_t i = 0; i < controller.levels.size(); ++i) {
        ASSERT_TRUE(controller.levels[i]) << i;
        // Chunk 3 was just left and is still active, 4 is the current one and 5 lies ahead. Chunks
        // 0 to 2 are inactive, but their entries remain, so indices into levels keep their
        // meaning.
        EXPECT_EQ(controller.levels[i]->gameObject().activeSelf(), i >= 3) << i;
    }
}

TEST_F(GameControllerTest, ADeadCharacterBuildsNoPlayingChunkButBackgroundsStillAdvance) {
    GameController& controller = level.startController(true, "");
    // A deadTimer other than zero marks the character as dead.
    level.character()->deadTimer = 5;
    moveCharacterTo(1e7f);
    level.step(3);
    EXPECT_EQ(controller.levels.size(), 2u);
    EXPECT_EQ(controller.currentLevel, 0);
    EXPECT_GT(controller.backgrounds.size(), 2u);
    // One strip is kept built beyond the current one, so the count is the current index plus two,
    // however far the strips have advanced.
    EXPECT_EQ(controller.currentBackground + 2, static_cast<int>(controller.backgrounds.size()));
}

TEST_F(GameControllerTest, BackgroundsFollowEachOtherAndSitOnThePlayingChunksStartRow) {
    GameController& controller = level.startController(true, "");
    ASSERT_EQ(controller.backgrounds.size(), 2u);
    LevelController& first = *controller.backgrounds[0];
    LevelController& second = *controller.backgrounds[1];
    // Each strip starts one cell after the previous one's last cell, from x = -40.
    float firstStart = first.gameObject().position().x + 16.0f * first.relativeXStart;
    float secondStart = second.gameObject().position().x + 16.0f * second.relativeXStart;
    EXPECT_FLOAT_EQ(firstStart, -40);
    // The last 16 is the step from the last cell of one strip to the first of the next. If the end
    // is nine columns after the start, the second strip begins at -40 + 144 + 16 = 120.
    EXPECT_FLOAT_EQ(secondStart, -40 + 16.0f * (first.relativeXEnd - first.relativeXStart) + 16);
    // The strips' own start row ("background_ypos") lies on the start row of the first chunk.
    LevelController& playing = *controller.levels[0];
    float playingRow = playing.gameObject().position().y + 16.0f * playing.relativeYStart;
    EXPECT_FLOAT_EQ(first.gameObject().position().y + 16.0f * first.relativeYStart, playingRow);
}

TEST_F(GameControllerTest, ContinuingPutsANewCharacterAboveTheLastGroup) {
    GameController& controller = level.startController(false, "");
    // Held as an ObjectRef rather than a plain pointer, because it must read as empty once the old
    // character is destroyed, which is checked after the steps below.
    engine::ObjectRef old = controller.character.object();
    // The new character is placed by the group the old one was last on, so the test picks group 0
    // and computes the expected spot from it.
    level.character()->indexTileGroup = 0;
    controller.continueGame(true);
    EXPECT_EQ(controller.nContinue, 1);
    EXPECT_EQ(controller.continueTimer, 1);
    ASSERT_TRUE(controller.character);
    EXPECT_NE(controller.character.object(), old.get());
    const std::shared_ptr<Tile>& group = controller.tileGroups[0];
    LevelController& chunk = *group->getLevel();
    engine::Vec3 expected =
        chunk.gameObject().position() +
        engine::Vec3{16.0f * (group->gridX + 2), 16.0f * (group->gridY + 3), -1};
    EXPECT_EQ(controller.character.object()->position(), expected);
    EXPECT_EQ(controller.character.object()->parent(), nullptr);
    level.step(3);
    EXPECT_FALSE(old);
    // The timer was 1 straight after continuing and counts one per step, so three steps give 4.
    EXPECT_EQ(controller.continueTimer, 4);
    controller.continueGame(false);
    EXPECT_EQ(controller.nContinue, 1);
}

TEST_F(GameControllerTest, TemplatesAreFoundByNameAmongThePrefabs) {
    GameController& controller = level.startController(false, "");
    EXPECT_EQ(controller.getTilePrefab("metal_tile_left"),
              std::optional<std::string>("metal_tile_left"));
    EXPECT_EQ(controller.getTilePrefab("-"), std::nullopt);
    EXPECT_EQ(controller.getTilePrefab("walker_pref"), std::nullopt);
    // Being listed is not enough: no template is registered under this name, so the lookup gives
    // nothing.
    controller.prefabs.push_back("not_registered");
    EXPECT_EQ(controller.getTilePrefab("not_registered"), std::nullopt);
    // Now "-" is both listed and registered and is still refused, since it stands for an empty
    // cell in the level files.
    controller.prefabs.push_back("-");
    level.world.registerTemplate("-", [](engine::World& w) { return w.create("-"); });
    EXPECT_EQ(controller.getTilePrefab("-"), std::nullopt);
}

TEST_F(GameControllerTest, TheEndScreenIsCreatedOnceAboveTheView) {
    level.world.registerTemplate("endScreenMenu_pref",
                                 [](engine::World& w) { return w.create("end screen"); });
    engine::GameObject* cameraObject = level.world.create("camera");
    cameraObject->setTag("MainCamera");
    cameraObject->setPosition({100, 20, -10});
    cameraObject->addComponent<engine::Camera>();
    GameController& controller = level.startController(true, "");
    controller.exitToScoreScreen();
    ASSERT_TRUE(controller.endScreenMenu);
    // 1500 units above the camera's height: 20 + 1500 = 1520, at the same x.
    EXPECT_EQ(controller.endScreenMenu->position(), (engine::Vec3{100, 1520, -5}));
    EXPECT_EQ(controller.cameraPanningTimer, 1);
    engine::GameObject* first = controller.endScreenMenu.get();
    // Ends the pan by hand. With the timer still running, the second call would return early and
    // would not show that an existing end screen is reused.
    controller.cameraPanningTimer = 0;
    controller.exitToScoreScreen();
    EXPECT_EQ(controller.endScreenMenu.get(), first);
}

TEST_F(GameControllerTest, ASecondExitDuringThePanDoesNothing) {
    GameController& controller = level.startController(true, "");
    // A running timer makes the exit return at once: the pan is not restarted at 1 and no end
    // screen is created.
    controller.cameraPanningTimer = 3;
    controller.exitToScoreScreen();
    EXPECT_EQ(controller.cameraPanningTimer, 3);
    EXPECT_FALSE(controller.endScreenMenu);
}

TEST_F(GameControllerTest, FinishingAnEndlessRunStoresTheStompsAndRemembersARestart) {
    GameController& controller = level.startController(true, "");
    controller.totalWalkersStomped = 42;
    controller.finishGame(true);
    EXPECT_TRUE(GameController::hasRestarted);
    // Reading through a second store on the same backend shows that the value got there, not just
    // into the game's own store. The default of -1 cannot be mistaken for a stored count.
    EXPECT_EQ(engine::SettingsStore(level.settingsBackend).getInt("total stomped", -1), 42);
    controller.finishGame(false);
    EXPECT_FALSE(GameController::hasRestarted);
}

TEST_F(GameControllerTest, FinishingANormalLevelStoresNoStomps) {
    GameController& controller = level.startController(false, "");
    controller.totalWalkersStomped = 3;
    controller.finishGame(false);
    EXPECT_FALSE(level.settings.hasKey("total stomped"));
}

TEST_F(GameControllerTest, TheStompCountIsReadBeforeTheFirstUpdate) {
    // Written before the controller is started, so the value is there whenever its startup reads
    // it.
    level.settings.setInt("total stomped", 17);
    GameController& controller = level.startController(true, "");
    level.step();
    EXPECT_EQ(controller.totalWalkersStomped, 17);
}

TEST_F(GameControllerTest, TheHintFadesOutOnItsSeventeenthStepAndOnlyThenIsRemembered) {
    GameController& controller = level.startController(false, "");
    engine::GameObject* hint = level.world.create("hint");
    auto* picture = hint->addComponent<engine::SpriteRenderer>();
    controller.tutorialAnimation = hint;
    // One step with the hint merely showing, so that the fade counted below starts from full
    // opacity.
    level.step();
    controller.tutorialFading = true;
    // Each step takes 0.06 off the opacity. After 16 steps 1 - 0.96 = 0.04 is left, so the hint is
    // still visible; the 17th step uses up the rest, hides it and stores that it was seen.
    for (int i = 1; i <= 16; ++i) {
        level.step();
        EXPECT_TRUE(hint->activeSelf()) << i;
        EXPECT_NEAR(picture->color.a, 1 - 0.06f * static_cast<float>(i), 1e-4f);
        EXPECT_FALSE(level.settings.hasKey("has seen tutorial")) << i;
    }
    level.step();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(GlobalSettings::instance->hasSeenTutorial, 1);
    EXPECT_EQ(engine::SettingsStore(level.settingsBackend).getInt("has seen tutorial", 0), 1);
}

TEST_F(GameControllerTest, TheHintIsHiddenForAPlayerWhoHasSeenIt) {
    GlobalSettings::create(level.world);
    GlobalSettings::instance->hasSeenTutorial = 1;
    GameController& controller = level.startController(false, "");
    engine::GameObject* hint = level.world.create("hint");
    controller.tutorialAnimation = hint;
    level.step();
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(GameControllerTest, TheHintSitsAbove110UnitsFromTheBottomOfTheViewButNotBelowMinus150) {
    engine::GameObject* cameraObject = level.world.create("camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<engine::Camera>();
    // The two heights cover both sides of the limit: 110 - 284 = -174 is raised to -150, while 110
    // - 200 = -90 is used as it is.
    for (float halfHeight : {284.0f, 200.0f}) {
        camera->halfHeight = halfHeight;
        GameController& controller = level.startController(false, "");
        // As a child of the camera, the hint has a local position measured from the centre of the
        // view. It starts inactive so the test can see the controller switch it on.
        engine::GameObject* hint = level.world.create("hint", cameraObject);
        hint->setActive(false);
        controller.tutorialAnimation = hint;
        level.step();
        EXPECT_TRUE(hint->activeSelf());
        EXPECT_FLOAT_EQ(hint->localPosition().y, std::max(110 - halfHeight, -150.0f));
        level.world.destroy(&controller.gameObject());
        // Finishes the frame after the destroy call, so the old controller is gone before the next
        // pass starts another.
        level.world.endFrame();
    }
}

TEST_F(GameControllerTest, TheCountersShowTheStoresTotals) {
    GameController& controller = level.startController(false, "");
    auto text = [this](const char* name) {
        engine::GameObject* object = level.world.create(name);
        object->addComponent<engine::SpriteRenderer>();
        return object->addComponent<TextComponent>();
    };
    controller.coinText = text("coins");
    controller.lifeText = text("lives");
    GlobalSettings::instance->addCoinCollected(12, false, 0, 0);
    // The expected 7 follows from a starting stock of ten lives: 10 - 3 = 7.
    GlobalSettings::instance->addLifeCollected(-3);
    controller.updateCoinCounter();
    controller.updateLifeCounter();
    EXPECT_EQ(controller.coinText->getStringValue(), "12");
    EXPECT_EQ(controller.lifeText->getStringValue(), "7");
}

TEST_F(GameControllerTest, TimersCountFixedStepsAndStandStillWhilePaused) {
    GameController& controller = level.startController(false, "");
    level.step(3);
    EXPECT_EQ(controller.timer, 3);
    EXPECT_TRUE(controller.lazyStarted);
    controller.pauseGame();
    EXPECT_DOUBLE_EQ(level.world.time().timeScale, 0);
    controller.unpauseGame();
    // Resuming goes back to the game's own speed of 1.35, not to 1.
    EXPECT_DOUBLE_EQ(level.world.time().timeScale, 1.35);
}

TEST_F(GameControllerTest, TheEndScreenButtonFadesInOverThirtySteps) {
    GameController& controller = level.startController(false, "");
    // Zero means the fade is idle and 1 starts it. After 29 steps the timer stands at 30, and the
    // next step ends the fade by returning it to zero.
    controller.bottomButtonsTimer = 1;
    level.step(29);
    EXPECT_EQ(controller.bottomButtonsTimer, 30);
    level.step();
    EXPECT_EQ(controller.bottomButtonsTimer, 0);
}

} // namespace
} // namespace skyhop
