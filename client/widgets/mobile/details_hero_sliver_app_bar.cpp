/*
 * Keeps a picture header over a scroll area and shrinks it to a toolbar as the content scrolls.
 * After `attach`, each scroll or viewport change runs `follow`, which resizes the bar;
 * `placeChildren` then passes the new height to the collapse reporter. The reporter turns the
 * height into a fraction and queues a write to the collapsed flag, which the bar shares with its
 * creator. A change of that flag runs `rebuildForFlag`, which replaces the buttons and fades the
 * title and bar colour in or out. Without a flag the bar still shrinks but keeps its expanded
 * look.
 */
#include "widgets/mobile/details_hero_sliver_app_bar.h"

#include "app/config/timings.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace tavoro {

namespace {

// A soft round shadow of black at `alpha`, `blur` wide, under a circle of `radius` centred at `centre`.
void paintHeroCircleShadow(QPainter& painter, QPointF centre, qreal radius, qreal blur, double alpha) {
  // The glow ends `blur` px outside the circle. For radius 19 and blur 3 it is 22 px in radius and
  // keeps full strength up to 17.5 / 22, about 0.8 of the way, then fades to nothing.
  QRadialGradient glow(centre, radius + blur);
  // The lower bound keeps the stop in range for tiny circles: radius 0 with blur 4 would otherwise
  // give -0.5.
  const qreal inner = std::max<qreal>(0, (radius - blur / 2) / (radius + blur));
  glow.setColorAt(0, QColor(0, 0, 0, int(255 * alpha)));
  glow.setColorAt(inner, QColor(0, 0, 0, int(255 * alpha)));
  glow.setColorAt(1, QColor(0, 0, 0, 0));
  // The pen stays off after the return, and both callers rely on that to draw their circle without
  // an outline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, radius + blur, radius + blur);
}

// The two shades over the picture; they never take a tap.
class HeroPictureShades : public QWidget {
 public:
  explicit HeroPictureShades(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Top: for the buttons' contrast, black at 40 % fading out at 45 % of the height.
    QLinearGradient top(0, 0, 0, height() * 0.45);
    top.setColorAt(0, QColor::fromRgba(0x66000000));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, 0, width(), height() * 0.45), top);
    // Bottom: a 56 px band darkening to black at 18 %.
    const qreal band = std::min<qreal>(56, height());
    // On a picture lower than 56 px the band is the whole height, so at 40 px it runs from 0 to
    // 40.
    QLinearGradient bottom(0, height() - band, 0, height());
    bottom.setColorAt(0, QColor(0, 0, 0, 0));
    bottom.setColorAt(1, QColor(0, 0, 0, int(255 * 0.18)));
    painter.fillRect(QRectF(0, height() - band, width(), band), bottom);
  }
};

// The camera (or add-a-photo) button on the picture of an editable page.
class HeroCameraButton : public QWidget {
 public:
  static constexpr int iconSize = 18;
  static constexpr int padding = 10;
  // Holds the 3 px blur plus the 1 px downward shift of the shadow; with less room its lower edge
  // would be cut off.
  static constexpr int shadowRoom = 4;

