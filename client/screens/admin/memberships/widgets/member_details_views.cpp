/*
 * Builds the attendance and subscription detail views and opens them as a sidebar or a pushed
 * phone page. A view turns its record into a heading and a body, and one shared function frames
 * both for the chosen presentation. The attendance view is built once, while the subscription view
 * sends every state change through render(), which replaces the whole frame. reload() moves that
 * state from loading to a record or an error, and a generation counter decides which answer may
 * still write to it.
 */
#include "screens/admin/memberships/widgets/member_details_views.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// The built-in header is off because memberDetailsFrame puts its own QuickViewSidebarHeader above
// the body.
AppRightSidebarOptions memberSidebarOptions() {
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return options;
}

// Giving the widget to the layout's constructor installs the layout on it, so whatever is added
// later becomes the widget's child and is deleted with it.
QVBoxLayout* bareColumn(QWidget* widget) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// The body in its frame: the sidebar scaffold under its header, or the phone details page.
QWidget* memberDetailsFrame(MemberDetailsPresentation presentation, AppIcon icon, const MemberDetailsHeading& heading,
                            QWidget* status, QWidget* body) {
  // The phone page has no place for the icon, so `icon` matters only to the sidebar branch.
  if (presentation == MemberDetailsPresentation::phonePage) {
    return new QuickViewDetailsScreen({heading.title, heading.subtitle, status, {}, body});
  }
  auto* header = new QuickViewSidebarHeader({icon, heading.title, heading.subtitle, status, {}, {}});
  return new QuickViewSidebarScaffold(header, body);
}

}  // namespace

// The theme is read at the moment of the call and nothing here listens for a change, so callers
// take the colour afresh whenever they build a content widget.
QColor memberDetailsTitleColor() { return kit::isDark() ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933); }

AttendanceDetailsContent::AttendanceDetailsContent(const MemberAttendance& attendance, const QColor& titleColor,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_details_content"));
  bareColumn(this)->addWidget(new QuickViewSidebarCards(detailTextCards(attendanceDetailSections(attendance), titleColor)));
}

SubscriptionDetailsContent::SubscriptionDetailsContent(const MemberSubscription& subscription,
                                                       const QColor& titleColor, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("subscription_details_content"));
  bareColumn(this)->addWidget(
      new QuickViewSidebarCards(detailTextCards(subscriptionDetailSections(subscription), titleColor)));
}

AttendanceDetailsView::AttendanceDetailsView(std::optional<MemberAttendance> attendance,
                                             MemberDetailsPresentation presentation, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_details"));
  QWidget* body = nullptr;
  if (attendance) {
    _heading = {attendanceDetailsTitle(*attendance), attendanceDetailsSubtitle(*attendance), std::nullopt};
    // The chained assignment keeps the typed pointer for content(), while `body` lets both
    // branches share the framing below.
    body = _content = new AttendanceDetailsContent(*attendance, memberDetailsTitleColor());
  } else {
    _heading = {QStringLiteral("Attendance Details"), std::nullopt, std::nullopt};
    body = new QuickViewSidebarError(QStringLiteral("Attendance record not found"));
  }
  // The status widget is null because neither branch puts a status in the heading.
  bareColumn(this)->addWidget(memberDetailsFrame(presentation, AppIcon::checkSeal, _heading, nullptr, body));
}

SubscriptionDetailsView::SubscriptionDetailsView(std::optional<MemberSubscription> subscription,
                                                 FetchSubscription fetchSubscription,
                                                 MemberDetailsPresentation presentation,
                                                 std::optional<QString> fallbackTitle, QWidget* parent)
    : QWidget(parent),
      _subscription(std::move(subscription)),
      _fetch(std::move(fetchSubscription)),
      _presentation(presentation),
      _fallbackTitle(std::move(fallbackTitle)) {
  setObjectName(QStringLiteral("subscription_details"));
  _layout = bareColumn(this);
  // `_loading` starts as true, so without a fetch action it must be cleared before the first
  // render; no reload would ever end it.
  if (!_fetch) {
    _loading = false;
    render();
    return;
  }
  // Signals emitted while the constructor runs reach nobody, as no caller can have connected yet.
  // Read the accessors after construction instead of waiting for stateChanged.
  render();
  runDetached(reload(), QStringLiteral("loading the subscription details"));
}

QCoro::Task<void> SubscriptionDetailsView::reload() {
  // The view may be destroyed while the fetch is pending, so the guard is taken before the first
  // suspension.
  QPointer<SubscriptionDetailsView> self(this);
  if (!_fetch) co_return;
  // Each call takes the next number. If a second call raises it from 1 to 2 while the first still
  // waits, the first answer finds 1 against 2 and is dropped, and the view stays loading until the
  // second answer arrives.
  const int generation = ++_generation;
  _loading = true;
  _error.reset();
  render();
  // The copy keeps the action alive for the whole call, whatever happens to the view.
  const FetchSubscription fetch = _fetch;
  // The outcome stays in locals, because members may be touched only after the check that follows
  // the wait.
  std::optional<MemberSubscription> fetched;
  bool failed = false;
  try {
    // The call itself is inside the try as well, so an action that throws before returning its
    // task ends in the same failure path.
    fetched = co_await fetch(QPointer<QWidget>(this));
  } catch (...) {
    logCaught(QStringLiteral("SubscriptionDetailsView::reload"));
    failed = true;
  }
  // `self` has to be tested first: reading `_generation` on a destroyed view would be invalid.
  if (!self || generation != _generation) co_return;
  _loading = false;
  if (failed) {
    _error = kSubscriptionLoadFailed;
  } else {
    if (fetched) _subscription = std::move(fetched);
    // "Not found" needs both an empty answer and no record held from before.
    if (!_subscription) _error = kSubscriptionNotFound;
  }
  render();
}

