// Drawing 600 sprites off-screen at 640x1136 through the RenderSystem, in software.
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 1136;
constexpr int SPRITES = 600;
// Each kind has a 32-pixel cell in the sheet and takes its colour from the three low bits of its
// number, so more than eight kinds would repeat colours.
constexpr int KINDS = 8;

// Sprites of 16 to 30 pixels in eight colours with a transparent border, like tiles and props.
class Scene {
  public:
    enum class Mix { Plain, TurnedFlippedTinted };
    enum class Output { Nowhere, OffScreen, Window };

    // Order matters here: the sheet is on disk before the render system looks up sprites, and the
    // backend exists before the render system that draws through it. The folder carries the
    // process id, so two runs at once do not share files.
    Scene(Output output, Mix mix)
        : root_(std::filesystem::temp_directory_path() /
                ("skyhop_render_bench_" + std::to_string(::getpid()))),
          resources_(root_.string()) {
        engine::setLogToStderr(false);
        writeSheet();
        // A plain pointer to whichever backend is chosen; platform_ or backend_ owns the object.
        // It stays null if the window or the off-screen target could not be made, which is caught
        // below.
        engine::RenderBackend* backend = nullptr;
        if (output == Output::Window) {
            // SDL's dummy video driver gives a window whose pixels go nowhere, but the
            // renderer does all the work of a real one in software, the final scale included.
            engine::SdlPlatform::Config config;
            config.screen = engine::PixelSize{SCREEN_W, SCREEN_H};
            platform_ = engine::SdlPlatform::create(config);
            backend = platform_ ? &platform_->renderBackend() : nullptr;
        } else if (output == Output::OffScreen) {
            backend_ = engine::SdlRenderBackend::offscreen(SCREEN_W, SCREEN_H);
            backend = backend_.get();
        } else {
            backend_ = std::make_unique<engine::NullRenderBackend>(SCREEN_W, SCREEN_H);
            backend = backend_.get();
        }
        if (!backend) {
            throw std::runtime_error("no render backend");
        }
        render_ = std::make_unique<engine::RenderSystem>(world_, resources_, *backend);
        engine::GameObject* cam = world_.create("camera");
        // A half height of 284 shows y from 0 to 568, and at 640 by 1136 that makes x run from 0
        // to 320. The camera sits in the middle of that area, and one unit covers two pixels.
        cam->setLocalPosition({160, 284, -10});
        cam->addComponent<engine::Camera>()->halfHeight = 284;
        // A fixed seed lays out the same scene in every run, so timings can be compared.
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
            // The low eight bits are dropped below because they repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < SPRITES; ++i) {
            engine::GameObject* o = world_.create("sprite");
            // x falls in -10 to 329 and y in -10 to 577, so some sprites hang over the edges of
            // the view. Depth runs from 0 to 9.5. Values in braces are evaluated left to right, so
            // the numbers are drawn in a fixed order.
            o->setLocalPosition({static_cast<float>(next(340) - 10),
                                 static_cast<float>(next(588) - 10), next(20) * 0.5f});
            auto* r = o->addComponent<engine::SpriteRenderer>(
                render_->sprites().sprite("kind_" + std::to_string(next(KINDS))));
            r->orderInLayer = next(3);
            if (mix == Mix::TurnedFlippedTinted) {
                // The sprites split into four groups of 150: plain, turned, flipped and tinted.
                // Each turn draws one more random number, so from the first turned sprite on the
                // layout differs from the Plain scene.
                if (i % 4 == 1) {
                    o->setLocalRotation(static_cast<float>(next(360)));
                }
                r->flipX = i % 4 == 2;
                if (i % 4 == 3) {
                    r->color = {1, 0.8f, 0.6f, 0.7f};
                }
            }
            objects_.push_back(o);
        }
        // Done in the constructor so that loading stays out of the timed loops.
        render_->render(); // sheets load on the first frame
    }

    ~Scene() {
        // Members are destroyed only after this body has run, so the render system is released by
        // hand while its folder still exists.
        render_.reset();
        std::filesystem::remove_all(root_);
    }

    engine::RenderSystem& render() { return *render_; }
    const std::vector<engine::GameObject*>& objects() const { return objects_; }

  private:
    void writeSheet() {
        std::filesystem::create_directories(root_ / "sprites");
        engine::Image sheet(32 * KINDS, 32);
        std::ofstream index(root_ / "sprites" / "index.tsv");
        for (int k = 0; k < KINDS; ++k) {
            // Sizes run from 16 to 30 for k = 0 to 7 and must not exceed 32, the width of a cell
            // and the height of the sheet.
            int size = 16 + 2 * k;
            // Bits 0, 1 and 2 of k switch red, green and blue to full: k = 5 gives full red and
            // blue with green at 0.3.
            engine::Color c{(k & 1) ? 1.0f : 0.3f, (k & 2) ? 1.0f : 0.3f, (k & 4) ? 1.0f : 0.3f, 1};
            for (int y = 1; y < size - 1; ++y) {
                for (int x = 1; x < size - 1; ++x) {
                    sheet.setPixel(32 * k + x, y, c);
                }
            }
            // Kind 3 is entered as the 22 by 22 square at x = 96, y = 0. The file name has to
            // match the one saved below.
            index << "kind_" << k << "\tsheet.png\t" << 32 * k << "\t0\t" << size << "\t" << size
                  << "\t0.5\t0\n";
        }
        sheet.savePng((root_ / "sprites" / "sheet.png").string());
    }

    // Declared before resources_, whose constructor takes this path; members are built in the
    // order they are declared.
    std::filesystem::path root_;
    engine::Resources resources_;
    engine::World world_;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<engine::RenderSystem> render_;
    // Not owned: the world holds the objects, and the moving benchmark uses these pointers to
    // shift them.
    std::vector<engine::GameObject*> objects_;
};

