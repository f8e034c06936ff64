#pragma once
// A float with a one- or two-letter magnitude suffix (2.5K, 1.5M), for the city screen's
// speed and ticket multipliers. These suffixes are not the rank suffixes of the cash.
#include <string>
#include <string_view>

// `format` is a numeric format: empty for the general format, or "0.00" and the like.
std::string ShortText(float money, std::string_view format = {});
