/*
 * Turns a status word into a tone and a tone into colours, with a separate path that makes the
 * word readable. foreground() picks a colour by tone and mode, and background() and border() reuse
 * it at lower opacity, so the three stay in step. The mode is asked of an installed reader at each
 * call and is not stored here.
 */
#include "app/config/status_palette.h"

#include <QHash>
#include <QRegularExpression>

namespace tavoro {

namespace {

std::function<bool()>& darkModeReader() {
  static std::function<bool()> reader;
  return reader;
}

}  // namespace

void StatusPalette::setDarkModeReader(std::function<bool()> reader) {
  darkModeReader() = std::move(reader);
}

bool StatusPalette::isDark() {
  const auto& reader = darkModeReader();
  // An empty std::function tests false, which skips the call; calling it would throw.
  return reader && reader();
}

QColor StatusPalette::foreground(StatusTone tone) {
  const bool dark = isDark();
  switch (tone) {
    case StatusTone::success: return QColor::fromRgba(dark ? 0xFF4ADE80 : 0xFF15803D);
    case StatusTone::warning: return QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFB45309);
    case StatusTone::danger: return QColor::fromRgba(dark ? 0xFFF87171 : 0xFFB91C1C);
    case StatusTone::info: return QColor::fromRgba(dark ? 0xFF60A5FA : 0xFF1D4ED8);
    // Neutral leaves the switch for the grey below, which also gives the function a result on
    // every path.
    case StatusTone::neutral: break;
  }
  return QColor::fromRgba(dark ? 0xFF9CA3AF : 0xFF4B5563);
}

QColor StatusPalette::background(StatusTone tone) {
  QColor c = foreground(tone);
  c.setAlphaF(isDark() ? 0.18f : 0.12f);
  return c;
}

QColor StatusPalette::border(StatusTone tone) {
  QColor c = foreground(tone);
  c.setAlphaF(isDark() ? 0.42f : 0.30f);
  return c;
}

StatusTone StatusPalette::fromLabel(const QString& word) {
  // Built once, on the first call. Entries must be lower case with "_" between words, as the
  // lookup key is, or they would never match; a word listed under two tones would keep the later
  // one.
  static const QHash<QString, StatusTone> table = [] {
    QHash<QString, StatusTone> t;
    const auto add = [&t](StatusTone tone, std::initializer_list<const char*> words) {
      for (const char* w : words) t.insert(QString::fromLatin1(w), tone);
    };
    add(StatusTone::success, {"active", "completed", "complete", "paid", "fulfilled", "approved",
                              "open", "in_stock", "available", "resolved", "success"});
    add(StatusTone::warning, {"pending", "in_progress", "processing", "partially_paid",
                              "low_stock", "in_transit", "on_hold", "unpaid", "reserved"});
    add(StatusTone::danger, {"cancelled", "canceled", "rejected", "failed", "voided", "void",
                             "discontinued", "out_of_stock", "closed", "expired", "damaged",
                             "inactive"});
    add(StatusTone::neutral, {"draft", "archived", "refunded", "returned"});
    add(StatusTone::info, {"pre_order", "preorder", "back_order", "backorder", "coming_soon",
                           "sold", "new"});
    return t;
  }();
  static const QRegularExpression separators(QStringLiteral("[\\s-]+"));
  QString key = word.trimmed().toLower();
  // "Pre - Order" is lower-cased to "pre - order", and its run of space, hyphen and space becomes
  // a single "_", giving "pre_order".
  key.replace(separators, QStringLiteral("_"));
  return table.value(key, StatusTone::neutral);
}

QString StatusPalette::formatLabel(const std::optional<QString>& word) {
  const QString text = word.value_or(QString()).trimmed();
  if (text.isEmpty()) return {};
  const bool separated = text.contains(QLatin1Char('_')) || text.contains(QLatin1Char('-'));
  // Only text without "_" or "-" can pass unchanged: "On hold" stays as it is, while "on hold"
  // becomes "On Hold" and "In_PROGRESS" becomes "In Progress".
  if (!separated && text != text.toLower() && text != text.toUpper()) return text;
  static const QRegularExpression splitter(QStringLiteral("[\\s_-]+"));
  QStringList words;
  // Empty parts are skipped, so leading or doubled separators add no extra spaces, and text made
  // only of separators gives an empty label.
  for (const QString& token : text.split(splitter, Qt::SkipEmptyParts))
    words << token.left(1).toUpper() + token.mid(1).toLower();
  return words.join(QLatin1Char(' '));
}

}  // namespace tavoro
