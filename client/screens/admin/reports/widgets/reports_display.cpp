/*
 * Draws the building blocks of the report tabs: the grid of figure tiles, the titled section card,
 * the striped row, the "View all" link and the placeholder shown during a load. The grid places
 * its tiles itself, without a layout, and tells the surrounding layout its height for a width; the
 * section card owns the body it is given and deletes it when another takes its place. The
 * placeholder is put together from the same grid, cards and rows, so it keeps close to the shape
 * of the loaded tab. Colours that are stored in child widgets are set again when the theme
 * changes, while those read during painting need only a repaint.
 */
#include "screens/admin/reports/widgets/reports_display.h"

#include "app/config/colors_config.h"
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/widgets/reports_labels.h"
#include "widgets/shared/cards/card_shadow_effect.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace tavoro {

namespace {

QColor reportsSurfaceColor() { return ColorsConfig::dynamicSurface(); }

// A filled circle of `background` holding `icon` in `color`; a bone-grey circle without an icon.
class ReportsIconCircle : public QWidget {
 public:
  ReportsIconCircle(int side, QColor background, AppIcon icon, QColor color, QWidget* parent)
      : QWidget(parent), _background(background) {
    setFixedSize(side, side);
    if (icon != AppIcon::none) {
      // The icon takes half the side and is centred by hand: a circle of 32 holds an icon of 16 at
      // offset 8.
      auto* view = new AppIconView(icon, side / 2, this);
      view->setColor(color);
      view->move((side - side / 2) / 2, (side - side / 2) / 2);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An invalid colour is the signal for the placeholder form. It is resolved here at paint time,
    // so the grey follows the theme.
    painter.setBrush(_background.isValid() ? _background : skeleton::boneColor(kit::isDark()));
    painter.drawEllipse(QRectF(rect()));
  }

 private:
  QColor _background;
};

// Seven bars of varying heights standing on the bottom edge of a bordered box (the chart's
// placeholder shape).
class ReportsChartBones : public QWidget {
 public:
  explicit ReportsChartBones(QWidget* parent) : QWidget(parent) { setFixedHeight(220); }

 protected:
  void paintEvent(QPaintEvent*) override {
    static constexpr std::array<double, 7> heights{0.45, 0.7, 0.35, 0.85, 0.55, 0.65, 0.4};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward on each side puts the 1 px outline on whole pixels and keeps it from
    // being cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(reportsBorderColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(skeleton::boneColor(kit::isDark()));
    const qreal inner = box.width() - 32;
    // Each bar stands in the middle of its slot, 16 px inside the box. A widget 313 px wide has a
    // box of 312, an inner width of 280, slots of 40 and bars of 22, with 9 px free on both sides
    // of a bar.
    const qreal slot = inner / heights.size();
    const qreal bar = slot * 0.55;
    const qreal room = box.height() - 32;
    for (size_t i = 0; i < heights.size(); ++i) {
      // At the fixed height of 220 the box is 219 high and leaves 187 for the bars, so the first
      // one, at 0.45, is about 84 px tall.
      const qreal height = room * heights[i];
      const QRectF shape(box.left() + 16 + slot * i + (slot - bar) / 2, box.bottom() - 16 - height, bar, height);
      painter.drawRoundedRect(shape, 4, 4);
    }
  }
};

// A placeholder list row: a three-word text taking the free width, then a two-word text.
QWidget* reportsSkeletonRow(int index, bool striped, QWidget* parent) {
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* words = new QLabel(QStringLiteral("Placeholder row text"), content);
  words->setFont(kitFont(13, QFont::Medium));
  // The alignment keeps the label as wide as its words. Without it the label would fill the free
  // width, and so would the bone laid over it.
  row->addWidget(words, 1, Qt::AlignLeft);
  auto* figure = new QLabel(QStringLiteral("00,000 sold"), content);
  figure->setFont(kitFont(13, QFont::Bold));
  row->addWidget(figure, 0);
  // Both forms end up with the same padding of 12 and 10 px: a plain row carries it as its own
  // contents margins, a striped one gets it from the `StripedReportRow` around it. The rows are
  // therefore equally high.
  if (!striped) {
    content->setParent(parent);
    content->setContentsMargins(12, 10, 12, 10);
    content->setObjectName(QStringLiteral("reports_skeleton_row_%1").arg(index));
    return content;
  }
  auto* tinted = new StripedReportRow(index, content, {12, 10, 12, 10}, parent);
  tinted->setObjectName(QStringLiteral("reports_skeleton_row_%1").arg(index));
  return tinted;
}

QWidget* reportsSkeletonRows(int count, bool striped, const QString& name, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(name);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < count; ++i) column->addWidget(reportsSkeletonRow(i, striped, list));
  return list;
}

}  // namespace

