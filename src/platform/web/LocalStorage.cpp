/*
 * Reads, lists, writes and removes string entries in the browser's localStorage. The class methods
 * at the end pass pointers and lengths to the JavaScript functions above them, which decode the
 * bytes and call the browser. Results come back as a heap buffer plus a length, which Take turns
 * into a std::string. Nothing is cached in C++, so each call sees the storage as it is then.
 * Browser exceptions are caught in JavaScript and become empty, absent or zero results.
 */
#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

// Texts cross as UTF-8 with their length (a value may hold a NUL); the JS side hands back
// malloc'd bytes that C++ frees. A refused setItem (QuotaExceededError, or no storage at all)
// answers 0. (No line comments inside EM_JS: its body becomes one line.)
// clang-format off
EM_JS(char*, loopline_storage_keys, (int* length), {
    let keys = "";
    try {
        // Merely touching window.localStorage can throw, so the lookup itself belongs inside the
        // try.
        const s = window.localStorage;
        for (let i = 0; i < s.length; ++i) keys += s.key(i) + "\n";
    } catch (e) {
        // Drops names gathered before the exception, so a listing is never partial.
        keys = "";
    }
    const bytes = lengthBytesUTF8(keys);
    const out = _malloc(bytes + 1);
    stringToUTF8(keys, out, bytes + 1);
    HEAP32[length >> 2] = bytes;
    return out;
});

EM_JS(char*, loopline_storage_get, (const char* key, int keyLength, int* length), {
    let v = null;
    try {
        v = window.localStorage.getItem(
            new TextDecoder().decode(HEAPU8.subarray(key, key + keyLength)));
    } catch (e) {
        // An exception reads like a missing key: the null pointer below means absent, whereas a
        // stored empty text still gets a one-byte buffer and length 0.
        v = null;
    }
    if (v === null) return 0;
    const bytes = lengthBytesUTF8(v);
    const out = _malloc(bytes + 1);
    stringToUTF8(v, out, bytes + 1);
    HEAP32[length >> 2] = bytes;
    return out;
});

EM_JS(int, loopline_storage_set, (const char* key, int keyLength, const char* value,
                                  int valueLength), {
    try {
        const d = new TextDecoder();
        window.localStorage.setItem(d.decode(HEAPU8.subarray(key, key + keyLength)),
                                    d.decode(HEAPU8.subarray(value, value + valueLength)));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, loopline_storage_remove, (const char* key, int keyLength), {
    try {
        // Removing an absent key does nothing, and an exception is swallowed without telling the
        // caller.
        window.localStorage.removeItem(
            new TextDecoder().decode(HEAPU8.subarray(key, key + keyLength)));
    } catch (e) {
    }
});
// clang-format on

namespace engine {

namespace {

// Takes ownership of a non-null malloc'd buffer; length excludes the terminating NUL.
std::string Take(char* bytes, int length) {
    std::string s(bytes, static_cast<size_t>(length));
    std::free(bytes);
    return s;
}

}  // namespace

std::vector<std::string> LocalStorage::Keys() const {
    int length = 0;
    const std::string all = Take(loopline_storage_keys(&length), length);
    std::vector<std::string> keys;
    size_t from = 0;
    // Every name ends in a newline, so "a\nbc\n" yields "a" (0 to 1) and "bc" (2 to 4), then the
    // search from 5 finds nothing; empty text yields no keys.
    for (size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1)
        keys.push_back(all.substr(from, at - from));
    return keys;
}

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
    int length = 0;
    char* bytes = loopline_storage_get(key.data(), static_cast<int>(key.size()), &length);
    if (!bytes) return std::nullopt;
    return Take(bytes, length);
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    return loopline_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                                static_cast<int>(value.size())) != 0;
}

void LocalStorage::Remove(const std::string& key) {
    loopline_storage_remove(key.data(), static_cast<int>(key.size()));
}

}  // namespace engine
