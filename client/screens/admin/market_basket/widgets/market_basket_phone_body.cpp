/*
 * Shows the page as one list driven by the controller's state. Each controller signal leads to
 * _rebuild, which derives the full set of rows, hands them to the model and, if they differ,
 * places new widgets on the rows that need one. The delegate paints the other rows and keeps
 * heights and layouts by row number, so these must be dropped whenever the model resets or the
 * theme changes. Pictures load in the background and repaint the rows waiting for them. Pulling,
 * "Retry" and "Refresh" all run the controller's analyze, whose outcome comes back through the
 * same signals.
 */
#include "screens/admin/market_basket/widgets/market_basket_phone_body.h"

#include <QHash>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/market_basket/market_basket_controller.h"
#include "screens/admin/market_basket/market_basket_rules.h"
#include "screens/admin/market_basket/widgets/bundle_suggestion_card.h"
#include "screens/admin/market_basket/widgets/market_basket_overview.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

using Kind = MarketBasketPhoneRowKind;

constexpr int kSideMargin = 16;
constexpr int kHeadingHeight = 34;
// The least height of the empty state; a taller widget wins. A size hint of 340 gives a row of
// 340, one of 220 gives 300.
constexpr int kEmptyStateMinHeight = 300;

// Product order counts: the same products in another order make a different bundle. A bundle field
// left out here cannot cause a model reset by itself, so any further field the card shows has to
// be compared too.
bool mbSameBundle(const MarketBasketBundle& a, const MarketBasketBundle& b) {
  if (a.buyRate != b.buyRate || a.potentialRevenue != b.potentialRevenue || a.products.size() != b.products.size())
    return false;
  for (std::size_t i = 0; i < a.products.size(); ++i) {
    const MarketBasketProduct& x = a.products[i];
    const MarketBasketProduct& y = b.products[i];
    if (x.productId != y.productId || x.name != y.name || x.thumbnailUrl != y.thumbnailUrl) return false;
  }
  return true;
}

bool mbSameRows(const std::vector<MarketBasketPhoneRow>& a, const std::vector<MarketBasketPhoneRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The text also covers the overview, whose row text joins its figures: a changed figure makes
    // the row differ although its bundle is empty.
    if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].rank != b[i].rank) return false;
    if (a[i].kind == Kind::card && !mbSameBundle(a[i].bundle, b[i].bundle)) return false;
  }
  return true;
}

// These kinds get an index widget. The list must agree with the delegate's paint, which draws
// nothing for them, and with the switch in _placeWidgets.
bool mbIsWidgetRow(Kind kind) {
  return kind == Kind::overview || kind == Kind::overviewPlaceholder || kind == Kind::error || kind == Kind::empty;
}

QLabel* mbLabel(const QString& text, int pixels, QFont::Weight weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFont(AppFonts::ui(pixels, weight));
  // HexArgb keeps the colour's alpha. The colour is fixed in the style sheet, so a theme change
  // needs a new label.
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name(QColor::HexArgb)));
  return label;
}

// No bundles for the month: a box icon, the two texts and "Refresh".
QWidget* mbEmptyState(std::function<void()> onRefresh, QWidget* parent) {
  auto* state = new QWidget(parent);
  state->setObjectName(QStringLiteral("market_basket_empty"));
  auto* column = new QVBoxLayout(state);
  column->setContentsMargins(32, 24, 32, 24);
  column->setSpacing(8);
  column->addStretch(1);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  auto* icon = new AppIconView(AppIcon::inventory2, 48, state);
  icon->setColor(secondary);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(4);
  column->addWidget(mbLabel(QStringLiteral("No bundle suggestions yet"), 16, QFont::DemiBold,
                            ColorsConfig::dynamicTextPrimary(), state));
  column->addWidget(mbLabel(QStringLiteral("Try another month or wait until you have more transactions for this store."),
                            14, QFont::Normal, secondary, state));
  auto* refresh = new QPushButton(AppIcons::icon(AppIcon::refresh, ColorsConfig::dynamicPrimary()),
                                  QStringLiteral("Refresh"), state);
  refresh->setObjectName(QStringLiteral("market_basket_refresh"));
  refresh->setFlat(true);
  refresh->setCursor(Qt::PointingHandCursor);
  QObject::connect(refresh, &QPushButton::clicked, state, [onRefresh = std::move(onRefresh)] { onRefresh(); });
  column->addWidget(refresh, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return state;
}

// A widget row's content inside the row's side margins.
QWidget* mbRowFrame(QWidget* content, QMargins margins, QWidget* parent) {
  // The content may come without a parent: adding it to the frame's layout makes the frame its
  // owner.
  auto* frame = new QWidget(parent);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(margins);
  layout->addWidget(content);
  return frame;
}

}  // namespace

