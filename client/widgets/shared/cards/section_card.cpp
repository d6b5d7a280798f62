/*
 * Builds a bordered card as one vertical column, an optional header above the caller's widget, and
 * paints the box behind them itself. The constructor creates the parts, and `applyTheme` then
 * colours the labels and adds or removes the shadow, both at the start and on each theme change.
 * Fill, border and header rule are read from the theme while painting, so a repaint is enough to
 * update them. Without `expand`, `sizeHint` and `resizeEvent` work together to keep the card's
 * height fitted to its width.
 */
#include "widgets/shared/cards/section_card.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/cards/card_shadow_effect.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The header: its bottom rule is painted, 12 % white in the dark theme.
class CardHeader : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // 12 % of 255 rounds to alpha 31, so the dark rule blends with the fill beneath; the light one
    // is opaque.
    const QColor rule = kit::isDark() ? QColor(255, 255, 255, qRound(0.12 * 255)) : QColor(0xFFE2E8F0);
    painter.fillRect(QRect(0, height() - 1, width(), 1), rule);
  }
};

}  // namespace

SectionCard::SectionCard(QWidget* child, const Options& options, QWidget* parent)
    : QWidget(parent), _options(options), _child(child) {
  setObjectName(QStringLiteral("section_card"));
  auto* column = new QVBoxLayout(this);
  // The margin lies outside the 1 px border.
  column->setContentsMargins(options.margin + QMargins(1, 1, 1, 1));
  column->setSpacing(0);
  // Icon, subtitle and trailing element are read only in this branch. Without a title the header
  // pointers stay null, and a trailing widget is not reparented here.
  if (options.title) {
    _header = new CardHeader(this);
    _header->setObjectName(QStringLiteral("section_card_header"));
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(15, 15, 15, 12);  // 16 / 16 / 16 / 12 from the card's outer edge
    row->setSpacing(0);
    if (options.icon != AppIcon::none) {
      auto* icon = new AppIconView(options.icon, 18, _header);
      icon->setObjectName(QStringLiteral("section_card_icon"));
      icon->setColor(ColorsConfig::dynamicPrimary());
      // The icon needs its own theme hook because `applyTheme` recolours just the two labels.
      kit::onThemeChange(icon, [icon] { icon->setColor(ColorsConfig::dynamicPrimary()); });
      row->addWidget(icon, 0, Qt::AlignVCenter);
      row->addSpacing(10);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // The text itself is converted, so `titleLabel()` returns the capitals, not the string the
    // caller passed.
    const QString shownTitle = options.uppercaseTitle ? options.title->toUpper() : *options.title;
    _title = new QLabel(shownTitle, _header);
    _title->setObjectName(QStringLiteral("section_card_title"));
    QFont titleFont = QApplication::font();
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setPixelSize(options.uppercaseTitle ? 11 : 14);
    if (options.uppercaseTitle) titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    _title->setFont(titleFont);
    texts->addWidget(_title);
    if (options.subtitle) {
      _subtitle = new QLabel(*options.subtitle, _header);
      _subtitle->setObjectName(QStringLiteral("section_card_subtitle"));
      _subtitle->setWordWrap(true);
      QFont subtitleFont = QApplication::font();
      subtitleFont.setPixelSize(12);
      subtitleFont.setWeight(QFont::Normal);
      _subtitle->setFont(subtitleFont);
      texts->addWidget(_subtitle);
    }
    row->addLayout(texts, 1);
    if (options.trailing) {
      // From here the header owns the widget and deletes it along with the card.
      options.trailing->setParent(_header);
      row->addWidget(options.trailing, 0, Qt::AlignVCenter);
    }
    column->addWidget(_header);
  }
  if (_child) {
    _child->setParent(this);
    column->addWidget(_child, options.expand ? 1 : 0);
  }
  // This spacer can take height beyond the content, so the header and body need not stretch to
  // fill it.
  if (!options.expand) column->addStretch(0);
  // Under the Maximum policy the size hint is also the upper limit, so a hint that is too small
  // would cut the content.
  setSizePolicy(QSizePolicy::Preferred, options.expand ? QSizePolicy::Expanding : QSizePolicy::Maximum);
  // Runs after the labels exist, since it skips those that are still null.
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

QSize SectionCard::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  // Before the first explicit resize `width()` is just Qt's default, and a height computed from it
  // would mean nothing; the plain hint serves until then.
  if (!_options.expand && testAttribute(Qt::WA_Resized) && hasHeightForWidth())
    hint.setHeight(heightForWidth(width()));
  return hint;
}

void SectionCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width changes the wrapped content's height: the layout around asks again.
  if (event->size().width() != event->oldSize().width() && !_options.expand && hasHeightForWidth())
    updateGeometry();
}

// Reports what the last `applyTheme` installed, which is an effect in the light theme and none in
// the dark.
bool SectionCard::hasShadow() const { return graphicsEffect() != nullptr; }

QColor SectionCard::fillColor() const { return kit::isDark() ? QColor(0xFF1E1E1E) : QColor(Qt::white); }
QColor SectionCard::borderColor() const { return kit::isDark() ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0); }
QColor SectionCard::titleColor() const {
  return _options.titleColor.value_or(ColorsConfig::dynamicTextSecondary());
}

void SectionCard::applyTheme() {
  const QString label = QStringLiteral("QLabel { color: %1; background: transparent; }");
  if (_title) _title->setStyleSheet(label.arg(cssColor(titleColor())));
  if (_subtitle) _subtitle->setStyleSheet(label.arg(cssColor(ColorsConfig::dynamicTextSecondary())));
  if (kit::isDark()) {
    // Setting null also deletes the installed effect, so the next switch to light has to create a
    // new one. A change from light to light keeps the existing effect.
    setGraphicsEffect(nullptr);
  } else if (!graphicsEffect()) {
    // `fromRgba` is needed to keep the alpha, 0x14 or about 8 %; building a `QColor` directly from
    // the number would make it opaque.
    setGraphicsEffect(new CardShadowEffect({.color = QColor::fromRgba(0x140D1B2A), .blurRadius = 16, .offset = {0, 8},
                                            .cornerRadius = qreal(kit::radius), .inset = _options.margin},
                                           this));
  }
  update();
}

void SectionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px pen on whole pixels. For a card 200 wide with side
  // margins of 16, the box runs from 16.5 to 183.5 and the stroke fills 16 to 17 and 183 to 184,
  // just outside the column's contents.
  const QRectF box = QRectF(rect().marginsRemoved(_options.margin)).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(borderColor(), 1.0));
  painter.setBrush(fillColor());
  painter.drawRoundedRect(box, kit::radius, kit::radius);
}

}  // namespace tavoro
