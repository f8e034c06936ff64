/*
 * Carries a component's calls through its owning object and that object's scene to the engine, so
 * none of them can be used in a constructor, where owner_ is still null.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace engine {

Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}
PreferencesStore& Component::prefs() const {
    return engine().prefs();
}
const GameTime& Component::time() const {
    return engine().time();
}
Random& Component::random() const {
    return engine().random();
}

RoutineHandle Component::StartRoutine(Routine r) {
    return engine().routines().Start(std::move(r), owner_);
}

void Component::StartRoutine(RoutineHandle& slot, Routine r) {
    // Stopped first because starting runs the new routine to its first wait at once, and the two
    // would overlap.
    slot.Stop();
    slot = StartRoutine(std::move(r));
}

void Component::Invokable(const std::string& name, std::function<void()> fn) {
    // Looked up when a call falls due, so registering a name again also changes calls already
    // scheduled.
    invokables_[name] = std::move(fn);
}

void Component::Invoke(const std::string& name, float delaySeconds) {
    engine().ScheduleInvoke(*this, name, delaySeconds);
}

void Component::CancelInvoke(const std::string& name) {
    engine().CancelInvoke(*this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return engine().IsInvoking(*this, name);
}

}  // namespace engine
