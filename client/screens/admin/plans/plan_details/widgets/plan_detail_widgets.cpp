/*
 * Holds the rules for plan texts and typed values, kept apart from the widgets that use them. Each
 * typed value has a pair of functions: one returns the message for a refused text, the other calls
 * it first and returns a value only when there is no message. The two therefore cannot disagree
 * about a text.
 */
#include "screens/admin/plans/plan_details/widgets/plan_detail_widgets.h"

#include <QLocale>

#include <cmath>

#include "shared/helpers/role_helper.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

QWidget* planStatusChip(const std::optional<QString>& status, QWidget* parent) {
  const MembershipPlanStatus parsed = MembershipPlanStatus::fromLabel(status ? status : QStringLiteral("Inactive"));
  // Warning is the starting tone, so a status that is neither active nor archived gets it.
  StatusTone tone = StatusTone::warning;
  if (parsed.value() == MembershipPlanStatus::active) tone = StatusTone::success;
  else if (parsed.value() == MembershipPlanStatus::archived) tone = StatusTone::neutral;
  auto* pill = new StatusPill(parsed.label(), tone, StatusPillSize::regular, false, std::nullopt, parent);
  pill->setObjectName(QStringLiteral("plan_status_chip"));
  return pill;
}

QString planBenefitLabel(const std::optional<QString>& benefitPeriod, bool isUnlimited,
                         const std::optional<QString>& name, const std::optional<QString>& productName,
                         std::optional<qint64> quantity) {
  QString title;
  if (name && !name->isEmpty()) title = *name;
  else if (productName && !productName->isEmpty()) title = *productName;
  else title = QStringLiteral("Benefit");
  // Unlimited comes before the quantity, so an unlimited item with quantity 4 still reads
  // "(Unlimited)". A period without a quantity is dropped.
  if (isUnlimited) return title + QStringLiteral(" (Unlimited)");
  if (quantity && benefitPeriod)
    return title + QStringLiteral(" — ") + QString::number(*quantity) + QStringLiteral(" per ") + *benefitPeriod;
  if (quantity) return title + QStringLiteral(" — ") + QString::number(*quantity);
  return title;
}

QString planBenefitLabel(const MembershipPlanItem& item) {
  const std::optional<QString> productName = item.product ? item.product->name : std::nullopt;
  return planBenefitLabel(item.benefitPeriod, item.isUnlimited, item.name, productName, item.quantity);
}

QString planBenefitCountLabel(qsizetype count) {
  return QString::number(count) + QStringLiteral(" benefit") + (count == 1 ? QString() : QStringLiteral("s")) +
         QStringLiteral(" included");
}

QWidget* planDetailsCenteredEmptyList(const QColor& color, QWidget* parent) {
  QWidget* view = detailsCenteredEmptyList(QStringLiteral("Plan not found"), color, parent);
  view->setObjectName(QStringLiteral("plan_details_not_found"));
  return view;
}

QString planDetailsTitle(const std::optional<MembershipPlan>& plan, const std::optional<QString>& routeName) {
  // The route's name steps in only when the plan has no name at all. A loaded name of spaces does
  // not fall back to it and ends as "Plan Details".
  std::optional<QString> name = plan ? plan->name : std::nullopt;
  if (!name) name = routeName;
  const QString title = name.value_or(QString()).trimmed();
  return title.isEmpty() ? QStringLiteral("Plan Details") : title;
}

namespace {

// The trimmed text read as a plain decimal number ("1250.50"; no signs of money or groups).
std::optional<double> planDetailsNumber(const QString& text) {
  bool ok = false;
  QLocale plain = QLocale::c();
  // The C locale reads a dot as the decimal point whatever the user's language. Without this
  // option "1,250" would pass as 1250; with it the text is refused.
  plain.setNumberOptions(QLocale::RejectGroupSeparator);
  const double value = plain.toDouble(text.trimmed(), &ok);
  // QLocale also accepts "inf" and "nan" as numbers, so a successful parse is not enough.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<qint64> planDetailsWhole(const QString& text) {
  bool ok = false;
  // Fails on "4.5" and on numbers too large for 64 bits, so neither is cut down to fit.
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

std::optional<QString> planPriceError(const QString& text) {
  // Tested first, since an empty text would also fail to parse and get the less helpful message.
  if (text.trimmed().isEmpty()) return QStringLiteral("Price is required");
  const std::optional<double> value = planDetailsNumber(text);
  if (!value) return QStringLiteral("Enter a valid price");
  if (*value < 0) return QStringLiteral("Price must be zero or greater");
  return std::nullopt;
}

std::optional<double> planPriceValue(const QString& text) {
  if (planPriceError(text)) return std::nullopt;
  // The price as typed; never "-0".
  const double value = *planDetailsNumber(text);
  // "-0" passes the check because -0.0 < 0 is false; it equals 0, so plain 0.0 is returned in its
  // place.
  return value == 0 ? 0.0 : value;
}

std::optional<QString> planSessionsError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Sessions is required");
  const std::optional<qint64> value = planDetailsWhole(text);
  if (!value) return QStringLiteral("Enter a valid number");
  if (*value < 0) return QStringLiteral("Sessions must be zero or greater");
  return std::nullopt;
}

std::optional<qint64> planSessionsValue(const QString& text) {
  if (planSessionsError(text)) return std::nullopt;
  return planDetailsWhole(text);
}

bool planDetailsCanEdit(const QString& role) { return RoleHelper::isAdmin(role) || RoleHelper::isManager(role); }

}  // namespace tavoro
