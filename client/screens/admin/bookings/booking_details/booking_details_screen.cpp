/*
 * Builds the page of one booking as an app bar, a stack with one visible state and a breadcrumb,
 * and redraws it from its controller. The constructor leases the controller, lays out the fixed
 * parts and draws once by hand; the first show then queues the read. From there each stateChanged
 * or theme change runs sync(), which replaces the status label and the whole state widget instead
 * of editing them. Buttons go the other way, through runAction() to the shared ask-and-run helper.
 * Callbacks hold the page by QPointer, as they may outlive it.
 */
#include "screens/admin/bookings/booking_details/booking_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/bookings/booking_details/booking_details_actions.h"
#include "screens/admin/bookings/booking_details/booking_details_controller.h"
#include "screens/admin/bookings/widgets/booking_payment_status_info.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/status_label.h"

namespace tavoro {

namespace {

// A namespace-scope object, so the page is registered during static initialisation, before any
// route is opened. The factory takes the id from the path and the name from the query.
const PageRegistration kBookingDetailsPage(QStringLiteral("BookingDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                             return new BookingDetailsScreen(
                                                 route.params.value(QStringLiteral("bookingId")),
                                                 route.queryValue(QStringLiteral("name")), parent);
                                           });

bool bookingPageFilled(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// The page's rows: only those with a value.
class BookingPageRows {
 public:
  // Adds the row even when `value` is blank; leaving rows out is up to the caller or addFilled().
  // The object name comes from the label: "Payment Status" becomes "booking_row_payment_status",
  // so renaming a label renames the row too.
  void add(const QString& label, const QString& value, std::optional<QColor> colour = std::nullopt) {
    auto* row = new LabeledDetailRow(label, value, colour.value_or(ColorsConfig::dynamicTextPrimary()),
                                     ColorsConfig::dynamicTextSecondary());
    row->setObjectName(QStringLiteral("booking_row_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    _rows.push_back(row);
  }
  void addFilled(const QString& label, const std::optional<QString>& value) {
    if (bookingPageFilled(value)) add(label, *value);
  }
  // Call once per instance: the row widgets themselves are handed on, and a widget can have only
  // one parent.
  SectionCard* card(const QString& title, const QString& name) const {
    SectionCardOptions options;
    options.title = title;
    auto* card = new SectionCard(new LabeledDetailRows(_rows), options);
    card->setObjectName(name);
    return card;
  }

 private:
  std::vector<QWidget*> _rows;
};

}  // namespace

BookingDetailsScreen::BookingDetailsScreen(QString bookingId, std::optional<QString> name, QWidget* parent)
    : QWidget(parent), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("booking_details_screen"));
  kit::followPageBackground(this);
  // The widget's address in hex ends the tag, so two pages open on the same booking have different
  // tags.
  const QString tag = QStringLiteral("booking-details-") + bookingId + QLatin1Char('-') +
                      QString::number(reinterpret_cast<quintptr>(this), 16);
  // Must come before the title, the breadcrumb and sync(), which all read the controller. No
  // booking is passed in, so the page has nothing to show until a read brings one.
  _ctrl = Locator::instance().lease(
      std::make_unique<BookingDetailsController>(Id::ofText(bookingId), std::nullopt), tag);
  _ctrl->setContext(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<BookingDetailsScreen> self{this};

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("booking_details_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(4);
  auto* back = new AppBackButton(
      [self] {
        if (self) self->_popWithResult();
      },
      primary);
  back->setObjectName(QStringLiteral("booking_details_back"));
  row->addWidget(back);
  _titleBlock = new AppBarTitle(_title());
  _titleBlock->setObjectName(QStringLiteral("booking_details_title"));
  // The Ignored policy drops the title's own width hint, so a long name cannot widen the bar; the
  // stretch of 1 gives it whatever width the other items leave.
  _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(_titleBlock, 1);
  auto* statusSlot = new QWidget();
  statusSlot->setObjectName(QStringLiteral("booking_details_status"));
  _statusRow = new QHBoxLayout(statusSlot);
  _statusRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(statusSlot);
  // The callback has a task to return in either case: if the page is gone, an empty coroutine's
  // task stands in for the load.
  addDetailsBarEnd(
      row,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's load.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_ctrl->load();
      },
      QStringLiteral("booking_details_refresh"), primary);

  _stack = new QStackedWidget();
  // The last crumb calls _title() when the list is built, so it follows the booking's name once
  // that is read. Only the middle crumb has a callback.
  _breadcrumbSlot = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        if (!self) return {};
        return {BreadcrumbItem{QStringLiteral("Reservations"), {}},
                BreadcrumbItem{QStringLiteral("Bookings"),
                               [self] {
                                 if (self) popOrGoPos(self, listPath);
                               }},
                BreadcrumbItem{self->_title(), {}}};
      },
      QStringLiteral("booking_details_breadcrumb"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_stack, 1);
  column->addWidget(_breadcrumbSlot);
  connect(_ctrl.get(), &BookingDetailsController::stateChanged, this, &BookingDetailsScreen::sync);
  // Row and label colours are read while the widgets are built, so a new theme needs a rebuild
  // rather than a repaint.
  kit::onThemeChange(this, [self] {
    if (self) self->sync();
  });
  // No signal has fired yet, so the first state is drawn here: the controller starts with its
  // loading flag set, which gives the skeleton. Title, status row, stack and breadcrumb slot must
  // all exist by now, since sync() uses them unchecked.
  sync();
  followChrome();
}

void BookingDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget is shown again after each hide, so the flag keeps the automatic read to the first
  // show. The timer has the page as its context and is dropped if the page dies first.
  if (_started) return;
  _started = true;
  // After the first frame.
  QPointer<BookingDetailsScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a booking"));
  });
}