// ---- Stats grid ------------------------------------------------------------------------------

// A figure tile: the icon circle, the label, the bold value and the change line in its tone, on
// a light tint without border. The placeholder form is a bordered box of grey shapes instead.
class ReportsStatsGrid::_StatTile : public QWidget {
 public:
  _StatTile(const ReportsOverviewItem& item, bool placeholder, QWidget* parent)
      : QWidget(parent), _placeholder(placeholder) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(2);
    _circle = new ReportsIconCircle(32, placeholder ? QColor() : item.iconBackground, item.icon, item.iconColor, this);
    column->addWidget(_circle, 0, Qt::AlignLeft);
    // A widget and not plain layout spacing, because `setCompact` later turns it into flexible
    // room. With the column's spacing of 2 above and below, the circle and the label are 10 px
    // apart in the compact form.
    _gap = new QWidget(this);
    _gap->setFixedHeight(6);
    column->addWidget(_gap);
    // The placeholder's texts are plain labels: the skeleton lays its bones over labels.
    _label = textWidget(item.label, kitFont(12, QFont::Medium), QStringLiteral("reports_stat_label"));
    column->addWidget(_label);
    _value = textWidget(item.value, kitFont(17, QFont::Bold), QStringLiteral("reports_stat_value"));
    column->addWidget(_value);
    _change = new QLabel(reportsChangeLine(item.change), this);
    _change->setObjectName(QStringLiteral("reports_stat_change"));
    _change->setFont(kitFont(12, QFont::DemiBold));
    _positive = reportsChangeIsPositive(item.change);
    column->addWidget(_change);
    // Gives the whole tile one spoken name, so label, value and change are heard together.
    setAccessibleName(item.label + QStringLiteral(", ") + item.value + QStringLiteral(", ") + _change->text());
    applyTheme();
    kit::onThemeChange(this, [this] { applyTheme(); });
  }

  // Compact: as small as the content. Full: the flexible room under the circle pushes the texts
  // to the bottom of the cell.
  void setCompact(bool compact) {
    // The cast holds because the constructor installs a `QVBoxLayout` and nothing in the class
    // replaces it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setStretchFactor(_gap, compact ? 0 : 1);
    _gap->setSizePolicy(QSizePolicy::Preferred, compact ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    _gap->setMinimumHeight(6);
    // The constructor's `setFixedHeight` capped the gap at 6 px as well, so the full form must
    // lift the maximum or the stretch would have no effect. The minimum stays at 6 in both forms.
    _gap->setMaximumHeight(compact ? 6 : QWIDGETSIZE_MAX);
  }

  bool isPositive() const { return _positive; }
  QString changeText() const { return _change->text(); }
  // Worked out on each call from the stored sign, so it gives the colour of the current theme.
  QColor changeColor() const { return reportsChangeColor(_positive); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_placeholder) {
      painter.setPen(QPen(reportsBorderColor(), 1));
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kit::isDark() ? QColor(255, 255, 255, 14) : QColor(15, 23, 42, 8));
    }
    painter.drawRoundedRect(box, 12, 12);
  }

 private:
  QWidget* textWidget(const QString& text, const QFont& font, const QString& name) {
    // Reads `_placeholder`, which the initializer list has set before the constructor's body makes
    // the first text.
    QWidget* widget = _placeholder ? static_cast<QWidget*>(new QLabel(text, this)) : new ElidedLabel(text, this);
    widget->setObjectName(name);
    widget->setFont(font);
    return widget;
  }

  static void colourText(QWidget* widget, const QColor& color) {
    // The placeholder's plain labels fail this cast and stay uncoloured, as bones are laid over
    // them.
    if (auto* elided = qobject_cast<ElidedLabel*>(widget)) elided->setColor(color);
  }

  void applyTheme() {
    colourText(_label, ColorsConfig::dynamicTextSecondary());
    colourText(_value, ColorsConfig::dynamicTextPrimary());
    _change->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                               .arg(changeColor().name(QColor::HexArgb)));
    update();
  }

  bool _placeholder;
  bool _positive = true;
  QWidget* _circle;
  QWidget* _gap;
  QWidget* _label;
  QWidget* _value;
  QLabel* _change;
};

