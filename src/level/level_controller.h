#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "level/chunk_problems.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace pugi {
class xml_node;
}

namespace skyhop {

class PathMover;
class Tile;

// One chunk of a level: a scene object named "level" with a grid of cells, built from a chunk
// file or by the endless generator, and placed so that its start cell lies where the play
// controller wants it. Background chunks are decorative strips without a grid whose cells are
// built a few per fixed step.
//
// Cell (x, y) lies at local (16·x, 16·y); x grows to the right and y upwards.
class LevelController : public engine::Behaviour {
public:
    static constexpr float CELL = 16;
    // Chunk files larger than this are refused.
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
    // "w" and "h" outside 1..MAX_SIDE make the chunk empty.
    static constexpr int MAX_SIDE = 1000;
    // Size of a generated chunk.
    static constexpr int GENERATED_WIDTH = 150;
    static constexpr int GENERATED_HEIGHT = 18;
    // Background cells built per fixed step after the first background chunk.
    static constexpr int BACKGROUND_STEPS = 5;

    // A background cell waiting to be built.
    struct BuildObject {
        std::string tileType;
        int x = 0;
        int y = 0;
        int rotation = 0;
        bool flipped = false;
    };

    int WIDTH = 0;
    int HEIGHT = 0;
    // The cells, column by column (index x · HEIGHT + y); empty for background chunks.
    std::vector<std::shared_ptr<Tile>> grid;
    int relativeXStart = 10000;
    int relativeYStart = 0;
    int relativeXEnd = 0;
    int relativeYEnd = 0;
    int relativeLowest = 10000;
    // The player character came from a cell of this chunk; the start and end cells stay put.
    bool characterInLevelXml = false;
    // Set by the caller of create: the next chunk is a decorative background chunk.
    static bool isBackgroundChunk;
    // Tiles whose moving platforms leave their rail at the next fixed step.
    std::vector<std::shared_ptr<Tile>> movingPlatformsToFall;
    // Depth counter for walkers.
    int WalkerSortingDepth = 0;
    std::vector<BuildObject> buildList;
    int currentBuildIndex = 0;
    bool incrementalBuilding = false;
    bool hasCreatedWallCover = false;
    // The chunk's file name (the path of a file given on the command line), empty for a generated
    // chunk; names it in log lines and the trace.
    std::string chunkName;

    // Builds a chunk from the file "levels/<name>" (fromXml), or a generated chunk's grid of
    // 150 x 18 cells, with its start cell at world (xP, yP), and groups its platforms unless it
    // is a background chunk. The file given on the command line, if any, replaces every playing
    // chunk's file.
    static engine::GameObject* create(engine::World& world, bool fromXml, float xP, float yP,
                                      const std::string& name);
    // The same for chunk text at hand; name only labels it.
    static engine::GameObject* createFromText(engine::World& world, std::string_view text, float xP,
                                              float yP, const std::string& name);

    ~LevelController() override;

    void storeObject(const std::string& tileType, int x, int y, int rotation, bool flipped);

    // The object factory: makes the scene objects and tile records of one named cell. True when
    // the name belongs to the vocabulary of world objects, even if nothing was made; false for
    // any other name, which the reader then turns into a background tile.
    bool createObject(const std::string& tileType, int x, int y, int rotation, bool flipped);
    // A decorative background tile whose sprite the name chooses.
    engine::GameObject* createAutoTile(const std::string& name, int xT, int yT, int rotation,
                                       bool flippedX);
    // Shifts a rotated or mirrored tile back over its own cell.
    void translate(engine::GameObject* obj, int rotation, bool flipped) const;
    // The shift, in cells, that keeps a tile of that rotation and flip on its cell.
    static engine::Vec2 tileOffsetForRotationAndFlip(int rotation, bool flipped);

    // Groups the platform cells into platform groups, gives each its shadow and appends their
    // first tiles to the play controller's tileGroups.
    void makeGroups();

    bool hasGrid() const { return !grid.empty(); }
    bool insideGrid(int x, int y) const;
    // The content of a cell; none when empty or outside the grid.
    std::shared_ptr<Tile> gridAt(int x, int y) const;
    // Keeps the record for the chunk's lifetime and makes it the content of cell (x, y) when
    // that cell lies inside the grid.
    void placeTile(int x, int y, std::shared_ptr<Tile> tile);

    // Reports bad chunk data: one log line per file while it is read, once per problem later.
    void reportProblem(const std::string& problem);
    const ChunkProblems& problems() const { return problems_; }

    // Every fixed step while the chunk is active: builds waiting background cells, then drops
    // the moving platforms that reached a rail break.
    void fixedUpdate() override;

private:
    // A missing text (fromXml) leaves the chunk empty: the loader has said why.
    static engine::GameObject* build(engine::World& world, bool fromXml,
                                     std::optional<std::string_view> text, float xP, float yP,
                                     const std::string& name);
    // The file a chunk of that name is read from: the one given on the command line for every
    // playing chunk, else the name itself (under "levels/").
    static std::string chunkSource(engine::World& world, const std::string& name);
    static std::optional<std::string> loadChunkText(engine::World& world, const std::string& name);
    void readLevelXml(std::string_view text);
    void readLayerXml(std::string_view layerXml);
    void readPath(const pugi::xml_node& node);
    void readConnection(const pugi::xml_node& node);
    void processPathPoints(std::string_view str, PathMover& obj);
    void proceedBuild();
    void countCell(const std::string& name, int x, int y);
    std::optional<int> cellNumber(const pugi::xml_node& node, const char* attribute);

    void createShadow(const std::shared_ptr<Tile>& tile, int width);

    engine::GameObject* placeObject(const std::string& templateName, int x, int y, float depth);
    engine::GameObject* placeByName(const std::string& name, int x, int y, float depth);
    // The tile records of an object the factory placed (nothing when it could not place it).
    void makeTwoCellPiece(engine::GameObject* object, int x, int y, int type);
    void makeOneCellPlatform(engine::GameObject* object, int x, int y, int type);
    // kind: the element's PlatformElement::TYPE.
    void makeElement(engine::GameObject* object, int x, int y, int kind, bool flipped);
    // A fan or machine, its animation chosen by the name.
    void placeMachine(const std::string& name, int x, int y);
    void placeSteam(const std::string& name, int x, int y);
    void placeCoin(int x, int y);
    void placeCameraHeight(int y);
    void createWallCover(int yT);
    void setAutoTileSprite(engine::GameObject* tile, const std::string& name);

    ChunkProblems problems_;
    // Every record made for this chunk, so that grouping's links between them can be cut when
    // the chunk goes.
    std::vector<std::shared_ptr<Tile>> records_;
};

} // namespace skyhop
