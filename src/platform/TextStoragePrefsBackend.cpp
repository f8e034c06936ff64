#include "platform/TextStoragePrefsBackend.h"

#include <charconv>

#include "platform/Excerpt.h"
#include "platform/FloatText.h"

namespace engine {

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::string TextStoragePrefsBackend::Encode(const PrefValue& v) {
    switch (v.type) {
        case PrefValue::Type::Int:
            return "i:" + std::to_string(v.i);
        case PrefValue::Type::Float:
            // The shortest text that reads back as the same float ("nan" and "inf" included).
            return "f:" + ShortestFloatText(v.f);
        case PrefValue::Type::String:
            return "s:" + v.s;
    }
    return {};
}

std::optional<PrefValue> TextStoragePrefsBackend::Decode(const std::string& text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int v = 0;
            const char* end = body.data() + body.size();
            auto [at, ec] = std::from_chars(body.data(), end, v);
            if (body.empty() || ec != std::errc{} || at != end) return std::nullopt;
            return PrefValue::Int(v);
        }
        case 'f': {
            float v = 0;
            if (!ParseFloat(body, v)) return std::nullopt;
            return PrefValue::Float(v);
        }
        case 's':
            return PrefValue::String(body);
        default:
            return std::nullopt;
    }
}

std::unordered_map<std::string, PrefValue> TextStoragePrefsBackend::LoadAll() {
    std::unordered_map<std::string, PrefValue> values;
    std::vector<std::string> setAside;
    const size_t prefixLength = std::char_traits<char>::length(kPrefix);
    for (const std::string& key : storage_.Keys()) {
        if (!StartsWith(key, kPrefix)) continue;
        std::optional<std::string> text = storage_.Get(key);
        if (!text) continue;  // gone since the listing
        const std::string name = key.substr(prefixLength);
        if (std::optional<PrefValue> v = Decode(*text)) {
            values.emplace(name, std::move(*v));
            continue;
        }
        // Kept for whoever wants to look at it; the game starts that key afresh. When even the
        // copy does not fit, the value stays where it is and is read as missing until the key
        // is written again.
        if (storage_.Set(kAsidePrefix + name, *text)) storage_.Remove(key);
        setAside.push_back(name);
    }
    if (!setAside.empty()) {
        std::string line = "store: " + std::to_string(setAside.size()) +
                           " unreadable value(s) set aside under '" + kAsidePrefix + "', first '" +
                           Excerpt(setAside.front()) + "'";
        warn_.Line(line);
    }
    return values;
}

void TextStoragePrefsBackend::Write(bool deleteAll, const std::vector<PrefChange>& changes) {
    // What each touched key held before the batch, in the order touched, to put back.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    auto remember = [&](const std::string& key) { before.emplace_back(key, storage_.Get(key)); };
    auto undo = [&] {
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            if (it->second)
                storage_.Set(it->first, *it->second);
            else
                storage_.Remove(it->first);
        }
    };

    if (deleteAll) {
        for (const std::string& key : storage_.Keys()) {
            if (!StartsWith(key, kPrefix)) continue;
            remember(key);
            storage_.Remove(key);
        }
    }
    for (const PrefChange& change : changes) {
        const std::string key = kPrefix + change.key;
        remember(key);
        if (!storage_.Set(key, Encode(change.value))) {
            undo();
            throw PrefsWriteError("Can't save: the browser's storage is full",
                                  "storage refused '" + Excerpt(key) + "' (quota exceeded)");
        }
    }
}

}  // namespace engine
