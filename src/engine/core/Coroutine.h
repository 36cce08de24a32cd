/*
 * Supplies the coroutine vocabulary that the compiler looks up in namespace std, either from the
 * standard header or from the definitions below. In the fallback a handle is one raw frame
 * pointer, and resuming, destroying and finding the promise are builtins applied to it. Handles
 * own nothing: copying one does not keep the frame alive, and destroying the frame through one
 * copy leaves the others dangling.
 */
#pragma once
// The C++20 coroutine names (std::coroutine_handle, std::coroutine_traits, std::suspend_always,
// std::suspend_never, std::noop_coroutine). Every standard library that ships <coroutine> is used
// as it is; the browser build's library (libc++ 13) has none, so the names are defined here over
// the compiler's own coroutine builtins, which is all the header does there too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <type_traits>

namespace std {

template <class R, class... Args>
struct coroutine_traits {};

// Chosen only when R has a nested promise_type; other return types fall back to the empty primary
// template, unless a specialisation is given for them.
template <class R, class... Args>
requires requires {
    typename R::promise_type;
}
struct coroutine_traits<R, Args...> {
    using promise_type = typename R::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

// The type-erased handle, to which typed ones convert by slicing to this base. A null handle may
// be compared, tested and copied, but done, resume and destroy need a live, suspended coroutine.
template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        frame_ = nullptr;
        return *this;
    }
    constexpr void* address() const noexcept { return frame_; }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

  protected:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    // The last builtin argument picks the direction: true goes from promise to frame, false from
    // frame to promise, as in promise() below. Both must pass the same alignment, since the
    // distance between the two depends on it.
    static coroutine_handle from_promise(Promise& promise) {
        coroutine_handle handle;
        handle.frame_ = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return handle;
    }
    // Hides the base version so that the result keeps its promise type. Nothing checks that the
    // address belongs to a coroutine with this Promise.
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

// Taking the base type lets handles with different promise types be compared; C++20 derives !=
// from it.
constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

struct noop_coroutine_promise {};

// A handle that is never null and never done, and whose resume and destroy do nothing. Only
// noop_coroutine can make one, through the private constructor.
template <>
struct coroutine_handle<noop_coroutine_promise> : coroutine_handle<> {
    constexpr explicit operator bool() const noexcept { return true; }
    constexpr bool done() const noexcept { return false; }
    constexpr void operator()() const noexcept {}
    constexpr void resume() const noexcept {}
    constexpr void destroy() const noexcept {}
    noop_coroutine_promise& promise() const noexcept {
        return *static_cast<noop_coroutine_promise*>(
            __builtin_coro_promise(frame_, alignof(noop_coroutine_promise), false));
    }

  private:
    friend coroutine_handle noop_coroutine() noexcept;
    coroutine_handle() noexcept { frame_ = __builtin_coro_noop(); }
};

using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;

inline noop_coroutine_handle noop_coroutine() noexcept {
    return noop_coroutine_handle();
}

// Being ready at once, it makes co_await carry on without calling await_suspend.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

// Never ready, so the coroutine suspends; await_suspend returns void, which hands control back to
// the caller or resumer.
struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

// Hashes the frame address, the same value that == compares, so equal handles hash alike.
template <class Promise>
struct hash<coroutine_handle<Promise> > {
    size_t operator()(const coroutine_handle<Promise>& handle) const noexcept {
        return hash<void*>()(handle.address());
    }
};

}  // namespace std
#endif
