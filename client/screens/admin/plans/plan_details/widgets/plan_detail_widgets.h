#pragma once
// The small pieces of a plan's details: the status pill, one benefit's line, the "Plan not found"
// view, the title rule and the checks of the typed price and sessions.
#include <QColor>
#include <QString>

#include <optional>

#include "shared/models/booking_models.h"

class QWidget;

namespace tavoro {

// A regular, semi-bold pill of the status ("Inactive" when none or not recognised): success for
// active, warning for inactive, neutral for archived.
QWidget* planStatusChip(const std::optional<QString>& status, QWidget* parent = nullptr);

// "Yoga (Unlimited)", "Yoga — 4 per month", "Yoga — 4" or "Yoga"; the title is the name, else
// the product's name, else "Benefit".
QString planBenefitLabel(const std::optional<QString>& benefitPeriod, bool isUnlimited,
                         const std::optional<QString>& name, const std::optional<QString>& productName,
                         std::optional<qint64> quantity);
QString planBenefitLabel(const MembershipPlanItem& item);
// "1 benefit included", "3 benefits included".
QString planBenefitCountLabel(qsizetype count);

// "Plan not found" (14 px) centred over the whole height, still scrollable for a pull.
QWidget* planDetailsCenteredEmptyList(const QColor& color, QWidget* parent = nullptr);

// The plan's name (the route's when the plan has none), trimmed; "Plan Details" when blank.
QString planDetailsTitle(const std::optional<MembershipPlan>& plan, const std::optional<QString>& routeName);

// The price editor's checks on the trimmed text: "Price is required", "Enter a valid price" (not
// a number as typed), "Price must be zero or greater".
std::optional<QString> planPriceError(const QString& text);
// The price to send: the typed number as typed; none when the text is refused above.
std::optional<double> planPriceValue(const QString& text);
// "Sessions is required", "Enter a valid number" (not a whole number), "Sessions must be zero or
// greater".
std::optional<QString> planSessionsError(const QString& text);
std::optional<qint64> planSessionsValue(const QString& text);

// Whether the role edits plans: "admin" or "manager", ignoring case.
bool planDetailsCanEdit(const QString& role);

}  // namespace tavoro
