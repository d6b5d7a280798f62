#pragma once
// The market basket page's body without desktop chrome: one list that can always be pulled to
// refresh (running the controller's `analyze`), rebuilt from the controller's state:
// - a run loading without an analysis: the overview placeholder and two placeholder cards;
// - an error without an analysis: the error view with "Retry";
// - an analysis: the overview, then "<N> bundle suggestion(s) for <month>" and one painted card per
//   bundle in reply order ("bundle_card_<rank>", rank from 1; the search does not apply here), or
//   the empty state with "Refresh" when there are none;
// - before the first run: nothing.
// The overview, error view and empty state are index widgets; cards and the heading are painted.
#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/report_models.h"

class QListView;

namespace tavoro {

class MarketBasketController;
class MarketBasketPhoneDelegate;
class PullToRefresh;
class SkeletonShimmer;

enum class MarketBasketPhoneRowKind { overview, overviewPlaceholder, error, heading, card, cardPlaceholder, empty };

struct MarketBasketPhoneRow {
  MarketBasketPhoneRowKind kind = MarketBasketPhoneRowKind::card;
  QString text;  // the heading's or the error's
  MarketBasketBundle bundle;
  qint64 rank = 0;
};

// The rows of the body. Cards answer "bundle_card_<rank>" (ListRoles::automationId) and their
// texts as accessible text; placeholder cards are not enabled.
class MarketBasketPhoneModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles { kindRole = ListRoles::firstListRole };

  using QAbstractListModel::QAbstractListModel;

  // Resets only when the rows differ from the shown ones; true when it did.
  bool setRows(std::vector<MarketBasketPhoneRow> rows);
  const std::vector<MarketBasketPhoneRow>& rows() const { return _rows; }
  const MarketBasketPhoneRow* rowAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<MarketBasketPhoneRow> _rows;
};

class MarketBasketPhoneBody : public QWidget {
  Q_OBJECT
 public:
  explicit MarketBasketPhoneBody(MarketBasketController* controller, QWidget* parent = nullptr);

  QListView* list() const { return _list; }
  PullToRefresh* pull() const { return _pull; }
  MarketBasketPhoneModel* model() const { return _model; }

 private:
  // `force`: build the widget rows again even when the rows are the same (a theme change).
  void _rebuild(bool force = false);
  std::vector<MarketBasketPhoneRow> _rowsNow() const;
  void _placeWidgets();
  void _runAnalyze();

  QPointer<MarketBasketController> _controller;
  QListView* _list;
  MarketBasketPhoneModel* _model;
  MarketBasketPhoneDelegate* _delegate;
  PullToRefresh* _pull;
  SkeletonShimmer* _shimmer;
};

}  // namespace tavoro
