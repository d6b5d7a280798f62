#pragma once
// Pure helpers of the settings lists.
#include <QString>

#include <optional>

namespace tavoro {

// The identity key of one list row: prefix + "_" + a slug of the name (trimmed, lower-cased,
// every run of characters outside a-z and 0-9 one "_", one "_" dropped at each end); the bare
// prefix when the slug is empty.
QString settingsRowIdentifier(const QString& prefix, const std::optional<QString>& name);

// The first character of each non-empty name, upper-cased together; the names are not trimmed.
QString settingsUserInitials(const std::optional<QString>& firstName, const std::optional<QString>& lastName);

}  // namespace tavoro
