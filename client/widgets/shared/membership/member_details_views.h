// Read-only detail views of a check-in and of a member subscription, each as a right sidebar
// (560 wide, 420 at least, no built-in header) on layouts with desktop chrome and as a full-window
// phone page elsewhere; the caller chooses. The subscription views can refresh their record through
// a fetch action the caller gives: late answers are dropped, a fetch that returns nothing keeps the
// record held, a failed refresh keeps it on screen, and "Retry" appears only with a fetch action.
#pragma once

#include "shared/helpers/member_details_rules.h"
#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace tavoro {

class OverlayRoute;
class StatusPill;

// Reads the record again for the view it is given; nothing when the answer holds none; throws on
// failure. Write it as a plain function (or a lambda that only returns such a function's task).
using FetchSubscription = std::function<QCoro::Task<std::optional<MemberSubscription>>(QPointer<QWidget> context)>;

// Card titles of the member views: 0xFFE0E0E0 dark, 0xFF1F2933 light.
QColor memberDetailsTitleColor();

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

// The header of both presentations: icon (sidebar) or back arrow (phone page), title, optional
// subtitle and status pill, and the sidebar's close mark.
class MemberDetailsHeader : public QWidget {
  Q_OBJECT
 public:
  enum class Presentation { sidebar, phonePage };

  MemberDetailsHeader(Presentation presentation, AppIcon icon, QWidget* parent = nullptr);

  void setTexts(const QString& title, const std::optional<QString>& subtitle, const std::optional<QString>& status);
  QString title() const;
  std::optional<QString> subtitle() const;
  // Null when no status is shown.
  StatusPill* statusPill() const { return _pill; }

 signals:
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  QWidget* _statusSlot = nullptr;
  StatusPill* _pill = nullptr;
};

using MemberDetailsPresentation = MemberDetailsHeader::Presentation;

// The body of the attendance sidebar and phone page; without a record it shows
// "Attendance record not found" and no retry.
class AttendanceDetailsView : public QWidget {
  Q_OBJECT
 public:
  AttendanceDetailsView(std::optional<MemberAttendance> attendance, MemberDetailsPresentation presentation,
                        QWidget* parent = nullptr);

  MemberDetailsHeader* header() const { return _header; }
  // Null without a record.
  AttendanceDetailsContent* content() const { return _content; }

 private:
  MemberDetailsHeader* _header = nullptr;
  AttendanceDetailsContent* _content = nullptr;
};

// The body of the subscription sidebar and phone page, with its refresh.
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
  MemberDetailsHeader* header() const { return _header; }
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
  MemberDetailsHeader* _header = nullptr;
  QVBoxLayout* _bodyLayout = nullptr;
  QWidget* _body = nullptr;
};

class AttendanceDetailsSidebar {
 public:
  // Opens the sidebar; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, MemberAttendance attendance);
};

class AttendanceDetailsScreen {
 public:
  // Opens the full-window page; the route is returned (null when nothing opened).
  static OverlayRoute* show(QWidget* context, MemberAttendance attendance);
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
  static OverlayRoute* show(QWidget* context, FetchSubscription fetchSubscription,
                            std::optional<MemberSubscription> subscription);
  static OverlayRoute* showForSubscription(QWidget* context, MemberSubscription subscription,
                                           FetchSubscription fetchSubscription = {});
};

}  // namespace tavoro
