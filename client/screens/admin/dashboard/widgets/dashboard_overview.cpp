/*
 * Arranges stat cards and pairs of sections by window width, switching between a wide and a narrow
 * arrangement. DashboardStatOverview and DashboardWidePair share one pattern: relayout() runs from
 * the constructor, from a kit::WindowWatch callback and, for a widget that is itself a window,
 * from resizeEvent; it returns early while the mode is unchanged. On a switch the stat overview
 * deletes its cards and builds new ones from the stored fields, so card pointers taken from rows()
 * do not outlive it. The pair keeps its two widgets and replaces just the layout around them. The
 * cashier overview is built once and has no modes.
 */
#include "screens/admin/dashboard/widgets/dashboard_overview.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

QLabel* overviewTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("dashboard_overview_title"));
  QFont font = QApplication::font();
  font.setPixelSize(15);
  font.setWeight(QFont::Bold);
  title->setFont(font);
  dashboard::setLabelColor(title, &ColorsConfig::dynamicTextPrimary);
  return title;
}

// The card under the skeleton while loading; the wrapper shares the card's width policy so a
// row still divides its width equally.
QWidget* cardView(DashboardStatCard* card, bool loading) {
  QWidget* view = dashboard::withSkeleton(card, loading);
  view->setSizePolicy(card->sizePolicy());
  return view;
}

// The mode follows the window's width, not the widget's own. A widget without a parent is its own
// window, which is why the resizeEvent overrides below check isWindow().
int windowWidthOf(const QWidget* widget) { return widget->window()->width(); }

}  // namespace

