/*
 * Builds and paints one tappable label-and-value row. The constructor lays out the child views
 * once; afterwards the setters write a change both to the stored options and to the view showing
 * it, so the two stay in step. Clicks come from the button base class and end in the stored
 * callback. Painting is done by hand: the divider first, then a highlight that depends on the
 * pressed, hovered and focused state. Colours are looked up again on a theme change, so a row
 * without colours of its own follows the theme.
 */
#include "screens/counter/checkout/widgets/checkout_receipt_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/line_elided_label.h"

namespace tavoro {

namespace {
// Equal to the left content margin, so the divider starts where the label does.
constexpr int kReceiptRowDividerInset = 16;
constexpr int kReceiptRowCornerRadius = 12;
}  // namespace

CheckoutReceiptRow::CheckoutReceiptRow(Options options, QWidget* parent)
    : QAbstractButton(parent), _options(std::move(options)) {
  // The identifier is the object name; a screen reader says the label, then the value.
  setObjectName(_options.semanticsIdentifier);
  setAccessibleName(_options.label);
  setAccessibleDescription(_options.value);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

  auto* row = new QHBoxLayout(this);
  // The divider's pixel sits above the row's content.
  row->setContentsMargins(16, hasDivider() ? 13 : 12, 12, 12);
  row->setSpacing(12);
  // The child views let mouse events through, so a press on the text or the chevron lands on the
  // button itself.
  _label = new ElidedLabel(_options.label, this);
  _label->setObjectName(QStringLiteral("checkout_receipt_row_label"));
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_label, 0, Qt::AlignVCenter);
  row->addStretch(1);

  auto* values = new QVBoxLayout();
  values->setContentsMargins(0, 0, 0, 0);
  values->setSpacing(2);
  _value = new LineElidedLabel(_options.value, this);
  _value->setObjectName(QStringLiteral("checkout_receipt_row_value"));
  _value->setMaxLines(2);
  _value->setPixelSize(14, 600);
  _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _value->setAttribute(Qt::WA_TransparentForMouseEvents);
  _value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  values->addWidget(_value);
  // Created even when the row has no subtitle; setSubtitle() only fills and shows or hides it, so
  // one can appear later without touching the layout.
  _subtitle = new ElidedLabel(QString(), this);
  _subtitle->setObjectName(QStringLiteral("checkout_receipt_row_subtitle"));
  _subtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont small = _subtitle->font();
  small.setPixelSize(12);
  _subtitle->setFont(small);
  values->addWidget(_subtitle);
  row->addLayout(values, 3);

  _chevron = new AppIconView(AppIcon::chevronRight, 20, this);
  _chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_chevron, 0, Qt::AlignVCenter);

  setSubtitle(_options.subtitle);
  // The callback is looked up at the time of the click, so setOnTap() needs no new connection. An
  // empty callback makes the click do nothing.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (_options.onTap) _options.onTap();
  });
  _applyColors();
  kit::onThemeChange(this, [this] { _applyColors(); });
}

void CheckoutReceiptRow::setLabel(const QString& label) {
  _options.label = label;
  _label->setText(label);
  setAccessibleName(label);
}

void CheckoutReceiptRow::setValue(const QString& value) {
  _options.value = value;
  _value->setText(value);
  setAccessibleDescription(value);
  // The new text may take one line or two, so the parent layout has to ask for the size again.
  updateGeometry();
}

void CheckoutReceiptRow::setSubtitle(const std::optional<QString>& subtitle) {
  _options.subtitle = subtitle;
  _subtitle->setText(subtitle.value_or(QString()));
  _subtitle->setVisible(subtitle.has_value());
  updateGeometry();
}

void CheckoutReceiptRow::setOnTap(std::function<void()> onTap) { _options.onTap = std::move(onTap); }

// The label object exists either way; the stored option decides whether callers get to see it.
ElidedLabel* CheckoutReceiptRow::subtitleLabel() const { return _options.subtitle ? _subtitle : nullptr; }

QSize CheckoutReceiptRow::sizeHint() const { return layout()->sizeHint(); }
QSize CheckoutReceiptRow::minimumSizeHint() const { return layout()->minimumSize(); }

// Colours given in the options win; an invalid one is resolved here on each call, which is what
// lets it change with the theme. The subtitle and chevron share the label's colour. The final
// update() is needed because paintEvent() reads the divider and highlight colours itself.
void CheckoutReceiptRow::_applyColors() {
  const QColor label = _options.labelColor.isValid() ? _options.labelColor : ColorsConfig::dynamicTextSecondary();
  const QColor value = _options.valueColor.isValid() ? _options.valueColor : ColorsConfig::dynamicTextPrimary();
  _label->setColor(label);
  _subtitle->setColor(label);
  _value->setColor(value);
  _chevron->setColor(label);
  update();
}

// The area of the highlight: a row with a divider gives up its top pixel, so at a height of 48 the
// highlight covers the lower 47.
QRect CheckoutReceiptRow::_rowRect() const { return rect().adjusted(0, hasDivider() ? 1 : 0, 0, 0); }

void CheckoutReceiptRow::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CheckoutReceiptRow::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void CheckoutReceiptRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn before the early return below, since an idle row needs its divider too. At a width of
  // 360 the line runs from 16 for 328 pixels.
  if (hasDivider()) {
    const QColor divider = _options.dividerColor.isValid() ? _options.dividerColor : ColorsConfig::dynamicBorder();
    painter.fillRect(QRect(kReceiptRowDividerInset, 0, width() - 2 * kReceiptRowDividerInset, 1), divider);
  }
  if (!isDown() && !_hovered && !hasFocus()) return;
  // The pressed (and hovered or focused) highlight, clipped to the card's rounded ends.
  const QRectF box = _rowRect();
  const qreal r = kReceiptRowCornerRadius;
  const qreal top = roundsTop() ? r : 0;
  const qreal bottom = roundsBottom() ? r : 0;
  // The outline runs clockwise from the left edge. Qt counts angles counter-clockwise from three
  // o'clock, so each sweep is -90: the top left arc goes from 180 to 90. Where a radius is 0 the
  // arc is skipped and the lines meet in a square corner. A row that is both first and last gets
  // four round corners.
  QPainterPath path;
  path.moveTo(box.left(), box.top() + top);
  if (top > 0) path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
  path.lineTo(box.right() - top, box.top());
  if (top > 0) path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
  path.lineTo(box.right(), box.bottom() - bottom);
  if (bottom > 0) path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
  path.lineTo(box.left() + bottom, box.bottom());
  if (bottom > 0) path.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
  path.closeSubpath();
  QColor fill = ColorsConfig::dynamicPrimary();
  // Pressed wins over hovered or focused, which share the fainter fill.
  fill.setAlphaF(isDown() ? 0.14 : 0.06);
  painter.fillPath(path, fill);
}

}  // namespace tavoro
