// The frame every dashboard drill-down panel shares: with desktop chrome a right side panel (the
// panel's title and icon, default widths), otherwise a draggable bottom sheet with a handle, a
// header (title, optional subtitle, "Close") and the body. The body is the same in both: a
// painted skeleton while its controller loads, then the summary block over one painted list of
// rows, the empty message, or the failure with "Retry"; every loaded state pulls to refresh.
#pragma once

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_panel_controllers.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/icons/app_icons.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractScrollArea;
class QLabel;
class QListView;
class QStackedWidget;

namespace tavoro {

class DashboardPanelBody;
class DashboardText;
class PullToRefresh;
class SheetController;
class SkeletonShimmer;

namespace dashboard {
// Rows of a panel's list.
inline constexpr int kPanelRowDrillRole = ListRoles::firstListRole;         // bool: the row opens something
inline constexpr int kPanelRowSkeletonRole = ListRoles::firstListRole + 1;  // bool: a skeleton sample
// The sheet's sizes (fractions of the available height).
inline constexpr double kPanelSheetMinSize = 0.4;
inline constexpr double kPanelSheetDefaultSize = 0.7;
inline constexpr double kPanelSheetRadius = 20;
// The spacer above the handle while the sheet is expanded (the room of a phone's status bar).
inline constexpr int kPanelExpandedTopSpace = 24;
// "1 transaction", else "N transactions" (0 takes the plural).
QString transactionsText(qint64 count);
}  // namespace dashboard

// A panel's rows for the view: how many, which open something, and whether they are the
// skeleton's samples. Each row answers its automation id "<panel>_row_<i>" for
// `ListRoles::automationId` and the panel's text of the row as its accessible text; only drill
// rows are enabled (clickable).
class DashboardPanelRowsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  DashboardPanelRowsModel(QString idPrefix, bool skeleton, QObject* parent = nullptr);
  void setRows(int count, std::function<bool(int row)> isDrill = {}, std::function<QString(int row)> text = {});
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;
  QString idPrefix() const { return _prefix; }

 private:
  QString _prefix;
  bool _skeleton;
  int _count = 0;
  std::function<bool(int)> _isDrill;
  std::function<QString(int)> _text;
};

// Paints one row of a panel: the base draws the divider under every row but the last and, for
// skeleton rows, the bones the panel's row gives instead of its texts.
class DashboardPanelRowDelegate : public QStyledItemDelegate {
 public:
  DashboardPanelRowDelegate(int rowHeight, SkeletonShimmer* shimmer, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // Paints row `row` into `rect`; with `bones` set (a skeleton row) it adds the rects of its
  // texts, pills and bars there instead of painting them.
  virtual void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const = 0;
  // The chevron of a drill row at the right of `rect` (16 px), secondary colour when it opens
  // something, transparent (nothing painted) otherwise.
  static void paintChevron(QPainter& painter, const QRect& rect, bool visible);
  // A thin bar: the track in the divider colour, then `share` (0..1) of it filled with `fill`.
  static void paintShareBar(QPainter& painter, const QRect& bar, double share, const QColor& fill);
  static constexpr int kChevronWidth = 16;
  // One right-hand column for all the loaded rows of `body`: the widest `widthOf(row)` among
  // them, so the bars and lines beside it end at the same place on every row. Measured again
  // only for a new answer (another load of the body's controller, or another row count).
  int sharedColumnWidth(const DashboardPanelBody* body, const std::function<int(int row)>& widthOf) const;

 private:
  struct ColumnMeasure {
    int loads = -1;
    bool loading = false;
    int rows = -1;
    int width = 0;
  };
  int _rowHeight;
  QPointer<SkeletonShimmer> _shimmer;
  mutable ColumnMeasure _column;
};

// What a panel's body shows: the frame runs the load cycle and the states; the panel gives the
// rows (its delegate), the summary and what a drill row opens.
class DashboardPanelBody : public QWidget {
  Q_OBJECT
 public:
  enum class State { loading, rows, empty, error };
  Q_ENUM(State)

  struct Setup {
    QString idPrefix;     // "today_orders": the rows' ids, the list's object name
    int skeletonRows = 8;
    QString emptyText;
  };

  State state() const { return _state; }
  DashboardPanelControllerBase* controller() const { return _controller; }
  QListView* listView() const { return _list; }
  QListView* skeletonView() const { return _skeleton; }
  DashboardPanelRowsModel* rowsModel() const { return _model; }
  // The scroll area of the state shown (the rows' list, the empty or the error area); none while
  // loading.
  QAbstractScrollArea* scrollArea() const;
  PullToRefresh* pullToRefresh() const;
  QString emptyText() const { return _setup.emptyText; }
  // The summary's texts; empty unless rows are shown.
  QString summaryCountText() const;
  QString summaryAmountText() const;

  // One side of the summary block: its text, weight and the theme colour it is drawn in.
  struct SummaryText {
    QString text;
    QFont::Weight weight = QFont::Normal;
    QColor (*color)() = &ColorsConfig::dynamicTextSecondary;
  };

