/*
 * Shows an attendance record or a subscription as a titled page of text cards, either in the right
 * sidebar or as an overlay route that fills its whole area. The static show functions build a view
 * and hand it to one of those two hosts, and the view's header asks for closing through a signal
 * that works in both. The attendance view is built once from its record. The subscription view is
 * a small state machine: reload() changes the loading flag, record and error, and render() then
 * rebuilds header and body from them. Theme colours are mostly read while widgets are being built,
 * so those parts keep them until they are built again.
 */
#include "widgets/shared/membership/member_details_views.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Puts `inner` on a padded page inside a vertical scroll area. The layout takes `inner` as a child
// of the page and setWidget takes the page, so callers may pass a widget without a parent. The
// trailing stretch soaks up spare height, which keeps short content at the top instead of
// spreading it.
QWidget* memberDetailsScroll(QWidget* inner, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("member_details_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The page follows the viewport's width, which is needed because the horizontal scroll bar is
  // off: content wider than the viewport could not be scrolled to.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(inner);
  layout->addStretch(1);
  scroll->setWidget(page);
  scroll->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget turns on the page's autoFillBackground, so the style sheet is what lets
  // the host's fill show through. Having no selector, the rule also reaches descendants that set
  // no background of their own.
  page->setStyleSheet(QStringLiteral("background: transparent;"));
  return scroll;
}

// Cards of 4, 4 and 3 placeholder rows under a shimmer.
QWidget* subscriptionSkeleton(QWidget* parent) {
  const auto rows = [](int count) {
    std::vector<DetailRowText> result;
    for (int i = 0; i < count; ++i) result.push_back({QStringLiteral("Label text"), QStringLiteral("Value text here")});
    return result;
  };
  std::vector<DetailSectionText> sections{{QStringLiteral("Section"), rows(4)},
                                          {QStringLiteral("Section"), rows(4)},
                                          {QStringLiteral("Section"), rows(3)}};
  // Uses the same card builder and scroll wrapper as the loaded content, so card layout and
  // margins match when the real rows replace the placeholder.
  auto* skeleton = new SkeletonPlaceholder(detailTextCards(sections, memberDetailsTitleColor()));
  skeleton->setObjectName(QStringLiteral("subscription_details_skeleton"));
  return memberDetailsScroll(skeleton, parent);
}

// Opens `page` as a route whose layout callback gives it the whole area from the top left: an area
// of 390 x 844 yields the geometry (0, 0, 390, 844). The page therefore covers the barrier, which
// is why the barrier needs neither colour nor fade. It is not dismissible either, so leaving goes
// through the header's back arrow.
OverlayRoute* pagedRouteFor(QWidget* context, QWidget* page) {
  OverlayRoute::Options options;
  options.barrier = Qt::transparent;
  options.barrierDismissible = false;
  options.fadeBarrier = false;
  return OverlayRoute::open(
      context, page, [](QWidget* content, QSize area, qreal) { content->setGeometry(QRect(QPoint(), area)); },
      options);
}

// The page's own fill so what lies below does not show through.
class MemberDetailsPage : public QWidget {
 public:
  explicit MemberDetailsPage(QWidget* body) {
    setObjectName(QStringLiteral("member_details_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ColorsConfig::dynamicBackground()); }
};

// Chooses the host by where the widget sits at the time of the call, not by its presentation. A
// sidebar scope wins over a route, and a view placed in neither is left as it is.
void closeMemberDetails(QWidget* inside) {
  if (AppRightSidebarScope::maybeOf(inside)) {
    AppRightSidebar::dismiss(inside);
  } else if (OverlayRoute* route = OverlayRoute::of(inside)) {
    route->dismiss();
  }
}

AppRightSidebarOptions memberSidebarOptions() {
  AppRightSidebarOptions options;
  // The views bring their own MemberDetailsHeader, so the sidebar's built-in one would be a second
  // header above it.
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return options;
}

}  // namespace

// Reads the theme at each call. The QRgb constructor of QColor ignores the alpha byte, so both
// colours are opaque whatever their leading FF says.
QColor memberDetailsTitleColor() { return kit::isDark() ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933); }

// The record is read only during construction and no copy is kept, so showing a changed record
// takes a new widget.
AttendanceDetailsContent::AttendanceDetailsContent(const MemberAttendance& attendance, const QColor& titleColor,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_details_content"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(detailTextCards(attendanceDetailSections(attendance), titleColor, this));
}

// Works like the attendance content: the cards are a snapshot. SubscriptionDetailsView::render()
// makes a new one whenever the record may have changed.
SubscriptionDetailsContent::SubscriptionDetailsContent(const MemberSubscription& subscription,
                                                       const QColor& titleColor, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("subscription_details_content"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(detailTextCards(subscriptionDetailSections(subscription), titleColor, this));
}

// Builds the fixed frame of the header and leaves the texts empty; the owner must call setTexts()
// to fill them. From left to right the row holds the badge or back arrow, the texts, the status
// slot and, in the sidebar, the close button. In the sidebar the badge starts at 20, so the texts
// begin at 20 + 40 + 12 = 72.
MemberDetailsHeader::MemberDetailsHeader(Presentation presentation, AppIcon icon, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("member_details_header"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(presentation == Presentation::sidebar ? 20 : 8, 14, 12, 14);
  row->setSpacing(12);

  if (presentation == Presentation::phonePage) {
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("member_details_back"));
    back->setAccessibleName(QStringLiteral("member_details_back"));
    back->setAutoRaise(true);
    back->setIcon(AppIcons::icon(AppIcon::arrowBack, ColorsConfig::dynamicTextPrimary()));
    back->setIconSize(QSize(24, 24));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, &MemberDetailsHeader::closeRequested);
    row->addWidget(back, 0, Qt::AlignVCenter);
  } else {
    auto* badge = new QLabel(this);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppIcons::pixmap(icon, 22, primary, devicePixelRatioF()));
    // HexArgb is needed to keep the 12 % alpha. The default name() leaves alpha out and would give
    // the badge a solid primary fill, hiding the icon drawn in the same colour.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                             .arg(ColorsConfig::withAlpha(primary, 0.12).name(QColor::HexArgb)));
    row->addWidget(badge, 0, Qt::AlignVCenter);
  }

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  _title = new QLabel(this);
  _title->setObjectName(QStringLiteral("member_details_title"));
  _title->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont titleFont = _title->font();
  titleFont.setPixelSize(17);
  titleFont.setWeight(QFont::DemiBold);
  _title->setFont(titleFont);
  _title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  _subtitle = new QLabel(this);
  _subtitle->setObjectName(QStringLiteral("member_details_subtitle"));
  QFont subFont = _subtitle->font();
  subFont.setPixelSize(13);
  _subtitle->setFont(subFont);
  _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  texts->addWidget(_title);
  texts->addWidget(_subtitle);
  // The texts take all the stretch, which pushes the status slot and close button to the right
  // edge.
  row->addLayout(texts, 1);

  // The slot reserves the pill's place between the texts and the close button, so setTexts() can
  // swap pills without working out a position in the row.
  _statusSlot = new QWidget(this);
  auto* slot = new QHBoxLayout(_statusSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_statusSlot, 0, Qt::AlignVCenter);

  if (presentation == Presentation::sidebar) {
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("member_details_close"));
    close->setAccessibleName(QStringLiteral("member_details_close"));
    close->setAutoRaise(true);
    close->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
    close->setIconSize(QSize(20, 20));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &MemberDetailsHeader::closeRequested);
    row->addWidget(close, 0, Qt::AlignVCenter);
  }
}

