#pragma once
// Three direction arrows lit one after the other, each for `interval` seconds, from the start of
// the scene for as long as the object lives; exactly one is shown at a time.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class DirectionArrowAnim : public Component {
public:
    static void reflect(Reflect<DirectionArrowAnim>& r);

    std::vector<Ref<GameObject>> Arrows;  // the three arrows, 0 to 2
    float interval = 0.7f;                // read at each step, so a change applies at the next

    void start() override;
    std::string validate() const override;

    void one();
    void two();
    void three();

private:
    void runStep(size_t index);
};

}  // namespace rr