  HeroCameraButton(QColor colour, bool hasPicture, bool uploading, std::function<void()> onPressed, QWidget* parent)
      : QWidget(parent), _colour(colour), _hasPicture(hasPicture), _uploading(uploading), _onPressed(std::move(onPressed)) {
    setObjectName(QStringLiteral("heroCameraButton"));
    // The circle is 18 + 2 * 10 = 38 px and the widget 46 px, with 4 px around the circle on each
    // side.
    setFixedSize(diameter() + 2 * shadowRoom, diameter() + 2 * shadowRoom);
    setCursor(uploading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The uploading state is fixed at construction, so a change of state takes a new button. The
    // animation exists only for the spinner and repaints on each step until the button is
    // destroyed.
    if (uploading) {
      _spin = new QVariantAnimation(this);
      _spin->setStartValue(0.0);
      _spin->setEndValue(360.0);
      _spin->setDuration(900);
      _spin->setLoopCount(-1);
      connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
      _spin->start();
    }
  }
  static int diameter() { return iconSize + 2 * padding; }
  bool isUploading() const { return _uploading; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, shadowRoom + diameter() / 2.0);
    const qreal radius = diameter() / 2.0;
    paintHeroCircleShadow(painter, centre + QPointF(0, 1), radius, 3, 0.2);  // elevation 2
    painter.setBrush(_colour);
    painter.drawEllipse(centre, radius, radius);
    const QRectF icon(centre.x() - iconSize / 2.0, centre.y() - iconSize / 2.0, iconSize, iconSize);
    // Dark marks on a light circle, white ones on a dark circle.
    const QColor mark = _colour.alpha() > 127 && _colour.lightnessF() > 0.6 ? QColor(0xFF1F2937) : QColor(Qt::white);
    if (_uploading) {
      paintSpinner(painter, icon, mark, _spin ? _spin->currentValue().toReal() : 0, 2);
      return;
    }
    if (_hasPicture) {
      painter.drawPixmap(icon.toRect(), AppIcons::pixmap(AppIcon::photoCamera, iconSize, mark, devicePixelRatioF()));
    } else {
      painter.setFont(AppIcons::font(iconSize));
      painter.setPen(mark);
      painter.drawText(icon, Qt::AlignCenter, QStringLiteral("add_a_photo"));
    }
  }
  // Accepting the press stops it from reaching the header behind and brings the release here.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // A release outside the widget cancels the press. The test uses the whole 46 px square, not
    // only the painted circle.
    if (_uploading || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (_onPressed) _onPressed();
  }

 private:
  QColor _colour;
  bool _hasPicture;
  bool _uploading;
  std::function<void()> _onPressed;
  QVariantAnimation* _spin = nullptr;
};

// The bar's own colour over the picture once the header has collapsed.
class HeroBarFill : public QWidget {
 public:
  HeroBarFill(QColor colour, QWidget* parent) : QWidget(parent), _colour(colour) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _colour); }
  // While visible, the fill takes presses itself, so a tap on the collapsed bar does not open the
  // picture hidden beneath it.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

 private:
  QColor _colour;
};

}  // namespace

// ---- circle button

DetailsHeroCircleButton::DetailsHeroCircleButton(QWidget* child, const QColor& colour, QWidget* parent)
    : QWidget(parent), _child(child), _colour(colour) {
  setObjectName(QStringLiteral("detailsHeroCircleButton"));
  auto* layout = new QHBoxLayout(this);
  // For a square child the shadow reaches 4 px past the sides and, being 2 px lower, 6 px past the
  // bottom, which is just what these margins leave.
  layout->setContentsMargins(4, 6, 4, 6);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
}

void DetailsHeroCircleButton::paintEvent(QPaintEvent*) {
  if (!_child) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = _child->geometry();
  // The shorter side decides, so the circle fits inside the child: 48 by 40 gives a radius of 20.
  const qreal radius = std::min(box.width(), box.height()) / 2;
  // Black at 12 %, 2 px down, blur 8.
  paintHeroCircleShadow(painter, box.center() + QPointF(0, 2), radius, 4, 0.12);
  painter.setBrush(_colour);
  painter.drawEllipse(box.center(), radius, radius);
}

// ---- header background

DetailsHeroHeaderBackground::DetailsHeroHeaderBackground(DetailsHeroHeaderOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("detailsHeroHeaderBackground"));
  const bool hasPicture = !_options.imageUrl.isEmpty();
  _picture = new ProductThumbnail(hasPicture ? std::optional<QString>(_options.imageUrl) : std::nullopt,
                                  _options.title, _options.entityId, std::nullopt, 0, ImageFit::cover,
                                  AppIcon::inventory2, this);
  _picture->setObjectName(QStringLiteral("heroPicture"));
  // Taps on the thumbnail are handled in this class's `eventFilter`, which leads to `tapPicture`.
  _picture->installEventFilter(this);
  // Created after the picture and therefore stacked above it; taps pass through to the picture.
  _shades = new HeroPictureShades(this);
  // `_camera` stays null on a page that is not editable or has no action, and `resizeEvent` checks
  // for that.
  if (_options.imageEditable && _options.onImageAction) {
    _camera = new HeroCameraButton(_options.circleColour, hasPicture, _options.uploading, _options.onImageAction, this);
  }
}

// An upload blocks taps altogether. An editable page without a picture starts the image action;
// with a picture, a tap opens the viewer even when editable, and replacing it is left to the
// camera button. No picture on a read-only page does nothing.
void DetailsHeroHeaderBackground::tapPicture() {
  if (_options.uploading) return;
  if (_options.imageEditable && _options.imageUrl.isEmpty()) {
    if (_options.onImageAction) _options.onImageAction();
    return;
  }
  if (!_options.imageUrl.isEmpty()) showZoomableImageViewer(this, _options.imageUrl, _options.title);
}

