/*
 * Shows a trigger, either a painted labelled box or a tool button, and opens a popup menu of
 * custom rows from it. A click on the trigger runs showMenu(), which builds a new menu from the
 * stored items and keeps it in _menu while it is open. An entry can be chosen through its row or
 * through its menu action, and both lead to choose(). That method clears _menu first, so one
 * opening of the menu reports at most one value.
 */
#include "widgets/shared/buttons/action_dropdown_button.h"

#include "app/config/colors_config.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/readable_fill.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace tavoro {

namespace {

// The labelled form: a rounded box with optional icon, the label and a drop-down arrow.
class LabelledTrigger : public QAbstractButton {
 public:
  // Keeps a reference to the owner, which is also its parent and so outlives it, and asks it for
  // the font size. The owner must therefore have its options set before it creates the trigger.
  LabelledTrigger(const ActionDropdownButton& owner, const QString& label, const QColor& color,
                  const ActionDropdownButton::Options& options, QWidget* parent)
      : QAbstractButton(parent), _owner(owner), _color(color), _options(options) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(options.height.value_or(38));
    if (options.width) setFixedWidth(*options.width);
  }

  QFont labelFont() const {
    QFont font = QApplication::font();
    font.setPixelSize(_owner.fontSize());
    font.setWeight(QFont::Normal);
    return font;
  }

  // An explicit colour wins; otherwise a filled box gets white and an outlined one, which has no
  // fill of its own, a grey that depends on the theme.
  QColor foreground() const {
    if (_options.foregroundColor) return *_options.foregroundColor;
    if (!_options.outlined) return Qt::white;
    return kit::isDark() ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933);
  }

  // Padding 12, text, gap 4, arrow 18, padding 12, plus 22 for an icon and its gap: a 50 px label
  // needs 96, or 118 with an icon. paintEvent() uses the same numbers, so change them together or
  // labels get cut short at their natural width.
  QSize sizeHint() const override {
    int width = 12 + kit::textWidth(labelFont(), text()) + 4 + 18 + 12;
    if (_options.icon != AppIcon::none) width += 18 + 4;
    return {_options.width.value_or(width), _options.height.value_or(38)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_options.outlined) {
      const QColor border = _options.borderColor.value_or(ColorsConfig::dynamicBorder());
      painter.setPen(QPen(border, 1.0));
      painter.setBrush(Qt::NoBrush);
    } else {
      // Only an opaque colour goes through the shading below; a translucent one is painted as
      // given.
      painter.setPen(Qt::NoPen);
      // A filled trigger's label reads on it (4.5:1): the fill is shaded where it would not.
      painter.setBrush(_color.alpha() == 255 ? kit::fillUnder(_color, foreground()) : _color);
    }
    painter.drawRoundedRect(box, kit::radius, kit::radius);
    if (isDown() || underMouse()) {
      QColor ink = foreground();
      // The tint is the label's own colour laid over the box, stronger while pressed than on
      // hover.
      ink.setAlphaF(isDown() ? 0.16 : 0.08);
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      painter.drawRoundedRect(box, kit::radius, kit::radius);
    }
    const QColor fg = foreground();
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const bool hasIcon = _options.icon != AppIcon::none;
    const int fixed = (hasIcon ? 22 : 0) + 4 + 18;
    // The label gets what is left after 24 px of padding and the fixed parts. At width 118 with an
    // icon that is 118 - 24 - 44 = 50, so a 50 px label stays whole; in a narrower box it ends in
    // an ellipsis, and max() stops the room from going negative.
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, std::max(0, width() - 24 - fixed));
    // Centres icon, label and arrow as one group, so a box wider than its content has equal space
    // on both sides: (118 - 94) / 2 = 12.
    double x = (width() - (fixed + metrics.horizontalAdvance(shown))) / 2.0;
    const double mid = height() / 2.0;
    const qreal ratio = devicePixelRatioF();
    if (hasIcon) {
      painter.drawPixmap(QPointF(x, mid - 9), AppIcons::pixmap(_options.icon, 18, fg, ratio));
      x += 22;
    }
    painter.setFont(font);
    painter.setPen(fg);
    const int textWidth = metrics.horizontalAdvance(shown);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    x += textWidth + 4;
    painter.drawPixmap(QPointF(x, mid - 9), AppIcons::pixmap(AppIcon::arrowDropDown, 18, fg, ratio));
  }

  // paintEvent() reads underMouse(), so entering and leaving must each ask for a repaint or the
  // hover tint would appear late or linger.
  void enterEvent(QEnterEvent* event) override {
    update();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QAbstractButton::leaveEvent(event);
  }

 private:
  const ActionDropdownButton& _owner;
  QColor _color;
  ActionDropdownButton::Options _options;
};

