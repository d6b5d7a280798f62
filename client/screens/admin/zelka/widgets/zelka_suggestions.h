// The assistant's fixed suggested questions: a short label for the chip and the full question
// that is sent.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace tavoro {

struct ZelkaSuggestionPrompt {
  QString label;
  QString prompt;

  bool operator==(const ZelkaSuggestionPrompt& other) const = default;
};

// The ten suggestions, in the order the bar shows them.
const QList<ZelkaSuggestionPrompt>& zelkaSuggestionPrompts();
// The suggestions whose full prompt is not in `usedPrompts`, in the set's order.
QList<ZelkaSuggestionPrompt> zelkaUnusedSuggestions(const QSet<QString>& usedPrompts);

}  // namespace tavoro