  // Loads the panel's data: once after the skeleton's first paint, then as the pull-to-refresh
  // and "Retry" action.
  QCoro::Task<void> _load();

 signals:
  void stateChanged(DashboardPanelBody::State state);

 protected:
  // `controller` is taken over.
  DashboardPanelBody(DashboardPanelControllerBase* controller, Setup setup, QWidget* parent);
  // Called once by the subclass's constructor: the delegate (taken over) paints both the skeleton
  // and the rows.
  void finishSetup(DashboardPanelRowDelegate* delegate);
  // A body whose answer is one statement rather than a summary over rows calls this once instead
  // of `finishSetup`: `skeleton` stands in for the painted skeleton rows while loading, and
  // `statement` (its scroll area, pulling to refresh) for the summary and rows once there is an
  // answer (`loadedRowCount` above 0), after `refreshStatement` has filled it. Both are taken over.
  void finishStatementSetup(QWidget* skeleton, QAbstractScrollArea* statement);
  virtual void refreshStatement() {}
  SkeletonShimmer* shimmer() const { return _shimmer; }

  // The loaded rows (0: the empty state).
  virtual int loadedRowCount() const = 0;
  virtual bool isDrillRow(int row) const {
    Q_UNUSED(row);
    return false;
  }
  virtual void openRow(int row) { Q_UNUSED(row); }
  // What a screen reader speaks for a loaded row: its painted texts in reading order.
  virtual QString rowText(int row) const = 0;
  virtual QString summaryCount() const = 0;
  virtual double summaryAmount() const = 0;
  // A panel whose rows page shows its own model (a `PaginatedListModel`) in the list instead of
  // the frame's rows model; called before the first load.
  void useListModel(QAbstractItemModel* model);
  // The summary's sides as drawn: by default the count (normal weight, secondary colour) and the
  // money of the amount (bold, primary colour).
  virtual SummaryText summaryLeft() const;
  virtual SummaryText summaryRight() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _apply();
  void _show(State state);

  DashboardPanelControllerBase* _controller;
  Setup _setup;
  State _state = State::loading;
  QStackedWidget* _stack = nullptr;
  QListView* _skeleton = nullptr;
  DashboardPanelRowsModel* _skeletonModel = nullptr;
  QWidget* _rowsPage = nullptr;
  DashboardText* _summaryCount = nullptr;
  DashboardText* _summaryAmount = nullptr;
  SummaryText _left;
  SummaryText _right;
  QListView* _list = nullptr;
  DashboardPanelRowsModel* _model = nullptr;
  QWidget* _emptyPage = nullptr;
  QWidget* _errorPage = nullptr;
  QAbstractScrollArea* _errorScroll = nullptr;
  PullToRefresh* _listPull = nullptr;
  PullToRefresh* _emptyPull = nullptr;
  PullToRefresh* _errorPull = nullptr;
  SkeletonShimmer* _shimmer = nullptr;
  QWidget* _statementSkeleton = nullptr;
  QAbstractScrollArea* _statement = nullptr;
  PullToRefresh* _statementPull = nullptr;
  bool _firstPaintSeen = false;
};

// The phone sheet's content: the handle, the header and the body, on a surface whose top corners
// are rounded until the sheet is expanded (then square, with a spacer above the handle). The
// sheet closes once it is brought down to its minimum (40 % of the height).
class DashboardPanelSheet : public QWidget {
  Q_OBJECT
 public:
  // `controller` (taken over) is the one the sheet was made with.
  DashboardPanelSheet(const QString& title, const std::optional<QString>& subtitle, DashboardPanelBody* body,
                      SheetController* controller, QWidget* parent = nullptr);
  bool isExpanded() const { return _expanded; }
  DashboardPanelBody* body() const { return _body; }
  SheetController* sheetController() const { return _controller; }
  QLabel* titleLabel() const { return _title; }
  QLabel* subtitleLabel() const { return _subtitle; }
  QWidget* topSpacer() const { return _spacer; }
  // The radius of the top corners painted now.
  double topRadius() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void _onDrag(double size);

  DashboardPanelBody* _body;
  SheetController* _controller;
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  QWidget* _spacer = nullptr;
  bool _expanded = false;
  bool _closing = false;
};

struct DashboardPanelFrame {
  QString title;
  std::optional<QString> subtitle;  // the sheet's header only
  AppIcon icon = AppIcon::none;     // the side panel's header only
  double initialSheetSize = dashboard::kPanelSheetDefaultSize;
};

// Opens a panel over `context` and completes when it closes: the side panel with desktop chrome,
// the sheet otherwise. `makeBody` builds the body when the panel opens.
QCoro::Task<void> showDashboardPanel(QWidget* context, DashboardPanelFrame frame,
                                     std::function<DashboardPanelBody*()> makeBody);

}  // namespace tavoro