void DetailsHeroHeaderBackground::resizeEvent(QResizeEvent*) {
  _picture->setGeometry(rect());
  _shades->setGeometry(rect());
  if (_camera) {
    // The widget is larger than its circle by this margin, so it is subtracted as well. At width
    // 360 the widget starts at 360 - 16 - 38 - 4 = 302 and the circle spans 306 to 344, 16 px from
    // the edge.
    const int room = HeroCameraButton::shadowRoom;
    const int d = HeroCameraButton::diameter();
    // The circle 16 px from the right edge and (bottom offset + 16) px from the bottom edge.
    _camera->move(width() - 16 - d - room, height() - (_options.bottomOffset + 16) - d - room);
    _camera->raise();
  }
}

bool DetailsHeroHeaderBackground::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _picture) {
    if (event->type() == QEvent::MouseButtonPress) {
      // Accepted as well as filtered, so that Qt does not offer the press to the parent widgets;
      // the release decides whether it was a tap.
      event->accept();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && _picture->rect().contains(mouse->position().toPoint())) tapPicture();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- collapse reporter

DetailsHeroCollapseReporter::DetailsHeroCollapseReporter(DetailsHeroCollapsedFlag* flag, QWidget* child, QWidget* parent)
    : QWidget(parent), _flag(flag), _child(child) {
  setObjectName(QStringLiteral("detailsHeroCollapseReporter"));
  // The reporter becomes the child's parent and so its owner.
  if (_child) _child->setParent(this);
}

void DetailsHeroCollapseReporter::setExtents(int minimum, int maximum) {
  // Read at the next layout: the header has no real height before it is laid out.
  _minimum = minimum;
  _maximum = maximum;
}

// Gives 0 at full height and 1 at the smallest. With a minimum of 56 and a maximum of 280, a
// height of 112 gives 1 - 56 / 224 = 0.75. A range without length gives none, which also avoids
// dividing by zero.
std::optional<double> DetailsHeroCollapseReporter::collapsedFraction(int minimum, int maximum, int current) {
  if (maximum - minimum <= 0) return std::nullopt;
  return std::clamp(1.0 - double(current - minimum) / double(maximum - minimum), 0.0, 1.0);
}

// Two thresholds keep the state from flickering around a single one. If `expandBelow` were 0.6 and
// `collapseFrom` 0.8, a fraction of 0.7 would leave either state as it is.
bool DetailsHeroCollapseReporter::nextCollapsed(bool collapsed, double f) {
  return collapsed ? f >= expandBelow : f >= collapseFrom;
}

void DetailsHeroCollapseReporter::resizeEvent(QResizeEvent*) {
  if (_child) _child->setGeometry(rect());
  report();
}

void DetailsHeroCollapseReporter::report() {
  const std::optional<double> f = collapsedFraction(_minimum, _maximum, height());
  if (!f || !_flag) return;
  const bool next = nextCollapsed(_flag->value(), *f);
  // Compared with the flag as it stands: a later layout before the write may take a change back.
  _pending = next != _flag->value() ? std::optional<bool>(next) : std::nullopt;
  // One queued call is enough, because it reads `_pending` when it runs and so writes the outcome
  // of the latest layout.
  if (!_pending || _writeQueued) return;
  _writeQueued = true;
  // Never during the layout: watchers of the flag rebuild parts of the header.
  QMetaObject::invokeMethod(this, [this] {
    // The reporter is the context object, so Qt drops the call if the reporter is destroyed first.
    // Clearing the mark lets later layouts queue again.
    _writeQueued = false;
    if (_pending && _flag) _flag->setValue(*_pending);
    _pending.reset();
  }, Qt::QueuedConnection);
}

// ---- the bar

DetailsHeroSliverAppBar::DetailsHeroSliverAppBar(DetailsHeroSliverAppBarOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _flag(_options.collapsed) {
  setObjectName(QStringLiteral("detailsHeroSliverAppBar"));
  // Must come before the extents and the camera offset are derived, so that a height given without
  // a bottom widget adds nothing to them.
  if (!_options.bottom) _options.bottomHeight = 0;
  DetailsHeroHeaderOptions header;
  header.imageUrl = _options.imageUrl;
  header.title = _options.title;
  header.entityId = _options.entityId;
  header.circleColour = _options.circleColour;
  header.imageEditable = _options.imageEditable;
  header.uploading = _options.uploading;
  header.onImageAction = _options.onImageAction;
  header.bottomOffset = _options.bottomHeight;
  // Made without a parent; the reporter adopts it on the next line.
  _background = new DetailsHeroHeaderBackground(header);
  _reporter = new DetailsHeroCollapseReporter(_flag, _background, this);
  _reporter->setExtents(minExtent(), maxExtent());

  _fill = new HeroBarFill(_options.background, this);
  _fillEffect = new QGraphicsOpacityEffect(_fill);
  _fill->setGraphicsEffect(_fillEffect);

  if (_options.titleWidget) {
    _title = _options.titleWidget;
    _title->setParent(this);
  } else {
    auto* label = new ElidedLabel(_options.title, this);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setColor(_options.foreground);
    _title = label;
  }
  _title->setObjectName(QStringLiteral("heroTitle"));
  // The title lies in front of the picture even at opacity 0, so without this it would swallow
  // taps meant for the picture.
  _title->setAttribute(Qt::WA_TransparentForMouseEvents);
  _titleEffect = new QGraphicsOpacityEffect(_title);
  _title->setGraphicsEffect(_titleEffect);

  // The starting look is set directly here, so that the first display does not fade.
  const bool collapsed = _flag && _flag->value();
  _titleEffect->setOpacity(collapsed ? 1 : 0);
  _fillEffect->setOpacity(collapsed ? 1 : 0);
  _fill->setVisible(collapsed);
  _fade = new QVariantAnimation(this);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _titleEffect->setOpacity(v.toReal());
    _fillEffect->setOpacity(v.toReal());
  });
  // After expanding, the fill has to be hidden and not just transparent, since a visible fill
  // keeps taking the mouse. The flag is read at the end because it tells which way the fade went.
  connect(_fade, &QVariantAnimation::finished, this, [this] { _fill->setVisible(_flag && _flag->value()); });

  if (_options.bottom) _options.bottom->setParent(this);
  if (_flag) connect(_flag, &DetailsHeroCollapsedFlag::changed, this, [this] { rebuildForFlag(); });
  rebuildForFlag();
  // The call above also starts a fade, though the opacities already have their final values.
  _fade->stop();
  resize(360, maxExtent());
}

