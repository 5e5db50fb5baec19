/*
 * Wraps two SDL desktop calls, turning each failure into false plus a readable reason; `error` is
 * left untouched on success.
 */
#include "engine/platform/desktop_shell.h"

#include <SDL.h>

namespace engine {

bool copyToClipboard(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no video subsystem, so no clipboard";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool openInBrowser(const std::string& url, std::string& error) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        error = "only http and https addresses are opened";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
