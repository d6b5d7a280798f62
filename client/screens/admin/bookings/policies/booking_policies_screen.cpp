/*
 * Builds the booking policies page and keeps its widgets in step with the controller. An edit goes
 * from a tile or field to the controller's `setSwitch` or `setText`; `formChanged` then brings
 * values and field visibility back through `_syncForm`, and `stateChanged` brings the visible
 * body, the save bar and the edit lock through `_sync`. The widgets are built once, in the
 * constructor, and the policy is loaded after the first show. Tiles and fields sit in arrays
 * indexed by the controller's enums, so the key tables and the built widgets have to follow those
 * enums.
 */
#include "screens/admin/bookings/policies/booking_policies_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

namespace tavoro {

namespace {

// The builder ignores the route, as the page takes no arguments from it.
const PageRegistration kBookingPoliciesPage(QStringLiteral("BookingPoliciesScreen"),
                                            [](const PageRoute&, QWidget* parent) -> QWidget* {
                                              return new BookingPoliciesScreen(parent);
                                            });

// The content column's widest: the cards read as a form, not a banner, on a wide window.
constexpr int kBookingPoliciesContentWidth = 760;
constexpr int kBookingPoliciesNumberWidth = 360;

// The JSON keys, which also name the controls.
const char* const kBookingPoliciesSwitchKeys[kBookingPolicySwitchCount] = {
    "auto_approve_online", "auto_cancel_unapproved", "allow_customer_cancel", "mark_no_show",
    "auto_cancel_unpaid",  "require_email",          "require_phone",         "require_notes"};
// Indexed by `BookingPolicyField`, so a new field needs its key at the same position:
// `maxAdvanceDays`, index 2, gives the identifier "policies_field_max_advance_days".
const char* const kBookingPoliciesFieldKeys[kBookingPolicyFieldCount] = {
    "auto_cancel_before_minutes",   "min_notice_minutes",    "max_advance_days",          "max_active_per_customer",
    "customer_cancel_cutoff_hours", "no_show_grace_minutes", "unpaid_cancel_after_hours", "policy_text"};

// The switch a number field is shown under; none: always shown.
std::optional<BookingPolicySwitch> bookingPoliciesShownWhile(BookingPolicyField field) {
  // Must name the same switches as `activeWhile` in the controller's rule table. If the two
  // differ, a field the user cannot see could stop a save, or a wrong number in plain view could
  // pass without a message.
  switch (field) {
    case BookingPolicyField::autoCancelBeforeMinutes: return BookingPolicySwitch::autoCancelUnapproved;
    case BookingPolicyField::customerCancelCutoffHours: return BookingPolicySwitch::allowCustomerCancel;
    case BookingPolicyField::noShowGraceMinutes: return BookingPolicySwitch::markNoShow;
    case BookingPolicyField::unpaidCancelAfterHours: return BookingPolicySwitch::autoCancelUnpaid;
    default: return std::nullopt;
  }
}

// One card: its switch rows and fields in the given order.
struct BookingPoliciesCard {
  // Ends the card's object name, as in "policies_card_approval"; it is not shown to the user.
  QString name;
  QString title;
  QString subtitle;
  // The widgets have no parent while they wait here; adding them to the card body's layout gives
  // them one.
  QList<QWidget*> rows;
};

}  // namespace

BookingPoliciesScreen::BookingPoliciesScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<BookingPoliciesController>())) {
  setObjectName(QStringLiteral("booking_policies_screen"));
  kit::followPageBackground(this);
  // The controller is leased in the initializer list, ahead of this body, because `_buildForm`
  // reads the switch values from it and ties the fields to it.
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();

  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(new AppBarTitle(title, subtitle), {zelka}, primary);
  bar->setObjectName(QStringLiteral("policies_app_bar"));

  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Reservations"), {}}, BreadcrumbItem{title, {}}});
  _breadcrumb->setObjectName(QStringLiteral("policies_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  _stack = new QStackedWidget();
  _stack->setObjectName(QStringLiteral("policies_body"));
  _loadingView = new QWidget();
  _loadingView->setObjectName(QStringLiteral("policies_loading"));
  auto* loadingColumn = new QVBoxLayout(_loadingView);
  loadingColumn->addWidget(new ProgressRing(24), 0, Qt::AlignCenter);
  _failedView = _buildFailed();
  _formView = _buildForm();
  _stack->addWidget(_loadingView);
  _stack->addWidget(_failedView);
  // The three bodies exist from the start and `_sync` merely picks one, so the form's widgets live
  // on through a reload.
  _stack->addWidget(_formView);

  _unsaved = makeLabel(unsavedText, LabelStyle(13, QFont::Medium), nullptr, QStringLiteral("policies_unsaved"));
  // The button callbacks hold a guarded pointer to the page, so one that runs after the page is
  // gone does nothing.
  QPointer<BookingPoliciesScreen> self{this};
  _saveButton = new PrimaryButton(saveLabel, [self] {
    if (self) runDetached(self->save(), QStringLiteral("saving the booking policies"));
  });
  _saveButton->setObjectName(QStringLiteral("policies_save_button"));
  _saveButton->setLeadingIcon(AppIcon::check);
  _saveButton->setButtonHeight(40);
  auto* saveRow = new QWidget();
  auto* saveLayout = new QHBoxLayout(saveRow);
  saveLayout->setContentsMargins(16, 10, 16, 10);
  saveLayout->setSpacing(12);
  saveLayout->addStretch(1);
  saveLayout->addWidget(_unsaved);
  saveLayout->addWidget(_saveButton);
  // The bar stands below the stack instead of inside the form, so it stays in place while the
  // cards scroll; `_sync` has to hide it when another body shows.
  _saveBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), saveRow);
  _saveBar->setObjectName(QStringLiteral("policies_save_bar"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_breadcrumb);
  column->addWidget(_stack, 1);
  column->addWidget(_saveBar);

  connect(controller(), &BookingPoliciesController::stateChanged, this, &BookingPoliciesScreen::_sync);
  connect(controller(), &BookingPoliciesController::formChanged, this, &BookingPoliciesScreen::_syncForm);
  // A change of the signed-in user or role can grant or take away editing while the page is open,
  // so it runs the same refresh as a change in the controller.
  if (auth) connect(auth, &AuthState::changed, this, &BookingPoliciesScreen::_sync);
  kit::onThemeChange(this, [self] {
    if (self) self->_applyTheme();
  });
  // These calls come last because they reach into widgets made above: the labels, the tiles, the
  // fields and the save bar must exist. They also bring the page to the controller's current
  // state, since the signals connected above report later changes only.
  _applyTheme();
  _syncForm();
  _sync();
  _followChrome();
}

BookingPoliciesScreen::~BookingPoliciesScreen() = default;

QWidget* BookingPoliciesScreen::_buildFailed() {
  auto* view = new QWidget();
  view->setObjectName(QStringLiteral("policies_load_failed"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  column->addStretch(1);
  _failedLabel = makeLabel(loadFailedText, LabelStyle(14).centred().wrapped(), view,
                           QStringLiteral("policies_load_failed_text"));
  column->addWidget(_failedLabel);
  QPointer<BookingPoliciesScreen> self{this};
  // "Try again" takes the same path as the first load. The controller clears its failed flag and
  // sets loading at the start, so the spinner replaces this view at once.
  _retry = new OutlineButton(QStringLiteral("Try again"), [self] {
    if (self) runDetached(self->reload(), QStringLiteral("loading the booking policies"));
  });
  _retry->setObjectName(QStringLiteral("policies_retry"));
  _retry->setLeadingIcon(AppIcon::refresh);
  column->addWidget(_retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return view;
}

QWidget* BookingPoliciesScreen::_buildForm() {
  QPointer<BookingPoliciesController> ctrl(controller());
  auto tile = [this, ctrl](BookingPolicySwitch which, const QString& label, const QString& description) {
    // Created without a callback, so a tile reports nothing until `_sync` finds the page editable
    // and attaches one.
    auto* row = new AppSwitchListTile(ctrl->switchValue(which), {}, label, description, QMargins(0, 6, 0, 6));
    row->setObjectName(QStringLiteral("policies_switch_") + QLatin1String(kBookingPoliciesSwitchKeys[int(which)]));
    row->setAccessibleName(label);
    _tiles[int(which)] = row;
    return row;
  };
  auto input = [this, ctrl](BookingPolicyField which, const QString& label, const QString& hint) {
    auto* field = new FormInput(label);
    field->setHint(hint);
    field->setSemanticsIdentifier(QStringLiteral("policies_field_") +
                                  QLatin1String(kBookingPoliciesFieldKeys[int(which)]));
    // The callback outlives this function, so it copies the guarded pointer and the field's enum
    // value instead of referring to the builder's locals.
    field->setOnChanged([ctrl, which](const QString& text) {
      if (ctrl) ctrl->setText(which, text);
    });
    _fields[int(which)] = field;
    return field;
  };
  // Builds on `input`, so number fields are wired and indexed like the text field; the keyboard
  // type is a hint for typing, while the real check of the number is made in the controller's
  // `_collect`.
  auto number = [&input](BookingPolicyField which, const QString& label, const QString& hint) {
    FormInput* field = input(which, label, hint);
    field->setKeyboardType(FormKeyboardType::number);
    field->setMaximumWidth(kBookingPoliciesNumberWidth);
    return field;
  };

  using S = BookingPolicySwitch;
  using F = BookingPolicyField;
  // Rows appear in the order listed, which may differ from the enums because `tile` and `input`
  // store their widgets by enum value. Each switch and each field has to be built exactly once
  // across the cards: `_sync` and `_syncForm` walk the full arrays and use every entry.
  QList<BookingPoliciesCard> cards;
  cards.push_back(BookingPoliciesCard{QStringLiteral("approval"), QStringLiteral("Approval"),
                QStringLiteral("What happens to a booking before anyone looks at it."),
                {tile(S::autoApproveOnline, QStringLiteral("Auto-approve online bookings"),
                      QStringLiteral("Bookings from your public link skip Pending and are approved straight away, "
                                     "with their order raised.")),
                 tile(S::autoCancelUnapproved, QStringLiteral("Cancel bookings nobody approved"),
                      QStringLiteral("A booking still Pending when it is due is cancelled, and its slot opens up "
                                     "again.")),
                 number(F::autoCancelBeforeMinutes, QStringLiteral("Minutes before the start"),
                        QStringLiteral("0 = at the start time"))}});
  cards.push_back(BookingPoliciesCard{QStringLiteral("window"), QStringLiteral("Booking window"),
                QStringLiteral("Online bookings only \u2014 staff can still book any open slot."),
                {number(F::minNoticeMinutes, QStringLiteral("Minimum notice (minutes)"),
                        QStringLiteral("e.g. 120 for two hours")),
                 number(F::maxAdvanceDays, QStringLiteral("Book up to (days ahead)"),
                        QStringLiteral("Leave blank for no limit")),
                 number(F::maxActivePerCustomer, QStringLiteral("Upcoming bookings per customer"),
                        QStringLiteral("Leave blank for no limit"))}});
  cards.push_back(BookingPoliciesCard{QStringLiteral("cancellations"), QStringLiteral("Cancellations and no-shows"),
                QStringLiteral("What happens when a booking falls through."),
                {tile(S::allowCustomerCancel, QStringLiteral("Let customers cancel online"),
                      QStringLiteral("From the booking page, with their reference and email or phone. Paid bookings "
                                     "can only be cancelled by the store.")),
                 number(F::customerCancelCutoffHours, QStringLiteral("Cut-off (hours before the start)"),
                        QStringLiteral("e.g. 24")),
                 tile(S::markNoShow, QStringLiteral("Mark no-shows"),
                      QStringLiteral("An approved booking still unpaid after the grace period becomes No-show.")),
                 number(F::noShowGraceMinutes, QStringLiteral("Grace period (minutes after the start)"),
                        QStringLiteral("e.g. 15")),
                 tile(S::autoCancelUnpaid, QStringLiteral("Cancel unpaid approved bookings"),
                      QStringLiteral("Frees the slot when an approved booking is not paid in time. Leave off if "
                                     "customers pay when they arrive.")),
                 number(F::unpaidCancelAfterHours, QStringLiteral("Hours after approval"),
                        QStringLiteral("e.g. 24"))}});
  // Built ahead of its card because it needs the multiline settings. It is the one field without a
  // rule in the number table; its length is checked in `_collect`.
  FormInput* policyText = input(F::policyText, QStringLiteral("Policy"),
                                QStringLiteral("House rules, what to bring, your refund policy\u2026"));
  policyText->setMultiline(true);
  policyText->setMaxLines(4);  // at least four lines; it grows with its text
  cards.push_back(BookingPoliciesCard{QStringLiteral("customers"), QStringLiteral("What customers see"),
                QStringLiteral("Shown on your booking page and in the confirmation email."),
                {policyText,
                 tile(S::requireEmail, QStringLiteral("Require an email address"),
                      QStringLiteral("Members are exempt \u2014 their record already has one.")),
                 tile(S::requirePhone, QStringLiteral("Require a phone number"),
                      QStringLiteral("Members are exempt \u2014 their record already has one.")),
                 tile(S::requireNotes, QStringLiteral("Require notes"),
                      QStringLiteral("Useful when you need to know something before they arrive."))}});

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("policies_content"));
  content->setMaximumWidth(kBookingPoliciesContentWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);

  // Tells a user who may not edit why the controls do not respond; `_sync` shows it by role alone,
  // so it does not flash up during a save.
  _lockNote = new QWidget();
  _lockNote->setObjectName(QStringLiteral("policies_lock_note"));
  auto* lockRow = new QHBoxLayout(_lockNote);
  lockRow->setContentsMargins(4, 0, 4, 0);
  lockRow->setSpacing(8);
  _lockIcon = new AppIconView(AppIcon::lock, 18);
  lockRow->addWidget(_lockIcon, 0, Qt::AlignTop);
  _lockLabel = makeLabel(lockNoteText, LabelStyle(13).wrapped(), nullptr, QStringLiteral("policies_lock_note_text"));
  lockRow->addWidget(_lockLabel, 1);
  column->addWidget(_lockNote);

  for (const BookingPoliciesCard& card : cards) {
    auto* body = new QWidget();
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(12);
    for (QWidget* row : card.rows) rows->addWidget(row);
    SectionCardOptions options;
    options.title = card.title;
    options.subtitle = card.subtitle;
    auto* section = new SectionCard(body, options);
    section->setObjectName(QStringLiteral("policies_card_") + card.name);
    column->addWidget(section);
  }
  column->addStretch(1);

  // The column centred in a scrolling page: the holder's side margins take what the column
  // leaves (`eventFilter`).
  _holder = new QWidget();
  auto* centre = new QHBoxLayout(_holder);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(content);
  // The page watches the holder's own resizes, not just those of the window, because a vertical
  // scroll bar that appears or goes also changes the width left for the column.
  _holder->installEventFilter(this);
  auto* area = new QScrollArea();
  area->setObjectName(QStringLiteral("policies_scroll"));
  // Lets the holder follow the width of the viewport, which is what makes its resize events arrive
  // for the margins to be worked out.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(area, _holder);
  return area;
}

QWidget* BookingPoliciesScreen::currentBody() const { return _stack->currentWidget(); }

void BookingPoliciesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _followChrome();
  // Loading once matters beyond the extra request: a load ends in `_apply`, which replaces the
  // texts and switches, so loading again on a later show would wipe unsaved edits.
  if (_started) return;
  _started = true;
  // After the first frame, while the page still exists.
  QPointer<BookingPoliciesScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->reload(), QStringLiteral("loading the booking policies"));
  });
}

void BookingPoliciesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followChrome();
}

bool BookingPoliciesScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _holder && event->type() == QEvent::Resize) {
    // Example: a holder 1000 wide leaves (1000 - 760) / 2 = 120 on each side, and one 700 wide
    // gives a negative number that `std::max` turns into 0, so the column then takes the full
    // width.
    const int side = std::max(0, (_holder->width() - kBookingPoliciesContentWidth) / 2);
    const QMargins margins(side, 0, side, 0);
    // Set only when the value differs, because new margins invalidate the layout and would cause
    // another pass for nothing.
    if (_holder->layout()->contentsMargins() != margins) _holder->layout()->setContentsMargins(margins);
  }
  // The event is passed on after the margins are set, so the holder still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void BookingPoliciesScreen::_followChrome() { _breadcrumb->setVisible(kit::hasDesktopChrome(this)); }

QCoro::Task<void> BookingPoliciesScreen::reload() {
  QPointer<BookingPoliciesController> ctrl(controller());
  if (!ctrl) co_return;
  // The controller gets the page as a guarded pointer, which turns null if the page is destroyed
  // while the request runs.
  QPointer<QObject> context(this);
  co_await ctrl->load(context);
}

QCoro::Task<void> BookingPoliciesScreen::save() {
  QPointer<BookingPoliciesController> ctrl(controller());
  // The role is asked again at the moment of saving instead of relying on the button being hidden,
  // so a call that arrives without the right to edit sends nothing.
  if (!ctrl || !BookingPoliciesController::canEdit()) co_return;
  QPointer<QObject> context(this);
  co_await ctrl->save(context);
}

