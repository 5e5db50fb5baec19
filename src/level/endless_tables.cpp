/*
 * Draws the layout of one endless chunk: a row of platforms with their pieces, walkers, crates and
 * collectibles as named cells. plan walks from left to right, asking kindFor for a platform kind,
 * drawStep for its measures and pieceName for its pieces. Counters carry the life count and height
 * offset from one call to the next, while platformNumber is only read. All randomness comes from
 * one generator, so adding, removing or reordering a draw changes everything after it.
 */
#include "level/endless_tables.h"

#include "engine/core/random.h"

namespace skyhop {

namespace {

constexpr int EARLY_LAST = 5;
constexpr int MIDDLE_LAST = 14;
constexpr int EXTRAS_FROM = 4;
constexpr int DOGS_FROM = 12;
constexpr int WALKER_ROW = 2;
constexpr int CRATE_ROW = 3;
constexpr int CRATE_COIN_ROW = 13;

enum class Band { EARLY, MIDDLE, LATE };

// Up to 5 is early, 6 to 14 middle, and 15 onwards late.
Band bandOf(int p) {
    if (p <= EARLY_LAST) {
        return Band::EARLY;
    }
    return p <= MIDDLE_LAST ? Band::MIDDLE : Band::LATE;
}

} // namespace

// plan passes a draw from 0 to 16: six values give normal, five falling and six crumble. The
// opening platform of the first chunk is normal whatever was drawn.
EndlessTables::Kind EndlessTables::kindFor(int d, bool first) {
    if (first || d <= 5) {
        return Kind::NORMAL;
    }
    return d <= 10 ? Kind::FALLING : Kind::CRUMBLE;
}

// In the result n is the number of pieces, b the empty columns before the next platform and a the
// change of height to it.
EndlessTables::Step EndlessTables::drawStep(engine::Random& random, Kind kind, int p, bool first,
                                            int yOffset) {
    Step s;
    s.kind = kind;
    const Band band = bandOf(p);
    switch (kind) {
    case Kind::NORMAL:
        if (band == Band::EARLY && first) {
            s.n = 4;
            s.b = 2;
            s.a = 0;
        } else if (band == Band::EARLY) {
            s.n = random.R(3, 5);
            s.b = random.R(3, 6);
            s.a = random.R(0, 2);
        } else if (band == Band::MIDDLE) {
            s.n = random.R(3, 5);
            s.b = random.R(3, 7);
            s.a = random.R(0, 2);
        } else {
            s.n = random.R(2, 4);
            s.b = random.R(3, 9);
            s.a = random.R(0, 3);
        }
        break;
    case Kind::FALLING: {
        // The drop wanted, limited below by the offset. An offset of 5 with e 2 gives -2, an
        // offset of 1 gives -1, and an offset of -1, possible after a crumble step, gives +1 and
        // climbs back.
        int e = 0;
        if (band == Band::EARLY) {
            s.n = random.R(3, 8);
            s.b = random.R(3, 6);
            e = random.R(1, 3);
        } else if (band == Band::MIDDLE) {
            s.n = random.R(4, 6);
            s.b = random.R(3, 7);
            e = random.R(1, 3);
        } else {
            s.n = random.R(3, 6);
            s.b = random.R(4, 9);
            e = random.R(0, 3);
        }
        // Falling platforms step down, but never below the height the run started at.
        s.a = yOffset >= e ? -e : -yOffset;
        break;
    }
    case Kind::CRUMBLE:
        if (band == Band::EARLY) {
            s.n = random.R(3, 8);
            s.b = 1;
            s.a = 0;
        } else if (band == Band::MIDDLE) {
            s.n = random.R(3, 5);
            s.b = random.R(1, 4);
            s.a = random.R(-1, 3);
        } else {
            s.n = random.R(2, 4);
            s.b = random.R(1, 8);
            s.a = random.R(-1, 3);
        }
        break;
    }
    return s;
}

const char* EndlessTables::pieceName(Kind kind, int j, int n, engine::Random& random) {
    const bool left = j == 0;
    // A run of a single piece counts as a left end.
    const bool right = !left && j == n - 1;
    switch (kind) {
    case Kind::NORMAL:
        return left ? "metal_tile_left" : (right ? "metal_tile_right" : "metal_tile_middle");
    case Kind::FALLING:
        return left ? "falling_tile_left" : (right ? "falling_tile_right" : "falling_tile_middle");
    case Kind::CRUMBLE:
        if (left) {
            return "rock_tile_left";
        }
        if (right) {
            return "rock_tile_right";
        }
        // Only this case draws a number, so the count of draws depends on the kind and length of
        // the platform.
        return random.R(0, 3) == 2 ? "rock_tile_middle2" : "rock_tile_middle1";
    }
    return "metal_tile_middle";
}

EndlessTables::Plan EndlessTables::plan(engine::Random& random, Counters& counters,
                                        bool firstChunk) {
    Plan out;
    int x = START_X;
    int y = START_Y;
    const int p = counters.platformNumber;
    for (int k = 0; k < NUMBER_OF_PLATFORMS; ++k) {
        ++counters.lifeCollectibleCounter;
        const int d = random.R(0, 17);
        const bool first = k == 0 && firstChunk;
        Step s = drawStep(random, kindFor(d, first), p, first, counters.platformYOffsetFromStart);

        bool crateFlag = false;
        if (s.n > 2 && p >= EXTRAS_FROM) {
            const int r = random.R(0, 6);
            if (r == 0) {
                // Widening comes before the pieces are laid and x advances, so the walker gets a
                // longer platform and the next one moves along. With n going from 3 to 5 the
                // walker stands at x to x + 7.
                s.n += random.R(2, 4);
                out.cells.push_back(
                    {"walker_basic", random.R(x, x + 2 * s.n - 2), y + WALKER_ROW, k});
            } else if (r == 1) {
                const int cx = random.R(x, x + 2 * s.n - 2);
                // A crate above the grid would have no cell to stand in: it is left out, and
                // its coin (which needs no cell) stays.
                if (y + CRATE_ROW < GRID_HEIGHT) {
                    out.cells.push_back({"crate_normal", cx, y + CRATE_ROW, k});
                } else {
                    ++out.skippedCrates;
                }
                out.cells.push_back({"coin", cx + random.R(0, 4), y + CRATE_COIN_ROW, k});
                // A platform with a crate gets no row of collectibles; the crate's coin replaces
                // it, even when the crate itself was left out.
                crateFlag = true;
            } else if (r == 2 && s.n >= 4 && p >= DOGS_FROM) {
                s.n += random.R(2, 4);
                out.cells.push_back(
                    {"walker_dog", random.R(x, x + 2 * s.n - 2), y + WALKER_ROW, k});
            }
        }
        out.starts.push_back({pieceName(s.kind, 0, s.n, random), x, y, k});
        out.cells.push_back(out.starts.back());
        for (int j = 1; j < s.n; ++j) {
            out.cells.push_back({pieceName(s.kind, j, s.n, random), x + 2 * j, y, k});
        }
        if (!crateFlag && !first) {
            // On normal platforms each piece has an even chance of a collectible; with m 1 the
            // draw is always 0, so other kinds get one above every piece.
            const int m = s.kind == Kind::NORMAL ? 2 : 1;
            for (int j = 0; j < 2 * s.n; j += 2) {
                if (random.R(0, m) != 0) {
                    continue;
                }
                // Drawn before the life counter is looked at, so the counter does not alter the
                // sequence of draws. A lucky draw that comes too early becomes a coin.
                const bool lifeDraw = random.R(0, 8) == 0;
                const int row = y + random.R(2, 9);
                if (lifeDraw && counters.lifeCollectibleCounter >= LIFE_INTERVAL) {
                    counters.lifeCollectibleCounter = 0;
                    out.cells.push_back({"life", x + j, row, k});
                } else {
                    out.cells.push_back({"coin", x + j, row, k});
                }
            }
        }
        out.steps.push_back(s);
        // Updated for the last platform too, before the loop ends, because the offset outlives
        // this call while x and y do not.
        counters.platformYOffsetFromStart += s.a;
        if (k == NUMBER_OF_PLATFORMS - 1) {
            break;
        }
        // Pieces are two columns wide: with n 3 and b 4 they start at x, x + 2 and x + 4, and the
        // next platform at x + 10.
        x += s.b + 2 * s.n;
        y += s.a;
    }
    return out;
}

} // namespace skyhop