DashboardStatOverview::DashboardStatOverview(const QString& title, std::vector<DashboardStatCardFields> cards,
                                             bool loading, QWidget* parent)
    : QWidget(parent), _cards(std::move(cards)), _loading(loading) {
  setObjectName(QStringLiteral("dashboard_stat_overview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // With no cards, _title and _rowsLayout stay null; relayout() relies on its own empty check to
  // keep away from them.
  if (_cards.empty()) {
    hide();  // nothing to draw
    return;
  }
  _title = overviewTitle(title, this);
  column->addWidget(_title);
  _rowsLayout = new QVBoxLayout();
  _rowsLayout->setSpacing(10);
  column->addLayout(_rowsLayout);
  relayout();
  new kit::WindowWatch(this, [this] { relayout(); });
}

void DashboardStatOverview::relayout() {
  if (_cards.empty()) return;
  const bool wide = dashboard::isWideWindow(windowWidthOf(this));
  // _laidOut lets the first call through even when the mode equals _wide's initial false.
  if (_laidOut && wide == _wide) return;
  _laidOut = true;
  _wide = wide;
  // The cards go with the row widgets that hold them, so _rows and _strips, which point into those
  // widgets, are cleared in the same step.
  qDeleteAll(_rowWidgets);
  _rowWidgets.clear();
  _rows.clear();
  _strips.clear();

  // next runs on across the rows, so the cards keep their order: row counts of 3 and 2 would take
  // cards 0 to 2, then 3 and 4.
  int next = 0;
  for (const int count : dashboard::_splitRows(int(_cards.size()), _wide)) {
    auto* strip = new QWidget();
    strip->setObjectName(QStringLiteral("dashboard_overview_row"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(dashboard::kStripSpacing);
    QList<DashboardStatCard*> cards;
    for (int i = 0; i < count; ++i, ++next) {
      auto* card = new DashboardStatCard(_cards[size_t(next)]);
      cards.append(card);
      row->addWidget(cardView(card, _loading), 1);
    }
    _rows.append(cards);
    if (_wide) {
      strip->setFixedHeight(dashboard::kOverviewRowHeight);
      strip->setParent(this);
      _rowsLayout->addWidget(strip);
      _rowWidgets.append(strip);
    } else {
      row->addStretch(0);
      auto* area = new PointerDragScroll(strip, false, this);
      area->setObjectName(QStringLiteral("dashboard_overview_strip"));
      // The arrows scroll the cards sideways: a Tab stop named as its section.
      area->setAccessibleName(_title->text());
      area->setFixedHeight(dashboard::kOverviewRowHeight);
      strip->setFixedHeight(dashboard::kOverviewRowHeight);
      _rowsLayout->addWidget(area);
      _rowWidgets.append(area);
      _strips.append(area);
    }
  }
  sizeStripCards();
}

void DashboardStatOverview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isWindow()) relayout();  // a window of its own sees its resizes here
  // A strip's cards depend on this widget's width, which can change without a change of mode.
  sizeStripCards();
}

// Two cards and the gap fill a strip's visible width; further cards are reached by scrolling.
void DashboardStatOverview::sizeStripCards() {
  // Row r and strip r belong together, because a narrow layout appends one of each per pass. On a
  // wide window _strips is empty and nothing is sized.
  for (int r = 0; r < _strips.size(); ++r) {
    QScrollArea* area = _strips[r];
    const int cardWidth = dashboard::stripCardWidth(width());
    int rowWidth = 0;
    for (DashboardStatCard* card : _rows[r]) {
      // A card under a skeleton has the wrapper as its parent, a bare card has the strip itself.
      // The outermost of the two is what the row lays out, so that one gets the width.
      QWidget* view = card->parentWidget() && card->parentWidget() != area->widget() ? card->parentWidget() : card;
      view->setFixedWidth(cardWidth);
      rowWidth += cardWidth;
    }
    // The gaps lie between cards only: three cards 170 px wide with 10 px gaps need 510 + 20 = 530
    // px. The max keeps an empty row from subtracting a gap.
    rowWidth += dashboard::kStripSpacing * std::max<qsizetype>(0, _rows[r].size() - 1);
    area->widget()->setFixedWidth(rowWidth);
  }
}

DashboardCashierOverview::DashboardCashierOverview(std::vector<DashboardStatCardFields> cards, bool loading,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_cashier_overview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(overviewTitle(QStringLiteral("Overview"), this));
  _row = new QWidget(this);
  _row->setObjectName(QStringLiteral("dashboard_cashier_row"));
  _row->setFixedHeight(dashboard::kCashierRowHeight);
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(dashboard::kStripSpacing);
  // The vector was taken by value, so its fields can be moved into the cards.
  for (DashboardStatCardFields& fields : cards) {
    auto* card = new DashboardStatCard(std::move(fields));
    _cards.append(card);
    row->addWidget(cardView(card, loading), 1);
  }
  column->addWidget(_row);
}

namespace {

// A section card (itself or under its skeleton) that may grow to the row's height.
void letGrow(QWidget* view, bool grow) {
  // Maximum holds a card at its size hint when the sections are stacked; Preferred lets it stretch
  // to the taller neighbour's height.
  const auto policy = grow ? QSizePolicy::Preferred : QSizePolicy::Maximum;
  QWidget* card = view;
  if (auto* skeleton = qobject_cast<SkeletonPlaceholder*>(view)) card = skeleton->sample();
  if (card) {
    QSizePolicy cardPolicy = card->sizePolicy();
    cardPolicy.setVerticalPolicy(policy);
    card->setSizePolicy(cardPolicy);
  }
  QSizePolicy viewPolicy = view->sizePolicy();
  // When not growing, the view keeps the policy it has, which for a bare card is the Maximum just
  // set above.
  viewPolicy.setVerticalPolicy(grow ? QSizePolicy::Preferred : viewPolicy.verticalPolicy());
  // Ignoring the width hints leaves the division to the equal stretch factors in relayout(), so a
  // section with wide content takes no more than half.
  viewPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
  view->setSizePolicy(viewPolicy);
}

}  // namespace

DashboardWidePair::DashboardWidePair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), _first(first), _second(second) {
  setObjectName(QStringLiteral("dashboard_wide_pair"));
  _first->setParent(this);
  _second->setParent(this);
  relayout();
  new kit::WindowWatch(this, [this] { relayout(); });
}

void DashboardWidePair::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isWindow()) relayout();
}

void DashboardWidePair::relayout() {
  const bool sideBySide = dashboard::isWideWindow(windowWidthOf(this));
  if (_laidOut && sideBySide == _sideBySide) return;
  _laidOut = true;
  _sideBySide = sideBySide;
  // A widget holds one layout at a time, so the old one has to go before the new one is made.
  // Deleting a layout leaves its widgets alive, and on the first call there is none to delete.
  delete layout();
  QBoxLayout* box = _sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(16);
  letGrow(_first, _sideBySide);
  letGrow(_second, _sideBySide);
  box->addWidget(_first, 1);
  box->addWidget(_second, 1);
}

}  // namespace tavoro
