#include "shared/helpers/module_labels.h"

#include <QHash>
#include <QStringList>

namespace tavoro {

QString moduleDisplayName(const QString& key, const QString& fallback) {
  static const QHash<QString, QString> fixedNames{
      {QStringLiteral("reports_inventory"), QStringLiteral("Inventory Report")},
      {QStringLiteral("reports_financial"), QStringLiteral("Financial Report")},
      {QStringLiteral("membership_plans"), QStringLiteral("Plans")},
      {QStringLiteral("member_attendance"), QStringLiteral("Attendance")},
      {QStringLiteral("expenses"), QStringLiteral("Expenses")},
      {QStringLiteral("warranties"), QStringLiteral("Warranties")},
      {QStringLiteral("kitchen"), QStringLiteral("Kitchen")},
      {QStringLiteral("supplies"), QStringLiteral("Supplies")},
      {QStringLiteral("suppliers"), QStringLiteral("Suppliers")},
  };
  const auto fixed = fixedNames.constFind(key);
  if (fixed != fixedNames.constEnd()) return *fixed;
  const QString trimmed = fallback.trimmed();
  if (!trimmed.isEmpty()) return trimmed;
  return formatSnakeCaseLabel(key);
}

QString formatSnakeCaseLabel(const QString& key) {
  QStringList words;
  for (const QString& part : key.split(u'_', Qt::SkipEmptyParts))
    words.append(part.left(1).toUpper() + part.mid(1));
  return words.join(u' ');
}

QString singularModuleLabel(const QString& label) {
  const QString trimmed = label.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  QStringList words = trimmed.split(u' ');
  QString word = words.last();
  const QString lower = word.toLower();
  const qsizetype length = word.size();
  if (length >= 4 && lower.endsWith(QLatin1String("ies"))) {
    word = word.left(length - 3) + u'y';
  } else if (length >= 4 && (lower.endsWith(QLatin1String("sses")) || lower.endsWith(QLatin1String("shes")) ||
                             lower.endsWith(QLatin1String("ches")) || lower.endsWith(QLatin1String("xes")) ||
                             lower.endsWith(QLatin1String("zes")))) {
    word.chop(2);
  } else if (lower.endsWith(u's') && !lower.endsWith(QLatin1String("ss"))) {
    word.chop(1);
  }
  words.last() = word;
  return words.join(u' ');
}

QString newModuleItemLabel(const QString& label) {
  return QStringLiteral("New ") + singularModuleLabel(label);
}

}  // namespace tavoro
