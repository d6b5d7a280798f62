/*
 * Gives product statuses their words, tones and reading rule. One static table serves both
 * directions: label() looks a value up in it and fromLabel() looks a text up in it, so a label
 * written out reads back as the same value. The text helpers serve the header's templates that
 * match a word or a name.
 */
#include "shared/models/all_status.h"

namespace tavoro {

namespace status_words {

QString lowerTrimmed(const QString& text) { return text.trimmed().toLower(); }

QString withoutUnderscores(const QString& text) {
  QString out = text;
  out.remove(u'_');
  return out;
}

}  // namespace status_words

std::span<const StatusWord<ProductStatus::Value>> ProductStatus::words() {
  // Static because the returned span owns nothing and points straight at this array.
  static const std::array<StatusWord<Value>, 5> table{{
      {draft, QStringLiteral("Draft"), QStringLiteral("draft")},
      {active, QStringLiteral("Active"), QStringLiteral("active")},
      {archived, QStringLiteral("Archived"), QStringLiteral("archived")},
      {discontinued, QStringLiteral("Discontinued"), QStringLiteral("discontinued")},
      {comingSoon, QStringLiteral("Coming Soon"), QStringLiteral("comingSoon")},
  }};
  return table;
}

QString ProductStatus::label() const {
  for (const auto& entry : words())
    if (entry.value == _value) return entry.word;
  return QString();
}

StatusTone ProductStatus::tone() const {
  switch (_value) {
    case active: return StatusTone::success;
    case discontinued: return StatusTone::danger;
    case comingSoon: return StatusTone::info;
    case draft:
    case archived: break;
  }
  return StatusTone::neutral;
}

ProductStatus ProductStatus::fromLabel(const std::optional<QString>& text) {
  return exactWord<Value>(text, words(), draft);
}

}  // namespace tavoro
