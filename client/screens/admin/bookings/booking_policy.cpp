/*
 * Converts the booking rules between the server's JSON and a BookingPolicy. fromJson starts from
 * the struct's defaults and replaces a field only where the JSON holds a value its reader accepts,
 * so a partial object still gives a full policy. toJson goes the other way and writes the whole
 * set, whatever was changed.
 */
#include "screens/admin/bookings/booking_policy.h"

#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A limit has no number to fall back on, unlike the intTextOr fields: a missing key and a text
// that is no whole number both give none. 30 and "30" give 30, "30.5" gives none.
std::optional<qint64> bookingPolicyLimit(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  if (!value) return std::nullopt;
  return integerParse(textForm(*value));
}

// Tests the optional and not the number, so a limit of 0 goes out as 0; only none becomes null,
// and the key stays in the body.
Json bookingPolicyLimitJson(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

BookingPolicy BookingPolicy::fromJson(const Json& json) {
  BookingPolicy p;
  // Each of these reads passes the field's present value as its fallback, so a default is written
  // once, in the struct.
  p.autoApproveOnline = lowerCaseTrueFlag(json, "auto_approve_online", p.autoApproveOnline);
  p.autoCancelUnapproved = lowerCaseTrueFlag(json, "auto_cancel_unapproved", p.autoCancelUnapproved);
  p.autoCancelBeforeMinutes = intTextOr(json, "auto_cancel_before_minutes", p.autoCancelBeforeMinutes);
  p.minNoticeMinutes = intTextOr(json, "min_notice_minutes", p.minNoticeMinutes);
  p.maxAdvanceDays = bookingPolicyLimit(json, "max_advance_days");
  p.maxActivePerCustomer = bookingPolicyLimit(json, "max_active_per_customer");
  p.allowCustomerCancel = lowerCaseTrueFlag(json, "allow_customer_cancel", p.allowCustomerCancel);
  p.customerCancelCutoffHours = intTextOr(json, "customer_cancel_cutoff_hours", p.customerCancelCutoffHours);
  p.markNoShow = lowerCaseTrueFlag(json, "mark_no_show", p.markNoShow);
  p.noShowGraceMinutes = intTextOr(json, "no_show_grace_minutes", p.noShowGraceMinutes);
  p.autoCancelUnpaid = lowerCaseTrueFlag(json, "auto_cancel_unpaid", p.autoCancelUnpaid);
  p.unpaidCancelAfterHours = intTextOr(json, "unpaid_cancel_after_hours", p.unpaidCancelAfterHours);
  if (const Json* text = fieldValue(json, "policy_text")) {
    // The trim only decides whether the text is blank: "  Be on time " is kept with its spaces,
    // while "   " leaves policyText at none.
    const QString value = textForm(*text);
    if (!value.trimmed().isEmpty()) p.policyText = value;
  }
  p.requireEmail = lowerCaseTrueFlag(json, "require_email", p.requireEmail);
  p.requirePhone = lowerCaseTrueFlag(json, "require_phone", p.requirePhone);
  p.requireNotes = lowerCaseTrueFlag(json, "require_notes", p.requireNotes);
  return p;
}

Json BookingPolicy::toJson() const {
  Json json = Json::object();
  json["auto_approve_online"] = autoApproveOnline;
  json["auto_cancel_unapproved"] = autoCancelUnapproved;
  json["auto_cancel_before_minutes"] = autoCancelBeforeMinutes;
  json["min_notice_minutes"] = minNoticeMinutes;
  json["max_advance_days"] = bookingPolicyLimitJson(maxAdvanceDays);
  json["max_active_per_customer"] = bookingPolicyLimitJson(maxActivePerCustomer);
  json["allow_customer_cancel"] = allowCustomerCancel;
  json["customer_cancel_cutoff_hours"] = customerCancelCutoffHours;
  json["mark_no_show"] = markNoShow;
  json["no_show_grace_minutes"] = noShowGraceMinutes;
  json["auto_cancel_unpaid"] = autoCancelUnpaid;
  json["unpaid_cancel_after_hours"] = unpaidCancelAfterHours;
  json["policy_text"] = policyText ? Json(policyText->toStdString()) : Json(nullptr);
  json["require_email"] = requireEmail;
  json["require_phone"] = requirePhone;
  json["require_notes"] = requireNotes;
  return json;
}

}  // namespace tavoro
