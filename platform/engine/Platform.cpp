#include "platform/engine/Platform.h"

namespace rr {

bool Platform::isWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    // Control characters and spaces never belong in an address handed to a browser.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    openedUrls.push_back(url);
    return true;
}

}  // namespace rr