int DetailsHeroSliverAppBar::minExtent() const { return toolbarHeight + _options.bottomHeight; }

// Never below the minimum: an `expandedHeight` that is too small gives equal extents, for which
// the reporter finds no fraction and leaves the flag alone.
int DetailsHeroSliverAppBar::maxExtent() const { return std::max(_options.expandedHeight, minExtent()); }

// With extents 56 and 280, offset 100 gives 180, offset 300 stays at 56 and a negative offset
// stays at 280.
int DetailsHeroSliverAppBar::extentAt(int scrollOffset) const {
  return std::clamp(maxExtent() - scrollOffset, minExtent(), maxExtent());
}

qreal DetailsHeroSliverAppBar::titleOpacity() const { return _titleEffect->opacity(); }

void DetailsHeroSliverAppBar::rebuildForFlag() {
  const bool collapsed = _flag && _flag->value();

  // Later: a button's own press may be what changed the flag.
  const auto retire = [](QWidget* old) {
    if (!old) return;
    old->hide();
    old->deleteLater();
  };
  retire(_leading);
  auto* back = new AppBackButton(_options.onBack, _options.foreground);
  back->setObjectName(QStringLiteral("heroBackButton"));
  // Over the picture the back button sits on a coloured circle for contrast; on the collapsed bar
  // it stands bare.
  _leading = collapsed ? static_cast<QWidget*>(back) : new DetailsHeroCircleButton(back, _options.circleColour);
  _leading->setParent(this);
  // Qt leaves a child added to an already visible parent hidden until it is shown.
  _leading->show();

  retire(_actions);
  // Cleared so that `placeChildren` does not lay out the retired row when the builder gives no
  // buttons.
  _actions = nullptr;
  if (_options.actionsBuilder) {
    // Runs on every rebuild and has to return new widgets each time: the row takes them over, and
    // they are deleted along with it.
    const QList<QWidget*> built = _options.actionsBuilder(collapsed);
    if (!built.isEmpty()) {
      _actions = new QWidget(this);
      _actions->setObjectName(QStringLiteral("heroActions"));
      auto* row = new QHBoxLayout(_actions);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(0);
      for (QWidget* action : built) {
        if (collapsed) {
          row->addWidget(action);
        } else {
          row->addWidget(new DetailsHeroCircleButton(action, _options.circleColour));
          row->addSpacing(4);
        }
      }
      _actions->show();
    }
  }

  const qreal target = collapsed ? 1 : 0;
  // Shown before the fade so that it can be seen coming in; in the other direction it stays until
  // the fade has finished.
  if (collapsed) _fill->show();
  _fade->stop();
  // Starts from the current opacity, so a change of direction midway does not jump: at 0.4 on the
  // way in, it goes from 0.4 back to 0.
  _fade->setStartValue(_titleEffect->opacity());
  _fade->setEndValue(target);
  _fade->setDuration(int(timings().heroTitleFade.count()));
  _fade->start();
  // The new buttons have no position yet, and the title's width depends on the actions row.
  placeChildren();
}

