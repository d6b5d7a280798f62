#pragma once
// The assistant's display rules: pure functions of their arguments and the app's clock.
#include <QDateTime>
#include <QString>

namespace tavoro {

// A chat's age in company time: "Just now" (under a minute, or in the future), "5m ago", "3h ago",
// "Yesterday" (one whole day), "4d ago" (under a week), else the company date "3/11/2026"
// (day/month/year without leading zeros); "N/A" for a time not known (invalid).
QString formatZelkaChatRelativeDate(const QDateTime& time);

}  // namespace tavoro
