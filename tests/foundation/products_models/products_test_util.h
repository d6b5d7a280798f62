// Helpers shared by the product record tests.
#pragma once

#include <QString>

#include <optional>

namespace tavoro::test {

// An optional text, as the records hold their texts.
inline std::optional<QString> t(const char* text) { return QString::fromUtf8(text); }

}  // namespace tavoro::test
