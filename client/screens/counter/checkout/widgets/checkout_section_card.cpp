/*
 * Frames a content widget as a titled card and paints the frame by hand. The constructor takes in
 * the content and the optional trailing view and decides once whether there is a header row. The
 * accent colour is resolved on demand and pushed to the icon and title on each theme change, while
 * border, surface and shadow are read during painting. The layout margins and the painted box use
 * the same shadow margins, so the two must change together.
 */
#include "screens/counter/checkout/widgets/checkout_section_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

namespace tavoro {

namespace {
// The soft shadow is painted inside the card's own rectangle (a graphics effect would render the
// whole card, which holds every order line, off screen on each repaint).
const QMargins kSectionCardShadow(2, 1, 2, 5);
}  // namespace

CheckoutSectionCard::CheckoutSectionCard(const QString& title, AppIcon icon, const QColor& accentColor,
                                         QWidget* child, QWidget* trailing, QWidget* parent)
    : QWidget(parent), _accent(accentColor), _trailing(trailing), _child(child) {
  setObjectName(QStringLiteral("checkout_section_card"));
  auto* column = new QVBoxLayout(this);
  // 16 / 14 / 16 / 16 inside the border, plus the room the shadow is painted in.
  column->setContentsMargins(kSectionCardShadow.left() + 15, kSectionCardShadow.top() + 13,
                             kSectionCardShadow.right() + 15, kSectionCardShadow.bottom() + 15);
  column->setSpacing(12);

  // A trailing view alone is enough for a header row.
  const bool hasHeader = !title.isEmpty() || icon != AppIcon::none || trailing;
  auto* header = new QHBoxLayout();
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(8);
  _icon = new AppIconView(icon, 18, this);
  _icon->setObjectName(QStringLiteral("checkout_section_card_icon"));
  header->addWidget(_icon, 0, Qt::AlignVCenter);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("checkout_section_card_title"));
  QFont titleFont = QApplication::font();
  titleFont.setPixelSize(13);
  titleFont.setWeight(QFont::DemiBold);
  _title->setFont(titleFont);
  header->addWidget(_title, 1, Qt::AlignVCenter);
  if (trailing) {
    trailing->setParent(this);
    header->addWidget(trailing, 0, Qt::AlignVCenter);
  }
  if (hasHeader) {
    column->addLayout(header);
  } else {
    // Icon and title are children of the card, so deleting the layout leaves them alive. They stay
    // hidden, not deleted, because _applyTheme() and the accessors still use them.
    _icon->hide();
    _title->hide();
    delete header;
  }
  if (child) {
    child->setParent(this);
    column->addWidget(child);
  }
  // Maximum keeps the card from growing taller than its content when the column has height to
  // spare.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
}

QColor CheckoutSectionCard::accentColor() const {
  return _accent.isValid() ? _accent : ColorsConfig::dynamicPrimary();
}

bool CheckoutSectionCard::hasShadow() const { return !kit::isDark(); }

void CheckoutSectionCard::_applyTheme() {
  const QColor accent = accentColor();
  _icon->setColor(accent);
  // The colour is written into the style sheet as text, so it has to be set again whenever the
  // theme changes.
  _title->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssColor(accent)));
  update();
}

void CheckoutSectionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half pixel puts the one-pixel pen on pixel centres, which keeps straight edges sharp.
  const QRectF box = QRectF(rect().marginsRemoved(kSectionCardShadow)).adjusted(0.5, 0.5, -0.5, -0.5);
  if (hasShadow()) {
    painter.setPen(Qt::NoPen);
    // Four faint layers, each one pixel lower and half a pixel wider per side than the last, with
    // alpha 8, 6, 4 and 2. The last reaches 2 pixels sideways and 4 down, which fits the shadow
    // margins of 2 and 5.
    for (int step = 1; step <= 4; ++step) {
      painter.setBrush(QColor(13, 27, 42, 10 - 2 * step));
      painter.drawRoundedRect(box.translated(0, step).adjusted(-step / 2.0, 0, step / 2.0, 0), kit::radius, kit::radius);
    }
  }
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1.0));
  painter.setBrush(ColorsConfig::dynamicSurface());
  painter.drawRoundedRect(box, kit::radius, kit::radius);
}

}  // namespace tavoro
