/*
 * Opens web addresses through SDL, refusing whatever isWebAddress does not accept.
 */
#include "platform/window/SdlPlatform.h"

#include <SDL.h>

namespace rr::window {

bool SdlPlatform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace rr::window
