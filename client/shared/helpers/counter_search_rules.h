// The counter's search rules that need no controller: which typed terms go into the history, the
// suggestion request body, the history filter, the keyboard list of the desktop search field and
// its highlight, and the suggestions a page of membership plans gives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "shared/models/json.h"

namespace tavoro {

struct MembershipPlan;
struct SearchSuggestion;

namespace counter_search {

inline constexpr int kSuggestionMinChars = 2;
inline constexpr int kSuggestionLimit = 8;

// False for a blank term and for a lone letter A–Z in either case (the alphabet rail searches
// those; they would crowd out real keywords).
bool isStorableSearchTerm(const QString& term);

// {"keyword", "page": 1, "limit": 8, "sort_by": "name", "order_by": "ASC"}, no filters.
Json suggestionBody(const QString& keyword);

// The entries containing the trimmed text (case-insensitive), in their order; all of them for a
// blank text.
QStringList filterHistory(const QStringList& history, const QString& searchText);

// The filtered history, then the trimmed text itself when not blank, then each suggestion's search
// text. Duplicates stay: each row of the list is one keyboard stop.
QStringList keyboardItems(const QStringList& filteredHistory, const QString& searchText,
                          const std::vector<SearchSuggestion>& suggestions);

// The highlight after a step over `count` items; -1 is none. Without a highlight a step below 1
// goes to the last item and any other step to the first; otherwise it moves and stops at the ends.
int movedHighlight(int index, int step, int count);

// The plans' display names, trimmed, blank ones dropped, each name once in first-seen order.
std::vector<SearchSuggestion> planSuggestions(const QList<MembershipPlan>& plans);

}  // namespace counter_search

}  // namespace tavoro
