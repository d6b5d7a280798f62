// Read-only detail views of a check-in and of a member subscription, each as a right sidebar
// (560 wide, 420 at least, no built-in header) on layouts with desktop chrome and as a full-window
// phone page elsewhere; the caller chooses. The subscription views can refresh their record through
// a fetch action the caller gives: late answers are dropped, a fetch that returns nothing keeps the
// record held, a failed refresh keeps it on screen, and "Retry" appears only with a fetch action.
#pragma once

#include "shared/helpers/member_details_rules.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace tavoro {

class DatatableStatusPill;

// Reads the record again for the view it is given; nothing when the answer holds none; throws on
// failure. Write it as a plain function (or a lambda that only returns such a function's task).
using FetchSubscription = std::function<QCoro::Task<std::optional<MemberSubscription>>(QPointer<QWidget> context)>;

// Card titles of the member views: 0xFFE0E0E0 dark, 0xFF1F2933 light.
QColor memberDetailsTitleColor();

// Sidebar: the quick-view scaffold with its header (icon, title, subtitle, status, close).
// Phone page: the quick-view details page (back, title, subtitle, status).
enum class MemberDetailsPresentation { sidebar, phonePage };

// Section cards of label / value rows in the quick-view cards list.
class AttendanceDetailsContent : public QWidget {
  Q_OBJECT
 public:
  AttendanceDetailsContent(const MemberAttendance& attendance, const QColor& titleColor, QWidget* parent = nullptr);
};

class SubscriptionDetailsContent : public QWidget {
  Q_OBJECT
 public:
  SubscriptionDetailsContent(const MemberSubscription& subscription, const QColor& titleColor,
                             QWidget* parent = nullptr);
};

// What both views show above their body; rebuilt with the body.
struct MemberDetailsHeading {
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> status;
};

// The attendance sidebar or phone page; without a record it shows "Attendance record not found"
// and no retry.
class AttendanceDetailsView : public QWidget {
  Q_OBJECT
 public:
  AttendanceDetailsView(std::optional<MemberAttendance> attendance, MemberDetailsPresentation presentation,
                        QWidget* parent = nullptr);

  const MemberDetailsHeading& heading() const { return _heading; }
  // Null without a record.
  AttendanceDetailsContent* content() const { return _content; }

 private:
  MemberDetailsHeading _heading;
  AttendanceDetailsContent* _content = nullptr;
};

// The subscription sidebar or phone page, with its refresh.
class SubscriptionDetailsView : public QWidget {
  Q_OBJECT
 public:
  // `fallbackTitle` is used by the sidebar only.
  SubscriptionDetailsView(std::optional<MemberSubscription> subscription, FetchSubscription fetchSubscription,
                          MemberDetailsPresentation presentation,
                          std::optional<QString> fallbackTitle = std::nullopt, QWidget* parent = nullptr);

  const std::optional<MemberSubscription>& subscription() const { return _subscription; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }
  SubscriptionDetailsBody bodyKind() const { return _bodyKind; }
  const MemberDetailsHeading& heading() const { return _heading; }
  // The status pill shown now; null without a status.
  DatatableStatusPill* statusPill() const { return _pill; }
  // The body shown now (skeleton, content or error block).
  QWidget* body() const { return _body; }

  // Fetches again; nothing without a fetch action. An answer to an earlier call is dropped.
  QCoro::Task<void> reload();

 signals:
  void stateChanged();

 private:
  void render();

  std::optional<MemberSubscription> _subscription;
  FetchSubscription _fetch;
  MemberDetailsPresentation _presentation;
  std::optional<QString> _fallbackTitle;
  bool _loading = true;
  std::optional<QString> _error;
  int _generation = 0;
  SubscriptionDetailsBody _bodyKind = SubscriptionDetailsBody::skeleton;
  MemberDetailsHeading _heading;
  QVBoxLayout* _layout = nullptr;
  QWidget* _frame = nullptr;  // the scaffold or details page around the body
  QWidget* _body = nullptr;
  DatatableStatusPill* _pill = nullptr;
};

class AttendanceDetailsSidebar {
 public:
  // Opens the sidebar; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, MemberAttendance attendance);
};

class AttendanceDetailsScreen {
 public:
  // Pushes the full-window page; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, MemberAttendance attendance);
};

class SubscriptionDetailsSidebar {
 public:
  static QCoro::Task<void> show(QWidget* context, FetchSubscription fetchSubscription,
                                std::optional<QString> fallbackTitle, std::optional<MemberSubscription> subscription);
  // `show` with the subscription's customer name as the fallback title.
  static QCoro::Task<void> showForSubscription(QWidget* context, MemberSubscription subscription,
                                               FetchSubscription fetchSubscription = {});
};

class SubscriptionDetailsPhoneScreen {
 public:
  // Push the full-window page; complete when it closes.
  static QCoro::Task<void> show(QWidget* context, FetchSubscription fetchSubscription,
                                std::optional<MemberSubscription> subscription);
  static QCoro::Task<void> showForSubscription(QWidget* context, MemberSubscription subscription,
                                               FetchSubscription fetchSubscription = {});
};

}  // namespace tavoro
