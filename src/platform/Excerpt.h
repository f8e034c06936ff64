#pragma once
// Bad input quoted back in a message, kept short: a 10 MB name must not make a 10 MB line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most characters of the input a message quotes.
inline constexpr std::size_t kExcerptChars = 80;

// `text` when it has at most `maxChars` characters, else its first `maxChars` characters and
// "…". Counts UTF-8 characters and never cuts one in half.
std::string Excerpt(std::string_view text, std::size_t maxChars = kExcerptChars);

}  // namespace engine
