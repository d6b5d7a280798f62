/*
 * Shows an optional date in an outlined box and lets the user pick one from a calendar, in a
 * floating panel or a bottom sheet depending on the view size. A pick is only reported; the shown
 * date changes when the caller passes it back through setValue, while a clear empties the field at
 * once. Changes of value, error, enabled state, theme or panel end in refresh(), which repaints
 * the texts and icons and lets the box fade to the border and fill computed from that state. Panel
 * and sheet each build a new calendar on opening, and weak pointers track it so that a new value
 * can reach it.
 */
#include "widgets/shared/forms/form_date_picker_field.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/layout/app_layout.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/picker_sheet_frame.h"
#include "widgets/shared/anchored_popover.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kDatePanelShadow = 10;
constexpr QRgb kDateFieldErrorBorder = 0xFFF44336;

QColor dateFieldHintColor() { return ColorsConfig::dynamicTextSecondary(); }
QColor dateFieldTextColor() { return ColorsConfig::dynamicTextPrimary(); }
QColor datePanelBorder() { return kit::isDark() ? QColor(0xFF2D2D2D) : QColor(0xFFE5E7EB); }

// Blends each channel on its own, alpha included, and rounds: 0 to 255 at t = 0.5 gives 128.
QColor blendDateFieldColors(const QColor& a, const QColor& b, qreal t) {
  auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

// The floating panel: a soft shadow, the rounded surface with its border, and the calendar
// clipped to it.
class DatePanelItem : public QWidget {
 public:
  explicit DatePanelItem(QWidget* body) {
    setObjectName(QStringLiteral("date_field_panel"));
    setAttribute(Qt::WA_TranslucentBackground);
    _clip = new QWidget(this);
    _clip->setObjectName(QStringLiteral("date_field_panel_clip"));
    body->setParent(_clip);
    // The body keeps its full size while the clip around it grows, so the calendar is uncovered
    // instead of being laid out again at each step.
    body->setFixedSize(FormDatePickerField::panelWidth, FormDatePickerField::panelHeight);
    _body = body;
  }

  // Lays out the panel at `full` (the whole panel's rect in the parent), shown `progress` of its
  // size from the corner on the anchored edge (top when it opens below, bottom when above).
  void place(QRect full, qreal progress, bool below) {
    // At least 1 px each way, so the clip is never empty at progress 0. Halfway, a 300 × 320 panel
    // is 150 × 160; opening above with its top at 100, it starts at 420 - 160 = 260 and its bottom
    // edge stays at 420.
    const int w = std::max(1, int(std::lround(full.width() * progress)));
    const int h = std::max(1, int(std::lround(full.height() * progress)));
    const QRect shown(full.left(), below ? full.top() : full.bottom() + 1 - h, w, h);
    // The widget is larger than the panel by the shadow's width on each side, as it can't paint
    // outside its own rect; the clip is inset by the same amount.
    setGeometry(shown.adjusted(-kDatePanelShadow, -kDatePanelShadow, kDatePanelShadow, kDatePanelShadow));
    _clip->setGeometry(kDatePanelShadow, kDatePanelShadow, w, h);
    QPainterPath clipPath;
    clipPath.addRoundedRect(QRectF(0, 0, w, h), 14, 14);
    // The mask cuts the child widgets to the rounded corners, which painting the surface alone
    // would not do.
    _clip->setMask(QRegion(clipPath.toFillPolygon().toPolygon()));
    // Opening above, the body's lower end stays on the anchored edge: at h = 160 of 320 it moves
    // to -160 and shows its bottom half.
    _body->move(0, below ? 0 : h - full.height());
    _panelRect = QRect(kDatePanelShadow, kDatePanelShadow, w, h);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Elevation: a few widening, fading rings of black (0.18 at the edge).
    for (int i = kDatePanelShadow; i >= 1; --i) {
      QPainterPath ring;
      ring.addRoundedRect(QRectF(_panelRect).adjusted(-i, -i + 3, i, i + 3), 14 + i, 14 + i);
      // The rings are filled shapes that overlap, so their alphas add up towards the panel: the
      // outermost (i = 10) has about 1 of 255, the innermost (i = 1) about 10.
      const qreal a = 0.18 * (1.0 - qreal(i) / (kDatePanelShadow + 1)) / 4.0;
      p.fillPath(ring, QColor(0, 0, 0, int(a * 255)));
    }
    QPainterPath surface;
    surface.addRoundedRect(QRectF(_panelRect).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(surface, overlay::surface());
    p.setPen(QPen(datePanelBorder(), 1));
    p.drawPath(surface);
  }

 private:
  QWidget* _clip = nullptr;
  QWidget* _body = nullptr;
  QRect _panelRect;
};

}  // namespace

// The outlined box: the date or hint, the clear button and the calendar icon.
class FormDateFieldBox : public QWidget {
 public:
  explicit FormDateFieldBox(FormDatePickerField* field) : QWidget(field), _field(field) {
    setObjectName(QStringLiteral("date_field_box"));
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(0);
    text = new LineElidedLabel(QString(), this);
    text->setObjectName(QStringLiteral("date_field_text"));
    text->setPixelSize(14);
    text->setLineHeight(1.2);
    // Text and icon let the mouse through, so a press on them reaches the box's own handler; the
    // clear button between them takes its own clicks.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1, Qt::AlignVCenter);
    clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("date_field_clear"));
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setAccessibleName(QStringLiteral("Clear"));
    clear->setAutoRaise(true);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setFixedSize(24, 24);
    clear->setIconSize(QSize(16, 16));
    row->addWidget(clear, 0, Qt::AlignVCenter);
    row->addSpacing(2);
    icon = new AppIconView(AppIcon::calendarMonth, 16, this);
    icon->setObjectName(QStringLiteral("date_field_icon"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon, 0, Qt::AlignVCenter);
  }

  // Fades to the field's border and fill.
  void follow() {
    const QColor border = _field->borderColor();
    const QColor fill = _field->fillColor();
    // refresh() calls this often; without this return, a call with unchanged colours would restart
    // a running fade.
    if (border == _toBorder && fill == _toFill) return;
    // A fade starts from the colours now on screen, so a change in mid-fade doesn't jump. The
    // first call has none yet and starts at the target.
    _fromBorder = _shownBorder.isValid() ? _shownBorder : border;
    _fromFill = _shownFill.isValid() ? _shownFill : fill;
    _toBorder = border;
    _toFill = fill;
    const auto duration = timings().dateFieldBoxFade;
    // A hidden box, such as one still under construction, takes the target colours at once.
    if (duration.count() <= 0 || !isVisible()) {
      show(1);
      return;
    }
    if (!_fade) {
      _fade = new QVariantAnimation(this);
      _fade->setStartValue(0.0);
      _fade->setEndValue(1.0);
      connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { show(v.toDouble()); });
    }
    _fade->stop();
    _fade->setDuration(int(duration.count()));
    _fade->start();
  }

  QColor shownBorder() const { return _shownBorder; }

  LineElidedLabel* text = nullptr;
  QToolButton* clear = nullptr;
  AppIconView* icon = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, _shownFill);
    p.setPen(QPen(_shownBorder, 1));
    p.drawPath(path);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _field->isEnabled()) {
      event->accept();
      _field->activate();
      return;
    }
    QWidget::mousePressEvent(event);
  }

 private:
  void show(qreal t) {
    _shownBorder = blendDateFieldColors(_fromBorder, _toBorder, t);
    _shownFill = blendDateFieldColors(_fromFill, _toFill, t);
    update();
  }

  FormDatePickerField* _field;
  QColor _fromBorder, _toBorder, _shownBorder;
  QColor _fromFill, _toFill, _shownFill;
  QVariantAnimation* _fade = nullptr;
};

