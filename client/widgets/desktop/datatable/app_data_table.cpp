#include "widgets/desktop/datatable/app_data_table.h"

#include "app/config/colors_config.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavoro {

namespace {

constexpr int kDatatableRowHeight = 44;
constexpr int kDatatableSpinnerRowHeight = 22 + 16 * 2;
constexpr int kDatatableCellPaddingX = 14;

QColor datatableHeaderTint() {
  return kit::isDark() ? QColor(0xFF161616) : QColor(0xFFF9FAFB);
}

QColor datatableOddTint() {
  return kit::isDark() ? QColor(255, 255, 255, 8) : QColor(0, 0, 0, 6);
}

QColor datatableHoverTint() {
  return kit::isDark() ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 14);
}

QWidget* datatableDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  line->setPalette(palette);
  line->hide();
  return line;
}

// Whether `a` and `b` ask for the same height (`DatatableCellDelegate::sizeHint`): a cell's height
// follows its kind, weight, line counts, whether its second line shows and, for pills and lists,
// what they hold (and whether a list has pictures); never the text of its lines.
bool datatableSameHeight(const DatatableCell& a, const DatatableCell& b) {
  const auto shows = [](const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); };
  if (a.kind != b.kind || a.fontWeight != b.fontWeight || a.maxLines != b.maxLines ||
      a.subtitleMaxLines != b.subtitleMaxLines || shows(a.subtitle) != shows(b.subtitle))
    return false;
  switch (a.kind) {
    case DatatableCellKind::statusPill:
      return a.status == b.status && a.tone == b.tone;
    case DatatableCellKind::truncatedList:
      return a.items == b.items && a.stacked == b.stacked && a.maxItems == b.maxItems && a.emptyText == b.emptyText;
    case DatatableCellKind::thumbnailList:
      // The pictures' height counts only when there are some.
      return a.items == b.items && a.maxItems == b.maxItems && a.emptyText == b.emptyText &&
             a.thumbnails.isEmpty() == b.thumbnails.isEmpty();
    default:
      return true;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Header

DatatableHeaderView::DatatableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("datatable_header"));
  viewport()->setObjectName(QStringLiteral("datatable_header_row"));  // where the sections take clicks
  setSectionsClickable(true);
  setSortIndicatorShown(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setStretchLastSection(false);
  setMouseTracking(true);
  setFixedHeight(40);
}

void DatatableHeaderView::setSortState(std::optional<QString> sortBy, bool ascending, bool sortable) {
  _sortBy = std::move(sortBy);
  _ascending = ascending;
  _sortable = sortable;
  viewport()->update();
}

bool DatatableHeaderView::columnSorts(int section) const {
  auto* m = qobject_cast<const AppDataTableModel*>(model());
  return _sortable && m && section >= 0 && section < m->columns().size() && m->columns()[section].sortKey.has_value();
}

void DatatableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  auto* m = qobject_cast<const AppDataTableModel*>(model());
  if (!m || logicalIndex >= m->columns().size()) return;
  const DatatableColumnMeta& column = m->columns()[logicalIndex];
  painter->save();
  painter->fillRect(rect, datatableHeaderTint());
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), ColorsConfig::dynamicBorder());
  const bool sorts = columnSorts(logicalIndex);
  const bool right = column.rightAligned();
  QRect content = rect.adjusted(kDatatableCellPaddingX, 8, -kDatatableCellPaddingX, -8);
  if (sorts && _hovered == logicalIndex) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath hover;
    hover.addRoundedRect(QRectF(content).adjusted(-6, -2, 6, 2), 4, 4);
    painter->fillPath(hover, datatableHoverTint());
  }
  QFont f = font();
  f.setPixelSize(12);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
  painter->setFont(f);
  const int iconSize = 13;
  const int iconRoom = sorts ? iconSize + 4 : 0;
  QRect textRect = right ? content.adjusted(iconRoom, 0, 0, 0) : content.adjusted(0, 0, -iconRoom, 0);
  const QString text = QFontMetrics(f).elidedText(column.label, Qt::ElideRight, textRect.width());
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  painter->drawText(textRect, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
  if (sorts) {
    const bool active = _sortBy && column.sortKey == _sortBy;
    const AppIcon icon = active ? (_ascending ? AppIcon::arrowUpward : AppIcon::arrowDownward) : AppIcon::swapVertical;
    const QColor color = active ? ColorsConfig::dynamicPrimary()
                                : ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.45);
    const int textWidth = QFontMetrics(f).horizontalAdvance(text);
    const int x = right ? textRect.right() - textWidth - 4 - iconSize : textRect.left() + textWidth + 4;
    painter->drawPixmap(x, content.center().y() - iconSize / 2,
                        AppIcons::pixmap(icon, iconSize, color, painter->device()->devicePixelRatioF()));
  }
  painter->restore();
}

