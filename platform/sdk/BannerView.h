#pragma once
// A banner view of the primary network: made from an ad unit, a size and an anchor position, it
// loads a request and shows itself whenever an ad arrives; it can be shown, hidden and destroyed.
// A view of the medium-rectangle size counts as that format, any other size as a banner.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/PrimaryAds.h"

namespace rr::sdk {

class BannerView final : public PrimaryAdObject, public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(PrimaryAds& sdk, std::string adUnitId, AdSize size,
                                              AdPosition position);

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();  // the view leaves the screen and no pending load reaches it any more

    bool isLoaded() const { return loaded_; }
    bool isHidden() const { return hidden_; }
    bool isDestroyed() const { return destroyed_; }
    bool isShowingAd() const { return sdk_ && loaded_ && !hidden_ && !destroyed_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    AdFormat format() const;

    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;

private:
    BannerView(PrimaryAds& sdk, std::string adUnitId, AdSize size, AdPosition position);
    std::optional<BannerInfo> visibleBanner() const override;
    void fetch();
    void answer(std::optional<AdError> error);
    void setShowing(bool loaded, bool hidden);
    // Counts a show whenever the view starts showing an ad.
    void countShow(bool wasShowing);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    std::uint64_t requestSerial_ = 0;  // a newer request or a destroy makes older answers stale
};

}  // namespace rr::sdk
