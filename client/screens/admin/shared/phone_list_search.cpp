#include "screens/admin/shared/phone_list_search.h"

#include <optional>
#include <utility>

#include "app/helpers/detached_task.h"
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
  if (_pageShown || !_page) co_return;
  _pageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(_page, _hint, _hint, _text);
  if (!self) co_return;
  _pageShown = false;
  if (!keyword) co_return;
  _text = *keyword;
  _open = true;
  emit changed();
  const QString searched = _text;
  co_await _search(searched);
}

}  // namespace tavoro
