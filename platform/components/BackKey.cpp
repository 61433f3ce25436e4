/*
 * Routes a released back key to one component before the updates run. The module asks topmost()
 * for the receiver, consumes the key and then calls press(), which clicks the button beside it.
 */
#include "platform/components/BackKey.h"

#include "platform/components/Button.h"
#include "platform/engine/Engine.h"

namespace rr {

void BackKey::reflect(Reflect<BackKey>& r) { r.op("press", &BackKey::press); }

namespace {
// The last shown, enabled back key at or below `o`, in the order the widgets are drawn.
void findLast(const GameObject& o, BackKey*& last) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // Parents are visited before children and siblings in order, so overwriting leaves the one
    // drawn last.
    if (auto* key = o.getComponent<BackKey>(); key && key->enabled()) last = key;
    for (const Transform* child : o.transform().children()) findLast(child->gameObject(), last);
}
}  // namespace

BackKey* BackKey::topmost(const Engine& engine) {
    BackKey* last = nullptr;
    for (const GameObject* root : engine.rootObjects()) findLast(*root, last);
    return last;
}

void BackKey::press() {
    if (Button* button = gameObject().getComponent<Button>()) button->click();
}

void BackKeyModule::beforeUpdates() {
    Input& input = engine_.input();
    if (!input.getKeyUp(Input::kBackKey)) return;
    BackKey* key = BackKey::topmost(engine_);
    if (!key) return;
    // Consumed only once a receiver exists; otherwise the updates still hear it.
    input.takeKeyUp(Input::kBackKey);
    engine_.guarded(key, "back key", [key] { key->press(); });
}

}  // namespace rr