QString BookingDetailsScreen::_title() const {
  if (_ctrl->booking()) return _ctrl->booking()->displayName();
  if (bookingPageFilled(_routeName)) return *_routeName;
  return QStringLiteral("Booking Details");
}

// With nothing to pop, as when the page is the first one opened, it goes to the list and the
// changed flag reaches nobody.
void BookingDetailsScreen::_popWithResult() {
  const QVariant result(_ctrl->hasChanged());
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(result);
  else popOrGoPos(this, listPath);
}

// Answers true outright instead of reading the changed flag. If there is nothing to pop it moves
// to the list, so the page of a deleted booking does not stay open.
void BookingDetailsScreen::closeDeleted() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(QVariant(true));
  else if (navigation) navigation->go(listPath);
}

// The page and its controller can both be destroyed while the question or the request is pending.
// The QPointers live in the coroutine frame, and no member is touched after the await until `self`
// has been checked. Only a delete needs a step here; an updated booking arrives through
// stateChanged.
QCoro::Task<void> BookingDetailsScreen::runAction(BookingAction action) {
  QPointer<BookingDetailsScreen> self{this};
  QPointer<QWidget> view{this};
  QPointer<BookingDetailsController> ctrl = _ctrl.get();
  const BookingActionOutcome outcome = co_await askAndRunBookingAction(view, ctrl, action, BookingDetailsFrame::page);
  if (!self) co_return;
  if (outcome == BookingActionOutcome::deleted) closeDeleted();
}

// Covers the platform's "back" shortcut and the dedicated back key. Returning without the base
// call leaves the event accepted, so it does not travel on to a parent widget and close a second
// page. The mouse back button below works the same way.
void BookingDetailsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BookingDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void BookingDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followChrome();
}

// Runs from the constructor and on each resize, so the breadcrumb comes and goes with the window's
// layout. The parent is what gets tested when there is one.
void BookingDetailsScreen::followChrome() {
  _breadcrumbSlot->setVisible(kit::hasDesktopChrome(parentWidget() ? parentWidget() : this));
}

