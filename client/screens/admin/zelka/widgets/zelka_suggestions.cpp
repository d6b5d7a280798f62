#include "screens/admin/zelka/widgets/zelka_suggestions.h"

namespace tavoro {

const QList<ZelkaSuggestionPrompt>& zelkaSuggestionPrompts() {
  static const QList<ZelkaSuggestionPrompt> prompts{
      {QStringLiteral("Yesterday's sales vs. same day last week?"),
       QStringLiteral("What were my total sales yesterday compared to the same day last week?")},
      {QStringLiteral("Items running low or out of stock?"),
       QStringLiteral("Which specific items are currently running low or out of stock?")},
      {QStringLiteral("Top 5 highest-grossing products this month?"),
       QStringLiteral("Show me the top 5 highest-grossing products for this month.")},
      {QStringLiteral("Average basket size & spend per transaction today?"),
       QStringLiteral("What is the average basket size and spend per transaction today?")},
      {QStringLiteral("Inventory with no movement in 60 days?"),
       QStringLiteral("Are there any inventory items that haven't moved at all in the last 60 days?")},
      {QStringLiteral("Total cost valuation of current stock?"),
       QStringLiteral("What is the total monetary cost valuation of all my stock right now?")},
      {QStringLiteral("Peak sales hour historically?"),
       QStringLiteral("Which hour of the day do we historically hit our highest sales volume?")},
      {QStringLiteral("Sales by payment method today?"),
       QStringLiteral("Provide a breakdown of total sales collected by payment method today.")},
      {QStringLiteral("Unusual voids or price overrides today?"),
       QStringLiteral("Show me any unusual spikes in cashier voids or price overrides today.")},
      {QStringLiteral("Days of stock left for top sellers?"),
       QStringLiteral("Based on our current sales velocity, how many days of stock do we have left for our top "
                      "sellers?")},
  };
  return prompts;
}

QList<ZelkaSuggestionPrompt> zelkaUnusedSuggestions(const QSet<QString>& usedPrompts) {
  QList<ZelkaSuggestionPrompt> out;
  for (const ZelkaSuggestionPrompt& suggestion : zelkaSuggestionPrompts()) {
    if (!usedPrompts.contains(suggestion.prompt)) out << suggestion;
  }
  return out;
}

}  // namespace tavoro
