// The groups of stat cards and the pair of sections: the titled overview that lays its cards out
// in one or two rows by the window's width, the cashier's single row, and two sections that stand
// side by side on a wide window.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_cards.h"

#include <QList>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

namespace kit {
class WindowWatch;
}

// Wide window (≥ 768 px): rows 70 px high sharing their width equally among their cards. Narrow:
// each row a sideways-scrolling strip 70 px high, each card (visible width − 10) / 2 wide, 10 px
// apart. Every card sits under the loading skeleton while `loading`. No cards: nothing drawn.
class DashboardStatOverview : public QWidget {
  Q_OBJECT
 public:
  DashboardStatOverview(const QString& title, std::vector<DashboardStatCardFields> cards, bool loading,
                        QWidget* parent = nullptr);

  bool isWideLayout() const { return _wide; }
  // The cards of each row as drawn, first row first.
  const QList<QList<DashboardStatCard*>>& rows() const { return _rows; }
  // The phone strips (none on a wide window).
  QList<QScrollArea*> strips() const { return _strips; }
  QLabel* titleLabel() const { return _title; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  void sizeStripCards();

  std::vector<DashboardStatCardFields> _cards;
  bool _loading;
  bool _wide = false;
  bool _laidOut = false;
  QLabel* _title = nullptr;
  QVBoxLayout* _rowsLayout = nullptr;
  QList<QWidget*> _rowWidgets;
  QList<QList<DashboardStatCard*>> _rows;
  QList<QScrollArea*> _strips;
};

// The cashier's overview: the title "Overview", then one row 92 px high in which the cards share
// the width equally, each under the loading skeleton while `loading`.
class DashboardCashierOverview : public QWidget {
  Q_OBJECT
 public:
  DashboardCashierOverview(std::vector<DashboardStatCardFields> cards, bool loading, QWidget* parent = nullptr);
  QList<DashboardStatCard*> cards() const { return _cards; }
  QWidget* row() const { return _row; }

 private:
  QList<DashboardStatCard*> _cards;
  QWidget* _row;
};

// Two sections (each already under its skeleton): side by side with equal widths and the height
// of the taller from a 768 px window on, the first above the second on a narrower one.
class DashboardWidePair : public QWidget {
  Q_OBJECT
 public:
  DashboardWidePair(QWidget* first, QWidget* second, QWidget* parent = nullptr);
  bool isSideBySide() const { return _sideBySide; }
  QWidget* first() const { return _first; }
  QWidget* second() const { return _second; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();

  QWidget* _first;
  QWidget* _second;
  bool _sideBySide = false;
  bool _laidOut = false;
};

}  // namespace tavoro
