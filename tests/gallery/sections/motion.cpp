// Fly-to-cart frames along one flight, and the hero header of phone detail pages open and collapsed.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/fly_to_cart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numbers>

using namespace tavoro;

namespace {

// One flight drawn as a strobe: the picture at several moments, from the card to the cart.
class FlightStrobe : public QWidget {
 public:
  explicit FlightStrobe(QWidget* parent = nullptr) : QWidget(parent) {
    setMinimumHeight(380);
    _thumbnail = new ProductThumbnail(std::nullopt, QStringLiteral("Rice"), 3);
    _thumbnail->setParent(this);
    // Kept as a hidden child because it serves only as a picture source: paintEvent resizes it and
    // grabs its image for each frame.
    _thumbnail->hide();
  }

 protected:
  // Draws the dashed path first, then the cart's circle, then the frames in time order, so later
  // frames lie on top of earlier ones. The card and cart positions come from the current size, so
  // the flight follows a resize.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(24, height() - 144, 120, 120);
    const QPointF cart(width() - 60, 120);
    p.setPen(QPen(ColorsConfig::dynamicBorder(), 1, Qt::DashLine));
    QPainterPath path(card.center());
    // Sixty short segments approximate the curve. Dividing by 60.0 keeps the fraction: with
    // integer division each step before the last would give 0.
    for (int i = 1; i <= 60; ++i) path.lineTo(FlyingItem::_arc(card.center(), cart, i / 60.0));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorsConfig::dynamicPrimary());
    p.drawEllipse(cart, 22, 22);
    // The moments crowd towards the end, with three from 0.85 on, so that the fade shows in more
    // than one frame.
    for (double t : {0.0, 0.25, 0.5, 0.7, 0.85, 0.92, 0.97}) {
      const FlyToCartFrame f = FlyingItem::frameAt(card, cart, t);
      // Opacity, transform and clip all change below. Without the matching restore, each frame
      // would add its shift and turn to those of the frame before.
      p.save();
      p.setOpacity(f.opacity);
      p.translate(f.centre);
      // The frame's rotation is in radians and QPainter takes degrees: half a turn, pi, becomes
      // 180.
      p.rotate(f.rotation * 180 / std::numbers::pi);
      // Centred on the origin, which the translate has moved to the frame's centre, so the picture
      // turns about its own middle.
      const QRectF square(-f.edge / 2, -f.edge / 2, f.edge, f.edge);
      QPainterPath clip;
      clip.addRoundedRect(square, FlyingItem::cornerRadius, FlyingItem::cornerRadius);
      p.setClipPath(clip);
      // The cast cuts off the fraction and the added 1 makes up for it: an edge of 24.6 gives a
      // widget of 25, never smaller than the square.
      _thumbnail->resize(int(f.edge) + 1, int(f.edge) + 1);
      p.drawPixmap(square, _thumbnail->grab(), QRectF(QPointF(0, 0), square.size()));
      p.restore();
    }
  }

 private:
  ProductThumbnail* _thumbnail;
};

// A phone-sized frame holding a page under the hero header, scrolled to `offset`.
QWidget* heroSample(bool editable, bool withTabs, int offset, const gallery::Context& ctx) {
  const bool dark = ctx.dark;
  auto* frame = new QWidget();
  // At most 360 wide, less on a narrow screen: a context 390 wide gives 390 - 64 = 326.
  frame->setFixedSize(std::min(360, ctx.size.width() - 64), 420);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea(frame);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* content = new QWidget();
  auto* lines = new QVBoxLayout(content);
  // The extra 300 holds the first line below the header while the page is at the top.
  lines->setContentsMargins(16, 300 + 16, 16, 16);
  for (int i = 0; i < 14; ++i) lines->addWidget(new QLabel(QStringLiteral("Detail line %1").arg(i + 1)));
  // Makes the content taller than the 420 frame. That leaves 780 pixels to scroll, more than the
  // 400 of the collapsed sample.
  content->setMinimumHeight(1'200);
  area->setWidget(content);
  column->addWidget(area);

  // The sample decides the state itself from the offset: 0 and 60 count as open, 400 as collapsed.
  // The elevated option below uses the same limit, so change the two together.
  auto* flag = new DetailsHeroCollapsedFlag(offset > 200, frame);
  DetailsHeroSliverAppBarOptions options;
  options.collapsed = flag;
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = ColorsConfig::dynamicTextPrimary();
  options.circleColour = dark ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
  options.title = QStringLiteral("Jasmine Rice 5 kg");
  options.entityId = 41;
  options.imageEditable = editable;
  options.onImageAction = [] {};
  options.onBack = [] {};
  options.elevated = offset > 200;
  // Copies the colour into the lambda, since the options are moved into the bar further down and
  // the builder may run after that.
  options.actionsBuilder = [fg = options.foreground](bool) {
    auto* more = new QToolButton();
    more->setText(QStringLiteral("⋮"));
    more->setFixedSize(40, 40);
    more->setAutoRaise(true);
    QPalette palette = more->palette();
    palette.setColor(QPalette::ButtonText, fg);
    more->setPalette(palette);
    return QList<QWidget*>{more};
  };
  if (withTabs) {
    auto* tabs = new QTabBar();
    tabs->addTab(QStringLiteral("Overview"));
    tabs->addTab(QStringLiteral("Stock"));
    tabs->setExpanding(true);
    tabs->setDrawBase(false);
    options.bottom = tabs;
    options.bottomHeight = 48;
  }
  auto* bar = new DetailsHeroSliverAppBar(std::move(options));
  bar->attach(area);
  area->verticalScrollBar()->setValue(offset);
  return frame;
}

}  // namespace

TAVORO_GALLERY_SECTION(flyToCart, QStringLiteral("Fly to cart")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(gallery::sampleGroup(QStringLiteral("One flight: shrinking to 24, half a turn, fading after 0.85"),
                                         {new FlightStrobe()}));
  column->addStretch();
  return page;
}

TAVORO_GALLERY_SECTION(detailsHero, QStringLiteral("Details hero header")) {
  auto* page = new QWidget();
  // One layout class serves both cases, as only the direction differs: stacked on a phone, side by
  // side otherwise.
  auto* grid = new QBoxLayout(ctx.phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  page->setLayout(new QVBoxLayout());
  // layout() returns the base type; the cast holds because the line above has just installed a
  // QVBoxLayout.
  auto* outer = static_cast<QVBoxLayout*>(page->layout());
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addLayout(grid);
  grid->setSpacing(24);
  grid->addWidget(gallery::sampleGroup(QStringLiteral("Open, editable without a picture"),
                                       {heroSample(true, false, 0, ctx)}));
  grid->addWidget(gallery::sampleGroup(QStringLiteral("Open with tabs"), {heroSample(true, true, 60, ctx)}));
  grid->addWidget(gallery::sampleGroup(QStringLiteral("Collapsed"), {heroSample(false, false, 400, ctx)}));
  grid->addStretch();
  outer->addStretch();
  return page;
}
