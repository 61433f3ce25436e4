// The back key goes to what is drawn on top: the topmost shown popup's way back before the
// screen's, nothing through a loading overlay, and the rest of the frame no longer sees a press
// that was taken.

#include <gtest/gtest.h>

#include "platform/components/BackKey.h"
#include "platform/components/Button.h"
#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

class BackKeyTest : public EngineTest {
protected:
    BackKeyTest() : game(spawn("Game")) {
        engine.addModule(std::make_unique<BackKeyModule>(engine));
        // The screen's Back, then two popups drawn over it, and an overlay over those.
        back = &wayBack("Back", nullptr, "ping");
        GameObject* popups = engine.createObject("Popups");
        first = &wayBack("Close", popupNamed("First", popups), "pong");
        second = &wayBack("No", popupNamed("Second", popups), "setCount");
        second->argument = "7";
        overlay = engine.createObject("Loading");
        overlay->addComponent<BackKey>();
        overlay->setActive(false);
    }

    GameObject* popupNamed(const std::string& name, GameObject* parent) {
        GameObject* popup = engine.createObject(name, parent);
        popup->setActive(false);
        return popup;
    }
    Button& wayBack(const std::string& name, GameObject* parent, const std::string& operation) {
        GameObject* o = engine.createObject(name, parent);
        Button& b = *o->addComponent<Button>();
        b.target = &game;
        b.operation = operation;
        o->addComponent<BackKey>();
        return b;
    }
    // One press of the back key; true when the press was left for the components' updates.
    bool pressBack() {
        take();
        engine.input().queueTap(Input::kBackKey);
        run(2);
        return engine.input().getKeyUp(Input::kBackKey);
    }
    std::vector<std::string> taps() {
        std::vector<std::string> out;
        for (const std::string& call : take())
            if (call != "Game.update" && call != "Game.lateUpdate" && call != "Game.start") out.push_back(call);
        return out;
    }

    Tester& game;
    Button *back = nullptr, *first = nullptr, *second = nullptr;
    GameObject* overlay = nullptr;
};

TEST_F(BackKeyTest, TheTopmostShownWayBackTakesEachPress) {
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(taps(), std::vector<std::string>{"Game.ping"}) << "no popup: the screen goes back";

    first->gameObject().parent()->setActive(true);
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(taps(), std::vector<std::string>{"Game.pong"}) << "the popup closes, not the screen";

    second->gameObject().parent()->setActive(true);
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(game.count, 7) << "the popup drawn last is on top";
    EXPECT_EQ(taps(), std::vector<std::string>{});

    // A way back switched off leaves the press to the one beneath.
    second->gameObject().getComponent<BackKey>()->setEnabled(false);
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(taps(), std::vector<std::string>{"Game.pong"});
}

TEST_F(BackKeyTest, AnOverlayWithoutAButtonSwallowsThePressAndNoneLeavesItToTheUpdates) {
    overlay->setActive(true);
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(taps(), std::vector<std::string>{}) << "nothing under a loading overlay answers";
    overlay->setActive(false);
    back->gameObject().setActive(false);
    EXPECT_TRUE(pressBack()) << "with no way back shown, the updates hear the key";
    EXPECT_EQ(taps(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rr::test
