/*
 * Holds the part of the page that needs no record type: its starting filter state, its title, and
 * the naming of its flows for the log.
 */
#include "screens/admin/returns_common/list/returns_list_page.h"

namespace tavoro {

ReturnsListScreenBase::ReturnsListScreenBase(ReturnsListTexts texts, QWidget* parent)
    : QWidget(parent), _texts(std::move(texts)) {
  setObjectName(_texts.name + QStringLiteral("_screen"));
  _filterValues = AppFilterValues{{kReturnsListStatusKey, std::nullopt}};
}

QString ReturnsListScreenBase::title() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(_texts.name, _texts.defaultTitle) : _texts.defaultTitle;
}

void ReturnsListScreenBase::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what) + QStringLiteral(" (") + _texts.what + QLatin1Char(')'));
}

bool returnsListAnsweredTrue(const QVariant& result) {
  // The type test comes first because toBool() alone would also accept an int 1 or the string
  // "true".
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

}  // namespace tavoro
