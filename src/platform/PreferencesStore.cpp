#include "platform/PreferencesStore.h"

#include <algorithm>
#include <chrono>

#include "platform/Excerpt.h"
#include "platform/FloatText.h"

namespace engine {

const char* TypeName(PrefValue::Type t) {
    switch (t) {
        case PrefValue::Type::Int:
            return "int";
        case PrefValue::Type::Float:
            return "float";
        case PrefValue::Type::String:
            return "string";
    }
    return "?";
}

std::string ValueText(const PrefValue& v) {
    switch (v.type) {
        case PrefValue::Type::Int:
            return std::to_string(v.i);
        case PrefValue::Type::Float: {
            // Shortest text that reads back to the same float, so the prefs tool can round-trip it.
            return ShortestFloatText(v.f);
        }
        case PrefValue::Type::String:
            return v.s;
    }
    return {};
}

namespace {
long NewLayout() {
    static long last = 0;
    return ++last;
}
}  // namespace

StoreKey::StoreKey(std::string name)
    : name_(std::move(name)), hash_(std::hash<std::string_view>{}(name_)) {}

PreferencesStore::PreferencesStore(std::unique_ptr<PrefsBackend> backend, StoreOptions options)
    : backend_(std::move(backend)),
      options_(std::move(options)),
      valueLayout_(NewLayout()),
      pendingLayout_(NewLayout()) {
    for (auto& [key, value] : backend_->LoadAll()) {
        const bool longText =
            value.type == PrefValue::Type::String && value.s.size() > kMaxStoredTextBytes;
        if (key.size() > kMaxStoredTextBytes || longText) {
            options_.log.Line("preferences: the " + std::string(longText ? "text of" : "key") +
                              " '" + Excerpt(key) + "' is " +
                              std::to_string(longText ? value.s.size() : key.size()) +
                              " bytes long, far longer than any the game writes; that key "
                              "starts afresh");
            continue;
        }
        if (options_.bound) options_.bound(key, value);
        values_.emplace(key, std::move(value));
    }
}

PreferencesStore::~PreferencesStore() {
    // Whatever the last frame wrote still belongs on disk: one more try, whatever the pace.
    if (dirty()) TryWrite();
}

const PrefValue* PreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferencesStore::ValuesMoved() {
    valueLayout_ = NewLayout();
}

void PreferencesStore::PendingMoved() {
    pendingLayout_ = NewLayout();
}

PrefValue* PreferencesStore::Slot(Map& map, long layout, const StoreKey& key,
                                  StoreKey::Place& place) {
    if (place.layout != layout) {
        auto it = map.find(key);
        place.value = it == map.end() ? nullptr : &it->second;
        place.layout = layout;
    }
    return place.value;
}

const PrefValue* PreferencesStore::Remember(const StoreKey& key) const {
    // Looking a key up changes nothing the game can see; only where it was found is kept.
    return const_cast<PreferencesStore*>(this)->Slot(key);
}

void PreferencesStore::SetInt(const StoreKey& key, int v) {
    ++revision_;
    const PrefValue value = PrefValue::Int(v);
    if (PrefValue* slot = Slot(key)) {
        *slot = value;
    } else {
        values_.emplace(key.name(), value);
        ValuesMoved();
    }
    if (PrefValue* slot = PendingSlot(key)) {
        *slot = value;
    } else {
        // Other keys' pending values stay where they are: nodes never move as the map grows.
        key.pending_.value = &pending_.emplace(key.name(), value).first->second;
    }
}

int PreferencesStore::GetInt(std::string_view key, int def) const {
    const PrefValue* v = Find(key);
    return v && v->type == PrefValue::Type::Int ? v->i : def;
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* v = Find(key);
    return v && v->type == PrefValue::Type::Float ? v->f : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    const PrefValue* v = Find(key);
    return v && v->type == PrefValue::Type::String ? v->s : std::string(def);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferencesStore::SetInt(std::string_view key, int v) {
    Set(key, PrefValue::Int(v));
}
void PreferencesStore::SetFloat(std::string_view key, float v) {
    Set(key, PrefValue::Float(v));
}
void PreferencesStore::SetString(std::string_view key, std::string_view v) {
    Set(key, PrefValue::String(std::string(v)));
}

void PreferencesStore::Set(std::string_view key, PrefValue v) {
    ++revision_;
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), v);
        ValuesMoved();
    } else {
        it->second = v;
    }
    auto pit = pending_.find(key);
    if (pit == pending_.end()) {
        pending_.emplace(std::string(key), std::move(v));
    } else {
        pit->second = std::move(v);
    }
}

void PreferencesStore::DeleteAll() {
    // Writes made earlier in this frame die with the rest; later ones survive the wipe.
    values_.clear();
    pending_.clear();
    ValuesMoved();
    PendingMoved();
    deleteAll_ = true;
    ++revision_;
}

double PreferencesStore::Now() const {
    if (options_.seconds) return options_.seconds();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void PreferencesStore::Commit() {
    if (!dirty()) return;
    // A disk that refused the last batch is asked again at a steady pace: every frame would
    // only stall the game on the same error.
    if (problem_ && Now() < nextTry_) return;
    if (commitPace_ > 0 && !problem_) {
        const double now = Now();
        if (now < nextWrite_) return;
        nextWrite_ = now + commitPace_;
    }
    TryWrite();
}

bool PreferencesStore::TryWrite() {
    std::vector<PrefChange> changes;
    changes.reserve(pending_.size());
    for (const auto& [key, value] : pending_) changes.push_back({key, value});
    // A fixed order makes the batch, and so the file, the same from run to run.
    std::sort(changes.begin(), changes.end(),
              [](const PrefChange& a, const PrefChange& b) { return a.key < b.key; });
    // Cleared only once the backend took the batch: what a failed write held stays pending,
    // and later writes of the same keys replace their values there.
    try {
        backend_->Write(deleteAll_, changes);
    } catch (const PrefsWriteError& e) {
        Failed(e.problem(), e.what());
        return false;
    } catch (const std::exception& e) {
        Failed("Can't save the game", e.what());
        return false;
    }
    pending_.clear();
    PendingMoved();
    deleteAll_ = false;
    if (problem_) {
        options_.log.Line("saving works again: everything that was waiting is written");
        problem_.reset();
    }
    return true;
}

void PreferencesStore::Failed(const std::string& problem, const std::string& detail) {
    // One line when the trouble starts (or turns into another), not one a second.
    if (problem_ != problem)
        options_.log.Line(detail + "; the game goes on and tries again every " +
                          std::to_string(static_cast<int>(options_.retrySeconds + 0.5)) +
                          " s, nothing is lost while it runs");
    problem_ = problem;
    nextTry_ = Now() + options_.retrySeconds;
}

void PreferencesStore::Checkpoint() {
    if (dirty() && !TryWrite()) return;
    try {
        backend_->Checkpoint();
        checkpointTrouble_ = false;
    } catch (const std::exception& e) {
        // What was committed is safe in the log file; only the tidying waits for next time.
        if (!checkpointTrouble_) options_.log.Line(e.what());
        checkpointTrouble_ = true;
    }
}

bool PreferencesStore::FlushOnQuit() {
    Checkpoint();
    return !dirty();
}

std::vector<std::pair<std::string, PrefValue>> PreferencesStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace engine