// Needs a booking: the optional is dereferenced unchecked, and sync() calls this only after
// testing it. `b` refers into the controller, so it must not be captured by the button callback,
// which outlives this call.
QWidget* BookingDetailsScreen::buildContent() {
  const Booking& b = *_ctrl->booking();
  BookingPageRows details;
  if (b.service) details.addFilled(QStringLiteral("Service"), b.service->name);
  if (b.reference) details.add(QStringLiteral("Reference"), *b.reference);
  // The date row is there even without a start, showing a dash; the rows around it are left out
  // when they have no value.
  details.add(QStringLiteral("Date"), b.startsAt ? FormatHelper::dateMedium(b.startsAt) : QStringLiteral("\u2014"));
  // Either end may be missing: a start alone is shown by itself, both are joined by a dash, and
  // with neither there is no row.
  QStringList times;
  if (b.startsAt) times << FormatHelper::time(b.startsAt);
  if (b.endsAt) times << FormatHelper::time(b.endsAt);
  if (!times.isEmpty()) details.add(QStringLiteral("Time"), times.join(QStringLiteral(" \u2013 ")));
  if (b.amount) details.add(QStringLiteral("Amount"), FormatHelper::currency(*b.amount));
  if (b.paymentMethod) details.add(QStringLiteral("Payment"), *b.paymentMethod);
  details.addFilled(QStringLiteral("Notes"), b.notes);
  if (b.paymentStatus) {
    const BookingPaymentStatusInfo info = BookingPaymentStatusInfo::fromRaw(b.paymentStatus);
    details.add(QStringLiteral("Payment Status"), info.label, info.color);
  }
  if (b.createdAt) details.add(QStringLiteral("Created"), FormatHelper::dateTime(b.createdAt));

  BookingPageRows customer;
  customer.add(QStringLiteral("Name"), b.displayName());
  customer.addFilled(QStringLiteral("Member Code"), b.memberCode);
  customer.addFilled(QStringLiteral("Email"), bookingContactEmail(b));
  customer.addFilled(QStringLiteral("Phone"), bookingContactPhone(b));

  QList<QWidget*> cards{details.card(QStringLiteral("Booking Details"), QStringLiteral("booking_details_card")),
                        customer.card(QStringLiteral("Customer"), QStringLiteral("booking_customer_card"))};
  QPointer<BookingDetailsScreen> self{this};
  // A null area means there is nothing to add, so no empty card appears. A button click cannot
  // await, so the action's coroutine is run detached.
  if (QWidget* actions = buildBookingActionArea(*_ctrl, 28, [self](BookingAction action) {
        if (self) runDetached(self->runAction(action), QStringLiteral("a booking action"));
      }))
    cards << actions;
  auto* content = new QuickViewSidebarCards(cards);
  content->setObjectName(QStringLiteral("booking_details_content"));
  return content;
}

void BookingDetailsScreen::sync() {
  _titleBlock->titleLabel()->setText(_title());
  _breadcrumbSlot->sync();
  // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
  // deleteLater() lets a widget whose own event led here finish handling it first.
  while (QLayoutItem* item = _statusRow->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  if (_ctrl->booking() && _ctrl->booking()->status) {
    auto* status = new StatusLabel(*_ctrl->booking()->status);
    status->setObjectName(QStringLiteral("booking_details_status_label"));
    _statusRow->addWidget(status);
  }

  QWidget* next = nullptr;
  // Loading is tested before the booking, so the skeleton covers a booking already held for as
  // long as the flag is set. The quick view tests them the other way round.
  if (_ctrl->isLoading()) {
    next = new QuickViewSidebarSkeleton({4, 3});
    next->setObjectName(QStringLiteral("booking_details_skeleton"));
  } else if (!_ctrl->booking()) {
    auto* missing = makeLabel(kNotFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()),
                              nullptr, QStringLiteral("booking_details_not_found"));
    missing->setAlignment(Qt::AlignCenter);
    next = missing;
  } else {
    next = buildContent();
  }
  // removeWidget() only takes the old state out of the stack and does not delete it; without the
  // second step every sync() would leave a widget behind. `_state` is null on the first call.
  if (_state) {
    _stack->removeWidget(_state);
    _state->deleteLater();
  }
  _state = next;
  _stack->addWidget(next);
  _stack->setCurrentWidget(next);
}

}  // namespace tavoro
