/*
 * Turns warranty claim history entries into text lines, then measures and paints them as rows in a
 * widget as tall as all its rows together. Entries come in through the view's `setEntries`; the
 * model formats each one once, and the delegate reads those stored lines both to measure and to
 * paint. Heights are cached twice, per row in the delegate and as a sum in the view, so both
 * caches must be dropped when the entries change. Measuring and painting have to use the same
 * fonts, wrapping and line gap, or text would be cut off or overlap.
 */
#include "screens/admin/warranties/claim_details/widgets/claim_history_list.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

QString historyStatusSide(const std::optional<WarrantyClaimStatus>& status) {
  return status ? warrantyClaimStatusLabel(*status) : QStringLiteral("—");
}

QFont historyFont(int pixelSize, QFont::Weight weight) {
  QFont font = kitFont(pixelSize, weight);
  return font;
}

QFont historyTitleFont() { return historyFont(13, QFont::DemiBold); }
QFont historyBodyFont() { return historyFont(13, QFont::Normal); }
QFont historySmallFont() { return historyFont(12, QFont::Normal); }

constexpr int kHistoryLineGap = 2;

// The rectangle is far taller than any expected text, so only the width limits the wrapping. The
// width is kept at 1 or more, as a very narrow widget could otherwise give zero or less.
int historyTextHeight(const QFont& font, const QString& text, int width) {
  const QFontMetrics metrics(font);
  return metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text).height();
}

}  // namespace

ClaimHistoryLines claimHistoryLines(const WarrantyClaimHistory& entry) {
  ClaimHistoryLines lines;
  const QString event = entry.eventType.value_or(QString()).trimmed();
  lines.title = event.isEmpty() ? QStringLiteral("Event") : event;
  // One known side is enough for the line: from Open with no target gives "Open → —".
  if (entry.statusFrom || entry.statusTo)
    lines.statusLine = historyStatusSide(entry.statusFrom) + QStringLiteral(" → ") + historyStatusSide(entry.statusTo);
  const QString notes = entry.notes.value_or(QString()).trimmed();
  if (!notes.isEmpty()) lines.notes = notes;
  if (entry.createdAt && entry.createdAt->day) {
    // A date without a time is that calendar day, not the instant of some zone's midnight.
    lines.meta = entry.createdAt->label();
  } else {
    // An instant that is present but invalid counts as no time at all, so the formatter gets an
    // empty optional instead of a broken date.
    const std::optional<QDateTime> at = entry.createdAt && entry.createdAt->instant.isValid()
                                            ? std::optional<QDateTime>(entry.createdAt->instant)
                                            : std::nullopt;
    lines.meta = FormatHelper::dateTime(at);
  }
  const QString author = entry.createdBy.value_or(QString()).trimmed();
  if (!author.isEmpty()) lines.meta += QStringLiteral(" · ") + author;
  return lines;
}

void ClaimHistoryModel::setEntries(const QList<WarrantyClaimHistory>& entries) {
  // The reset makes attached views drop what they hold about the old rows, so the lines may only
  // change between the begin and end calls.
  beginResetModel();
  _lines.clear();
  _lines.reserve(entries.size());
  for (const WarrantyClaimHistory& entry : entries) _lines.append(claimHistoryLines(entry));
  endResetModel();
}

int ClaimHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

QVariant ClaimHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _lines.size()) return {};
  const ClaimHistoryLines& lines = _lines.at(index.row());
  switch (role) {
    case Qt::DisplayRole: {
      QStringList parts{lines.title};
      if (lines.statusLine) parts << *lines.statusLine;
      if (lines.notes) parts << *lines.notes;
      parts << lines.meta;
      return parts.join(QLatin1Char('\n'));
    }
    case titleRole: return lines.title;
    case statusRole: return lines.statusLine ? QVariant(*lines.statusLine) : QVariant();
    case notesRole: return lines.notes ? QVariant(*lines.notes) : QVariant();
    case metaRole: return lines.meta;
    default: return {};
  }
}

// At width 360 the text wraps at 340, the dot column taking 20. Title and meta are always counted;
// status and notes add their height plus a 2 px gap only when present. A tile with all four lines
// therefore has three inner gaps, 6 px, and 12 px more below it unless it is the last.
int ClaimHistoryDelegate::heightFor(const ClaimHistoryLines& lines, int width, bool last) const {
  const int textWidth = qMax(1, width - dotColumn);
  int height = historyTextHeight(historyTitleFont(), lines.title, textWidth);
  if (lines.statusLine) height += kHistoryLineGap + historyTextHeight(historySmallFont(), *lines.statusLine, textWidth);
  if (lines.notes) height += kHistoryLineGap + historyTextHeight(historyBodyFont(), *lines.notes, textWidth);
  height += kHistoryLineGap + historyTextHeight(historySmallFont(), lines.meta, textWidth);
  return height + (last ? 0 : gap);
}

int ClaimHistoryDelegate::rowHeight(const ClaimHistoryModel* model, int row, int width) const {
  const int rows = model->rowCount();
  // A new width or row count discards every stored height. New texts in the same number of rows go
  // unnoticed here, which is why `forget` must be called when the entries change. `row` must lie
  // within the model, since neither list access is checked.
  if (width != _heightsWidth || _heights.size() != rows) {
    _heights = QList<int>(rows, -1);
    _heightsWidth = width;
  }
  int& height = _heights[row];
  if (height < 0) height = heightFor(model->linesAt(row), width, row == rows - 1);
  return height;
}

