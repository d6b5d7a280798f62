#pragma once
// What a catalogue list page reads beside its list controller: the selected store, the scope of
// the keyword search page's recent searches.
#include <QString>

#include <optional>

#include "shared/services/session_api.h"

namespace tavoro {

// The selected store's id; none without a store (the history then shows empty).
inline std::optional<QString> catalogListStoreId() { return StoreBootstrapApi::_storeId(); }

}  // namespace tavoro
