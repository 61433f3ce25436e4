#pragma once
// Plays animations driven by named bool parameters. Headless, it keeps the parameters and the
// triggers so that tests see what the game asked for.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class Animator : public Component {
public:
    static void reflect(Reflect<Animator>& r);

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_.push_back(name); }
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::map<std::string, bool>& bools() const { return bools_; }

    std::string controller;
    // Keeps animating while off screen, so animation events fire on time.
    bool animateAlways = false;
    float speed = 1.0f;
    std::vector<std::string> parameters;  // bool parameters, all false at the start

protected:
    void awake() override;

private:
    std::map<std::string, bool> bools_;
    std::vector<std::string> triggers_;
};

}  // namespace rr
