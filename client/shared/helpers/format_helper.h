#pragma once
// Money, number and date texts in English (United States) whatever the machine's locale; every
// date is shown in company time.
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavoro {

class FormatHelper {
public:
  // "Mar 1, 2024"; "N/A" for none.
  static QString date(const std::optional<QDateTime>& value);
  // "Mar 1, 2024" with a four-digit year; "N/A" for none.
  static QString dateMedium(const std::optional<QDateTime>& value);
  // "Mar 1, 2024 8:05 AM"; "N/A" for none.
  static QString dateTime(const std::optional<QDateTime>& value);
  // "Mar 1, 2024, 08:05 AM"; "N/A" for none.
  static QString dateTimeMedium(const std::optional<QDateTime>& value);
  // "Mar 1, 2024 · 08:05 AM"; "—" for none.
  static QString dateTimeDetail(const std::optional<QDateTime>& value);
  // "08:05 AM"; empty for none.
  static QString time(const std::optional<QDateTime>& value);
  // The company's calendar date of the instant, "2024-03-01": the date form sent to the server.
  static QString apiDate(const QDateTime& value);
  static QString companyTodayApiDate();
  // "March 1, 2024" of the company's today.
  static QString todayLong();

  // currencySymbol and "#,##0.00".
  static QString currency(double amount);
  // "#,###".
  static QString number(qint64 value);
  // From 1000 up "#,##0.##" (trailing zeros dropped), below exactly two decimals without grouping.
  static QString compactMoney(double amount);
  // "Just now", "5m ago", "3h ago", "2d ago", "4w ago", "12mo ago", "1y ago"; "Never" for none.
  static QString timeAgo(const std::optional<QDateTime>& value);
};

}  // namespace tavoro