FormDatePickerField::FormDatePickerField(const QString& label, QWidget* parent) : QWidget(parent), _label(label) {
  setObjectName(QStringLiteral("date_field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _fieldLabel = new FieldLabel(label, false, this);
  column->addWidget(_fieldLabel);
  _box = new FormDateFieldBox(this);
  _clear = _box->clear;
  connect(_clear, &QToolButton::clicked, this, [this] { clearValue(); });
  column->addWidget(_box);
  _errorLabel = new QLabel(this);
  _errorLabel->setObjectName(QStringLiteral("date_field_error"));
  _errorLabel->setContentsMargins(4, 6, 0, 0);
  _errorLabel->setWordWrap(true);
  QFont f = _errorLabel->font();
  f.setPixelSize(12);
  _errorLabel->setFont(f);
  _errorLabel->hide();
  column->addWidget(_errorLabel);
  _popover = new AnchoredPopover(
      _box, {&Timings::datePanelMotion, OverlayHost::OutsideClick::swallow},
      [this](const QRect& box, const QWidget*) {
        // Reads `_below`, which openPanel() must therefore set before it opens the popover. The
        // growing corner is the one nearest the box.
        const QRect full = _below ? QRect(box.x(), box.y() + box.height() + panelGap, panelWidth, panelHeight)
                                  : QRect(box.x(), box.y() - panelGap - panelHeight, panelWidth, panelHeight);
        return AnchoredPopover::Geometry{full, _below ? Qt::TopLeftCorner : Qt::BottomLeftCorner};
      },
      this);
  _popover->setPresenter([](QWidget* panel, const AnchoredPopover::Geometry& full, qreal size) {
    // The cast holds because openPanel() hands the popover nothing but a DatePanelItem.
    static_cast<DatePanelItem*>(panel)->place(full.rect, size, full.growFrom == Qt::TopLeftCorner);
  });
  connect(_popover, &AnchoredPopover::closed, this, &FormDatePickerField::panelClosed);
  // Has to come after the label, box, error line and popover are created, since it reads or writes
  // them.
  refresh();
  kit::onThemeChange(this, [this] { refresh(); });
}

FormDatePickerField::~FormDatePickerField() {
  // Removed while the members that its callbacks read, such as `_below`, still exist.
  _popover->remove();
}

bool FormDatePickerField::isPanelOpen() const {
  return _popover && _popover->isOpen();
}

bool FormDatePickerField::isPanelClosing() const {
  return _popover && _popover->isClosing();
}

void FormDatePickerField::setLabel(const QString& label) {
  _label = label;
  _fieldLabel->setLabelText(label);
  _fieldLabel->setVisible(!label.isEmpty());
}

void FormDatePickerField::setHint(const QString& hint) {
  _hint = hint;
  refresh();
}

// Stores the value without reporting it, so a caller can pass a reported date straight back
// without a loop. An invalid date-time counts as none.
void FormDatePickerField::setValue(std::optional<QDateTime> value) {
  if (value && !value->isValid()) value.reset();
  const bool differs = value != _value;
  _value = value;
  if (differs) {
    // An open calendar follows the new value and shows its month (or this month).
    for (DatePickerCalendar* calendar : {_panelCalendar.data(), _sheetCalendar.data()}) {
      if (!calendar) continue;
      calendar->setSelectedDay(this->value());
      calendar->showMonthOf(this->value().value_or(AppClock::now().toLocalTime().date()));
    }
  }
  refresh();
}

void FormDatePickerField::setValue(std::optional<QDate> value) {
  if (value && value->isValid()) {
    // startOfDay() gives the first valid moment of the day, also where a clock change skips
    // midnight.
    setValue(std::optional<QDateTime>(value->startOfDay()));
  } else {
    // The explicit type selects the date-time overload; a bare nullopt would fit both overloads.
    setValue(std::optional<QDateTime>());
  }
}

std::optional<QDate> FormDatePickerField::value() const {
  if (!_value) return std::nullopt;
  return _value->date();
}

void FormDatePickerField::setRequired(bool required) {
  _required = required;
  _fieldLabel->setRequired(required);
}

void FormDatePickerField::setClearable(bool clearable) {
  _clearable = clearable;
  refresh();
}

// An invalid bound counts as unset. With a clock in 2024 the defaults run from 1 January 2009 to
// 31 December 2025. Both ends are read when a calendar is made, so a bound changed later applies
// from the next opening.
QDate FormDatePickerField::effectiveFirstDate() const {
  if (_firstDate && _firstDate->isValid()) return *_firstDate;
  return QDate(AppClock::now().toLocalTime().date().year() - 15, 1, 1);
}

QDate FormDatePickerField::effectiveLastDate() const {
  if (_lastDate && _lastDate->isValid()) return *_lastDate;
  return QDate(AppClock::now().toLocalTime().date().year() + 1, 12, 31);
}

std::optional<QString> FormDatePickerField::check() const {
  if (_validator) return _validator(value());
  if (_required && !_value) return _label + QStringLiteral(" is required");
  return std::nullopt;
}

bool FormDatePickerField::validate() {
  const std::optional<QString> message = check();
  setError(message.value_or(QString()));
  // Validity follows the optional, not the text: only a missing message counts as valid.
  return !message;
}

void FormDatePickerField::clearError() {
  setError({});
}

// `_error` is set before refresh(), because the border colour depends on it.
void FormDatePickerField::setError(const QString& error) {
  _error = error;
  _errorLabel->setText(error);
  _errorLabel->setVisible(!error.isEmpty());
  refresh();
}

QString FormDatePickerField::shownText() const {
  if (!_value) return _hint;
  // The locale is fixed, so the month name doesn't follow the system language: 5 March 2024 shows
  // as "Mar 5, 2024".
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(_value->date(), QStringLiteral("MMM d, yyyy"));
}

QColor FormDatePickerField::borderColor() const {
  if (isPanelOpen()) return ColorsConfig::dynamicPrimary();
  if (hasError()) return QColor::fromRgba(kDateFieldErrorBorder);
  return ColorsConfig::dynamicInputBorder();
}

QColor FormDatePickerField::fillColor() const {
  const bool dark = kit::isDark();
  if (isEnabled()) return dark ? QColor(0xFF1E1E1E) : QColor(Qt::white);
  return dark ? QColor(255, 255, 255, 0x1A) : QColor(0xFFF3F4F6);
}

QWidget* FormDatePickerField::box() const {
  return _box;
}

// Brings every visible part in line with the current state; whatever changes `_value`, `_error`,
// `_hint`, `_clearable` or the panel's state has to call it. It sets no state of the field itself,
// so repeated calls are harmless.
void FormDatePickerField::refresh() {
  _box->text->setText(shownText());
  _box->text->setColor(_value ? dateFieldTextColor() : dateFieldHintColor());
  _box->text->setFixedHeight(QFontMetrics(_box->text->font()).height() + 2);
  _box->icon->setColor(dateFieldHintColor());
  _clear->setIcon(AppIcons::icon(AppIcon::close, dateFieldHintColor()));
  _clear->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 12px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(overlay::css(ColorsConfig::withAlpha(dateFieldHintColor(), 0.14))));
  _clear->setVisible(_clearable && _value.has_value());
  _clear->setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _box->setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _errorLabel->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(FormInput::errorTextColor())));
  _box->follow();
}