// Derives heading, pill and body from the current fields, so callers set `_loading`, `_error` and
// `_subscription` first.
void SubscriptionDetailsView::render() {
  const std::optional<QString> fallback =
      _presentation == MemberDetailsPresentation::sidebar ? _fallbackTitle : std::nullopt;
  _heading = {subscriptionDetailsTitle(_subscription, fallback), subscriptionDetailsSubtitle(_subscription),
              subscriptionDetailsStatus(_subscription)};
  // Pill and body are new on every render; pointers taken from statusPill() or body() must be read
  // again after stateChanged.
  _pill = _heading.status ? new DatatableStatusPill(_heading.status) : nullptr;

  _bodyKind = subscriptionDetailsBody(_loading, _subscription.has_value());
  switch (_bodyKind) {
    case SubscriptionDetailsBody::skeleton: _body = new QuickViewSidebarSkeleton({4, 4, 3}); break;
    case SubscriptionDetailsBody::content:
      _body = new SubscriptionDetailsContent(*_subscription, memberDetailsTitleColor());
      break;
    case SubscriptionDetailsBody::error: {
      std::function<void()> retry;
      if (_fetch) {
        // The error block holds this callback, so it captures a guarded pointer rather than
        // `this`.
        QPointer<SubscriptionDetailsView> self(this);
        retry = [self] {
          if (self) runDetached(self->reload(), QStringLiteral("reloading the subscription"));
        };
      }
      _body = new QuickViewSidebarError(subscriptionDetailsErrorText(_error), std::move(retry));
      break;
    }
  }
  // The header takes its texts when built: header and body are made anew together.
  if (_frame) {
    _layout->removeWidget(_frame);
    // Out of the layout the old frame is still a child of this view, so it is hidden until its
    // deletion.
    _frame->hide();
    // Retry is called from within the old frame and reload() renders before its first wait.
    // Deleting at once would destroy the error block while its callback is running.
    _frame->deleteLater();
  }
  _frame = memberDetailsFrame(_presentation, AppIcon::creditCard, _heading, _pill, _body);
  _layout->addWidget(_frame);
  // Emitted last, so listeners already see the new heading, body and pill.
  emit stateChanged();
}

QCoro::Task<void> AttendanceDetailsSidebar::show(QWidget* context, MemberAttendance attendance) {
  auto* view = new AttendanceDetailsView(std::move(attendance), MemberDetailsPresentation::sidebar);
  (void)co_await AppRightSidebar::show<bool>(context, view, memberSidebarOptions());
}

QCoro::Task<void> AttendanceDetailsScreen::show(QWidget* context, MemberAttendance attendance) {
  // Checked before the view is created, so a null context leaves no parentless widget behind.
  if (!context) co_return;
  auto* view = new AttendanceDetailsView(std::move(attendance), MemberDetailsPresentation::phonePage);
  (void)co_await QuickViewDetailsScreen::push<bool>(context, view);
}

QCoro::Task<void> SubscriptionDetailsSidebar::show(QWidget* context, FetchSubscription fetchSubscription,
                                                   std::optional<QString> fallbackTitle,
                                                   std::optional<MemberSubscription> subscription) {
  auto* view = new SubscriptionDetailsView(std::move(subscription), std::move(fetchSubscription),
                                           MemberDetailsPresentation::sidebar, std::move(fallbackTitle));
  (void)co_await AppRightSidebar::show<bool>(context, view, memberSidebarOptions());
}

QCoro::Task<void> SubscriptionDetailsSidebar::showForSubscription(QWidget* context, MemberSubscription subscription,
                                                                  FetchSubscription fetchSubscription) {
  // The name is taken out before the return statement moves `subscription` away.
  std::optional<QString> fallback = subscription.customer ? subscription.customer->name : std::nullopt;
  return show(context, std::move(fetchSubscription), std::move(fallback), std::move(subscription));
}

QCoro::Task<void> SubscriptionDetailsPhoneScreen::show(QWidget* context, FetchSubscription fetchSubscription,
                                                       std::optional<MemberSubscription> subscription) {
  if (!context) co_return;
  auto* view = new SubscriptionDetailsView(std::move(subscription), std::move(fetchSubscription),
                                           MemberDetailsPresentation::phonePage);
  (void)co_await QuickViewDetailsScreen::push<bool>(context, view);
}

QCoro::Task<void> SubscriptionDetailsPhoneScreen::showForSubscription(QWidget* context, MemberSubscription subscription,
                                                                      FetchSubscription fetchSubscription) {
  // No fallback title is passed on, since the phone presentation would ignore it.
  return show(context, std::move(fetchSubscription), std::move(subscription));
}

}  // namespace tavoro
