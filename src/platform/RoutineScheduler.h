#pragma once
// Resumes the routines whose wait is over, once per frame, and drops those of removed objects.
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class GameObject;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first wait at once.
    RoutineHandle Start(Routine r, GameObject* owner);
    // Resumes what is due at these clocks.
    void Resume(double gameTime, double realTime, long frame);
    // Within a frame cut into movement steps: resumes only the timed waits that are over at
    // these clocks, so that what they end (a boost) ends between the steps, not at the frame's
    // end. Waits for the next frame still wait for it.
    void ResumeTimed(double gameTime, double realTime, long frame);
    void StopAllOf(const GameObject* owner);
    void StopAll();
    int running() const;

    // Read by the waits of the routine being resumed.
    double gameTime = 0, realTime = 0;
    long frame = 0;

  private:
    void Step(RoutineState& s);
    // Whether its wait is over at the clocks set (waits for a frame only when `framesToo`).
    bool Due(const RoutineState& s, bool framesToo) const;
    void ResumeDue(double gameTime, double realTime, long frame, bool framesToo);
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