// One menu entry, a button (click, Space, Enter): icon, 8 px, label. Disabled entries show grey
// and cannot be chosen.
class MenuRow : public PressArea {
 public:
  MenuRow(const ActionMenuItem& item, int height, int iconSize, int fontSize, QWidget* parent)
      : PressArea(parent), _item(item), _iconSize(iconSize), _fontSize(fontSize) {
    setObjectName(QStringLiteral("action_menu_item_") + item.value);
    setAccessibleName(item.label);
    setText(item.label);
    setFixedHeight(height);
    setMouseTracking(true);
    setCursor(item.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Keeps disabled entries out of keyboard focus, so Tab passes over them.
    if (!item.enabled) setFocusPolicy(Qt::NoFocus);
    // The enabled check is repeated here because the row's click does not go through the menu
    // action, whose own disabled state would stop it.
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (_item.enabled && onChoose) onChoose();
    });
  }

  std::function<void()> onChoose;
  bool isItemEnabled() const { return _item.enabled; }
  int iconSize() const { return _iconSize; }

  // The 16 px side paddings and the 8 px icon gap match paintEvent(): a 60 px label with an 18 px
  // icon gives 16 + 60 + 16 + 18 + 8 = 118.
  QSize sizeHint() const override {
    QFont font = QApplication::font();
    font.setPixelSize(_fontSize);
    int width = 16 + kit::textWidth(font, _item.label) + 16;
    if (_item.icon != AppIcon::none) width += _iconSize + 8;
    return {width, height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus gets the same highlight as the mouse, so the current entry is visible from the
    // keyboard too.
    if (_item.enabled && (underMouse() || hasFocus())) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12));
      painter.drawRect(rect());
    }
    const QColor grey(0xFF9E9E9E);
    double x = 16;
    const double mid = height() / 2.0;
    if (_item.icon != AppIcon::none) {
      // Entry icons take the light-theme primary in both themes unless the entry has a colour;
      // on a dark menu its nearest shade that still reads there (the theme gives menus the
      // palette's tool-tip base).
      const QColor lightPrimary = ColorsConfig::customPrimary().value_or(QColor(ColorsConfig::defaultPrimary));
      const QColor readablePrimary = ColorContrast::readableShade(
          lightPrimary, palette().color(QPalette::ToolTipBase), ColorContrast::graphicMinimum);
      // Grey for a disabled entry wins even over the entry's own colour.
      const QColor iconColor = !_item.enabled ? grey : _item.color.value_or(readablePrimary);
      painter.drawPixmap(QPointF(x, mid - _iconSize / 2.0), AppIcons::pixmap(_item.icon, _iconSize, iconColor, devicePixelRatioF()));
      x += _iconSize + 8;
    }
    QFont font = QApplication::font();
    font.setPixelSize(_fontSize);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(_item.enabled ? ColorsConfig::dynamicTextPrimary() : grey);
    painter.drawText(QRectF(x, 0, width() - x - 16, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     _item.label);
  }

 private:
  ActionMenuItem _item;
  int _iconSize;
  int _fontSize;
};

}  // namespace

