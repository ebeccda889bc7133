// The application's events reach their listeners at once, in the order they
// began listening, and a listener may stop (itself or another) or start one
// while it is told, without anyone being told twice or told after stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppEvents.h"

using engine::AppEvent;
using engine::AppEvents;

TEST(AppEvents, ListenersHearEachEventAtOnceInTheOrderTheyBeganAndNotAfterStopping) {
  AppEvents events;
  std::string heard;
  const int a = events.listen([&](AppEvent e) { heard += "a" + std::to_string(static_cast<int>(e)); });
  events.listen([&](AppEvent e) { heard += "b" + std::to_string(static_cast<int>(e)); });
  events.post(AppEvent::FocusLost);
  EXPECT_EQ(heard, "a0b0");
  events.stopListening(a);
  events.stopListening(a);  // twice is once
  events.post(AppEvent::GamepadRemoved);
  EXPECT_EQ(heard, "a0b0b4");
  EXPECT_EQ(events.listeners(), 1u);
}

TEST(AppEvents, AListenerMayStopOrStartListenersWhileItIsTold) {
  AppEvents events;
  std::vector<std::string> heard;
  int self = 0, later = 0;
  self = events.listen([&](AppEvent) {
    heard.push_back("self");
    events.stopListening(self);   // hears this one, never the next
    events.stopListening(later);  // the one after it in line is not told this one
    events.listen([&](AppEvent) { heard.push_back("new"); });  // hears from the next on
  });
  later = events.listen([&](AppEvent) { heard.push_back("later"); });
  events.listen([&](AppEvent) { heard.push_back("last"); });
  events.post(AppEvent::EnteredBackground);
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "last"}));
  heard.clear();
  events.post(AppEvent::EnteredForeground);
  EXPECT_EQ(heard, (std::vector<std::string>{"last", "new"}));
  EXPECT_EQ(events.listeners(), 2u);
}

TEST(AppEvents, EachEventHasTheNameTheQaScriptsUse) {
  EXPECT_EQ(engine::appEventName(AppEvent::FocusLost), "focus lost");
  EXPECT_EQ(engine::appEventName(AppEvent::FocusGained), "focus gained");
  EXPECT_EQ(engine::appEventName(AppEvent::EnteredBackground), "background");
  EXPECT_EQ(engine::appEventName(AppEvent::EnteredForeground), "foreground");
  EXPECT_EQ(engine::appEventName(AppEvent::GamepadRemoved), "gamepad disconnected");
}