void BM_Render600Sprites(benchmark::State& state) {
    Scene scene(Scene::Output::OffScreen, Scene::Mix::Plain);
    for (auto _ : state) {
        scene.render().render();
    }
    // Read once after the loop. Nothing moves in this scene, so the last frame's count stands for
    // the others.
    state.counters["drawn"] = static_cast<double>(scene.render().lastDrawCount());
}
BENCHMARK(BM_Render600Sprites)->Unit(benchmark::kMillisecond);

// The same picture scaled once to a 640x1136 window, as a desktop run draws it.
void BM_Render600SpritesInAWindow(benchmark::State& state) {
    Scene scene(Scene::Output::Window, Scene::Mix::Plain);
    for (auto _ : state) {
        scene.render().render();
    }
}
BENCHMARK(BM_Render600SpritesInAWindow)->Unit(benchmark::kMillisecond);

void BM_Render600SpritesTurnedFlippedTinted(benchmark::State& state) {
    Scene scene(Scene::Output::OffScreen, Scene::Mix::TurnedFlippedTinted);
    for (auto _ : state) {
        scene.render().render();
    }
    state.counters["drawn"] = static_cast<double>(scene.render().lastDrawCount());
}
BENCHMARK(BM_Render600SpritesTurnedFlippedTinted)->Unit(benchmark::kMillisecond);

// Every object moves every frame, so no cached transform can be reused.
void BM_Render600MovingSprites(benchmark::State& state) {
    Scene scene(Scene::Output::OffScreen, Scene::Mix::Plain);
    float dx = 0.5f;
    for (auto _ : state) {
        // Setting the new positions is part of the measured time, along with the rendering it
        // makes dearer.
        for (engine::GameObject* o : scene.objects()) {
            engine::Vec3 p = o->localPosition();
            o->setLocalPosition({p.x + dx, p.y, p.z});
        }
        // The shift alternates between 0.5 and -0.5, so sprites return to their place every second
        // frame instead of drifting out of view however long the loop runs.
        dx = -dx;
        scene.render().render();
    }
}
BENCHMARK(BM_Render600MovingSprites)->Unit(benchmark::kMillisecond);

// The fastest headless runs: what render() costs when nothing is drawn.
void BM_Render600SpritesNullBackend(benchmark::State& state) {
    Scene scene(Scene::Output::Nowhere, Scene::Mix::Plain);
    for (auto _ : state) {
        scene.render().render();
    }
}
BENCHMARK(BM_Render600SpritesNullBackend)->Unit(benchmark::kMicrosecond);

// The PNG of a frame at screen size, as --screenshot writes it.
void BM_Screenshot640x1136(benchmark::State& state) {
    Scene scene(Scene::Output::OffScreen, Scene::Mix::Plain);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("skyhop_render_bench_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    for (auto _ : state) {
        // Each iteration writes to the same path, so the disk holds one picture at a time; it is
        // removed after the loop.
        benchmark::DoNotOptimize(scene.render().saveScreenshot(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_Screenshot640x1136)->Unit(benchmark::kMillisecond);

} // namespace