void DatatableHeaderView::mouseMoveEvent(QMouseEvent* event) {
  const int section = logicalIndexAt(event->position().toPoint());
  const int hovered = columnSorts(section) ? section : -1;
  if (hovered != _hovered) {
    _hovered = hovered;
    viewport()->setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
  }
  QHeaderView::mouseMoveEvent(event);
}

void DatatableHeaderView::leaveEvent(QEvent* event) {
  _hovered = -1;
  viewport()->update();
  QHeaderView::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Cells

DatatableBodyDelegate::DatatableBodyDelegate(QAbstractItemView* view) : DatatableCellDelegate(view) {}

void DatatableBodyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QRect r = option.rect;
  if (index.data(AppDataTableModel::loadingMoreRole).toBool()) {
    painter->save();
    painter->fillRect(r, ColorsConfig::dynamicSurface());
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(ColorsConfig::dynamicPrimary(), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    const QRectF spinner(r.center().x() - 11 + 1.25, r.center().y() - 11 + 1.25, 22 - 2.5, 22 - 2.5);
    painter->drawArc(spinner, 90 * 16, -270 * 16);
    painter->restore();
    return;
  }
  const int row = index.row();
  const QColor tint = row == _hoveredRow ? datatableHoverTint() : (row % 2 == 1 ? datatableOddTint() : QColor());
  painter->fillRect(r, ColorsConfig::dynamicSurface());
  if (tint.isValid()) painter->fillRect(r, tint);
  if (option.state & QStyle::State_Selected)
    painter->fillRect(r, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.14));
  auto* model = qobject_cast<const AppDataTableModel*>(index.model());
  const bool lastRow = model && row == model->dataRowCount() - 1;
  if (!lastRow || (model && model->hasLoadingMoreRow()))
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ColorsConfig::dynamicBorder());
  // The row's own tints are painted: the style adds no selection, hover or focus panel.
  QStyleOptionViewItem content = option;
  content.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
  DatatableCellDelegate::paint(painter, content, index);
}

// ---------------------------------------------------------------------------------------------
// Body

DatatableBody::DatatableBody(QWidget* parent)
    : QTableView(parent), _model(new AppDataTableModel(this)), _delegate(nullptr) {
  setObjectName(QStringLiteral("datatable_body"));
  setModel(_model);
  // The delegate follows the view's model, so it comes after it.
  _delegate = new DatatableBodyDelegate(this);
  setItemDelegate(_delegate);
  // The empty area under the rows is the card's surface.
  QPalette surface = palette();
  surface.setColor(QPalette::Base, ColorsConfig::dynamicSurface());
  surface.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  setPalette(surface);
  viewport()->setPalette(surface);
  viewport()->setAutoFillBackground(true);
  setFrameShape(QFrame::NoFrame);
  setShowGrid(false);
  setWordWrap(false);
  setSortingEnabled(false);  // sorting is the owner's
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::NoContextMenu);  // no text menu: a right-click opens the row menu
  // Tab focuses the table; the arrows move the current cell, the mark goes round its row and
  // Enter or Space opens the row as a click does.
  kit::setUpPaintedListKeys(this, {.activate = [this](const QModelIndex& index) { tapRow(index); },
                                   .radius = 6,
                                   .wholeRow = true});
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kDatatableRowHeight);
  verticalHeader()->setMinimumSectionSize(1);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { watchOutsideTaps(hasCellSelection()); });
}

