// Texts of the store selection tiles.
#pragma once

#include <QString>

#include <optional>

#include "shared/models/auth_models.h"

namespace tavoro {

// The text trimmed; "No address" when it is none or blank.
QString displayStoreSelectionValue(const std::optional<QString>& text);
// The tile's second line: the store's address.
QString storeSelectionSubtitle(const AuthStoreOption& option);

}  // namespace tavoro