ActionDropdownButton::ActionDropdownButton(const QString& label, std::vector<ActionMenuItem> items,
                                           OnSelected onSelected, const QColor& color, const Options& options,
                                           QWidget* parent)
    : QWidget(parent), _label(label), _items(std::move(items)), _onSelected(std::move(onSelected)),
      _color(color), _options(options) {
  setObjectName(QStringLiteral("action_dropdown_button"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (options.iconOnly) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("action_dropdown_icon"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(options.tooltip.value_or(label));
    button->setAccessibleName(options.tooltip.value_or(label));
    // Each corner radius below is half the button's side (14 of 28, 20 of 40), which makes the
    // button's shape a circle. Change side and radius together.
    const int size = options.compact ? 18 : 24;
    const QColor iconColor = options.compact ? ColorsConfig::withAlpha(color, 0.65) : color;
    button->setIcon(AppIcons::icon(options.menuIcon, iconColor));
    button->setIconSize({size, size});
    if (options.compact) {
      button->setFixedSize(28, 28);
      button->setStyleSheet(QStringLiteral("QToolButton { padding: 0; border: none; border-radius: 14px; }"));
    } else {
      button->setFixedSize(40, 40);
      button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; }"
                                           " QToolButton:hover { background: rgba(128,128,128,0.12); }"));
    }
    _trigger = button;
  } else {
    auto* button = new LabelledTrigger(*this, label, color, options, this);
    button->setObjectName(QStringLiteral("action_dropdown_label"));
    button->setAccessibleName(label);
    _trigger = button;
  }
  layout->addWidget(_trigger);
  // Both kinds of trigger are QAbstractButtons, so one connection serves either form.
  connect(_trigger, &QAbstractButton::clicked, this, &ActionDropdownButton::showMenu);
}

QMenu* ActionDropdownButton::buildMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("action_dropdown_menu"));
  // A menu is used for one opening only. Closing it deletes it, and the QPointer _menu then turns
  // null by itself, which lets showMenu() open the next one after a plain dismissal.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const ActionMenuItem& item : _items) {
    auto* action = new QWidgetAction(menu);
    auto* row = new MenuRow(item, entryHeight(), entryIconSize(), fontSize(), menu);
    action->setDefaultWidget(row);
    action->setEnabled(item.enabled);
    action->setText(item.label);
    const QString value = item.value;
    // The row's click and the action's trigger are separate ways to choose the same entry, and
    // both are needed since the row is a widget that handles its own input. The value is captured
    // by copy, so it doesn't depend on the loop's item.
    row->onChoose = [this, value] { choose(value); };
    connect(action, &QAction::triggered, this, [this, value] { choose(value); });
    menu->addAction(action);
  }
  return menu;
}

void ActionDropdownButton::choose(const QString& value) {
  QMenu* menu = _menu;
  if (!menu) return;  // already chosen
  // Cleared before close() and the callback, so a second signal for the same choice stops at the
  // check above, and the callback may open the menu again.
  _menu = nullptr;
  menu->close();
  if (_onSelected) _onSelected(value);
}

void ActionDropdownButton::showMenu() {
  if (_menu) return;
  // An empty list opens nothing, rather than an empty popup.
  if (!isVisible() || !window() || _items.empty()) return;
  QMenu* menu = buildMenu();
  // Must be set before the popup opens: choose() ignores a choice while _menu is null.
  _menu = menu;
  QPoint anchor;
  if (_options.iconOnly) {
    anchor = _trigger->mapToGlobal(QPoint(0, _options.compact ? 28 : _trigger->height()));
  } else {
    // Left edge at the button's left edge, 4 px below it, at least as wide as the button.
    menu->setMinimumWidth(_trigger->width());
    // For a box 38 px high the menu's top is at 42, measured from the box's top.
    anchor = _trigger->mapToGlobal(QPoint(0, _trigger->height() + 4));
  }
  // popup() returns at once, unlike exec(), so the choice arrives later through choose().
  menu->popup(anchor);
}

}  // namespace tavoro
