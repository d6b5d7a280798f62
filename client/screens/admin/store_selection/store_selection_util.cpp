#include "screens/admin/store_selection/store_selection_util.h"

namespace tavoro {

QString displayStoreSelectionValue(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("No address") : trimmed;
}

QString storeSelectionSubtitle(const AuthStoreOption& option) {
  return displayStoreSelectionValue(option.address);
}

}  // namespace tavoro