DatatableBody::~DatatableBody() { watchOutsideTaps(false); }

bool DatatableBody::hasCellSelection() const { return selectionModel() && selectionModel()->hasSelection(); }

void DatatableBody::clearCellSelection() {
  if (selectionModel()) selectionModel()->clearSelection();
}

QString DatatableBody::selectedText() const {
  QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  if (indexes.isEmpty()) return {};
  std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) {
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
  });
  QString out;
  int row = indexes.first().row();
  int column = -1;
  for (const QModelIndex& index : indexes) {
    if (index.row() != row) {
      out += QLatin1Char('\n');
      row = index.row();
      column = -1;
    } else if (column >= 0) {
      out += QLatin1Char('\t');
    }
    column = index.column();
    out += index.data(Qt::DisplayRole).toString();
  }
  return out;
}

void DatatableBody::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (event->button() == Qt::RightButton) {
    // Only a press with exactly the secondary button opens the row menu.
    if (event->buttons() == Qt::RightButton && _model->isDataRow(index.row()))
      emit rowContextMenuRequested(index.row(), event->globalPosition().toPoint());
    event->accept();
    return;
  }
  _pressPos = pos;
  _pressIndex = index;
  QTableView::mousePressEvent(event);
}

void DatatableBody::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  const bool dragged = (pos - _pressPos).manhattanLength() >= QApplication::startDragDistance();
  if (dragged || !index.isValid() || index != QModelIndex(_pressIndex)) return;
  tapRow(index);
}

void DatatableBody::tapRow(const QModelIndex& index) {
  if (!index.isValid() || !_model->isDataRow(index.row())) return;
  if (index.data(AppDataTableModel::absorbRowTapRole).toBool()) return;
  // A tap on a row is not a selection: it clears any and opens the row.
  clearCellSelection();
  if (_rowTapEnabled) emit rowTapped(index.row());
}

void DatatableBody::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  setHoveredRow(_model->isDataRow(index.row()) ? index.row() : -1);
  updateCursor(index, pos);
  QTableView::mouseMoveEvent(event);
}

void DatatableBody::updateCursor(const QModelIndex& index, QPoint pos) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (hasCellSelection())
    shape = Qt::IBeamCursor;
  else if (!_model->isDataRow(index.row()))
    shape = Qt::ArrowCursor;
  else if (const auto wanted = _delegate->cursorAt(index, pos))
    shape = *wanted;  // a link, the actions button, an openable list
  else if (_rowTapEnabled && !index.data(AppDataTableModel::absorbRowTapRole).toBool())
    shape = Qt::PointingHandCursor;
  if (viewport()->cursor().shape() != shape) viewport()->setCursor(shape);
}

void DatatableBody::fitRowHeight() {
  int height = kDatatableRowHeight;
  const int sample = std::min(_model->dataRowCount(), rowHeightSample);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  for (int r = 0; r < sample; ++r)
    for (int c = 0; c < _model->columnCount(); ++c)
      height = std::max(height, _delegate->sizeHint(option, _model->index(r, c)).height());
  if (verticalHeader()->defaultSectionSize() != height) verticalHeader()->setDefaultSectionSize(height);
}

void DatatableBody::setHoveredRow(int row) {
  if (row == _hoveredRow) return;
  const int previous = _hoveredRow;
  _hoveredRow = row;
  _delegate->setHoveredRow(row);
  // Repaint only the two rows whose tint changed.
  for (int r : {previous, row}) {
    if (r < 0 || r >= _model->rowCount()) continue;
    viewport()->update(QRect(0, rowViewportPosition(r), viewport()->width(), rowHeight(r)));
  }
}

void DatatableBody::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    const QString text = selectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool DatatableBody::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) {
    // Cleared after the frame unless the pointer came back in the meantime.
    QTimer::singleShot(0, this, [self = QPointer<DatatableBody>(this)] {
      if (self && !self->viewport()->underMouse()) self->setHoveredRow(-1);
    });
  } else if (event->type() == QEvent::Resize) {
    const bool handled = QTableView::viewportEvent(event);
    emit viewportResized();
    return handled;
  }
  return QTableView::viewportEvent(event);
}

