/*
 * Builds list row keys and user initials from optional names, character by character, keeping no
 * state between calls.
 */
#include "screens/admin/settings/settings_util.h"

namespace tavoro {

QString settingsRowIdentifier(const QString& prefix, const std::optional<QString>& name) {
  const QString lowered = name.value_or(QString()).trimmed().toLower();
  QString slug;
  slug.reserve(lowered.size());
  bool inSeparator = false;
  for (const QChar c : lowered) {
    // Only ASCII letters and digits are kept: with prefix "unit", the name "Café  Bar" gives
    // "unit_caf_bar", because the é and both spaces form one run.
    const bool kept = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    if (kept) {
      slug.append(c);
      inSeparator = false;
    } else if (!inSeparator) {
      slug.append(u'_');
      inSeparator = true;
    }
  }
  if (slug.startsWith(u'_')) slug.remove(0, 1);
  if (slug.endsWith(u'_')) slug.chop(1);
  return slug.isEmpty() ? prefix : prefix + u'_' + slug;
}

QString settingsUserInitials(const std::optional<QString>& firstName, const std::optional<QString>& lastName) {
  QString initials;
  if (firstName && !firstName->isEmpty()) initials.append(firstName->at(0));
  if (lastName && !lastName->isEmpty()) initials.append(lastName->at(0));
  return initials.toUpper();
}

}  // namespace tavoro