// ---- The model ----------------------------------------------------------------------------------

bool MarketBasketPhoneModel::setRows(std::vector<MarketBasketPhoneRow> rows) {
  // A reset makes the view drop its index widgets and scroll state, so equal rows leave everything
  // as it is. After true the caller has to place the widgets again.
  if (mbSameRows(rows, _rows)) return false;
  beginResetModel();
  _rows = std::move(rows);
  endResetModel();
  return true;
}

// Null for a row out of range. The pointer holds only until the next setRows replaces the vector.
const MarketBasketPhoneRow* MarketBasketPhoneModel::rowAt(int row) const {
  return row >= 0 && row < int(_rows.size()) ? &_rows[std::size_t(row)] : nullptr;
}

int MarketBasketPhoneModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_rows.size());
}

QVariant MarketBasketPhoneModel::data(const QModelIndex& index, int role) const {
  const MarketBasketPhoneRow* row = rowAt(index.row());
  if (!row || index.parent().isValid()) return {};
  switch (role) {
    case kindRole:
      return int(row->kind);
    case ListRoles::automationId:
      // Cards are named by rank, placeholders by row number. As the overview placeholder takes row
      // 0, the two placeholder cards are "bundle_placeholder_1" and "bundle_placeholder_2".
      switch (row->kind) {
        case Kind::card:
          return QStringLiteral("bundle_card_%1").arg(row->rank);
        case Kind::cardPlaceholder:
          return QStringLiteral("bundle_placeholder_%1").arg(index.row());
        case Kind::heading:
          return QStringLiteral("market_basket_heading");
        default:
          return {};
      }
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      switch (row->kind) {
        case Kind::card:
          return BundleSuggestionCard::accessibleText(row->bundle, row->rank);
        case Kind::cardPlaceholder:
        case Kind::overviewPlaceholder:
          return QStringLiteral("Loading");
        // Widget rows answer here too: the overview with its joined figures, the error with its
        // message.
        default:
          return row->text;
      }
    default:
      return {};
  }
}

// Rows are enabled but not selectable, so a tap leaves no selection behind.
Qt::ItemFlags MarketBasketPhoneModel::flags(const QModelIndex& index) const {
  const MarketBasketPhoneRow* row = rowAt(index.row());
  if (!row || row->kind == Kind::cardPlaceholder || row->kind == Kind::overviewPlaceholder) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled;
}

// ---- The delegate -------------------------------------------------------------------------------

class MarketBasketPhoneDelegate : public QStyledItemDelegate {
 public:
  MarketBasketPhoneDelegate(QListView* view, SkeletonShimmer* shimmer) : QStyledItemDelegate(view), _view(view), _shimmer(shimmer) {}

