/*
 * Local versions of the services a game leans on: log output, rewarded ads, analytics and
 * clipboard pastes. The ads are a state machine that Update drives with real time: a request ends
 * in Ready or Failed, Show turns Ready into Showing, and Close reports the reward and asks for the
 * next ad. FileAnalytics reads its remote values from a JSON file once in Start, answers lookups
 * from that list and appends events to a file in the same folder. A paste is asked for, delivered
 * and taken in separate calls, so the answer may come later.
 */
#include "platform/Services.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/Excerpt.h"
#include "platform/SmallFile.h"

namespace engine {

void Log::Line(const std::string& text) const {
    if (sink) {
        sink(text);
        return;
    }
    // Flushed line by line, so that what was logged is out even if the program dies right after.
    std::cout << text << '\n' << std::flush;
}

// ---- Rewarded ads stand-in ----------------------------------------------------------------

namespace {

// The fill draws: a hash of the unit id and the draw number, so that a build with the same unit
// fills the same requests in every run, with no shared generator involved.
float FillDraw(const std::string& unit, unsigned draw) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a of the unit id
    for (unsigned char ch : unit) h = (h ^ ch) * 1099511628211ull;
    uint64_t z = h + (static_cast<uint64_t>(draw) + 1) * 0x9e3779b97f4a7c15ull;  // splitmix64
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1: a `fill` of 1 accepts every draw and a `fill` of 0 none.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);  // [0, 1)
}

}  // namespace

// An unknown name returns false and leaves `mode` as it was.
bool StandInAds::ParseMode(const std::string& name, Mode& mode) {
    static const std::pair<const char*, Mode> kNames[] = {{"fills", Mode::Fills},
                                                          {"never-fills", Mode::NeverFills},
                                                          {"load-fails", Mode::LoadFails},
                                                          {"display-fails", Mode::DisplayFails}};
    for (const auto& [text, m] : kNames)
        if (name == text) {
            mode = m;
            return true;
        }
    return false;
}

void StandInAds::Initialize(const std::string& key, const std::string& unitId) {
    key_ = key;
    unit_ = unitId;
    initialized_ = true;
    Request();
}

// Does nothing while an ad is loading, ready or showing, so a repeated call neither restarts the
// timer nor throws away a loaded ad.
void StandInAds::Load() {
    if (!initialized_) return;
    if (state_ == State::Idle || state_ == State::Failed) Request();
}

void StandInAds::Request() {
    state_ = State::Loading;
    timer_ = loadSeconds;
}

void StandInAds::Show() {
    if (state_ != State::Ready) return;
    if (mode == Mode::DisplayFails) {
        // Idle before the handler runs, so that a Load from inside it is accepted.
        state_ = State::Idle;
        if (onDisplayFailed) {
            auto handler = onDisplayFailed;  // the handler may replace itself
            handler(kDisplayFailed);
        }
        // With a listener in place, the next request is left to it. Without one, or if the handler
        // removed itself and started nothing, the request is made here.
        if (state_ == State::Idle && !onDisplayFailed) Request();
        return;
    }
    state_ = State::Showing;
    timer_ = showSeconds;
    ++shown_;
    if (onDisplayed) {
        auto handler = onDisplayed;
        handler();
    }
}

void StandInAds::Update(float realDt) {
    switch (state_) {
        case State::Idle:
        case State::Ready:
            return;
        case State::Showing:
            // Counts down to 0 and stays there until Close. With showSeconds at 5, closing after 3
            // seconds leaves 2 and gives no reward; after 5 or more it does.
            timer_ = std::max(0.0f, timer_ - realDt);
            return;
        case State::Loading: {
            if (mode == Mode::NeverFills) return;  // the answer never comes
            timer_ -= realDt;
            if (timer_ > 0) return;
            int error = kLoadFailed;
            // Forced failures go first and use up no fill draw, so the later draws keep their
            // order.
            if (failNext > 0) {
                --failNext;
                state_ = State::Failed;
            } else if (mode == Mode::LoadFails) {
                state_ = State::Failed;
            } else {
                state_ = FillDraw(unit_, draws_++) < fill ? State::Ready : State::Failed;
                // Matters only when the draw failed: a Ready ad returns below before `error` is
                // used.
                error = kNoFill;
            }
            if (state_ == State::Ready) {
                if (onLoaded) {
                    auto handler = onLoaded;
                    handler();
                }
                return;
            }
            // Used only when no listener is set. A listener that calls Load starts a new request,
            // which overwrites this timer.
            timer_ = retrySeconds;
            if (onLoadFailed) {
                auto handler = onLoadFailed;  // the listener loads again when it sees fit
                handler(error);
            }
            return;
        }
        case State::Failed:
            // With a listener the state stays Failed until Load is called; without one a new
            // request follows after retrySeconds.
            if (onLoadFailed) return;
            timer_ -= realDt;
            if (timer_ <= 0) Request();
            return;
    }
}

void StandInAds::Close() {
    if (state_ != State::Showing) return;
    // Read before the handler runs, as a Load inside it would set timer_ anew.
    bool rewarded = timer_ <= 0;
    state_ = State::Idle;     // a Close from inside the handler does nothing
    auto handler = onClosed;  // the handler may replace itself
    if (handler) handler(rewarded);
    // If the handler has already called Load, a second request would only restart its timer.
    if (state_ == State::Idle) Request();
}

// ---- Analytics into files -----------------------------------------------------------------

namespace {

// Collects the top-level values of the remote configuration object with their kinds, numbers
// exactly as written in the file. What nested objects and lists hold is passed over.
class RemoteConfigReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    using Kind = RemoteValue::Kind;
    std::vector<std::pair<std::string, RemoteValue>> values;
    bool rootIsObject() const { return rootIsObject_; }

