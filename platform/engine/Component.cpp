/*
 * Forwards a component's requests to its owner and engine, which do the scheduling and keep the
 * routines. The owner and type info pointers start null, so these calls need them set first.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace rr {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return owner_->engine().log(); }
const std::string& Component::className() const { return info_->name; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, so it sees the new state; setting the same value again
    // tells it nothing.
    enabled_ = enabled;
    engine().componentEnabledChanged(*this);
}

// The component's own flag can be on while an inactive ancestor still makes this false.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::invoke(std::string_view op, float delay) { engine().scheduleInvoke(*this, op, delay); }
void Component::cancelInvoke(std::string_view op) { engine().cancelInvoke(*this, op); }
void Component::cancelInvoke() { engine().cancelInvoke(*this, {}); }
bool Component::isInvoking(std::string_view op) const { return engine().isInvoking(*this, op); }

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace rr