  // A row number says nothing about content: after a reset row 3 may be another bundle, and an old
  // height or layout would be used for it. The picture records are kept by address and so stay.
  // Const because the caches are mutable, as paint and sizeHint fill them.
  void forgetHeights() const {
    _heights.clear();
    _layouts.clear();
    _heightsWidth = -1;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = static_cast<const MarketBasketPhoneModel*>(index.model());
    const MarketBasketPhoneRow* row = model->rowAt(index.row());
    if (!row) return;
    switch (row->kind) {
      case Kind::card: {
        painter->save();
        // Kept layouts start at the origin, so moving the painter instead lets one layout serve
        // the card at every scroll position.
        painter->translate(option.rect.topLeft());
        BundleSuggestionCard::paint(*painter, _layoutAt(*row, index.row(), option.rect.width()),
                                    [this, &index](const QString& address) { return _picture(address, index); });
        painter->restore();
        break;
      }
      case Kind::cardPlaceholder: {
        static const MarketBasketBundle sample = BundleSuggestionCard::placeholderBundle();
        // Laid out at the row's real position, not at the origin, so that it shares coordinates
        // with the viewport rectangle passed to paintPlaceholder.
        const auto at = BundleSuggestionCard::layout(sample, 1, option.rect.width(), option.rect.topLeft());
        BundleSuggestionCard::paintPlaceholder(*painter, at, _shimmer ? _shimmer->phase() : 0, QRectF(_view->viewport()->rect()));
        break;
      }
      case Kind::heading: {
        static const QFont font = AppFonts::ui(13);
        painter->save();
        painter->setFont(font);
        painter->setPen(ColorsConfig::dynamicTextSecondary());
        // The text sits at the row's bottom, 4 pixels up, close to the cards it heads. In a
        // 360-pixel row it has 360 - 2 * 16 = 328 pixels before it is elided.
        const QRect room = option.rect.adjusted(kSideMargin, 0, -kSideMargin, -4);
        painter->drawText(room, Qt::AlignLeft | Qt::AlignBottom,
                          QFontMetrics(font).elidedText(row->text, Qt::ElideRight, room.width()));
        painter->restore();
        break;
      }
      default:
        break;  // an index widget shows it
    }
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto* model = static_cast<const MarketBasketPhoneModel*>(index.model());
    const MarketBasketPhoneRow* row = model->rowAt(index.row());
    const int width = _view->viewport()->width();
    if (!row) return {width, 0};
    switch (row->kind) {
      case Kind::card:
      case Kind::cardPlaceholder: {
        // Card heights depend on the width, so a new viewport width makes all of them stale at
        // once.
        if (width != _heightsWidth) {
          _heights.clear();
          _heightsWidth = width;
        }
        auto found = _heights.find(index.row());
        if (found == _heights.end()) {
          static const MarketBasketBundle sample = BundleSuggestionCard::placeholderBundle();
          // Placeholder cards share the height cache with real ones. Their row numbers cannot
          // clash, since swapping one for the other resets the model and empties the cache.
          const bool card = row->kind == Kind::card;
          found = _heights.insert(index.row(), BundleSuggestionCard::rowHeight(card ? row->bundle : sample,
                                                                                card ? row->rank : 1, width));
        }
        return {width, *found};
      }
      case Kind::heading:
        return {width, kHeadingHeight};
      case Kind::error:
        // The error row fills the viewport, which centres the error view on the page. A viewport
        // of 600 gives 600; one of 200 gives 240 and the list scrolls.
        return {width, std::max(240, _view->viewport()->height())};
      case Kind::empty: {
        // The widget is there only once _placeWidgets has set it; until then the row gets the
        // minimum height.
        const QWidget* widget = _view->indexWidget(index);
        return {width, std::max(kEmptyStateMinHeight, widget ? widget->sizeHint().height() : 0)};
      }
      case Kind::overview:
      case Kind::overviewPlaceholder:
        // Tile height plus the top and bottom margins given in _placeWidgets: 124 + 12 + 4 = 140.
        // Change them together, or the tiles no longer fit their row.
        return {width, MarketBasketOverview::tileHeight + 12 + 4};
    }
    return {width, 0};
  }

 private:
  // The card's layout at the origin for `width`, kept for the rows painted last: a scroll lays out
  // only the cards it brings in (their wrapped names are measured once).
  const BundleSuggestionCardLayout& _layoutAt(const MarketBasketPhoneRow& row, int index, int width) const {
    // The whole cache is emptied, not just its oldest entry: once it holds 257 layouts the next
    // call starts again from none. The returned reference is good only until the next call, which
    // may clear or grow the hash.
    if (width != _layoutsWidth || _layouts.size() > kKeptLayouts) {
      _layouts.clear();
      _layoutsWidth = width;
    }
    auto found = _layouts.find(index);
    if (found == _layouts.end()) found = _layouts.insert(index, BundleSuggestionCard::layout(row.bundle, row.rank, width));
    return *found;
  }