void BookingPoliciesScreen::_sync() {
  BookingPoliciesController* ctrl = controller();
  if (!ctrl) return;
  QWidget* body = _formView;
  // Loading is tested before failure and the form is what remains, so the form shows only after a
  // load has ended with a policy applied.
  if (ctrl->isLoading()) body = _loadingView;
  else if (ctrl->loadFailed()) body = _failedView;
  _stack->setCurrentWidget(body);

  const bool mayEdit = BookingPoliciesController::canEdit();
  // Editing is also locked while a save runs: the answer is applied over the whole form, so
  // anything typed in the meantime would be lost.
  const bool editable = mayEdit && !ctrl->isSaving();
  _lockNote->setVisible(!mayEdit);
  // Both conditions count: a user who may not edit never gets the bar, and one who may gets it
  // only with the form, since a spinner or a failed load leaves nothing to save.
  _saveBar->setVisible(mayEdit && body == _formView);
  _unsaved->setVisible(ctrl->isDirty());
  _saveButton->setLoading(ctrl->isSaving());
  // A successful save clears the dirty flag in `_apply`, so the button goes back to disabled by
  // itself; a failed one leaves the form dirty and the button ready for another try.
  _saveButton->setEnabled(ctrl->isDirty() && !ctrl->isSaving());

  // Only when it changes: a tap's own callback is never replaced while it runs.
  if (_editable == editable) return;
  _editable = editable;
  QPointer<BookingPoliciesController> guarded(ctrl);
  for (int i = 0; i < kBookingPolicySwitchCount; ++i) {
    const auto which = BookingPolicySwitch(i);
    if (editable) {
      // The guard is needed because the tile keeps this callback and may call it when the
      // controller is no longer there.
      _tiles[i]->setOnChanged([guarded, which](bool value) {
        if (guarded) guarded->setSwitch(which, value);
      });
    } else {
      // Tiles are locked by taking their callback away, while the fields below are locked through
      // `setEnabled`.
      _tiles[i]->setOnChanged({});
    }
  }
  for (FormInput* field : _fields) field->setEnabled(editable);
}