ReportsStatsGrid::ReportsStatsGrid(std::vector<ReportsOverviewItem> items, QWidget* parent)
    : ReportsStatsGrid(std::move(items), false, parent) {}

ReportsStatsGrid* ReportsStatsGrid::placeholder(QWidget* parent) {
  // The texts are never meant to be read; their lengths set how wide the grey shapes turn out.
  // Four copies match the four figures of a loaded overview, so both choose the same form in the
  // same window.
  const ReportsOverviewItem sample{.label = QStringLiteral("Total sales"), .value = QStringLiteral("00,000.00"),
                                   .change = QStringLiteral("0.0%"), .iconBackground = {}, .iconColor = {}};
  return new ReportsStatsGrid(std::vector<ReportsOverviewItem>(4, sample), true, parent);
}

ReportsStatsGrid::ReportsStatsGrid(std::vector<ReportsOverviewItem> items, bool placeholder, QWidget* parent)
    : QWidget(parent), _items(std::move(items)) {
  setObjectName(QStringLiteral("reports_stats_grid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Makes a parent layout ask `heightForWidth`, since the cells keep a fixed ratio and the grid
  // grows taller as it grows wider.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  for (size_t i = 0; i < _items.size(); ++i) {
    auto* tile = new _StatTile(_items[i], placeholder, this);
    tile->setObjectName(QStringLiteral("reports_stat_tile_%1").arg(i));
    _tiles.push_back(tile);
  }
  _arrange();
}

bool ReportsStatsGrid::_isTablet(const QWidget* context) {
  if (!context) return false;
  const QSize size = context->window()->size();
  // The shorter side decides, so turning a device doesn't change the answer: 1024 by 768 counts as
  // a tablet, 900 by 500 does not. While the grid has no parent, `window()` is the grid itself, so
  // the answer must be worked out again once it stands in a real window.
  return qMin(size.width(), size.height()) >= 600;
}

int ReportsStatsGrid::_compactHeight() const {
  int height = 0;
  // The tallest tile sets the height of the single row, so a larger font in one tile makes room in
  // the others too.
  for (const auto* tile : _tiles) height = qMax(height, tile->sizeHint().height());
  return height;
}

int ReportsStatsGrid::heightForWidth(int width) const {
  if (_tiles.empty()) return 0;
  if (_singleRow) return _compactHeight();
  // Rounds up, so an odd tile gets a row of its own: five tiles make three rows. The cell sizes
  // must be computed as in `_arrange`, or the reserved height and the placed tiles would no longer
  // agree.
  const int rows = int((_tiles.size() + 1) / 2);
  const double cellWidth = (width - spacing) / 2.0;
  const int cellHeight = int(std::lround(cellWidth / cellRatio));
  return rows * cellHeight + (rows - 1) * spacing;
}

QSize ReportsStatsGrid::sizeHint() const {
  // A grid that is still narrower than 320 px is measured at 320, so that its hint doesn't rest on
  // cells of a width it will hardly keep.
  const int width = qMax(320, QWidget::width());
  return {width, heightForWidth(width)};
}

// No minimum width, so the grid can shrink with the page; the height is the one needed at the
// current width.
QSize ReportsStatsGrid::minimumSizeHint() const { return {0, heightForWidth(qMax(1, QWidget::width()))}; }

void ReportsStatsGrid::_arrange() {
  // Fewer than four tiles stay in two columns even on a tablet.
  const bool singleRow = _isTablet(this) && _tiles.size() >= 4;
  if (singleRow != _singleRow) {
    _singleRow = singleRow;
    updateGeometry();
  }
  // Comes before the early return and before any measuring: `_compactHeight` reads the tiles' size
  // hints, and those must already belong to the chosen form.
  for (auto* tile : _tiles) tile->setCompact(_singleRow);
  const int width = QWidget::width();
  if (_tiles.empty() || width <= 0) return;
  if (_singleRow) {
    const int count = int(_tiles.size());
    const double tileWidth = (width - spacing * (count - 1)) / double(count);
    const int height = _compactHeight();
    for (int i = 0; i < count; ++i) {
      // Both edges are rounded from the exact position, so rounding errors don't add up along the
      // row. With a step of 110.25 the tiles start at 0, 110, 221 and 331.
      const int left = int(std::lround(i * (tileWidth + spacing)));
      const int right = int(std::lround(i * (tileWidth + spacing) + tileWidth));
      _tiles[i]->setGeometry(left, 0, right - left, height);
    }
  } else {
    const double cellWidth = (width - spacing) / 2.0;
    const int cellHeight = int(std::lround(cellWidth / cellRatio));
    for (size_t i = 0; i < _tiles.size(); ++i) {
      // Tiles fill the rows from left to right: index 3 lands in column 1 of row 1, and a last odd
      // tile stands alone on the left.
      const int column = int(i % 2);
      const int row = int(i / 2);
      const int left = column == 0 ? 0 : int(std::lround(cellWidth + spacing));
      // The right column ends exactly at the grid's width, whatever the rounding of the half cell
      // gave.
      const int right = column == 0 ? int(std::lround(cellWidth)) : width;
      _tiles[i]->setGeometry(left, row * (cellHeight + spacing), right - left, cellHeight);
    }
  }
  const int wanted = heightForWidth(width);
  // Asks for a new height only when the present one is wrong. Doing so every time could go round
  // in circles, since the layout's answer comes back through `resizeEvent`.
  if (height() != wanted) updateGeometry();
}

void ReportsStatsGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _arrange();
}