void ClaimHistoryDelegate::forget() {
  // The width of -1 matches no real width, so the next request starts a fresh cache.
  _heights.clear();
  _heightsWidth = -1;
}

QSize ClaimHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The cast is unchecked: the delegate must sit directly on a `ClaimHistoryModel`, and a proxy
  // model in between would break it.
  const auto* model = static_cast<const ClaimHistoryModel*>(index.model());
  // The list's width: the option's rect is not always placed when the view asks.
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  const int width = view ? view->viewport()->width() : option.rect.width();
  return {width, rowHeight(model, index.row(), width)};
}

void ClaimHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = static_cast<const ClaimHistoryModel*>(index.model());
  const ClaimHistoryLines& lines = model->linesAt(index.row());
  const QRect rect = option.rect;
  // The painter is shared with the other rows, so its pen, brush, font and render hint are put
  // back at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QFontMetrics titleMetrics(historyTitleFont());
  // The dot sits on the title's middle.
  const int dotY = rect.top() + titleMetrics.height() / 2;
  painter->setPen(Qt::NoPen);
  painter->setBrush(ColorsConfig::dynamicPrimary());
  painter->drawEllipse(QPointF(rect.left() + 5, dotY), 4, 4);

  const int left = rect.left() + dotColumn;
  const int width = qMax(1, rect.width() - dotColumn);
  int y = rect.top();
  // Draws one text at `y` and moves `y` below it, so the order of the calls is the order on
  // screen. The lines and gaps must match those summed in `heightFor`; the 12 px between tiles is
  // simply left unpainted at the bottom of the rectangle.
  const auto drawText = [&](const QFont& font, const QColor& colour, const QString& text) {
    const int height = historyTextHeight(font, text, width);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QRect(left, y, width, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    y += height + kHistoryLineGap;
  };
  const QColor strong = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  drawText(historyTitleFont(), strong, lines.title);
  if (lines.statusLine) drawText(historySmallFont(), muted, *lines.statusLine);
  if (lines.notes) drawText(historyBodyFont(), strong, *lines.notes);
  drawText(historySmallFont(), muted, lines.meta);
  painter->restore();
}

ClaimHistoryView::ClaimHistoryView(QWidget* parent)
    : QWidget(parent), _model(new ClaimHistoryModel(this)), _delegate(new ClaimHistoryDelegate(this)) {
  setObjectName(QStringLiteral("claim_history"));
  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("claim_history_list"));
  _list->setAccessibleName(QStringLiteral("Claim history"));
  kit::PaintedListOptions listOptions;
  listOptions.verticalScrollBar = false;
  kit::setUpPaintedList(_list, listOptions);
  _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setResizeMode(QListView::Adjust);
  _list->setModel(_model);
  _list->setItemDelegate(_delegate);
  _list->setSelectionMode(QAbstractItemView::NoSelection);
  _list->setFocusPolicy(Qt::NoFocus);
  _empty = new QLabel(QStringLiteral("No history yet."), this);
  _empty->setObjectName(QStringLiteral("claim_history_empty"));
  _empty->setFont(historyBodyFont());
  QPalette palette = _empty->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  _empty->setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_empty);
  column->addWidget(_list);
  // The vertical size is fixed because the height follows from the rows at the current width, not
  // from spare room in the layout.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  _list->hide();
}

void ClaimHistoryView::setEntries(const QList<WarrantyClaimHistory>& entries) {
  // Cleared before the model reset, because the list may ask for size hints during it and would
  // get old heights when the row count is unchanged. The summed height is dropped before `fit` for
  // the same reason.
  _delegate->forget();
  _model->setEntries(entries);
  _cachedWidth = -1;
  _empty->setVisible(entries.isEmpty());
  _list->setVisible(!entries.isEmpty());
  fit();
  updateGeometry();
}

int ClaimHistoryView::heightForWidth(int width) const {
  const int rows = _model->rowCount();
  // With no rows the label decides the height, and the cached sum is neither read nor written.
  if (rows == 0) return _empty->sizeHint().height();
  if (width == _cachedWidth) return _cachedHeight;
  int height = 0;
  for (int row = 0; row < rows; ++row) height += _delegate->rowHeight(_model, row, width);
  _cachedWidth = width;
  _cachedHeight = height;
  return height;
}

QSize ClaimHistoryView::sizeHint() const {
  // Until the widget has a width, 360 stands in for it; `fit` uses the same fallback.
  const int width = this->width() > 0 ? this->width() : 360;
  return {width, heightForWidth(width)};
}

void ClaimHistoryView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can wrap the texts differently, so the height is worked out again.
  fit();
}

void ClaimHistoryView::fit() {
  if (_model->rowCount() == 0) {
    setFixedHeight(_empty->sizeHint().height());
    return;
  }
  const int height = heightForWidth(width() > 0 ? width() : 360);
  // Setting the height causes another resize event. That second pass finds the same width in the
  // cache and an equal height, so it stops here.
  if (this->height() != height) setFixedHeight(height);
}

}  // namespace tavoro
