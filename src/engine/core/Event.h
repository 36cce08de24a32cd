#pragma once
// Multicast callback lists. Subscribers run synchronously in subscription order. Subscribing
// during a raise adds a subscriber that the running raise does not call; unsubscribing during a
// raise takes effect at once (a removed subscriber is not called later in that raise).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Unsubscribes when dropped or reset. Move-only; outliving the event is harmless.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const uint64_t id = state_->nextId++;
        state_->slots.push_back({id, std::move(callback), true});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    void Raise(Args... args) const {
        // Keep the list alive even if a subscriber destroys the event's owner mid-raise.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps element references valid across push_back, so a subscriber may
            // subscribe more without invalidating the slot being called.
            auto& slot = state->slots[i];
            if (slot.live) slot.callback(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& slot : state_->slots) n += slot.live ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Clear() {
        for (auto& slot : state_->slots) slot.live = false;
        if (state_->raising == 0) state_->Compact();
    }

  private:
    struct Slot {
        uint64_t id;
        Callback callback;
        bool live;
    };
    struct State {
        std::deque<Slot> slots;
        uint64_t nextId = 1;
        int raising = 0;
        void Remove(uint64_t id) {
            for (auto& slot : slots)
                if (slot.id == id) slot.live = false;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.live; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
