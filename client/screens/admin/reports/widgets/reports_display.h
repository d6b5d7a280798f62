#pragma once
// The pieces the report tabs are built from: the overview grid of figure tiles, the titled section
// card, the striped list row, the "View all" link and a whole tab's loading placeholder. They hold
// no data access and no state beyond what they were given; colours follow the theme.
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "widgets/shared/icons/app_icons.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

// One overview figure: `value` is already formatted; `change` is the change against the previous
// period with its "%" ("12.5%", "-3.2%"; "0%" where the tab has none).
struct ReportsOverviewItem {
  QString label;
  QString value;
  QString change;
  QColor iconBackground;
  QColor iconColor;
  AppIcon icon = AppIcon::none;
};

// The overview grid. On a tablet-size window with four or more items: one row of equal-width
// compact tiles, tops aligned. Otherwise two columns of full tiles at a width-to-height ratio of
// 1.35, taking the height of its rows (it does not scroll). Without items it takes no height.
// Tiles are "reports_stat_tile_<i>".
class ReportsStatsGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr double cellRatio = 1.35;
  static constexpr int spacing = 12;

  explicit ReportsStatsGrid(std::vector<ReportsOverviewItem> items, QWidget* parent = nullptr);
  // The loading form: four bordered tile placeholders (a grey circle and short texts for the
  // skeleton's bones) laid out as the grid lays out four items.
  static ReportsStatsGrid* placeholder(QWidget* parent = nullptr);

  // The shortest side of `context`'s window is at least 600 logical pixels.
  static bool _isTablet(const QWidget* context);

  const std::vector<ReportsOverviewItem>& items() const { return _items; }
  // One row of compact tiles (else the two-column grid).
  bool isSingleRow() const { return _singleRow; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class _StatTile;

  ReportsStatsGrid(std::vector<ReportsOverviewItem> items, bool placeholder, QWidget* parent);

  void _arrange();
  int _compactHeight() const;

  std::vector<ReportsOverviewItem> _items;
  std::vector<_StatTile*> _tiles;
  bool _singleRow = false;
  QMetaObject::Connection _windowResizes;
};

// A bordered card in the surface colour with a soft shadow in the light theme: a heading row of
// the bold `title` taking the free width and `trailing` when given, the `child` below.
// "reports_section_card"; its title "reports_section_title".
class ReportsSectionCard : public QWidget {
  Q_OBJECT
 public:
  ReportsSectionCard(const QString& title, QWidget* child, QWidget* trailing = nullptr, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return _title; }
  QWidget* child() const { return _child; }
  // Puts `child` in place of the body (the old one is deleted); the title and trailing stay.
  void setChild(QWidget* child);
  QWidget* trailing() const { return _trailing; }
  bool hasShadow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void _applyTheme();

  QLabel* _title;
  QWidget* _child;
  QWidget* _trailing;
  QVBoxLayout* _column;
};

// A list row: even `index` (0, 2, 4 …) on a light tint of the theme, odd ones clear.
class StripedReportRow : public QWidget {
  Q_OBJECT
 public:
  StripedReportRow(int index, QWidget* child, QMargins padding = {12, 10, 12, 10}, QWidget* parent = nullptr);

  int index() const { return _index; }
  bool isTinted() const { return _index % 2 == 0; }
  static QColor tintColor(bool dark);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _index;
};

// "View all" in the primary colour and a small right chevron: one tap target under the hand
// cursor ("reports_view_all"); a click or Enter / Space with focus runs `onTap`.
class ReportsViewAllLink : public QWidget {
  Q_OBJECT
 public:
  explicit ReportsViewAllLink(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void _applyTheme();

  std::function<void()> _onTap;
  QLabel* _text;
  AppIconView* _chevron;
  bool _pressed = false;
};

enum class ReportsSkeletonLayout { sales, inventory, financial };

// A loading tab: the cards "Overview" (four tile placeholders laid out like the stats grid),
// "Chart" (a 220 px box of seven bars), "Details" and "More" (3 rows for sales, 4 otherwise; only
// the inventory "More" is striped), all under the kit's skeleton placeholder, in a scroll area.
class ReportsTabSkeleton : public QWidget {
  Q_OBJECT
 public:
  explicit ReportsTabSkeleton(ReportsSkeletonLayout layout, QWidget* parent = nullptr);

  ReportsSkeletonLayout layout() const { return _layout; }
  // Rows of "Details" and "More".
  static int rowCount(ReportsSkeletonLayout layout);
  static bool moreIsStriped(ReportsSkeletonLayout layout);

 private:
  ReportsSkeletonLayout _layout;
};

}  // namespace tavoro
