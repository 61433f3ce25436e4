#pragma once
// The HUD's count of what is left to do: the level's targets still standing out of all of them
// ("2 / 3"), from the targets that win the level (or that its briefing asks for) and those
// already put out or knocked down. A level with no such count shows no counter.

#include "platform/engine/Component.h"

namespace rr {

class Text;

class ObjectiveCounter : public Component {
public:
    static void reflect(Reflect<ObjectiveCounter>& r);

    Ref<Text> text;
    Ref<GameObject> counter;  // the counter's object, hidden where there is no count

    void update() override;
};

}  // namespace rr