void FormDatePickerField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The fill and both cursors depend on isEnabled().
  if (event->type() == QEvent::EnabledChange) refresh();
}

void FormDatePickerField::activate() {
  if (!isEnabled()) return;
  if (AppLayout::isFullView(AppLayout::viewSize(this))) {
    if (isPanelOpen()) {
      closePanel();
    } else {
      openPanel();
    }
    return;
  }
  // A panel still open after the window has left the full view keeps the sheet from opening on top
  // of it.
  if (!isPanelOpen()) openSheet();
}

// Unlike a pick, this drops the stored value without waiting for the caller, and does so before
// reporting, so a callback that reads value() already finds none.
void FormDatePickerField::clearValue() {
  if (!isEnabled()) return;
  _value.reset();
  refresh();
  report(std::nullopt);
  if (isPanelOpen()) closePanel();
}

// The callback runs before the signal, so slots see whatever the callback has already changed.
void FormDatePickerField::report(std::optional<QDate> value) {
  if (_onChanged) _onChanged(value);
  emit changed(value);
}

// Leaves `_value` alone: if the caller doesn't pass the day back, the box keeps the old date. The
// report comes before the close, so a setValue() from the callback still reaches the open
// calendar.
void FormDatePickerField::picked(QDate day) {
  if (!day.isValid()) return;
  report(day);
  if (isPanelOpen()) closePanel();
}

