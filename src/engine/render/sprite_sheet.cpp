#include "engine/render/sprite_sheet.h"

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_backend.h"

#include <SDL_thread.h>

#include <system_error>

namespace engine {

SpriteSheet::Decoded SpriteSheet::decode(const std::string& path) {
    Decoded decoded;
    decoded.image = Image::load(path, decoded.error);
    return decoded;
}

void SpriteSheet::startDecoding() {
    if (decoding_.valid()) {
        return;
    }
    try {
        // The task owns copies of what it reads, so the sheet may go while it runs; the future's
        // destructor then waits for it.
        decoding_ = std::async(std::launch::async, [path = path_] {
            Decoded decoded = decode(path);
            // SDL keeps an error text per thread, freed only for threads it made itself.
            SDL_TLSCleanup();
            return decoded;
        });
    } catch (const std::system_error&) {
        decoding_ = {};
    }
}

const Texture* SpriteSheet::texture(RenderBackend& backend, bool greyed) {
    if (backendSerial_ != backend.serial()) {
        // Textures belong to the backend that made them; another one starts afresh.
        normal_.reset();
        greyed_.reset();
        failed_ = false;
        backendSerial_ = backend.serial();
    }
    std::unique_ptr<Texture>& slot = greyed ? greyed_ : normal_;
    if (slot || failed_) {
        return slot.get();
    }
    Decoded decoded = decoding_.valid() ? decoding_.get() : decode(path_);
    std::string why = std::move(decoded.error);
    std::optional<Image>& image = decoded.image;
    if (image) {
        slot = backend.createTexture(greyed ? image->greyed() : *image);
        why = slot ? "" : "no texture made of it";
    }
    if (slot && (slot->width() != width_ || slot->height() != height_)) {
        // The regions were checked against the header's size; another size would misplace them.
        why = "it changed size since the index was read";
        slot.reset();
    }
    if (!slot) {
        logWarning("sprite sheet \"" + name_ + "\" cannot be drawn (" + why +
                   "); its sprites stay invisible");
        failed_ = true;
        return nullptr;
    }
    return slot.get();
}

} // namespace engine
