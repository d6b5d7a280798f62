/*
 * Turns an attendance record into list card data: name, code with plan, time, and an icon and
 * accent colour that depend on whether the member has an active subscription.
 */
#include "screens/admin/attendance/widgets/attendance_card.h"

#include <QStringList>

#include "app/config/colors_config.h"
#include "screens/admin/attendance/attendance_rules.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

AttendancePlanStatusInfo AttendancePlanStatusInfo::fromHasActive(bool hasActive) {
  // No colour of its own, so the card's `accentColor` is left unset.
  if (hasActive) return {true, AppIcon::checkCircle, std::nullopt};
  return {false, AppIcon::warning, kInactiveColor};
}

QString AttendanceCard::subtitle(const MemberAttendance& attendance) {
  // Empty parts are dropped before joining, so the dot appears only between two values: code "A12"
  // without a plan gives just "A12".
  QStringList parts;
  for (const QString& part : {attendanceRowCode(attendance), attendanceRowPlan(attendance)})
    if (!part.isEmpty()) parts << part;
  return parts.join(QStringLiteral(" \u00b7 "));
}

CatalogListItemCardData AttendanceCard::data(const MemberAttendance& attendance) {
  CatalogListItemCardData card;
  card.title = attendanceRowMemberName(attendance);
  card.titleMaxLines = 1;
  const QString line = subtitle(attendance);
  if (!line.isEmpty()) card.subtitle = line;
  const QString time = FormatHelper::time(attendance.attendedAt);
  if (!time.isEmpty()) card.amount = time;
  const AttendancePlanStatusInfo status = AttendancePlanStatusInfo::fromHasActive(attendance.hasActiveSubscription);
  card.leadingIcon = status.icon;
  card.accentColor = status.color;
  card.amountColor = ColorsConfig::dynamicPrimary();
  return card;
}

}  // namespace tavoro