    bool null() override { return Put(Kind::Null, "null"); }
    bool boolean(bool v) override { return Put(Kind::Bool, v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override {
        return Put(Kind::Number, std::to_string(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Put(Kind::Number, std::to_string(v));
    }
    // Keeps the raw text, so 0.10 stays "0.10" instead of being reprinted from a double.
    bool number_float(number_float_t, const string_t& raw) override {
        return Put(Kind::Number, raw);
    }
    bool string(string_t& v) override { return Put(Kind::String, v); }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (depth_ == 0) rootIsObject_ = true;
        // Put comes before the depth goes up, so a nested object is recorded under its own key
        // while its contents, one level deeper, are not.
        Put(Kind::Object, "{...}");
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        Put(Kind::List, "[...]");
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        auto at = error.find("] ");  // past nlohmann's "[json.exception.parse_error.101] "
        if (at != std::string::npos) error.erase(0, at + 2);
        // Returning false ends the parse and makes sax_parse return false.
        return false;
    }
    std::string error;

  private:
    bool Put(Kind kind, std::string text) {
        // From {"a": 1, "b": {"c": 2}} this keeps a as "1" and b as "{...}"; c stands at depth 2
        // and is skipped. The items of a top-level list are at depth 1 as well, hence the second
        // test.
        if (depth_ != 1 || !rootIsObject_) return true;  // a value of the top-level object
        for (auto& [k, v] : values)
            if (k == key_) {  // a repeated key: the last one counts
                v = {kind, std::move(text)};
                return true;
            }
        values.push_back({key_, {kind, std::move(text)}});
        return true;
    }
    int depth_ = 0;
    bool rootIsObject_ = false;
    std::string key_;
};

}  // namespace

const char* KindWords(RemoteValue::Kind kind) {
    switch (kind) {
        case RemoteValue::Kind::Missing:
            return "missing";
        case RemoteValue::Kind::Number:
            return "a number";
        case RemoteValue::Kind::String:
            return "a text";
        case RemoteValue::Kind::Bool:
            return "true or false";
        case RemoteValue::Kind::Null:
            return "null";
        case RemoteValue::Kind::List:
            return "a list";
        case RemoteValue::Kind::Object:
            return "an object";
    }
    return "missing";
}

// Numbers and booleans come back as their text, such as "true". A null, a list, an object or a
// missing key gives `def`.
std::string Analytics::RemoteString(const std::string& key, const std::string& def) const {
    const RemoteValue v = Remote(key);
    using Kind = RemoteValue::Kind;
    return v.kind == Kind::Number || v.kind == Kind::String || v.kind == Kind::Bool ? v.text : def;
}

void FileAnalytics::Start(const Log& log) {
    started_ = true;
    ready_ = true;  // a missing or broken file leaves the defaults, it does not hold the game up
    // Emptied before any early return, so a second Start whose file is gone or broken does not
    // keep the earlier values.
    remote_.clear();
    if (folder_.empty()) return;
    const std::filesystem::path file = std::filesystem::path(folder_) / "remote_config.json";
    std::string text;
    try {
        text = ReadWholeSmallFile(file, kMaxConfigBytes);
    } catch (const FileReadError& e) {
        std::error_code ec;
        // No file is the usual case: nothing to say.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            log.Line(file.string() + ": cannot be read: " + e.what() + "; the defaults stay");
        return;
    }
    RemoteConfigReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) {
        log.Line(file.string() + ": not valid JSON: " + Excerpt(reader.error) +
                 "; the defaults stay");
    } else if (!reader.rootIsObject()) {
        log.Line(file.string() + ": not an object; the defaults stay");
    } else {
        // Taken over only after the whole text has parsed, so a file broken halfway contributes
        // none of its values.
        remote_ = std::move(reader.values);
    }
}

RemoteValue FileAnalytics::Remote(const std::string& key) const {
    for (const auto& [k, v] : remote_)
        if (k == key) return v;
    return {};
}

// The observer is told even when there is no folder and nothing is written.
void FileAnalytics::ProgressionEvent(const std::string& status, const std::string& name) {
    if (!folder_.empty()) {
        nlohmann::ordered_json line = {
            {"event", "progression"}, {"status", status}, {"name", name}};
        std::ofstream out(std::filesystem::path(folder_) / "analytics.jsonl",
                          std::ios::binary | std::ios::app);
        // The -1 keeps each event on a single line, and `replace` writes invalid UTF-8 as the
        // replacement character where dump would otherwise throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    if (observer) observer(status, name);
}

void Clipboard::RequestPaste() {
    // Set before the request goes out, as Deliver drops whatever is not awaited and the answer may
    // come within the call.
    awaited_ = true;
    pasted_.reset();
    if (systemRequest)
        systemRequest();
    else
        Deliver(Text());
}

// Only the first answer to a request counts; it clears awaited_, so a second one is ignored.
void Clipboard::Deliver(std::optional<std::string> text) {
    if (!awaited_) return;
    awaited_ = false;
    pasted_ = Pasted{std::move(text)};
}

std::optional<Clipboard::Pasted> Clipboard::TakePasted() {
    std::optional<Pasted> out = std::move(pasted_);
    // A moved-from optional still holds a value, so without the reset the same paste could be
    // taken twice.
    pasted_.reset();
    return out;
}

// Also stops the waiting, so an answer that arrives afterwards is dropped unless a new request has
// been made.
void Clipboard::ForgetPaste() {
    awaited_ = false;
    pasted_.reset();
}

}  // namespace engine