// The calendar comes back without a parent, so the caller has to place it in a panel or sheet.
// With no value it opens on the current month.
DatePickerCalendar* FormDatePickerField::makeCalendar() const {
  auto* calendar = new DatePickerCalendar();
  calendar->setBounds(effectiveFirstDate(), effectiveLastDate());
  calendar->setSelectedDay(value());
  calendar->showMonthOf(value().value_or(AppClock::now().toLocalTime().date()));
  return calendar;
}

QWidget* FormDatePickerField::panel() const {
  return _popover->panel();
}

DatePickerCalendar* FormDatePickerField::openCalendar() const {
  if (_panelCalendar) return _panelCalendar;
  if (_sheet && !_sheet->isFinished()) return _sheetCalendar;
  return nullptr;
}

// In an overlay 800 high, a 40-high box at y = 300 leaves 800 - 340 - 12 = 448 below, enough for
// the 326 needed. At y = 600 only 148 is left below but 588 above, so it opens above. When neither
// side fits, the larger one wins, and a tie goes below.
bool FormDatePickerField::panelOpensBelow(std::optional<QRect> box, std::optional<QSize> overlay) {
  if (!box || !overlay) return true;
  const int needed = panelHeight + panelGap;
  const int below = overlay->height() - (box->y() + box->height()) - edgeMargin;
  const int above = box->y() - edgeMargin;
  if (below >= needed) return true;
  if (above >= needed) return false;
  return !(above > below);
}