bool ReportsStatsGrid::event(QEvent* event) {
  // The form follows the window: follow its resizes once shown in one.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
    kit::followWindowResizes(_windowResizes, this, this, [this] { _arrange(); });
    _arrange();
  }
  return QWidget::event(event);
}

// ---- Section card ----------------------------------------------------------------------------

ReportsSectionCard::ReportsSectionCard(const QString& title, QWidget* child, QWidget* trailing, QWidget* parent)
    : QWidget(parent), _child(child), _trailing(trailing) {
  setObjectName(QStringLiteral("reports_section_card"));
  auto* column = _column = new QVBoxLayout(this);
  column->setContentsMargins(17, 15, 17, 17);
  column->setSpacing(14);
  auto* heading = new QHBoxLayout();
  heading->setContentsMargins(0, 0, 0, 0);
  heading->setSpacing(8);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("reports_section_title"));
  _title->setFont(kitFont(15, QFont::Bold));
  heading->addWidget(_title, 1);
  // The trailing widget and the child may both be null; those given become children of the card
  // and are destroyed with it.
  if (_trailing) {
    _trailing->setParent(this);
    heading->addWidget(_trailing, 0, Qt::AlignVCenter);
  }
  column->addLayout(heading);
  if (_child) {
    _child->setParent(this);
    column->addWidget(_child);
  }
  // The card takes no more height than its content asks for, so spare room goes to the stretch
  // below the cards. An owner may set another policy when cards should fill a row.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
}

void ReportsSectionCard::setChild(QWidget* child) {
  // Handing in the current child again changes nothing. Without this check it would be deleted and
  // then put back as a dangling pointer.
  if (child == _child) return;
  if (_child) {
    _column->removeWidget(_child);
    // Deleted at once and not later, so the old and the new body never stand in the column
    // together. Pointers to the old body are invalid from here on.
    delete _child;
  }
  _child = child;
  if (_child) {
    _child->setParent(this);
    _column->addWidget(_child);
    // A widget moved into a parent that is already on screen stays hidden until it is shown.
    _child->show();
  }
}

bool ReportsSectionCard::hasShadow() const { return qobject_cast<CardShadowEffect*>(graphicsEffect()) != nullptr; }

void ReportsSectionCard::_applyTheme() {
  _title->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                            .arg(ColorsConfig::dynamicTextPrimary().name(QColor::HexArgb)));
  if (kit::isDark()) {
    // Passing null also deletes the shadow installed before. The branch below therefore builds a
    // new one on the way back to light, and keeps the present one when the theme changes without
    // leaving light.
    setGraphicsEffect(nullptr);
  } else if (!graphicsEffect()) {
    setGraphicsEffect(new CardShadowEffect(
        {.color = QColor::fromRgba(0x140D1B2A), .blurRadius = 14, .offset = {0, 4}, .cornerRadius = qreal(kit::radius),
         .inset = {}},
        this));
  }
  update();
}

void ReportsSectionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(reportsBorderColor(), 1));
  painter.setBrush(reportsSurfaceColor());
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
}

// ---- Striped row -----------------------------------------------------------------------------

StripedReportRow::StripedReportRow(int index, QWidget* child, QMargins padding, QWidget* parent)
    : QWidget(parent), _index(index) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding);
  column->setSpacing(0);
  if (child) column->addWidget(child);
  // The tint is looked up while painting, so a repaint is enough to follow the theme.
  kit::onThemeChange(this, [this] { update(); });
}

