// Membership details: the subscription sidebar with its record, its skeleton and its error, the
// attendance sidebar, and the subscription's phone page.
#include "../gallery.h"

#include "screens/admin/memberships/widgets/member_details_views.h"
#include "shared/models/json.h"

#include <QGridLayout>

#include <qcoro/qcorotimer.h>

#include <algorithm>

using namespace tavoro;

namespace {

// Sample records parsed from JSON, and a stalled fetch, feed four fixed-size detail views laid out
// in a grid. Three are subscription views that differ only in the record and the fetch they get,
// and the fourth shows attendance. The phone flag of the context picks the presentation, the width
// and the number of columns.
MemberSubscription gallerySubscription() {
  return MemberSubscription::fromJson(
      Json{{"id", 7}, {"status", "active"}, {"start_date", "2025-03-01T00:00:00.000Z"},
           {"end_date", "2025-05-31T00:00:00.000Z"}, {"sessions_used", 4}, {"sessions_limit", 12},
           {"customer", Json{{"id", 3}, {"name", "Maria Santos"}, {"phone", "0917 555 0142"}}},
           {"plan", Json{{"id", "p1"}, {"name", "Gold"}, {"price", 1500}}}});
}

MemberAttendance galleryAttendance() {
  return MemberAttendance::fromJson(Json{{"id", 31}, {"member_code", "M-0007"}, {"has_active_subscription", true},
                                         {"attended_at", "2025-03-04T02:30:00.000Z"},
                                         {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}},
                                         {"store", Json{{"id", 1}, {"name", "Main Branch"}}}});
}

// A fetch that never answers: the view stays on its skeleton.
QCoro::Task<std::optional<MemberSubscription>> galleryNeverAnswers(QPointer<QWidget>) {
  // The wait is one hour, not endless: a page kept open that long gets an empty result.
  co_await QCoro::sleepFor(std::chrono::hours(1));
  co_return std::nullopt;
}

QWidget* sized(QWidget* view, int width) {
  view->setFixedSize(width, 460);
  return view;
}

}  // namespace

TAVORO_GALLERY_SECTION(member_details, QStringLiteral("Membership details")) {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(16);
  // The 32 covers the grid's 16 margin on both sides: a phone 390 wide gives min(420, 358) = 358.
  const int width = ctx.phone ? std::min(420, ctx.size.width() - 32) : 420;
  const auto presentation = ctx.phone ? MemberDetailsPresentation::phonePage : MemberDetailsPresentation::sidebar;
  // In order: a record at hand, no record with a fetch still pending, no record and no fetch at
  // all, then the attendance.
  QList<QWidget*> samples{
      sized(new SubscriptionDetailsView(gallerySubscription(), {}, presentation), width),
      sized(new SubscriptionDetailsView(std::nullopt, &galleryNeverAnswers, presentation), width),
      sized(new SubscriptionDetailsView(std::nullopt, {}, presentation), width),
      sized(new AttendanceDetailsView(galleryAttendance(), presentation), width),
  };
  // With three columns the fourth sample, index 3, lands in row 3 / 3 = 1, column 3 % 3 = 0. With
  // one column the row is simply the index.
  const int columns = ctx.phone ? 1 : 3;
  for (int i = 0; i < samples.size(); ++i) grid->addWidget(samples[i], i / columns, i % columns, Qt::AlignTop | Qt::AlignLeft);
  return page;
}
