#include "platform/sdk/BannerView.h"

namespace rr::sdk {

std::shared_ptr<BannerView> BannerView::create(PrimaryAds& sdk, std::string adUnitId, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(sdk, std::move(adUnitId), size, position));
    sdk.track(view);
    return view;
}

BannerView::BannerView(PrimaryAds& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : PrimaryAdObject(sdk), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

AdFormat BannerView::format() const {
    return size_ == AdSize::mediumRectangle() ? AdFormat::MediumRectangle : AdFormat::Banner;
}

void BannerView::loadAd(const AdRequest&) {
    if (!sdk_ || destroyed_) return;
    fetch();
}

void BannerView::fetch() {
    const std::uint64_t serial = ++requestSerial_;
    sdk_->request(format(), adUnitId_, [weak = weak_from_this(), serial](std::optional<AdError> error) {
        auto self = weak.lock();
        if (self && self->sdk_ && serial == self->requestSerial_) self->answer(std::move(error));
    });
}

void BannerView::answer(std::optional<AdError> error) {
    // Keeps the view alive while the game's handler runs, even if the handler drops it.
    auto keep = shared_from_this();
    if (error) {
        if (auto failed = onBannerAdLoadFailed) failed(*error);
        return;
    }
    // A new ad always puts the view on screen, even one the game had hidden. Whether that counts
    // as a show is judged after the game's handler, which may hide the view again at once.
    const bool before = isShowingAd();
    loaded_ = true;
    hidden_ = false;
    const double refresh = sdk_->config().format(format()).refreshSeconds;
    if (refresh > 0) {
        const std::uint64_t serial = requestSerial_;
        sdk_->after(refresh, [weak = weak_from_this(), serial] {
            auto self = weak.lock();
            if (self && self->sdk_ && serial == self->requestSerial_) self->fetch();
        });
    }
    if (auto loaded = onBannerAdLoaded) loaded();
    countShow(before);
}

void BannerView::show() {
    if (!destroyed_) setShowing(loaded_, false);
}

void BannerView::hide() {
    if (!destroyed_) setShowing(loaded_, true);
}

void BannerView::destroy() {
    if (destroyed_) return;
    setShowing(false, true);
    destroyed_ = true;
    ++requestSerial_;
}

void BannerView::setShowing(bool loaded, bool hidden) {
    const bool before = isShowingAd();
    loaded_ = loaded;
    hidden_ = hidden;
    countShow(before);
}

void BannerView::countShow(bool wasShowing) {
    if (!wasShowing && isShowingAd()) ++sdk_->countsOf(format()).shows;
}

std::optional<BannerInfo> BannerView::visibleBanner() const {
    if (!isShowingAd()) return std::nullopt;
    return BannerInfo{format(), adUnitId_, size_, position_, sdk_->isTestAd(adUnitId_)};
}

}  // namespace rr::sdk