void DatatableBody::watchOutsideTaps(bool on) {
  if (on == _watchingOutside || !qApp) return;
  _watchingOutside = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool DatatableBody::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // A press anywhere outside the table clears the cell selection.
    if (widget != this && !isAncestorOf(widget)) clearCellSelection();
  }
  return QTableView::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Table

void AppDataTable::setTitle(const QString& title) { _body->setAccessibleName(title); }

QString AppDataTable::title() const { return _body->accessibleName(); }

AppDataTable::AppDataTable(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("app_data_table"));
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(1, 1, 1, 1);
  _column->setSpacing(0);
  _toolbar = new DatatableToolbar({}, this);
  _toolbar->hide();
  _toolbarDivider = datatableDivider(this);
  _headerDivider = datatableDivider(this);
  _body = new DatatableBody(this);
  _header = new DatatableHeaderView(_body);
  _body->setHorizontalHeader(_header);
  _footer = new DatatableFooter(this);
  // Toolbar, header element (filled later), chips, then the body taking the rest, then the footer.
  _column->addWidget(_toolbar);
  _column->addWidget(_toolbarDivider);
  _column->addWidget(_headerDivider);
  if (_toolbar->chipsBar()) _column->addWidget(_toolbar->chipsBar());
  _column->addWidget(_body, 1);
  _column->addWidget(_footer);

  _stateLayer = new QWidget(_body);
  _stateLayer->setObjectName(QStringLiteral("datatable_state"));
  auto* stateColumn = new QVBoxLayout(_stateLayer);
  stateColumn->setContentsMargins(24, 24, 24, 24);
  _stateText = new QLabel(_stateLayer);
  _stateText->setObjectName(QStringLiteral("datatable_state_text"));
  _stateText->setAlignment(Qt::AlignCenter);
  _stateText->setWordWrap(true);
  QFont f = _stateText->font();
  f.setPixelSize(13);
  f.setWeight(QFont::Medium);
  _stateText->setFont(f);
  _stateText->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  stateColumn->addWidget(_stateText);
  _stateLayer->hide();

  connect(_body, &DatatableBody::viewportResized, this, [this] {
    relayoutColumns();
    _stateLayer->setGeometry(_body->viewport()->geometry());
  });
  connect(_body->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkLoadMore(); });
  connect(_header, &QHeaderView::sectionClicked, this, &AppDataTable::onHeaderClicked);
  connect(_body, &DatatableBody::rowTapped, this, [this](int row) {
    if (_build.onRowTap) _build.onRowTap(row);
  });
  connect(_body, &DatatableBody::rowContextMenuRequested, this, &AppDataTable::openContextMenu);
  connect(_body->cellDelegate(), &DatatableCellDelegate::tableRowActionsRequested, this,
          [this](const QModelIndex& index, const QRect& button) {
            if (_build.rowContextMenuItems)
              showDatatableRowActionsMenu(_body->viewport(), _build.rowContextMenuItems(index.row()), button);
          });
  connect(_footer, &DatatableFooter::limitChanged, this, [this](qint64 limit) {
    if (_build.onLimitChanged) _build.onLimitChanged(limit);
  });
  connect(_footer, &DatatableFooter::pageChanged, this, [this](qint64 page) {
    if (_build.onPageChanged) _build.onPageChanged(page);
  });
}

void AppDataTable::setHeaderWidget(QWidget* header) {
  if (_headerWidget == header) return;
  if (_headerWidget) _headerWidget->deleteLater();
  _headerWidget = header;
  if (header) _column->insertWidget(_column->indexOf(_headerDivider), header);
  _headerDivider->setVisible(header != nullptr);
}

void AppDataTable::openContextMenu(int row, QPoint globalPos) {
  if (!_build.rowContextMenuItems) return;
  const QList<DatatableRowAction> actions = _build.rowContextMenuItems(row);
  if (_contextMenu) _contextMenu->finish(-1);
  _contextMenu = showDatatableContextMenu(this, actions, globalPos);
}