  // The picture when it is in memory; else asks for it once and repaints the rows that wait for it
  // when it lands.
  QImage _picture(const QString& address, const QModelIndex& index) const {
    NetworkImageLoader* loader = NetworkImageLoader::instance();
    const QUrl url(address);
    QImage picture = loader->cached(url);
    if (!picture.isNull()) return picture;
    // Rows sharing a picture wait on one request. A row repainted meanwhile is added again, which
    // costs no more than a second update.
    auto waiting = _waiting.find(address);
    if (waiting != _waiting.end()) {
      waiting->append(QPersistentModelIndex(index));
      return {};
    }
    if (_asked.contains(address)) return {};  // it could not be had
    // Both records are written before load is called, so the callback finds its waiting rows
    // however soon it runs.
    _asked.insert(address);
    _waiting.insert(address, {QPersistentModelIndex(index)});
    QPointer<QListView> view(_view);
    // The image itself is ignored, as the repaint looks it up in the loader's cache. The view is
    // checked before any member is touched: the delegate is the view's child, so once the view is
    // gone `this` may be too.
    loader->load(url, _view->viewport(), [this, view, address](const QImage&) {
      if (!view) return;
      // Taking the entry out ends the wait. A model reset invalidates persistent indexes, so rows
      // from before it are skipped, while a card painted since then has added its new index.
      const QList<QPersistentModelIndex> rows = _waiting.take(address);
      for (const QPersistentModelIndex& row : rows)
        if (row.isValid()) view->update(row);
    });
    return {};
  }

  QListView* _view;
  QPointer<SkeletonShimmer> _shimmer;
  static constexpr int kKeptLayouts = 256;
  mutable QHash<int, int> _heights;
  mutable QHash<int, BundleSuggestionCardLayout> _layouts;
  mutable int _layoutsWidth = -1;
  mutable int _heightsWidth = -1;
  mutable QHash<QString, QList<QPersistentModelIndex>> _waiting;
  mutable QSet<QString> _asked;
};

// ---- The body -----------------------------------------------------------------------------------

MarketBasketPhoneBody::MarketBasketPhoneBody(MarketBasketController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("market_basket_phone_body"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("market_basket_list"));
  _list->setAccessibleName(QStringLiteral("Products often bought together"));
  kit::setUpPaintedList(_list);
  // A resize lays the rows out again, which makes the delegate measure cards for the new width.
  _list->setResizeMode(QListView::Adjust);
  _list->setUniformItemSizes(false);
  _list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _model = new MarketBasketPhoneModel(this);
  _shimmer = new SkeletonShimmer(this);
  _delegate = new MarketBasketPhoneDelegate(_list, _shimmer);
  _list->setModel(_model);
  _list->setItemDelegate(_delegate);
  column->addWidget(_list);
  // Without this, cards of a new analysis would be painted with the layouts of the bundles that
  // held their rows before.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] { _delegate->forgetHeights(); });
  connect(_shimmer, &SkeletonShimmer::phaseChanged, _list->viewport(), [viewport = _list->viewport()] { viewport->update(); });
  _pull = new PullToRefresh(
      _list, PullToRefresh::calling(controller, [](MarketBasketController* c) { return c->analyze(); }),
      QStringLiteral("reloading the market basket analysis"));

  // With no controller the body stays an empty list. All four signals may share one handler
  // because _rebuild reads the whole state afresh, and a signal that changes no row ends in
  // setRows. The month is among them because the heading names it.
  if (controller) {
    for (auto signal : {&MarketBasketController::analysisChanged, &MarketBasketController::isLoadingChanged,
                        &MarketBasketController::errorChanged, &MarketBasketController::selectedMonthChanged})
      connect(controller, signal, this, [this] { _rebuild(); });
  }
  // A theme change leaves the rows equal, so setRows would report no change. Force builds the
  // index widgets again, as their colours were fixed at creation; painted rows need only the
  // repaint.
  kit::onThemeChange(this, [this] {
    _delegate->forgetHeights();
    _rebuild(true);
    _list->viewport()->update();
  });
  // The controller may already hold an analysis or an error, for which no signal will come.
  _rebuild();
}