// Very faint by design of the alpha values: 10 of 255 is about 4 percent white on dark, 8 of 255
// about 3 percent of a dark blue on light.
QColor StripedReportRow::tintColor(bool dark) { return dark ? QColor(255, 255, 255, 10) : QColor(15, 23, 42, 8); }

void StripedReportRow::paintEvent(QPaintEvent*) {
  // An untinted row paints nothing and lets the surface of the card show through.
  if (!isTinted()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tintColor(kit::isDark()));
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

// ---- View all link ---------------------------------------------------------------------------

ReportsViewAllLink::ReportsViewAllLink(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("reports_view_all"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("View all"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 2, 4);
  row->setSpacing(2);
  _text = new QLabel(QStringLiteral("View all"), this);
  _text->setFont(kitFont(13, QFont::DemiBold));
  // Mouse events pass through the text, and the arrow below, to the link, which follows press and
  // release itself.
  _text->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_text);
  _chevron = new AppIconView(AppIcon::chevronRight, 16, this);
  _chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_chevron);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
}

void ReportsViewAllLink::_applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  _text->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: transparent; }").arg(primary.name(QColor::HexArgb)));
  _chevron->setColor(primary);
}

void ReportsViewAllLink::mousePressEvent(QMouseEvent* event) {
  // A press of another button clears the mark, so holding the left button, clicking the right one
  // and then letting go does not count as a tap.
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void ReportsViewAllLink::mouseReleaseEvent(QMouseEvent* event) {
  // Needs a left press that began on the link and a release still inside it; dragging off before
  // letting go cancels the tap.
  const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  event->accept();
  // Called last, with the press already cleared and the event accepted, so whatever the callback
  // opens finds the link at rest.
  if (tapped && _onTap) _onTap();
}

void ReportsViewAllLink::keyPressEvent(QKeyEvent* event) {
  // `Key_Return` is the main key and `Key_Enter` the one on the keypad; Space works as it does on
  // a button. Other keys go on to the base class.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    if (_onTap) _onTap();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Tab placeholder -------------------------------------------------------------------------

int ReportsTabSkeleton::rowCount(ReportsSkeletonLayout layout) { return layout == ReportsSkeletonLayout::sales ? 3 : 4; }

bool ReportsTabSkeleton::moreIsStriped(ReportsSkeletonLayout layout) { return layout == ReportsSkeletonLayout::inventory; }

ReportsTabSkeleton::ReportsTabSkeleton(ReportsSkeletonLayout layout, QWidget* parent)
    : QWidget(parent), _layout(layout) {
  setObjectName(QStringLiteral("reports_tab_skeleton"));
  // Has no parent yet; it is handed to the `SkeletonPlaceholder` below once the cards are in it.
  auto* sample = new QWidget();
  auto* cards = new QVBoxLayout(sample);
  cards->setContentsMargins(16, 16, 16, 16);
  cards->setSpacing(16);

  auto* overview = ReportsStatsGrid::placeholder();

  const int rows = rowCount(layout);
  // The bodies are made without a parent because each section card adopts its own in the loop. The
  // array's order is the order on the page.
  const std::array<std::pair<QString, QWidget*>, 4> sections{{
      {QStringLiteral("Overview"), overview},
      {QStringLiteral("Chart"), new ReportsChartBones(nullptr)},
      {QStringLiteral("Details"), reportsSkeletonRows(rows, false, QStringLiteral("reports_skeleton_details"), nullptr)},
      {QStringLiteral("More"),
       reportsSkeletonRows(rows, moreIsStriped(layout), QStringLiteral("reports_skeleton_more"), nullptr)},
  }};
  for (const auto& [title, body] : sections) {
    auto* card = new ReportsSectionCard(title, body, nullptr, sample);
    // The title in lower case completes the name: "Overview" gives
    // "reports_skeleton_card_overview".
    card->setObjectName(QStringLiteral("reports_skeleton_card_") + title.toLower());
    cards->addWidget(card);
  }
  // Keeps the cards at the top when the visible area is taller than they are.
  cards->addStretch(1);

  auto* placeholder = new SkeletonPlaceholder(sample);
  auto* area = new QScrollArea(this);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A placeholder is nothing to act on: the keyboard and a screen reader skip it while the tab loads.
  area->setFocusPolicy(Qt::NoFocus);
  kit::setSeeThroughContent(area, placeholder);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(area);
}

}  // namespace tavoro
