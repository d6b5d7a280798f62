#pragma once
// The phone list's status tabs, in tab order: "All" and the five statuses. The order differs from
// `BookingStatus` (completed before cancelled); the desktop filter keeps the status order.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "shared/models/booking_models.h"

namespace tavoro {

class BookingsViewTab {
 public:
  enum Value { all, pending, approved, completed, cancelled, noShow };

  BookingsViewTab(Value value = all) : _value(value) {}
  Value value() const { return _value; }
  int index() const { return int(_value); }

  // The status the tab shows; none for `all`.
  std::optional<BookingStatus> status() const {
    switch (_value) {
      case all: return std::nullopt;
      case pending: return BookingStatus(BookingStatus::pending);
      case approved: return BookingStatus(BookingStatus::approved);
      case completed: return BookingStatus(BookingStatus::completed);
      case cancelled: return BookingStatus(BookingStatus::cancelled);
      case noShow: return BookingStatus(BookingStatus::noShow);
    }
    return std::nullopt;
  }
  QString label() const {
    const std::optional<BookingStatus> shown = status();
    return shown ? shown->label() : QStringLiteral("All");
  }

  static constexpr std::array<Value, 6> values() { return {all, pending, approved, completed, cancelled, noShow}; }
  // Out-of-range indexes read `all`.
  static BookingsViewTab at(int index) {
    return index >= 0 && index < int(values().size()) ? BookingsViewTab(values()[std::size_t(index)]) : BookingsViewTab();
  }
  static QStringList labels() {
    QStringList all;
    for (Value value : values()) all << BookingsViewTab(value).label();
    return all;
  }

  bool operator==(const BookingsViewTab& other) const { return _value == other._value; }

 private:
  Value _value;
};

}  // namespace tavoro
