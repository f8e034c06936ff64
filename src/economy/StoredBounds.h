#pragma once
// The sane range of every key of the key table, applied to the values read from the store at
// the start: a spoilt value (an edit, another program, a damaged file) reads as its nearest
// sane one, so no product, sum or index the game computes from it can overflow, and no amount
// shows negative.
#include <optional>
#include <string>
#include <string_view>

#include "economy/PrefKeys.h"
#include "platform/PreferencesStore.h"

struct StoredBounds {
    struct Range {
        float lo, hi;  // ints as floats: every bound is exact in a float
    };
    // The range of a row of the key table (PrefKeys::Entry::name).
    static std::optional<Range> Of(std::string_view row);
    // The row of the key table a stored key belongs to, if any: "TrainsAmount37" is row
    // "TrainsAmount" with an index in its range.
    static const PrefKeys::Entry* RowOf(std::string_view key);
    // Brings a value of the key's own type into its range; a NaN float reads as the row's
    // default. Values of other types and keys of no row are left as they are.
    static void Bound(const std::string& key, engine::PrefValue& value);
};
