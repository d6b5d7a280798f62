/*
 * Builds a full-screen details page and two card pieces around widgets the caller supplies. The
 * page constructor reads its config once: the title, subtitle, actions and status go into the app
 * bar, the body goes to the scaffold. Actions, status and card children are reparented on the way
 * in, so one config serves one page. Colours used in paint events are looked up at each paint,
 * while a colour that a child stores, such as the back icon's, is pushed again from a theme
 * callback.
 */
#include "widgets/shared/detail/quick_view_details_screen.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Alpha is written as a fraction with three decimals: an alpha of 138 out of 255 becomes 0.541.
QString detailsScreenCss(const QColor& c) {
  return QStringLiteral("QLabel { color: rgba(%1,%2,%3,%4); background: transparent; }")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alphaF(), 0, 'f', 3);
}

QFont detailsSectionFont(int pixelSize, QFont::Weight weight) {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

// The card's box: fill, border and (light theme) the shadow that follows its shape.
class SurfaceCardFrame : public QWidget {
 public:
  explicit SurfaceCardFrame(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("details_surface_frame")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Looked up at each paint, so the update() in `DetailsSurfaceCard::applyTheme` is enough to
    // recolour the box.
    const bool dark = kit::isDark();
    painter.setPen(QPen(dark ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0), 1.0));
    painter.setBrush(dark ? QColor(0xFF1E1E1E) : QColor(Qt::white));
    // A 1 px pen is centred on its path, so the path is pulled in by half a pixel: on a box 100
    // wide it runs from 0.5 to 99.5 and the whole stroke stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
  }
};

}  // namespace

QuickViewDetailsAppBar::QuickViewDetailsAppBar(const QuickViewDetailsScreenConfig& config, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quick_view_details_app_bar"));
  setFixedHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 0, 0);
  row->setSpacing(0);
  // Back closes the page with no value (or pops the router's page outside an overlay).
  _back = new AppBackButton([this] { closeRouteOf(this, std::any()); }, ColorsConfig::dynamicPrimary(), this);
  _back->setObjectName(QStringLiteral("quick_view_details_back"));
  row->addWidget(_back, 0, Qt::AlignVCenter);
  row->addSpacing(8);
  _title = new AppBarTitle(config.title, config.subtitle.value_or(QString()), this);
  // With its width hint ignored and a stretch of 1, the title takes what the other items leave, so
  // a long one gives way instead of pushing the actions off the bar.
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(_title, 1, Qt::AlignVCenter);
  for (QWidget* action : config.actions) {
    if (!action) continue;
    action->setParent(this);
    NonSelectable::apply(action);
    row->addWidget(action, 0, Qt::AlignVCenter);
  }
  // Both spacings belong to the status: without one, the last action ends flush with the bar's
  // right edge.
  if (config.status) {
    row->addSpacing(4);
    config.status->setParent(this);
    row->addWidget(config.status, 0, Qt::AlignVCenter);
    row->addSpacing(12);
  }
  // The icon stores its colour and needs the new one; the bar's fill is read in `paintEvent`, so a
  // repaint does for it.
  kit::onThemeChange(this, [this] {
    _back->setIconColor(ColorsConfig::dynamicPrimary());
    update();
  });
}

void QuickViewDetailsAppBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kit::isDark() ? QColor(0xFF1E1E1E) : QColor(Qt::white));
}

QuickViewDetailsScreen::QuickViewDetailsScreen(Config config, QWidget* parent)
    : QWidget(parent), _body(config.body ? config.body : new QWidget()) {
  setObjectName(QStringLiteral("quick_view_details_screen"));
  _appBar = new QuickViewDetailsAppBar(config);
  // No set colour: the scaffold follows the theme's page background, the quick-view background.
  _scaffold = new AppScaffold({.appBar = _appBar, .body = _body}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);
}

DetailsSection::DetailsSection(const QString& title, const QString& subtitle, QWidget* child,
                               const QColor& titleColor, const QColor& subtitleColor, QWidget* parent)
    : QWidget(parent), _child(child) {
  setObjectName(QStringLiteral("details_section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("details_section_header"));
  auto* texts = new QVBoxLayout(header);
  texts->setContentsMargins(16, 16, 16, 8);
  texts->setSpacing(0);
  _title = new QLabel(title, header);
  _title->setObjectName(QStringLiteral("details_section_title"));
  _title->setWordWrap(true);
  _title->setFont(detailsSectionFont(15, QFont::Bold));
  _title->setStyleSheet(detailsScreenCss(titleColor));
  texts->addWidget(_title);
  texts->addSpacing(4);
  _subtitle = new QLabel(subtitle, header);
  _subtitle->setObjectName(QStringLiteral("details_section_subtitle"));
  _subtitle->setWordWrap(true);
  _subtitle->setFont(detailsSectionFont(12, QFont::Normal));
  _subtitle->setStyleSheet(detailsScreenCss(subtitleColor));
  texts->addWidget(_subtitle);
  column->addWidget(header);
  // A null child leaves the header alone, and `child()` then returns null.
  if (_child) column->addWidget(_child);
}

DetailsSurfaceCard::DetailsSurfaceCard(QWidget* child, QWidget* parent)
    : QWidget(parent), _frame(new SurfaceCardFrame(this)), _child(child) {
  setObjectName(QStringLiteral("details_surface_card"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 6, 16, 6);
  outer->addWidget(_frame);
  auto* inner = new QVBoxLayout(_frame);
  inner->setContentsMargins(1, 1, 1, 1);  // inside the border
  if (_child) inner->addWidget(_child);
  // Gives the card its first shadow state; the callback below covers later theme changes.
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

bool DetailsSurfaceCard::hasShadow() const { return _frame->graphicsEffect() != nullptr; }

QRect DetailsSurfaceCard::cardRect() const { return _frame->geometry(); }

// May run any number of times: a theme change that stays light keeps the shadow it has, and going
// dark removes it, since the widget deletes its old effect when given null. The final update() is
// needed in both cases because the frame's own colours depend on the theme.
void DetailsSurfaceCard::applyTheme() {
  if (kit::isDark()) {
    _frame->setGraphicsEffect(nullptr);
  } else if (!_frame->graphicsEffect()) {
    auto* shadow = new QGraphicsDropShadowEffect(_frame);
    // `fromRgba` keeps the alpha byte, 0x14 or about 8 %; the plain QColor constructor would drop
    // it and give an opaque shadow.
    shadow->setColor(QColor::fromRgba(0x140D1B2A));
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(16);
    _frame->setGraphicsEffect(shadow);
  }
  _frame->update();
}

}  // namespace tavoro
