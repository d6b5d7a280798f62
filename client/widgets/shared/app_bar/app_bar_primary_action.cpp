#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/kit_metrics.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tavoro {

namespace {
constexpr int iconSide = 16;
constexpr int sidePadding = 14;
}  // namespace

AppBarTextAction::AppBarTextAction(const QString& label, std::function<void()> onPressed, AppIcon icon,
                                   QWidget* parent)
    : QPushButton(parent), _label(label), _icon(icon) {
  setFont(kitFont(12, QFont::Normal));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QPushButton::clicked, this, [this] {
    if (_onPressed) _onPressed();
  });
  setOnPressed(std::move(onPressed));
}

void AppBarTextAction::setOnPressed(std::function<void()> onPressed) {
  _onPressed = std::move(onPressed);
  setEnabled(bool(_onPressed));
}

void AppBarTextAction::setBusy(bool busy) {
  if (_busy == busy) return;
  _busy = busy;
  if (busy) {
    if (!_spin) {
      _spin = new QVariantAnimation(this);
      _spin->setStartValue(0.0);
      _spin->setEndValue(360.0);
      _spin->setDuration(900);
      _spin->setLoopCount(-1);
      connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    _spin->start();
  } else if (_spin) {
    _spin->stop();
  }
  update();
}

int AppBarTextAction::barHeight() const {
  return AppLayout::useDesktopChrome(AppLayout::viewSize(this)) ? 32 : 40;
}

QSize AppBarTextAction::sizeHint() const {
  const int h = barHeight();
  if (_width) return {*_width, h};
  int w = kit::textWidth(font(), _label) + 2 * sidePadding;
  if (_icon != AppIcon::none) w += iconSide + 6;
  return {w, h};
}

bool AppBarTextAction::event(QEvent* event) {
  if (_styled && (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)) {
    applyStyle();
  }
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) updateGeometry();
  return QPushButton::event(event);
}

void AppBarTextAction::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The frame comes from the style sheet; the content is drawn here.
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
  QColor fg = foreground();
  if (!isEnabled()) fg.setAlphaF(fg.alphaF() * 0.6);
  if (_busy) {
    const QPointF c = QRectF(rect()).center();
    paintSpinner(p, QRectF(c.x() - 8, c.y() - 8, 16, 16), fg, _spin ? _spin->currentValue().toDouble() : 0);
    return;
  }
  const QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(_label);
  const int contentWidth = textWidth + (_icon != AppIcon::none ? iconSide + 6 : 0);
  int x = qMax(0, (width() - contentWidth) / 2);
  if (_icon != AppIcon::none) {
    p.drawPixmap(x, (height() - iconSide) / 2, AppIcons::pixmap(_icon, iconSide, fg, devicePixelRatioF()));
    x += iconSide + 6;
  }
  p.setPen(fg);
  p.setFont(font());
  p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
             fm.elidedText(_label, Qt::ElideRight, width() - x));
}

AppBarPrimaryAction::AppBarPrimaryAction(const QString& label, std::function<void()> onPressed, AppIcon icon,
                                         std::optional<int> width, bool busy, QWidget* parent)
    : AppBarTextAction(label, std::move(onPressed), icon, parent) {
  setObjectName(QStringLiteral("app_bar_primary_action"));
  _width = width;
  _styled = true;
  applyStyle();
  setBusy(busy);
}

AppBarPrimaryAction* AppBarPrimaryAction::submit(std::function<void()> onPressed, bool busy, QWidget* parent) {
  return new AppBarPrimaryAction(QStringLiteral("Submit"), std::move(onPressed), AppIcon::none, 96, busy, parent);
}

QColor AppBarPrimaryAction::foreground() const { return Qt::white; }

void AppBarPrimaryAction::applyStyle() {
  QColor fill = ColorsConfig::dynamicPrimary();
  if (!isEnabled()) fill = ColorsConfig::withAlpha(fill, 0.45);
  const QColor hover = fill.lighter(112);
  const QString sheet = (QStringLiteral("QPushButton{background:%1;border:none;border-radius:14px;}"
                               "QPushButton:hover{background:%2;}")
                    .arg(fill.name(QColor::HexArgb), hover.name(QColor::HexArgb)));
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

AppBarSecondaryAction::AppBarSecondaryAction(const QString& label, std::function<void()> onPressed, AppIcon icon,
                                             QColor accentColor, bool busy, QWidget* parent)
    : AppBarTextAction(label, std::move(onPressed), icon, parent), _accent(accentColor) {
  setObjectName(QStringLiteral("app_bar_secondary_action"));
  _styled = true;
  applyStyle();
  setBusy(busy);
}

QColor AppBarSecondaryAction::foreground() const {
  return _accent.isValid() ? _accent : ColorsConfig::dynamicPrimary();
}

void AppBarSecondaryAction::applyStyle() {
  const QColor border = _accent.isValid() ? _accent : ColorsConfig::dynamicBorder();
  const QString sheet = (QStringLiteral("QPushButton{background:transparent;border:1px solid %1;border-radius:14px;}"
                               "QPushButton:hover{background:%2;}")
                    .arg(border.name(QColor::HexArgb),
                         ColorsConfig::withAlpha(foreground(), 0.06).name(QColor::HexArgb)));
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

}  // namespace tavoro