void BookingPoliciesScreen::_syncForm() {
  BookingPoliciesController* ctrl = controller();
  if (!ctrl) return;
  // Runs for a single edit as well as for a whole applied policy. After a tap it sets the tile to
  // the value the controller has stored, so the controller's state decides what the tile shows.
  for (int i = 0; i < kBookingPolicySwitchCount; ++i) _tiles[i]->setValue(ctrl->switchValue(BookingPolicySwitch(i)));
  for (int i = 0; i < kBookingPolicyFieldCount; ++i) {
    const auto which = BookingPolicyField(i);
    FormInput* field = _fields[i];
    // Only a text that differs: an edit coming back from the controller leaves the cursor alone.
    if (field->text() != ctrl->text(which)) field->setText(ctrl->text(which));
    // A hidden field keeps its text.
    if (const std::optional<BookingPolicySwitch> shownWhile = bookingPoliciesShownWhile(which))
      field->setVisible(ctrl->switchValue(*shownWhile));
  }
}

void BookingPoliciesScreen::_applyTheme() {
  // These widgets are handed fixed colours, which do not follow a theme by themselves, so the
  // constructor sets them once and the theme callback sets them again.
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  setLabelColor(_failedLabel, secondary);
  setLabelColor(_lockLabel, secondary);
  setLabelColor(_unsaved, secondary);
  _lockIcon->setColor(secondary);
  _saveBar->setColors(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder());
}

}  // namespace tavoro