// Replaces all three parts on each call; a value left out is removed, not kept from the previous
// call. A subtitle that is present but empty still counts as shown.
void MemberDetailsHeader::setTexts(const QString& title, const std::optional<QString>& subtitle,
                                   const std::optional<QString>& status) {
  _title->setText(title);
  _subtitle->setText(subtitle.value_or(QString()));
  _subtitle->setVisible(subtitle.has_value());
  // The old pill is deleted at once, which also takes it out of the slot's layout, so two pills
  // never sit side by side. The pointer is cleared because statusPill() must return null when no
  // new status follows.
  if (_pill) {
    delete _pill;
    _pill = nullptr;
  }
  if (status) {
    _pill = StatusPill::forLabel(status, StatusPillLabelOptions{}, _statusSlot);
    _pill->setObjectName(QStringLiteral("member_details_status"));
    _statusSlot->layout()->addWidget(_pill);
  }
  // A hidden slot takes no width and no spacing in the row, so the texts gain that room when there
  // is no status.
  _statusSlot->setVisible(status.has_value());
}

QString MemberDetailsHeader::title() const { return _title->text(); }

std::optional<QString> MemberDetailsHeader::subtitle() const {
  // isHidden() reports the label's own hidden flag, so the answer is right even before the window
  // is shown. isVisible() would be false until then.
  if (_subtitle->isHidden()) return std::nullopt;
  return _subtitle->text();
}

void MemberDetailsHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, height() - 1, width(), 1), ColorsConfig::dynamicBorder());
}

// Needs no refresh: the record is either there at construction or the view stays on its empty
// state. In that case the constructor returns early and content() remains null.
AttendanceDetailsView::AttendanceDetailsView(std::optional<MemberAttendance> attendance,
                                             MemberDetailsPresentation presentation, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_details"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _header = new MemberDetailsHeader(presentation, AppIcon::checkSeal, this);
  // The host is looked up on click because the view is built before it is placed in a sidebar or
  // route; a lookup here would find nothing.
  connect(_header, &MemberDetailsHeader::closeRequested, this, [this] { closeMemberDetails(this); });
  layout->addWidget(_header);
  if (!attendance) {
    _header->setTexts(QStringLiteral("Attendance Details"), std::nullopt, std::nullopt);
    layout->addWidget(detailsEmptyState(QStringLiteral("Attendance record not found"),
                                        ColorsConfig::dynamicTextSecondary(), this));
    layout->addStretch(1);
    return;
  }
  _header->setTexts(attendanceDetailsTitle(*attendance), attendanceDetailsSubtitle(*attendance), std::nullopt);
  _content = new AttendanceDetailsContent(*attendance, memberDetailsTitleColor());
  layout->addWidget(memberDetailsScroll(_content, this), 1);
}

// Renders before returning, so stateChanged fires at least once before a caller can connect to it.
// Read the initial state through the accessors instead.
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
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _header = new MemberDetailsHeader(presentation, AppIcon::creditCard, this);
  connect(_header, &MemberDetailsHeader::closeRequested, this, [this] { closeMemberDetails(this); });
  layout->addWidget(_header);
  // The body has a layout of its own, which lets render() replace it without disturbing the header
  // above.
  _bodyLayout = new QVBoxLayout;
  _bodyLayout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(_bodyLayout, 1);
  // _loading starts as true, and without a fetch action nothing would ever end that state, so it
  // is cleared before the only render.
  if (!_fetch) {
    _loading = false;
    render();
    return;
  }
  render();
  runDetached(reload(), QStringLiteral("loading the subscription details"));
}

// Marks the view as loading, awaits the fetch action and then stores the outcome, rendering before
// and after. Each call takes a new generation number: if call 1 is still waiting when call 2
// starts, _generation is 2, so the answer to call 1 finds 1 != 2 and is dropped, whether it
// succeeded or failed. A record already held stays in place throughout.
QCoro::Task<void> SubscriptionDetailsView::reload() {
  QPointer<SubscriptionDetailsView> self(this);
  if (!_fetch) co_return;
  const int generation = ++_generation;
  _loading = true;
  _error.reset();
  render();
  // The copy keeps the action alive for the whole call, whatever happens to the view.
  const FetchSubscription fetch = _fetch;
  std::optional<MemberSubscription> fetched;
  bool failed = false;
  try {
    fetched = co_await fetch(QPointer<QWidget>(this));
  } catch (...) {
    failed = true;
  }
  // The order matters: _generation is a member, so `self` must be tested first. The view may have
  // been destroyed while the coroutine was suspended.
  if (!self || generation != _generation) co_return;
  _loading = false;
  if (failed) {
    // The error is stored even when a record is held. The body is chosen without looking at
    // _error, so in that case the failure shows only through error().
    _error = kSubscriptionLoadFailed;
  } else {
    // An empty answer does not overwrite the record held; "not found" is set only when there was
    // none before either.
    if (fetched) _subscription = std::move(fetched);
    if (!_subscription) _error = kSubscriptionNotFound;
  }
  render();
}