AppDataTable::Keep AppDataTable::keptRowsFor(quint64 listIdentity, const QString& cellContext,
                                             const QList<DatatableColumnMeta>& columns, bool isLoading,
                                             int rowCount) const {
  if (!_built || listIdentity == 0 || listIdentity != _build.listIdentity || cellContext != _build.cellContext) return {};
  // While a first page loads no row is shown, so none keeps its cells.
  if (isLoading || _build.isLoading) return {};
  const AppDataTableModel* model = _body->tableModel();
  const QList<DatatableColumnMeta>& shown = model->columns();
  if (columns.size() != shown.size() || model->dataRowCount() != _rowCount || rowCount < _rowCount) return {};
  Keep keep;
  for (int c = 0; c < columns.size(); ++c) {
    if (!columns[c].sameShape(shown[c])) return {};
    if (columns[c].cellContext != shown[c].cellContext) keep.staleColumns.append(c);
  }
  keep.rows = _rowCount;
  if (keep.rows == 0) keep.staleColumns.clear();
  return keep;
}

void AppDataTable::applyBuild(DatatableBuild build) {
  const DatatableBuild old = std::move(_build);
  const int oldBuiltRows = _builtRows;
  _build = std::move(build);
  const bool first = !_built;
  _built = true;
  _builtRows = _build.firstRow + int(_build.cells.size());

  // Every rebuild brings newly built cells: a selection would point at stale content.
  _body->clearCellSelection();
  const bool showRows = !_build.isLoading;
  _rowCount = showRows ? _builtRows : 0;
  const int rowsShown = _rowCount;
  const bool spinner = showRows && _build.isLoadingMore && rowsShown > 0;
  AppDataTableModel* model = _body->tableModel();
  // The model takes the cells (kept once, so aligning them copies nothing).
  QList<QList<DatatableCell>> cells = showRows ? std::exchange(_build.cells, {}) : QList<QList<DatatableCell>>();
  const bool appends = _build.firstRow > 0 && _build.firstRow == model->dataRowCount();
  bool sampleHeightsChanged = false;
  if (appends) {
    // The rows shown keep their cells, but for the columns whose context changed.
    if (!_build.staleColumns.isEmpty()) {
      const int sample = std::min(int(_build.refreshed.size()), DatatableBody::rowHeightSample);
      for (int r = 0; r < sample && !sampleHeightsChanged; ++r)
        for (int i = 0; i < _build.staleColumns.size() && i < _build.refreshed[r].size(); ++i) {
          const DatatableCell* shown = model->cell(r, _build.staleColumns[i]);
          if (!shown || !datatableSameHeight(*shown, _build.refreshed[r][i])) {
            sampleHeightsChanged = true;
            break;
          }
        }
      model->replaceColumns(_build.columns, _build.staleColumns, std::exchange(_build.refreshed, {}));
    }
    model->appendRows(std::move(cells), spinner);
  } else {
    Q_ASSERT(_build.firstRow == 0);
    model->setContent(_build.columns, std::move(cells), spinner);
  }
  // The row height comes from the first rows: rows added after them leave it, new cells in them
  // measure it again, and so do cells replaced there by ones of another height.
  if (!appends || _build.firstRow < DatatableBody::rowHeightSample || sampleHeightsChanged) _body->fitRowHeight();

  // The spinner row is taller than a row; the row that held it before is a row again.
  const int spinnerRow = spinner ? rowsShown : -1;
  if (_spinnerRow != spinnerRow) {
    if (_spinnerRow >= 0 && _spinnerRow < model->rowCount())
      _body->verticalHeader()->resizeSection(_spinnerRow, kDatatableRowHeight);
    _body->clearSpans();
    if (spinnerRow >= 0) {
      _body->verticalHeader()->resizeSection(spinnerRow, kDatatableSpinnerRowHeight);
      if (model->columnCount() > 1) _body->setSpan(spinnerRow, 0, 1, model->columnCount());
    }
    _spinnerRow = spinnerRow;
  }

  _toolbar->setOptions(_build.toolbar);
  _toolbar->setVisible(_toolbar->shouldShow());
  _toolbarDivider->setVisible(_toolbar->shouldShow());
  setHeaderWidget(_build.headerWidget);

  _header->setSortState(_build.sortBy, _build.sortAscending, bool(_build.onSort));
  _body->setRowTapEnabled(bool(_build.onRowTap));
  _footer->setVisible(_build.showFooter);
  _footer->setState(_build.footer);
  relayoutColumns();
  updateState();

  // Infinite scroll is checked after a rebuild that changed what it depends on, once the scroll
  // range has taken the new rows.
  const bool changed = oldBuiltRows != _builtRows || old.hasMore != _build.hasMore ||
                       old.isLoadingMore != _build.isLoadingMore;
  if (!first && changed && _build.hasMore && !_build.isLoading && !_build.isLoadingMore)
    QTimer::singleShot(0, this, [self = QPointer<AppDataTable>(this)] {
      if (!self) return;
      self->_body->refreshGeometry();
      self->checkLoadMore();
    });
}