void DetailsHeroSliverAppBar::placeChildren() {
  // A new size triggers the reporter's `resizeEvent`, which is how the bar's height reaches the
  // collapsed flag.
  _reporter->setGeometry(rect());
  _fill->setGeometry(rect());
  const int barTop = 0;
  if (_leading) {
    const QSize hint = _leading->sizeHint();
    _leading->setGeometry((leadingWidth - hint.width()) / 2, barTop + (toolbarHeight - hint.height()) / 2,
                          hint.width(), hint.height());
  }
  int right = width();
  if (_actions) {
    const QSize hint = _actions->sizeHint();
    right -= hint.width();
    _actions->setGeometry(right, barTop + (toolbarHeight - hint.height()) / 2, hint.width(), hint.height());
  }
  const int titleLeft = leadingWidth + 16;
  // At width 360 with 96 px of actions the title ends at 264, where the actions begin; without
  // actions it ends at 344.
  const int titleRight = _actions ? right : width() - 16;
  // On a very narrow bar the right edge can fall left of the title's start; the width is then 0
  // instead of negative.
  _title->setGeometry(titleLeft, barTop, std::max(0, titleRight - titleLeft), toolbarHeight);
  // Measured from the lower edge, so the bottom widget moves up as the bar shrinks and keeps its
  // own height.
  if (_options.bottom) _options.bottom->setGeometry(0, height() - _options.bottomHeight, width(), _options.bottomHeight);
  // Back to front: picture, bar fill, title, buttons, bottom.
  _fill->raise();
  _title->raise();
  if (_leading) _leading->raise();
  if (_actions) _actions->raise();
  if (_options.bottom) _options.bottom->raise();
}

void DetailsHeroSliverAppBar::resizeEvent(QResizeEvent*) { placeChildren(); }

void DetailsHeroSliverAppBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), _options.background);
  if (_options.elevated) {
    // Elevation 1: a hairline of shadow along the bottom edge.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
  }
}

void DetailsHeroSliverAppBar::attach(QAbstractScrollArea* area) {
  // The earlier viewport must stop reporting to this bar before `_area` is replaced.
  if (_area) _area->viewport()->removeEventFilter(this);
  _area = area;
  if (!_area) return;
  // The parent is the scroll area and not its viewport, whose children would move with scrolled
  // content. Changing the parent hides the widget, hence the `show` below.
  setParent(_area);
  _area->viewport()->installEventFilter(this);
  connect(_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
  show();
  follow();
}

void DetailsHeroSliverAppBar::follow() {
  if (!_area) return;
  // In the scroll area's coordinates, which are also the bar's, as both have the same parent.
  const QRect viewport = _area->viewport()->geometry();
  setGeometry(viewport.x(), viewport.y(), viewport.width(), extentAt(_area->verticalScrollBar()->value()));
  // Keeps the bar in front of the viewport, which is its sibling.
  raise();
}

bool DetailsHeroSliverAppBar::eventFilter(QObject* watched, QEvent* event) {
  // A resize can change the viewport without changing the scroll value, so the scroll bar's signal
  // alone would leave the bar at its old width. The event is only observed and still reaches the
  // viewport.
  if (_area && watched == _area->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    follow();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