// Rebuilds everything from the current members, so whoever changes _loading, _subscription or
// _error must call it afterwards. The body is new each time, even if its kind is unchanged, so a
// refresh starts again at the top of the scroll area.
void SubscriptionDetailsView::render() {
  const std::optional<QString> fallback =
      _presentation == MemberDetailsPresentation::sidebar ? _fallbackTitle : std::nullopt;
  _header->setTexts(subscriptionDetailsTitle(_subscription, fallback), subscriptionDetailsSubtitle(_subscription),
                    subscriptionDetailsStatus(_subscription));

  const SubscriptionDetailsBody kind = subscriptionDetailsBody(_loading, _subscription.has_value());
  // deleteLater() is required because "Retry" sits in the old body: its click runs reload(), which
  // renders while the button is still emitting. Deletion waits for the event loop, so the old body
  // is also taken out of the layout and hidden, or it would overlap the new one for a moment.
  if (_body) {
    _bodyLayout->removeWidget(_body);
    _body->deleteLater();
    _body->hide();
  }
  _bodyKind = kind;
  switch (kind) {
    case SubscriptionDetailsBody::skeleton: _body = subscriptionSkeleton(this); break;
    case SubscriptionDetailsBody::content:
      // Dereferencing relies on subscriptionDetailsBody() choosing content only when it is told
      // that a record is held.
      _body = memberDetailsScroll(new SubscriptionDetailsContent(*_subscription, memberDetailsTitleColor()), this);
      break;
    case SubscriptionDetailsBody::error: {
      const QString text = subscriptionDetailsErrorText(_error);
      const QColor grey = ColorsConfig::dynamicTextSecondary();
      // The callback is handed to another widget, so it holds a guarded pointer and does nothing
      // once the view is gone.
      QPointer<SubscriptionDetailsView> self(this);
      _body = _fetch ? detailsErrorState(text, grey,
                                         [self] {
                                           if (self) runDetached(self->reload(), QStringLiteral("reloading the subscription"));
                                         },
                                         this)
                     : detailsEmptyState(text, grey, this);
      _body->setObjectName(QStringLiteral("subscription_details_error"));
      break;
    }
  }
  // The error block keeps its own height directly under the header; the skeleton and content fill
  // the space, which their scroll area needs.
  _bodyLayout->addWidget(_body, 1, kind == SubscriptionDetailsBody::error ? Qt::AlignTop : Qt::Alignment());
  // Emitted last, so that listeners already see the new body(), bodyKind() and header texts.
  emit stateChanged();
}

// The record is taken by value, so the coroutine owns it whatever the caller does meanwhile. The
// sidebar's bool result carries nothing needed here and is dropped.
QCoro::Task<void> AttendanceDetailsSidebar::show(QWidget* context, MemberAttendance attendance) {
  auto* view = new AttendanceDetailsView(std::move(attendance), MemberDetailsPresentation::sidebar);
  (void)co_await AppRightSidebar::show<bool>(context, view, memberSidebarOptions());
}

OverlayRoute* AttendanceDetailsScreen::show(QWidget* context, MemberAttendance attendance) {
  // Checked before anything is allocated, since a view made here has no parent and would have no
  // owner if no route were opened.
  if (!context) return nullptr;
  auto* view = new AttendanceDetailsView(std::move(attendance), MemberDetailsPresentation::phonePage);
  return pagedRouteFor(context, new MemberDetailsPage(view));
}

// The view gets both the record held and the fetch action: with a record it can show content while
// the refresh runs, without one it starts on the skeleton.
QCoro::Task<void> SubscriptionDetailsSidebar::show(QWidget* context, FetchSubscription fetchSubscription,
                                                   std::optional<QString> fallbackTitle,
                                                   std::optional<MemberSubscription> subscription) {
  auto* view = new SubscriptionDetailsView(std::move(subscription), std::move(fetchSubscription),
                                           MemberDetailsPresentation::sidebar, std::move(fallbackTitle));
  (void)co_await AppRightSidebar::show<bool>(context, view, memberSidebarOptions());
}

QCoro::Task<void> SubscriptionDetailsSidebar::showForSubscription(QWidget* context, MemberSubscription subscription,
                                                                  FetchSubscription fetchSubscription) {
  // The name must be copied out before the next line moves the subscription away. A missing
  // customer, or one without a name, gives no fallback title.
  std::optional<QString> fallback = subscription.customer ? subscription.customer->name : std::nullopt;
  return show(context, std::move(fetchSubscription), std::move(fallback), std::move(subscription));
}

OverlayRoute* SubscriptionDetailsPhoneScreen::show(QWidget* context, FetchSubscription fetchSubscription,
                                                   std::optional<MemberSubscription> subscription) {
  if (!context) return nullptr;
  // No fallback title is passed, because render() uses it only in the sidebar presentation.
  auto* view = new SubscriptionDetailsView(std::move(subscription), std::move(fetchSubscription),
                                           MemberDetailsPresentation::phonePage);
  return pagedRouteFor(context, new MemberDetailsPage(view));
}

// Starts from the given record. With the default empty fetch action the page just shows it,
// without a refresh.
OverlayRoute* SubscriptionDetailsPhoneScreen::showForSubscription(QWidget* context, MemberSubscription subscription,
                                                                  FetchSubscription fetchSubscription) {
  return show(context, std::move(fetchSubscription), std::move(subscription));
}

}  // namespace tavoro
