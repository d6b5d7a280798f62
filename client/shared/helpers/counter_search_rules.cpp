/*
 * Prepares what the counter's search offers and sends, without keeping state between calls. The
 * filtered history feeds the keyboard list, and the size of that list bounds the highlight, so the
 * list must be rebuilt and its count passed again when the text or suggestions change.
 */
#include "shared/helpers/counter_search_rules.h"

#include <QSet>

#include <algorithm>

#include "shared/models/booking_models.h"
#include "shared/models/product_models.h"

namespace tavoro::counter_search {

bool isStorableSearchTerm(const QString& term) {
  const QString trimmed = term.trimmed();
  if (trimmed.isEmpty()) return false;
  if (trimmed.size() == 1) {
    // A lone digit or accented letter is still storable; only the 52 plain letters are refused.
    const QChar c = trimmed.at(0);
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return false;
  }
  return true;
}

Json suggestionBody(const QString& keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = kSuggestionLimit;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  return body;
}

QStringList filterHistory(const QStringList& history, const QString& searchText) {
  const QString needle = searchText.trimmed().toLower();
  if (needle.isEmpty()) return history;
  QStringList out;
  for (const QString& entry : history) {
    if (entry.toLower().contains(needle)) out << entry;
  }
  return out;
}

QStringList keyboardItems(const QStringList& filteredHistory, const QString& searchText,
                          const std::vector<SearchSuggestion>& suggestions) {
  QStringList items = filteredHistory;
  const QString typed = searchText.trimmed();
  if (!typed.isEmpty()) items << typed;
  for (const SearchSuggestion& s : suggestions) items << s.query;
  return items;
}

int movedHighlight(int index, int step, int count) {
  // This comes first because std::clamp needs an upper bound not below the lower one, which count
  // - 1 would break for an empty list.
  if (count <= 0) return -1;
  // With three items and no highlight, a step of -1 gives 2 and a step of 1 gives 0.
  if (index < 0) return step < 1 ? count - 1 : 0;
  return std::clamp(index + step, 0, count - 1);
}

std::vector<SearchSuggestion> planSuggestions(const QList<MembershipPlan>& plans) {
  std::vector<SearchSuggestion> out;
  QSet<QString> seen;
  for (const MembershipPlan& plan : plans) {
    const QString name = plan.displayName().trimmed();
    // Names are compared after trimming but with case, so "Gold" and " Gold " merge while "gold"
    // stays separate.
    if (name.isEmpty() || seen.contains(name)) continue;
    seen.insert(name);
    out.push_back(SearchSuggestion::plain(name));
  }
  return out;
}

}  // namespace tavoro::counter_search