std::vector<MarketBasketPhoneRow> MarketBasketPhoneBody::_rowsNow() const {
  std::vector<MarketBasketPhoneRow> rows;
  if (!_controller) return rows;
  const std::optional<MarketBasketAnalysis>& analysis = _controller->analysis();
  // An analysis at hand outranks both other states: during a reload, or after one fails, the old
  // figures and cards stay. Without one, loading outranks an error, so a retry swaps the error
  // view for placeholders.
  if (_controller->isLoading() && !analysis) {
    rows.push_back({Kind::overviewPlaceholder, {}, {}, 0});
    rows.push_back({Kind::cardPlaceholder, {}, {}, 0});
    rows.push_back({Kind::cardPlaceholder, {}, {}, 0});
  } else if (_controller->error() && !analysis) {
    rows.push_back({Kind::error, *_controller->error(), {}, 0});
  } else if (analysis) {
    QStringList figures;
    // Gives text such as "Transactions 1,234, Unique Products 56, Avg Basket 2.50". It is both the
    // row's accessible text and what lets the model notice changed figures.
    for (const MarketBasketStatItem& item : marketBasketStatItems(*analysis)) figures << item.label + QStringLiteral(" ") + item.value;
    rows.push_back({Kind::overview, figures.join(QStringLiteral(", ")), {}, 0});
    const std::vector<MarketBasketBundle>& bundles = analysis->suggestedBundles;
    if (bundles.empty()) {
      rows.push_back({Kind::empty, QStringLiteral("No bundle suggestions yet"), {}, 0});
    } else {
      const qsizetype count = qsizetype(bundles.size());
      // One bundle gives "1 bundle suggestion for" and the month, two give "2 bundle suggestions
      // for".
      rows.push_back({Kind::heading,
                      QString::number(count) + QStringLiteral(" bundle suggestion") +
                          (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" for ") +
                          marketBasketMonthLabel(_controller->selectedMonth()),
                      {}, 0});
      for (std::size_t i = 0; i < bundles.size(); ++i) rows.push_back({Kind::card, {}, bundles[i], qint64(i) + 1});
    }
  }
  return rows;
}

void MarketBasketPhoneBody::_rebuild(bool force) {
  // setRows has to stand first: with force on the left, || would skip it and the new rows would
  // never reach the model.
  if (_model->setRows(_rowsNow()) || force) _placeWidgets();
  bool placeholders = false;
  for (const MarketBasketPhoneRow& row : _model->rows())
    placeholders = placeholders || row.kind == Kind::cardPlaceholder;
  // Started only when not yet running, so a rebuild during loading does not disturb the animation.
  // Stopping it ends the viewport repaints tied to its phase.
  if (placeholders && !_shimmer->isRunning()) _shimmer->start();
  if (!placeholders && _shimmer->isRunning()) _shimmer->stop();
}

// Runs after setRows, since it walks the model's rows and sets widgets by their indexes. Every
// widget is built anew, none reused.
void MarketBasketPhoneBody::_placeWidgets() {
  const QMargins overviewMargins(kSideMargin, 12, kSideMargin, 4);
  for (int i = 0; i < _model->rowCount(); ++i) {
    const MarketBasketPhoneRow& row = *_model->rowAt(i);
    if (!mbIsWidgetRow(row.kind)) continue;
    QWidget* content = nullptr;
    QMargins margins;
    switch (row.kind) {
      case Kind::overview: {
        auto* overview = new MarketBasketOverview;
        if (_controller && _controller->analysis()) overview->setItems(marketBasketStatItems(*_controller->analysis()));
        content = overview;
        margins = overviewMargins;
        break;
      }
      case Kind::overviewPlaceholder: {
        auto* overview = new MarketBasketOverview;
        overview->setPlaceholder();
        content = overview;
        margins = overviewMargins;
        break;
      }
      // Margins stay zero here and for the empty state, as both views bring their own.
      case Kind::error:
        content = marketBasketErrorView(row.text, [this] { _runAnalyze(); });
        break;
      // Only the empty kind gets here. A kind added to mbIsWidgetRow without its own case would
      // show the empty state.
      default:
        content = mbEmptyState([this] { _runAnalyze(); }, nullptr);
        break;
    }
    QWidget* frame = mbRowFrame(content, margins, nullptr);
    // The frame also covers the margins around the tiles, so it too has to let presses through to
    // the list.
    if (row.kind == Kind::overview || row.kind == Kind::overviewPlaceholder)
      frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The list takes ownership of the frame and discards the one it held for this row, as happens
    // on a forced rebuild.
    _list->setIndexWidget(_model->index(i), frame);
  }
  // The empty row's height depends on its widget, which did not exist when the rows were first
  // measured, so they are laid out once more.
  _list->doItemsLayout();
}

// Returns without waiting for the run; the rows change later through the controller's signals.
// Does nothing once the controller is gone.
void MarketBasketPhoneBody::_runAnalyze() {
  if (_controller) runDetached(_controller->analyze(), QStringLiteral("reloading the market basket analysis"));
}

}  // namespace tavoro
