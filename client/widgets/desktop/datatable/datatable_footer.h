// The data table's bottom strip: "Rows per page:" with its chooser, the "first–last of total" text
// over the rows shown and, for lists that page by buttons, previous and next page buttons. It keeps
// no state: the table hands it what to show on each rebuild and it reports every choice.
#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace tavoro {

struct DatatableFooterState {
  qint64 total = 0;
  qint64 page = 0;
  bool hasPreviousPage = false;
  bool hasNextPage = false;
  qint64 limit = 20;
  qint64 rowCount = 0;
  bool showPageButtons = false;  // the owner passed a page-change action
};

// The page-size chooser: the current limit with a drop-down arrow; a click opens a menu of 10, 20,
// 30, 40 and 50 45 px below its top. Choosing reports the value, also when it is the current one.
class PageLimitButtons : public QWidget {
  Q_OBJECT
 public:
  static const QList<qint64>& choices();

  explicit PageLimitButtons(QWidget* parent = nullptr);
  void setLimit(qint64 limit);
  qint64 limit() const { return _limit; }
  // The open menu, or null (tests choose from it).
  QMenu* menu() const;

 signals:
  void changed(qint64 limit);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  void openMenu();

  qint64 _limit = 20;
  QMenu* _menu = nullptr;
};

class DatatableFooter : public QWidget {
  Q_OBJECT
 public:
  explicit DatatableFooter(QWidget* parent = nullptr);
  void setState(const DatatableFooterState& state);

  QString rangeText() const;
  PageLimitButtons* limitButtons() const { return _limitButtons; }
  QToolButton* previousButton() const { return _previous; }
  QToolButton* nextButton() const { return _next; }

 signals:
  void limitChanged(qint64 limit);
  void pageChanged(qint64 page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DatatableFooterState _state;
  PageLimitButtons* _limitButtons;
  QLabel* _rowsLabel;
  QLabel* _range;
  QToolButton* _previous;
  QToolButton* _next;
};

}  // namespace tavoro
