/*
 * Paints the progress bar and side-list rows, swaps one step's form for another and arranges the
 * buttons around them. A row's state is read from the model's complete and current roles at each
 * paint, so the delegate keeps nothing but its metrics. The bottom bar remembers its placement in
 * a property on the row widget, which lets callers ask for a placement repeatedly at little cost.
 */
#include "screens/admin/products/scan_document/scan_step_kit.h"

#include "app/config/colors_config.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace tavoro {

// Gives the pickers' onSave callbacks a task to return, since the pick itself has already run by
// then.
QCoro::Task<void> scanStepDone() { co_return; }

ScanStepProgressBar::ScanStepProgressBar(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

void ScanStepProgressBar::setShare(double share) {
  // A share outside the range is cut to the nearer end, 1.2 to 1.0 for example, so the fill cannot
  // run past the track.
  _share = std::clamp(share, 0.0, 1.0);
  update();
}

void ScanStepProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter.setBrush(ColorsConfig::withAlpha(primary, 0.15));
  painter.drawRoundedRect(rect(), 3, 3);
  painter.setBrush(primary);
  // A bar 200 px wide with a share of 0.25 is filled for 50 px.
  painter.drawRoundedRect(QRectF(0, 0, width() * _share, height()), 3, 3);
}

ScanStepItemDelegate::ScanStepItemDelegate(Metrics metrics, QObject* parent)
    : QStyledItemDelegate(parent), _metrics(std::move(metrics)) {}

QSize ScanStepItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), _metrics.rowHeight};
}

void ScanStepItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The gap is taken out of the row's own height, half above and the remainder below, so an odd
  // gap loses no pixel: 5 splits into 2 and 3. With the default 44 and 4 the tint is 40 px high.
  const int inset = _metrics.gap / 2;
  const QRect rect = option.rect.adjusted(6, inset, -6, -(_metrics.gap - inset));
  const bool current = index.data(scanStepCurrentRole).toBool();
  const bool complete = index.data(scanStepCompleteRole).toBool();
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (current) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.08));
    painter->drawRoundedRect(rect, 8, 8);
  }
  const qreal ratio = painter->device()->devicePixelRatioF();
  const int size = _metrics.iconSize;
  const QColor empty = _metrics.emptyIconColor.isValid() ? _metrics.emptyIconColor : ColorsConfig::dynamicTextSecondary();
  const QPixmap icon =
      AppIcons::pixmap(complete ? AppIcon::checkCircle : AppIcon::radioUnchecked, size, complete ? primary : empty, ratio);
  painter->drawPixmap(rect.left() + 8, rect.center().y() - size / 2, icon);
  QFont font = option.font;
  font.setPixelSize(13);
  font.setBold(current);
  painter->setFont(font);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  // With a 20 px icon the text starts 38 px into the tile and is 46 px narrower than it, which
  // leaves 8 px free on the right.
  const int left = 8 + size + 10;
  const QRect text(rect.left() + left, rect.top(), rect.width() - left - 8, rect.height());
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
  painter->restore();
}

void setUpScanStepSideList(QListView* list, QAbstractItemModel* model, ScanStepItemDelegate::Metrics metrics) {
  list->setModel(model);
  // The view does not take ownership of its delegate, so the list is made its parent to have it
  // deleted with the list.
  list->setItemDelegate(new ScanStepItemDelegate(std::move(metrics), list));
  // Holds because sizeHint gives the same height for every row; a height that varied by row would
  // need this turned off.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->viewport()->setAutoFillBackground(false);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  list->setCursor(Qt::PointingHandCursor);
}

void replaceScanStepForm(QWidget* old, QWidget* fresh, QScrollArea* scroll, bool toTop) {
  // Read before the swap, because the layout change can move the scroll bar.
  const int scrolled = scroll ? scroll->verticalScrollBar()->value() : 0;
  if (old) {
    if (auto* layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr) layout->replaceWidget(old, fresh);
    old->hide();
    // Deletion waits for the event loop, as the swap may have been started by a signal from inside
    // the old form. Hiding it first keeps it off the screen until then.
    old->deleteLater();
  }
  if (!scroll) return;
  QPointer<QScrollArea> guarded = scroll;
  const int target = toTop ? 0 : scrolled;
  // The scroll bar limits a value to its current range, so the position is set on a later turn,
  // when the new form can have been laid out. With scroll as the timer's context, the call is
  // dropped if the area is destroyed first.
  QTimer::singleShot(0, scroll, [guarded, target] {
    if (guarded) guarded->verticalScrollBar()->setValue(target);
  });
}

PrimaryButton* makeScanStepAddButton(const QString& label, std::function<void()> onPressed) {
  auto* add = new PrimaryButton(label, std::move(onPressed));
  add->setLeadingIcon(AppIcon::add);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  add->setFontSize(12);
  add->setButtonHeight(28);
  return add;
}

void placeScanStepBottomBar(QWidget* row, OutlineButton* back, PrimaryButton* main, bool desktop) {
  auto* layout = static_cast<QHBoxLayout*>(row->layout());
  // The property is unset on the first call, which therefore lays out the bar whichever mode is
  // asked for. The row must already have a QHBoxLayout, as the cast above does not check it.
  const QVariant laidOut = row->property("desktop");
  if (laidOut.isValid() && laidOut.toBool() == desktop) return;
  // Emptying the layout below deletes its items and the stretch, not the buttons, which can then
  // be added again.
  row->setProperty("desktop", desktop);
  while (layout->count() > 0) delete layout->takeAt(0);
  if (desktop) {
    back->setButtonWidth(120);
    main->setButtonWidth(200);
    layout->addStretch(1);
    layout->addWidget(back);
    layout->addWidget(main);
  } else {
    back->setButtonWidth(AppButtonMetrics::fillWidth);
    main->setButtonWidth(AppButtonMetrics::fillWidth);
    layout->addWidget(back, 1);
    layout->addWidget(main, 2);
  }
}

}  // namespace tavoro
