/*
 * Checks how events travel and what listeners may do to the tree and to the listener list while a
 * dispatch runs. Clicks come from a pointer_down and pointer_up pair on the stage and climb from
 * the button through its ancestors; the "ping" tests call dispatch directly on one object. Both
 * kinds rely on the dispatcher keeping alive what it is still using.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"

namespace {

struct EventDispatch : ::testing::Test, scene::StageOnManualClock {};

TEST_F(EventDispatch, ClickBubblesFromTheTargetThroughItsAncestors) {
  auto screen = stage->add_child(std::make_shared<rt::Container>());
  screen->set_name("screen");
  auto button = screen->add_child(scene::button("button", 0, 0, 100, 100));
  std::vector<std::string> heard;
  auto listen = [&](rt::DisplayObject& object) {
    object.add_listener(rt::event_type::click, [&heard](rt::Event& event) {
      heard.push_back(event.current_target_as<rt::DisplayObject>()->name() + "<-" +
                      event.target_as<rt::DisplayObject>()->name());
    });
  };
  stage->set_name("stage");
  listen(*button);
  listen(*screen);
  listen(*stage);
  stage->pointer_down(50, 50);
  stage->pointer_up(50, 50);
  EXPECT_EQ(heard, (std::vector<std::string>{"button<-button", "screen<-button", "stage<-button"}));

  heard.clear();
  screen->add_listener(rt::event_type::click, [](rt::Event& event) { event.stop_propagation(); });
  stage->pointer_down(50, 50);
  stage->pointer_up(50, 50);
  EXPECT_EQ(heard, (std::vector<std::string>{"button<-button", "screen<-button"}))
      << "stopped at the screen, whose other listeners still ran";
}

TEST_F(EventDispatch, HandlerThatRemovesItsOwnScreenRunsOnLiveObjects) {
  auto screen = stage->add_child(std::make_shared<rt::Container>());
  auto button = screen->add_child(scene::button("close", 0, 0, 100, 100));
  std::weak_ptr<rt::Container> screen_alive = screen;
  std::weak_ptr<rt::Container> button_alive = button;
  int screen_heard = 0;
  // The listener holds a raw stage pointer, because a shared_ptr stored inside the stage's own
  // tree would make the stage an owner of itself.
  button->add_listener(rt::event_type::click, [stage = stage.get()](rt::Event& event) {
    // Drop every owner of the screen, the usual "close" of a screen.
    stage->remove_children();
    event.current_target_as<rt::DisplayObject>()->set_alpha(0.5);  // still alive here
  });
  screen->add_listener(rt::event_type::click, [&](rt::Event& event) {
    ++screen_heard;
    event.current_target_as<rt::DisplayObject>()->set_x(1);
  });
  // With the test's own handles gone the tree is the last owner, so remove_children in the click
  // listener would free both objects if the dispatch did not hold them.
  screen.reset();
  button.reset();

  stage->pointer_down(50, 50);
  stage->pointer_up(50, 50);
  EXPECT_EQ(screen_heard, 1) << "the path was fixed when the dispatch began";
  EXPECT_TRUE(screen_alive.expired()) << "freed once the dispatch returned";
  EXPECT_TRUE(button_alive.expired());
}

TEST_F(EventDispatch, ListenerRemovedDuringDispatchIsSkippedAndAddedOneWaits) {
  auto object = stage->add_child(std::make_shared<rt::Container>());
  std::vector<std::string> heard;
  rt::EventDispatcher::ListenerId second = 0;
  object->add_listener("ping", [&](rt::Event&) {
    heard.push_back("first");
    // The id is captured by reference because the second listener is registered only after this
    // closure is made.
    object->remove_listener(second);
    object->add_listener("ping", [&](rt::Event&) { heard.push_back("added"); });
  });
  second = object->add_listener("ping", [&](rt::Event&) { heard.push_back("second"); });
  object->dispatch("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  heard.clear();
  // The first listener runs again and adds another "added", which waits in its turn, so this round
  // hears just the one from the round before.
  object->dispatch("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventDispatch, ListenerThatRemovesItselfIsKeptUntilItReturns) {
  auto object = stage->add_child(std::make_shared<rt::Container>());
  auto token = std::make_shared<int>(7);
  int seen = 0;
  rt::EventDispatcher::ListenerId id = 0;
  // The id is captured by reference, as add_listener returns it after the closure is built; the
  // token is copied so that the closure owns a share of the int.
  id = object->add_listener("ping", [&, token](rt::Event&) {
    object->remove_listener(id);
    seen = *token;  // the closure still holds its captures
  });
  // From here the closure is the sole owner of the int, so reading it after remove_listener works
  // only while the dispatcher keeps the closure alive.
  token.reset();
  object->dispatch("ping");
  object->dispatch("ping");
  EXPECT_EQ(seen, 7);
  EXPECT_FALSE(object->has_listener("ping"));
}

}  // namespace
