/*
 * Runs coroutines across frames. Start takes over a routine's coroutine frame and resumes it to
 * its first co_await, where await_transform notes in the shared RoutineState what it waits for. On
 * each later pass ResumeDue sets the clocks, steps the routines whose wait is over, then destroys
 * the frames of the dead ones. Stopping by handle or by owner only clears `alive`, so a routine
 * can stop itself while its own code is still running.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>

namespace engine {

// Counts from the clock of the latest pass: a wait of 0.5 begun at 10 ends at 10.5, but if the
// routine is resumed at 10.52 its next wait counts from 10.52.
co::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    state->wait = RoutineState::Wait::GameTime;
    state->until = state->scheduler->gameTime + w.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    state->wait = RoutineState::Wait::RealTime;
    state->until = state->scheduler->realTime + w.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    state->wait = RoutineState::Wait::Frame;
    state->frame = state->scheduler->frame;
    return {};
}

void RoutineHandle::Stop() {
    if (state_) state_->alive = false;
    state_.reset();
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine r, GameObject* owner) {
    // Without Release the Routine parameter would destroy the coroutine when Start returns.
    Routine::Handle h = r.Release();
    std::shared_ptr<RoutineState> s = h.promise().state;
    s->handle = h;
    s->owner = owner;
    // Set before Step, as the first co_await already reads the scheduler's clocks.
    s->scheduler = this;
    routines_.push_back(s);
    Step(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::Step(RoutineState& s) {
    if (!s.alive || s.running) return;
    s.running = true;
    s.wait = RoutineState::Wait::None;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.alive = false;
}

namespace {
// Slack for sums of frame times that land a hair below the wait's end.
constexpr double kTimeSlack = 1e-7;
}  // namespace

bool RoutineScheduler::Due(const RoutineState& s, bool framesToo) const {
    if (!s.alive || s.running) return false;
    switch (s.wait) {
        case RoutineState::Wait::GameTime:
            // Ten steps of 0.1 add up to 0.9999999999999999, which must still end a wait of 1.
            return gameTime + kTimeSlack >= s.until;
        case RoutineState::Wait::RealTime:
            return realTime + kTimeSlack >= s.until;
        case RoutineState::Wait::Frame:
            return framesToo && frame > s.frame;
        case RoutineState::Wait::None:
            return framesToo;
    }
    return false;
}

void RoutineScheduler::Resume(double game, double real, long frameNo) {
    ResumeDue(game, real, frameNo, true);
}

void RoutineScheduler::ResumeTimed(double game, double real, long frameNo) {
    ResumeDue(game, real, frameNo, false);
}

void RoutineScheduler::ResumeDue(double game, double real, long frameNo, bool framesToo) {
    gameTime = game;
    realTime = real;
    frame = frameNo;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!Due(*routines_[i], framesToo)) continue;
        // Held while it runs: the list may grow, or drop it, meanwhile.
        const std::shared_ptr<RoutineState> s = routines_[i];
        Step(*s);
    }
    // Swept after the loop, so that no index shifts under it. A dead routine that is still running
    // keeps its frame for a later sweep.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->alive || s->running) return false;
        s->handle.destroy();
        return true;
    });
}

void RoutineScheduler::StopAllOf(const GameObject* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->alive = false;
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines_) s->alive = false;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->running) return false;
        s->handle.destroy();
        return true;
    });
}

int RoutineScheduler::running() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return s->alive; }));
}

}  // namespace engine
