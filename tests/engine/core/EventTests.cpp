/*
 * Checks that a raise calls the live subscribers in order and that a token controls how long its
 * callback stays subscribed. Callbacks may change the list while it is being raised, and a token
 * may outlive its event.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, SubscribersRunInSubscriptionOrderAndDroppedTokensUnsubscribe) {
    Event<int> event;
    std::vector<int> seen;
    auto a = event.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    auto b = event.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    event.Raise(1);
    a.Reset();
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 22}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Event<> event;
    std::vector<std::string> seen;
    // Both tokens are declared before the first callback because it captures them by reference;
    // second is filled in only after that callback is subscribed.
    Subscription second, added;
    auto first = event.Subscribe([&] {
        seen.push_back("first");
        second.Reset();  // removed mid-raise: not called in this raise
        added = event.Subscribe([&] { seen.push_back("added"); });  // first runs next raise
    });
    second = event.Subscribe([&] { seen.push_back("second"); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    first.Reset();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, RaisingAnEmptyListAndOutlivingTheEventAreHarmless) {
    Subscription token;
    {
        Event<float> event;
        event.Raise(1.0f);
        token = event.Subscribe([](float) {});
        EXPECT_EQ(event.Count(), 1u);
    }
    // The event is gone by now, so the token must not reach into it.
    token.Reset();
}
