#pragma once
// Keeps its object turned towards a target every frame; the direction arrows carry it and the
// mission destinations point it at themselves.

#include "platform/engine/Component.h"

namespace rr {

class MyLookAt : public Component {
public:
    static void reflect(Reflect<MyLookAt>& r);

    void update() override;

    Ref<Transform> target;
};

}  // namespace rr
