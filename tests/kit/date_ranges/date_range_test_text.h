// Ranges as short texts in the date range tests: "2025-02-23..2025-03-01", "..2025-03-01" for a
// range with only an end, "" for the empty range.
#pragma once

#include "shared/date_range/app_date_range.h"

namespace tavoro::date_range_test {

inline QDate day(const QString& iso) {
  return QDate::fromString(iso, Qt::ISODate);
}

inline AppDateRange range(const QString& text) {
  if (text.isEmpty()) return {};
  const QStringList ends = text.split(QStringLiteral(".."));
  auto end = [](const QString& part) -> std::optional<QDate> {
    if (part.isEmpty()) return std::nullopt;
    return day(part);
  };
  return AppDateRange(end(ends.value(0)), end(ends.value(1)));
}

inline QString text(const AppDateRange& r) {
  if (r.isEmpty()) return {};
  auto end = [](std::optional<QDate> d) { return d ? d->toString(Qt::ISODate) : QString(); };
  return end(r.start()) + QStringLiteral("..") + end(r.end());
}

}  // namespace tavoro::date_range_test