void FormDatePickerField::openPanel() {
  // Both checks come before any widget is created, so an early return leaves nothing to delete.
  if (!_popover->canOpen()) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;

  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("date_field_panel_body"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 4, 8, 8);
  DatePickerCalendar* calendar = makeCalendar();
  calendar->setParent(body);
  layout->addWidget(calendar);
  connect(calendar, &DatePickerCalendar::dayPicked, this, &FormDatePickerField::picked);
  _panelCalendar = calendar;

  std::optional<QRect> boxRect;
  // The box is mapped through global coordinates into the host's, because the side is chosen from
  // the room within the host. A hidden box or an empty host counts as unknown.
  if (_box->isVisible()) boxRect = QRect(host->mapFromGlobal(_box->mapToGlobal(QPoint(0, 0))), _box->size());
  _below = panelOpensBelow(boxRect, host->size().isEmpty() ? std::nullopt : std::optional<QSize>(host->size()));
  _popover->open(new DatePanelItem(body));
  // Now that the popover has been opened, the border can turn to its open colour.
  refresh();
}

void FormDatePickerField::closePanel() {
  _popover->close();
}

void FormDatePickerField::panelClosed() {
  // Cleared first, so later value changes and openCalendar() no longer go to the closed panel's
  // calendar.
  _panelCalendar = nullptr;
  refresh();
}

void FormDatePickerField::openSheet() {
  // One sheet at a time: a second call while it is up does nothing.
  if (_sheet && !_sheet->isFinished()) return;
  DatePickerCalendar* calendar = makeCalendar();
  auto* content = new PickerSheetFrame(_label, calendar, 340, QMargins(8, 0, 8, 8));
  content->setObjectName(QStringLiteral("date_field_sheet"));
  _sheetCalendar = calendar;
  // The pick only closes the sheet with the day as its result; the report follows in the finish
  // handler below.
  connect(calendar, &DatePickerCalendar::dayPicked, content, [content](QDate day) { closeRouteOf(content, day); });
  _sheet = FittedBottomSheet::open(this, content, std::type_index(typeid(QDate)));
  // The field may be destroyed while the sheet is up, so the handler holds a weak pointer. A
  // finish that carries no date reports nothing.
  QPointer<FormDatePickerField> self{this};
  _sheet->onFinished([self](const std::any& result) {
    if (!self) return;
    if (const std::optional<QDate> day = overlayValue<QDate>(result)) self->report(*day);
  });
}

}  // namespace tavoro
