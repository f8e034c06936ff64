#pragma once
// Routines: C++20 coroutines that wait across frames on game time, real time or one frame.
#include <memory>
#include <utility>

#include "platform/Coroutine.h"

namespace engine {

class RoutineScheduler;
class GameObject;

struct WaitSeconds {  // game time: scaled by the time scale
    double seconds;
};
struct WaitRealtime {  // real time: not scaled
    double seconds;
};
struct NextFrame {};

// What a suspended routine waits for, and whether it is still alive.
struct RoutineState {
    enum class Wait { None, GameTime, RealTime, Frame } wait = Wait::None;
    double until = 0;
    long frame = 0;
    bool alive = true;
    bool running = false;
    GameObject* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    co::coroutine_handle<> handle;
};

// The return type of every routine: `Routine Blink() { co_await WaitSeconds{1}; }`.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        co::suspend_always await_transform(WaitSeconds w);
        co::suspend_always await_transform(WaitRealtime w);
        co::suspend_always await_transform(NextFrame);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A routine kept in a field: it can be asked whether it runs and stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const { return state_ && state_->alive; }
    void Stop();
    explicit operator bool() const { return Running(); }

  private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