void AppDataTable::relayoutColumns() {
  const auto& columns = _body->tableModel()->columns();
  QList<DatatableColumnSizing> sizing;
  sizing.reserve(columns.size());
  for (const auto& column : columns) sizing.append(column.sizing);
  _widths = datatableColumnWidths(sizing, _body->viewport()->width());
  // Sections are whole pixels: round the running edge so the total stays exact.
  double edge = 0;
  int placed = 0;
  for (int i = 0; i < _widths.widths.size() && i < _header->count(); ++i) {
    edge += _widths.widths[i];
    const int right = int(std::lround(edge));
    _header->resizeSection(i, right - placed);
    placed = right;
  }
  _body->setHorizontalScrollBarPolicy(_widths.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void AppDataTable::updateState() {
  if (_emptyWidget) {
    _emptyWidget->hide();
    _emptyWidget->deleteLater();
    _emptyWidget = nullptr;
  }
  if (_build.isLoading) {
    _stateText->setText(QStringLiteral("Loading\u2026"));
    _stateText->show();
    _stateLayer->show();
  } else if (_builtRows == 0 && _build.errorMessage) {
    // A failed load is never shown as "nothing found".
    QPointer<AppDataTable> self(this);
    _emptyWidget = detailsErrorState(*_build.errorMessage, ColorsConfig::dynamicTextSecondary(), [self] {
      if (self && self->_build.onRetry) self->_build.onRetry();
    }, _stateLayer);
    _emptyWidget->setObjectName(QStringLiteral("datatable_error_state"));
    _stateText->hide();
    _stateLayer->layout()->addWidget(_emptyWidget);
    _emptyWidget->show();
    _stateLayer->show();
  } else if (_builtRows == 0) {
    if (_build.emptyStateBuilder) {
      _emptyWidget = _build.emptyStateBuilder();
      _stateText->hide();
      if (_emptyWidget) _stateLayer->layout()->addWidget(_emptyWidget);
    } else {
      _stateText->setText(_build.emptyText);
      _stateText->show();
    }
    _stateLayer->show();
  } else {
    _stateLayer->hide();
  }
  _stateLayer->setGeometry(_body->viewport()->geometry());
  _stateLayer->raise();
}

void AppDataTable::checkLoadMore() {
  if (!_body->isVisible()) return;  // no scroll position before the body is laid out
  // A scroll step reads the range as it stands: only new rows and resizes change it.
  const QScrollBar* bar = _body->verticalScrollBar();
  if (!datatableNearEnd(bar->value(), bar->maximum())) return;
  if (_build.hasMore && !_build.isLoading && !_build.isLoadingMore && _build.onLoadMore) _build.onLoadMore();
}

void AppDataTable::onHeaderClicked(int section) {
  if (!_build.onSort || !_header->columnSorts(section)) return;
  const DatatableColumnMeta& column = _body->tableModel()->columns()[section];
  _build.onSort(*column.sortKey, datatableSortAscendingFor(*column.sortKey, column.numeric, column.descFirst,
                                                           _build.sortBy, _build.sortAscending));
}

void AppDataTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(card, ColorsConfig::dynamicSurface());
  p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  p.drawPath(card);
}

}  // namespace tavoro
