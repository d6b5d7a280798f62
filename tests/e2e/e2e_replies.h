// The backend's answers that the sign-in road of the end-to-end tests is given: the envelope, a
// set-up store and the signed-in admin.
#pragma once

#include "shared/models/json.h"

#include <QDate>
#include <QDateTime>

namespace tavoro::e2e {

// The company's date now: the fixtures' company names no zone, so +08:00.
inline QDate e2eCompanyToday() { return QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600).date(); }

inline Json envelope(const Json& data) { return Json{{"data", data}}; }

inline Json store(int id, const char* name) {
  return Json{{"id", id}, {"name", name}, {"company_id", 3}, {"product_setup", true},
              {"effective_modules", Json::array({"pos", "orders", "products"})}};
}

inline Json user() {
  return Json{{"id", 17}, {"email", "ana@example.com"}, {"first_name", "Ana"}, {"last_name", "Reyes"},
              {"company_id", 3}, {"company", Json{{"id", 3}, {"name", "Reyes Mart"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
}

}  // namespace tavoro::e2e
