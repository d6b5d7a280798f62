/*
 * Keeps the open flag and the keyword of a phone list's search and starts the search each change
 * calls for. A change updates the state first, then emits `changed`, which redraws the attached
 * title and button, and only then searches, so the app bar does not wait for the answer.
 */
#include "screens/admin/shared/phone_list_search.h"

#include <optional>
#include <utility>

#include "app/helpers/detached_task.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/mobile/search/keyword_search_screen.h"

namespace tavoro {

PhoneListSearch::PhoneListSearch(QWidget* page, QString hint, Search search, QString what)
    : QObject(page), _page(page), _hint(std::move(hint)), _search(std::move(search)), _what(std::move(what)) {}

void PhoneListSearch::toggle() {
  if (!_open) {
    runDetached(open(), _what);
    return;
  }
  _open = false;
  _text.clear();
  emit changed();
  runDetached(_search(QString()), _what);
}

QCoro::Task<void> PhoneListSearch::open() {
  QPointer<PhoneListSearch> self(this);
  // `_pageShown` stays set while the keyword page is up, so a second tap meanwhile does nothing.
  if (_pageShown || !_page) co_return;
  _pageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(_page, _hint, _hint, _text);
  // This object may be destroyed while the keyword page is open, so no member is touched before
  // this check.
  if (!self) co_return;
  _pageShown = false;
  // Leaving without a keyword keeps the earlier search and its text.
  if (!keyword) co_return;
  _text = *keyword;
  _open = true;
  emit changed();
  const QString searched = _text;
  co_await _search(searched);
}

void PhoneListSearch::attach(ListSearchTitle* title, CompactIconButton* button) {
  _title = title;
  _button = button;
  connect(title, &ListSearchTitle::fieldTapped, this, [this] { runDetached(open(), _what); });
  connect(title, &ListSearchTitle::clearTriggered, this, [this] {
    // `toggle` on a closed search would open the keyword page.
    if (_open) toggle();
  });
  connect(button, &QToolButton::clicked, this, &PhoneListSearch::toggle);
  connect(this, &PhoneListSearch::changed, this, &PhoneListSearch::_showState);
  _showState();
}

void PhoneListSearch::_showState() {
  if (_title) _title->showSearch(_open, _text.trimmed(), std::nullopt, _hint);
  if (!_button) return;
  _button->setIconKind(_open ? AppIcon::close : AppIcon::search);
  const QString label = _open ? QStringLiteral("Close search") : QStringLiteral("Search");
  _button->setToolTip(label);
  _button->setAccessibleName(label);
}

}  // namespace tavoro
