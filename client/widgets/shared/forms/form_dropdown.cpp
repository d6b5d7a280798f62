/*
 * Wraps a combo box that works on values instead of indexes, with an error line below it. The item
 * list and the combo's rows are filled together in the same order, so an index in one is valid in
 * the other. User choices go out through the callback and then the signal, while values set by
 * code are not reported. The look comes from one style sheet, rebuilt on theme and enabled
 * changes, in which a property set by validation selects the error border.
 */
#include "widgets/shared/forms/form_dropdown.h"
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Paints the drop-down arrow from the icon font: the style sheet removes the native one.
class FormDropdownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base paints first, so the arrow lies on top. In a 300 × 44 combo it is drawn at x = 300
    // - 24 - 8 = 268, y = 10.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    const int edge = 24;
    const QPixmap arrow = AppIcons::pixmap(AppIcon::arrowDropDown, edge,
                                           ColorsConfig::dynamicTextSecondary(), devicePixelRatioF());
    painter.drawPixmap(QPoint(width() - edge - 8, (height() - edge) / 2), arrow);
  }
};

}  // namespace

FormDropdown::FormDropdown(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("form_dropdown"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->setAlignment(Qt::AlignTop);

  _combo = new FormDropdownCombo(this);
  _combo->setObjectName(QStringLiteral("form_dropdown_combo"));
  _combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  _combo->setMinimumContentsLength(6);
  column->addWidget(_combo);

  _errorLabel = new QLabel(this);
  _errorLabel->setObjectName(QStringLiteral("form_dropdown_error"));
  _errorLabel->setStyleSheet(QStringLiteral("color: #F44336; font-size: 12px; padding-left: 12px;"));
  _errorLabel->hide();
  column->addWidget(_errorLabel);

  // activated fires for user choices only, including the entry already selected, so setValue() and
  // setItems() stay silent.
  connect(_combo, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= _items.size()) return;
    // A copy, because the callback may call setItems() and replace the list before the signal is
    // emitted.
    const QVariant v = _items.at(index).value;
    if (_onChanged) _onChanged(v);
    emit changed(v);
  });
  applyStyle();
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &FormDropdown::applyStyle);
}

void FormDropdown::setItems(const QList<Item>& items) {
  // Read before the list is replaced, since value() looks the index up in `_items`. The choice is
  // then restored by value, wherever it now stands; if it is gone, nothing is selected.
  const QVariant current = value();
  _items = items;
  _combo->clear();
  const QColor iconColor = ColorsConfig::dynamicTextSecondary();
  for (const Item& item : items) {
    if (item.icon != AppIcon::none) _combo->addItem(AppIcons::icon(item.icon, iconColor), item.text);
    else _combo->addItem(item.text);
  }
  setValue(current);
}

// With duplicate values the first match wins. An invalid or unknown value gives -1, which shows
// the hint.
void FormDropdown::setValue(const QVariant& value) {
  int index = -1;
  if (value.isValid()) {
    for (int i = 0; i < _items.size(); ++i) {
      if (_items.at(i).value == value) {
        index = i;
        break;
      }
    }
  }
  _combo->setCurrentIndex(index);
}

QVariant FormDropdown::value() const {
  const int index = _combo->currentIndex();
  return index >= 0 && index < _items.size() ? _items.at(index).value : QVariant();
}

void FormDropdown::setHint(const QString& hint) { _combo->setPlaceholderText(hint); }
QString FormDropdown::hint() const { return _combo->placeholderText(); }

void FormDropdown::setOnChanged(std::function<void(const QVariant&)> onChanged) {
  _onChanged = std::move(onChanged);
}

void FormDropdown::setValidator(Validator validator) { _validator = std::move(validator); }

bool FormDropdown::validate() {
  const std::optional<QString> message = _validator ? _validator(value()) : std::nullopt;
  _error = message.value_or(QString());
  _errorLabel->setText(_error);
  _errorLabel->setVisible(!_error.isEmpty());
  _combo->setProperty("tavoroError", !_error.isEmpty());
  // Qt doesn't re-evaluate property selectors when a property changes; unpolishing and polishing
  // again makes the error border appear or go.
  _combo->style()->unpolish(_combo);
  _combo->style()->polish(_combo);
  return !message.has_value();
}

void FormDropdown::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) applyStyle();
}

// The error rule comes after the equally specific focus rule, so a focused combo with an error
// keeps the red border. Its padding goes back to 10 and 16 px to match the 1 px border.
void FormDropdown::applyStyle() {
  const bool dark = kit::isDark();
  const QColor fill = dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xFA, 0xFA, 0xFA);
  const QColor border = dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE0, 0xE0, 0xE0);
  const QColor text = dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1F, 0x29, 0x33);
  // The focused border is 2 px; the padding gives up the extra pixel so the text stays put.
  _combo->setStyleSheet(
      QStringLiteral(
          "QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
          " padding: 10px 16px; font-size: 14px; }\n"
          "QComboBox:focus, QComboBox:on { border: 2px solid %4; padding: 9px 15px; }\n"
          "QComboBox[tavoroError=\"true\"] { border: 1px solid #F44336; padding: 10px 16px; }\n"
          "QComboBox::drop-down { border: none; width: 32px; }\n"
          "QComboBox::down-arrow { image: none; width: 0px; height: 0px; }\n"
          "QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3;"
          " selection-background-color: %5; selection-color: %2; outline: none; }\n")
          .arg(cssColor(fill), cssColor(text), cssColor(border), cssColor(ColorsConfig::dynamicPrimary()),
               cssColor(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12))));
  // The sheet has no rule for the placeholder, so the hint's grey is set through the palette.
  QPalette p = _combo->palette();
  p.setColor(QPalette::PlaceholderText, QColor(0x9E, 0x9E, 0x9E));
  _combo->setPalette(p);
}

}  // namespace tavoro
