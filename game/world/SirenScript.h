#pragma once
// The four lamps of a siren, lit in pairs in a 0.4 s cycle: lamp 0, lamps 0 and 1, lamp 2,
// lamps 2 and 3, each for 0.1 s. The cycle starts with the scene and runs on named delayed calls
// for as long as the object lives, shown or hidden.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class SirenScript : public Component {
public:
    static void reflect(Reflect<SirenScript>& r);

    std::vector<Ref<GameObject>> siren;  // the four lamps, 0 to 3

    void start() override;
    std::string validate() const override;

    void first();
    void second();
    void third();
    void fourth();

private:
    void runStep(size_t index);
};

}  // namespace rr
