#pragma once
// Status enumerations shown as coloured status labels, and the ways server words become values.
#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <span>

#include "app/config/status_palette.h"
#include "shared/models/model_text.h"

namespace tavoro {

// Every status enumeration shown as a coloured label implements this.
class AllStatus {
public:
  virtual ~AllStatus() = default;
  // The status word as the server sends it and as it is shown.
  virtual QString label() const = 0;
  virtual StatusTone tone() const = 0;
  // The tone's foreground colour, computed on each call.
  QColor color() const { return StatusPalette::foreground(tone()); }
};

// One value of an enumeration with the word compared for it (its label or its API value) and the
// value's own name (as written in code).
template <typename E>
struct StatusWord {
  E value;
  QString word;
  QString name;
};

namespace status_words {

QString lowerTrimmed(const QString& text);
QString withoutUnderscores(const QString& text);

}  // namespace status_words

// Rule 1: the first value whose word equals the text exactly; the fallback otherwise.
template <typename E>
E exactWord(const std::optional<QString>& text, std::span<const StatusWord<E>> words, E fallback) {
  if (text)
    for (const auto& entry : words)
      if (entry.word == *text) return entry.value;
  return fallback;
}

// Rule 2: the first value whose lower-cased word equals the lower-cased text; the fallback
// otherwise. Enumerations that give none for an absent text test that before calling.
template <typename E>
E wordIgnoringCase(const std::optional<QString>& text, std::span<const StatusWord<E>> words,
                   E fallback) {
  if (text) {
    const QString lower = text->toLower();
    for (const auto& entry : words)
      if (entry.word.toLower() == lower) return entry.value;
  }
  return fallback;
}

// Rule 3: blank gives none; the trimmed, lower-cased text against each value's word, then its name.
template <typename E>
std::optional<E> wordOrNameIgnoringCase(const std::optional<QString>& text,
                                        std::span<const StatusWord<E>> words) {
  if (isBlank(text)) return std::nullopt;
  const QString wanted = status_words::lowerTrimmed(*text);
  for (const auto& entry : words) {
    if (entry.word.toLower() == wanted || entry.name.toLower() == wanted) return entry.value;
  }
  return std::nullopt;
}

// Rule 4: as rule 3 with underscores removed on both sides; "inreview" and "in review" then name
// the in-review value.
template <typename E>
std::optional<E> wordOrNameIgnoringCaseAndUnderscores(const std::optional<QString>& text,
                                                      std::span<const StatusWord<E>> words,
                                                      std::optional<E> inReview) {
  if (isBlank(text)) return std::nullopt;
  const QString wanted = status_words::withoutUnderscores(status_words::lowerTrimmed(*text));
  for (const auto& entry : words) {
    if (status_words::withoutUnderscores(entry.word.toLower()) == wanted ||
        status_words::withoutUnderscores(entry.name.toLower()) == wanted)
      return entry.value;
  }
  if (wanted == QLatin1String("inreview") || wanted == QLatin1String("in review")) return inReview;
  return std::nullopt;
}

// Rule 5: the first value whose word equals the text exactly; none otherwise.
template <typename E>
std::optional<E> exactValue(const std::optional<QString>& text,
                            std::span<const StatusWord<E>> words) {
  if (text)
    for (const auto& entry : words)
      if (entry.word == *text) return entry.value;
  return std::nullopt;
}

// The status of a product.
class ProductStatus final : public AllStatus {
public:
  enum Value { draft, active, archived, discontinued, comingSoon };

  ProductStatus(Value value = draft) : _value(value) {}

  Value value() const { return _value; }
  QString label() const override;
  StatusTone tone() const override;

  // The values in declaration order.
  static std::span<const StatusWord<Value>> words();
  // Exact label (letter case counts); draft when none matches or the text is absent.
  static ProductStatus fromLabel(const std::optional<QString>& text);

  bool operator==(const ProductStatus& other) const { return _value == other._value; }
  bool operator==(Value other) const { return _value == other; }

private:
  Value _value;
};

}  // namespace tavoro
