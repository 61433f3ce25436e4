#pragma once
// The HUD's count of what is left to do: the level's targets still standing out of all of them
// ("2 / 3"), from the targets that win the level (or that its briefing asks for) and those
// already put out or knocked down. A level with no such count shows no counter. Its chip shows
// what is counted: the flame for the targets that win a level (fires, and the enemies beside
// them), a person for the people a briefing asks to be knocked down.

#include <string>
#include <utility>

#include "platform/components/TextMemo.h"
#include "platform/engine/Component.h"

namespace rr {

class Image;
class Text;

class ObjectiveCounter : public Component {
public:
    static void reflect(Reflect<ObjectiveCounter>& r);

    Ref<Text> text;
    Ref<GameObject> counter;  // the counter's object, hidden where there is no count
    Ref<Image> chip;          // its chip, when its sprite follows what is counted
    std::string targetsSprite = "fire_chip";
    std::string knockDownsSprite = "people_chip";

    void update() override;

private:
    TextMemo<std::pair<int, int>> readOut_;  // of the count left and the total shown
};

}  // namespace rr
