/*
 * Paints a 40 px picker box under an optional label and turns left clicks on it into the caller's
 * tap or clear callback. The field holds all the state, and its box reads that state back as a
 * friend whenever it paints. Setters store a value and then call `sync()`, or `update()` where
 * only the drawing changes. `trailingKind()` decides both which icon is painted and whether a
 * click at the end clears, so the two cannot disagree.
 */
#include "widgets/shared/forms/search_picker_field.h"

#include "app/config/colors_config.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr qreal kPickerBoxRadius = 14;

QColor pickerBoxText(bool dark) { return QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xFF1F2933); }
QColor pickerBoxMuted(bool dark) { return QColor::fromRgba(dark ? 0xFF9E9E9E : 0xFF6B7280); }

QFont pickerBoxFont() {
  QFont f;
  f.setPixelSize(14);
  return f;
}

}  // namespace

// The box: painted text and end icon, a spinner child while loading.
class SearchPickerFieldBox : public QWidget {
 public:
  // The spinner is a child placed by hand, at x 12 and y (40 - 14) / 2 = 13. It stays hidden until
  // `sync()` sees the loading flag.
  explicit SearchPickerFieldBox(SearchPickerField* owner) : QWidget(owner), _owner(owner) {
    setObjectName(QStringLiteral("search_picker_box"));
    // 10 above and below the 20 px line
    setFixedHeight(40);
    _spinner = new FieldSpinner(14, this);
    _spinner->move(12, (40 - 14) / 2);
    _spinner->hide();
  }
  // Brings the parts that painting does not cover, spinner visibility and cursor, in line with the
  // owner's state, then repaints. The hand cursor uses the same three conditions that `tap()`
  // checks, so it shows only when a tap would run.
  void sync() {
    _spinner->setVisible(_owner->_loading);
    const bool tappable = _owner->_enabled && !_owner->_loading && _owner->_onTap;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  // The clear mark's area (18 px icon at the end).
  QRect trailingRect() const { return QRect(width() - 12 - 20, (height() - 20) / 2, 20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const bool dark = kit::isDark();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorsConfig::dynamicInputBorder(), 1));
    p.setBrush(SearchPickerField::fillColor(dark, _owner->_enabled));
    // A 1 px pen is centred on its path, so the half pixel inset keeps the border whole and inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPickerBoxRadius, kPickerBoxRadius);
    p.setFont(pickerBoxFont());
    if (_owner->_loading) {
      p.setPen(pickerBoxMuted(dark));
      // The text starts after the spinner: 12 + 14 + 8 = 34, with 12 left free at the end.
      p.drawText(QRect(12 + 14 + 8, 0, width() - 34 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft,
                 QStringLiteral("Loading..."));
      return;
    }
    const QString kind = _owner->trailingKind();
    const int iconSize = kind == QLatin1String("chevron") ? 20 : 18;
    const QRect slot = trailingRect();
    // In a 300 px box the icon slot starts at 268, so the text gets 268 - 8 - 12 = 248 px. The max
    // keeps a very narrow box from giving a negative width.
    const QRect textRect(12, 0, std::max(0, slot.left() - 8 - 12), height());
    const bool hasValue = _owner->_valueText.has_value();
    p.setPen(hasValue ? pickerBoxText(dark) : pickerBoxMuted(dark));
    const QString text = hasValue ? *_owner->_valueText : _owner->_placeholder;
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    const AppIcon icon = kind == QLatin1String("lock")      ? AppIcon::lock
                         : kind == QLatin1String("clear") ? AppIcon::close
                                                           : AppIcon::chevronDown;
    const QPixmap pm = AppIcons::pixmap(icon, iconSize, pickerBoxMuted(dark), devicePixelRatioF());
    // `QRect::center()` rounds down for even sizes, and the added (1, 1) makes up for it. A slot
    // at x 268 has its centre at 277, so an 18 px icon lands at 277 - 9 + 1 = 269, one pixel in
    // from each side.
    p.drawPixmap(slot.center() - QPoint(iconSize / 2, iconSize / 2) + QPoint(1, 1), pm);
  }
  // Acts on release, so dragging off the box before letting go cancels the click. The clear mark
  // is tested first, over an area grown by 6 px on each side to 32 px, and the return keeps one
  // click from also opening the picker. With a chevron or padlock the end of the box counts as
  // part of the whole.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (_owner->trailingKind() == QLatin1String("clear") &&
        trailingRect().adjusted(-6, -6, 6, 6).contains(event->position().toPoint())) {
      _owner->clear();
      return;
    }
    _owner->tap();
  }

 private:
  SearchPickerField* _owner;
  FieldSpinner* _spinner;
};

SearchPickerField::SearchPickerField(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _fieldLabel = new FieldLabel(QString(), false, this);
  _fieldLabel->hide();
  column->addWidget(_fieldLabel);
  _box = new SearchPickerFieldBox(this);
  column->addWidget(_box);
  _box->sync();
  // Colours are looked up on each paint, so a repaint is enough to follow a theme change.
  kit::onThemeChange(this, [this] { _box->update(); });
}

// The dark fill ignores `enabled`; there the padlock is what tells a disabled box apart.
QColor SearchPickerField::fillColor(bool dark, bool enabled) {
  if (dark) return QColor::fromRgba(0xFF1E1E1E);
  return QColor::fromRgba(enabled ? 0xFFFFFFFF : 0xFFF5F5F5);
}

// An empty label hides the label widget, and the layout then gives it no room.
void SearchPickerField::setLabel(const QString& label) {
  _label = label;
  _fieldLabel->setLabelText(label);
  _fieldLabel->setVisible(!label.isEmpty());
}

void SearchPickerField::setValueText(const std::optional<QString>& text) {
  _valueText = text;
  _box->sync();
}

void SearchPickerField::setPlaceholder(const QString& placeholder) {
  _placeholder = placeholder;
  _box->update();
}

void SearchPickerField::setRequired(bool required) { _fieldLabel->setRequired(required); }

void SearchPickerField::setOnTap(std::function<void()> onTap) {
  _onTap = std::move(onTap);
  _box->sync();
}

void SearchPickerField::setOnClear(std::function<void()> onClear) {
  _onClear = std::move(onClear);
  _box->sync();
}

void SearchPickerField::setLoading(bool loading) {
  _loading = loading;
  _box->sync();
}

void SearchPickerField::setFieldEnabled(bool enabled) {
  _enabled = enabled;
  _box->sync();
}

// The order matters: loading wins over disabled, and disabled wins over a value. "clear" needs
// both a value and a clear callback, so an enabled field with a value but no `_onClear` still
// shows the chevron.
QString SearchPickerField::trailingKind() const {
  if (_loading) return {};
  if (!_enabled) return QStringLiteral("lock");
  if (!_valueText || !_onClear) return QStringLiteral("chevron");
  return QStringLiteral("clear");
}

QWidget* SearchPickerField::box() const { return _box; }

void SearchPickerField::tap() {
  if (!_enabled || _loading || !_onTap) return;
  // The callback may rebuild the field's owner: run a copy.
  auto onTap = _onTap;
  onTap();
}

// Only tells the caller. The shown value stays until the caller passes none to `setValueText()`.
// The callback is copied for the same reason as in `tap()`.
void SearchPickerField::clear() {
  if (!_enabled || _loading || !_onClear) return;
  auto onClear = _onClear;
  onClear();
}

}  // namespace tavoro
