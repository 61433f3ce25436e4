/*
 * Connects a tap or a hold to operations looked up by name on the target. click() passes the
 * configured argument, while press() and release() pass "true" and "false" to the hold operation;
 * a call that fails is logged. validate() checks the same names and the argument text without
 * running anything.
 */
#include "platform/components/Button.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"

namespace rr {

void Button::reflect(Reflect<Button>& r) {
    r.field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable)
        .field("holdOperation", &Button::holdOperation)
        .op("click", &Button::click);
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled() || operation.empty()) return;
    ++clicks_;
    std::string error;
    if (!engine().callOperation(*target, operation, argument, error)) log().error(error);
}

void Button::press() {
    // A button without a hold operation leaves here, so callers may send press() to it too.
    if (!interactable || !isActiveAndEnabled() || holdOperation.empty() || !target) return;
    std::string error;
    if (!engine().callOperation(*target, holdOperation, "true", error)) log().error(error);
}

void Button::release() {
    // A hold lets go even when the button was hidden or greyed out under the finger.
    if (holdOperation.empty() || !target) return;
    std::string error;
    if (!engine().callOperation(*target, holdOperation, "false", error)) log().error(error);
}

std::string Button::validate() const {
    Component* t = target.get();
    // Checked before the tap operation, so a button that only acts while held is checked as well.
    if (t && !holdOperation.empty()) {
        const OpInfo* hold = t->typeInfo().op(holdOperation);
        if (!hold) return fmt::format("holdOperation \"{}\": {} has no such operation", holdOperation, t->className());
        if (hold->arg != ArgKind::Bool) return fmt::format("holdOperation \"{}\": takes no bool", holdOperation);
    }
    // No operation is valid: click() then does nothing.
    if (operation.empty()) return {};
    if (!t) return {};
    const OpInfo* op = t->typeInfo().op(operation);
    // Each text starts with the field it is about: the scene error names only the class.
    if (!op) return fmt::format("operation \"{}\": {} has no such operation", operation, t->className());
    OpArg arg;
    std::string error;
    // An empty argument is not parsed here, even when the operation takes one; written text must
    // parse as the operation's kind.
    if (op->arg != ArgKind::None && !argument.empty() && !parseOpArg(op->arg, argument, arg, error))
        return "argument " + error;
    return {};
}

}  // namespace rr
