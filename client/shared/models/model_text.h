#pragma once
// Small text rules the models share.
#include <QString>

#include <optional>

namespace tavoro {

// The sign of a missing amount or value: "—".
inline const QString emDash = QStringLiteral("\u2014");

// No text, or only white space.
inline bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace tavoro
