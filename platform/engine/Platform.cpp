#include "platform/engine/Platform.h"

#include <cctype>
#include <string_view>

namespace rr {

namespace {
// Schemes are case-insensitive: "HTTPS://" is a web address too.
bool startsWithScheme(const std::string& url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}
}  // namespace

bool Platform::isWebAddress(const std::string& url) {
    if (!startsWithScheme(url, "https://") && !startsWithScheme(url, "http://")) return false;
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
