/*
 * Builds the page on which staff register warranties for the items of one order: a read-only order
 * summary beside, or on phones above, a card listing the items with their coverage. The controller
 * holds the order, the policies and the chosen coverage, and its changed signal leads to sync(),
 * which compares the loading state with the phases already built and replaces the whole body, only
 * the card, or just the coverage texts. Loading starts once, after the first show. A click on an
 * item lays a multi-select field over its painted coverage cell, the applied choice goes back to
 * the controller, and the next sync() brings it into the list. Submitting closes the page with a
 * true result on success, while cancelling or going back closes it with false.
 */
#include "screens/admin/warranties/create_registration/create_warranty_from_order_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

// Constructing this namespace-scope object at program start registers the page, so nothing in this
// file calls the factory directly. A route without an orderId still builds the screen, with an
// empty id passed to the controller.
const PageRegistration kCreateWarrantyFromOrderPage(
    QStringLiteral("CreateWarrantyFromOrderScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new CreateWarrantyFromOrderScreen(route.queryValue(QStringLiteral("orderId")).value_or(QString()),
                                               parent);
    });

using Ctrl = CreateWarrantyFromOrderController;

const QString kRegListPath = QStringLiteral("/pos/warranties");
// Holds a name and two captions: with the block starting 10 px down, the second caption is drawn
// from 46 to 62, just inside 64. A third caption or a larger line step needs a taller row.
constexpr int kRegRowHeight = 64;
// The title ends at 26 px and up to three 15 px captions follow, so the text ends at 71 and leaves
// room for the divider.
constexpr int kRegSummaryRowHeight = 76;
const QColor kRegReturned(0xF5, 0x9E, 0x0B);
const QColor kRegDiscount(0x16, 0xA3, 0x4A);

// Yields at most two captions, the variant first and then the serial number; a missing or blank
// serial adds nothing. Both row heights are worked out for this maximum, and the accessible texts
// reuse the list so that they match what is painted.
QStringList regCaptions(const OrderItem& line) {
  QStringList captions;
  if (auto variant = line.displayVariant()) captions << *variant;
  const QString serial = line.serialNumber.value_or(QString()).trimmed();
  if (!serial.isEmpty()) captions << QStringLiteral("SN: ") + serial;
  return captions;
}

// Sizes are in pixels, not points, because the delegates place text in fixed pixel boxes; point
// sizes would grow with the screen's DPI and overflow them.
QFont regFont(int pixels, QFont::Weight weight = QFont::Normal) {
  QFont font;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

// QRect::bottom() is the last pixel row inside the rectangle, so the line belongs to the row it
// closes and does not touch the next one.
void regDivider(QPainter* painter, const QRect& rect) {
  painter->setPen(ColorsConfig::dynamicBorder());
  painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

// Falls back step by step: full name, then username, then a dash. Trimming after the join removes
// the stray space when one half is missing, so a first name alone comes out as just that name, and
// two missing halves give an empty string that moves on to the username.
QString regCashier(const Order& order) {
  if (!order.cashier) return QStringLiteral("—");
  const QString name =
      (order.cashier->firstName.value_or(QString()) + QLatin1Char(' ') + order.cashier->lastName.value_or(QString()))
          .trimmed();
  if (!name.isEmpty()) return name;
  const QString user = order.cashier->username.value_or(QString()).trimmed();
  return user.isEmpty() ? QStringLiteral("—") : user;
}

// The equal stretches above and below centre the content vertically. Adding the widgets to the
// box's layout also makes them children of the box, so they go away with it even though callers
// create them with another parent.
QWidget* regCentred(QWidget* parent, QWidget* inner, QWidget* below = nullptr) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->addStretch(1);
  layout->addWidget(inner, 0, Qt::AlignHCenter);
  if (below) layout->addWidget(below, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

}  // namespace

// ---- Models and delegates ------------------------------------------------------------------------

void RegistrationLineModel::setLines(std::vector<OrderItem> lines, QList<QStringList> coverage) {
  beginResetModel();
  _lines = std::move(lines);
  _coverage = std::move(coverage);
  endResetModel();
}

// Updates one row without a reset, so the view only repaints it. The bound is the coverage list,
// not the lines: a row that got no entry in setLines() is ignored here and goes on reading as
// "None".
void RegistrationLineModel::setCoverage(int row, const QStringList& names) {
  if (row < 0 || row >= _coverage.size()) return;
  _coverage[row] = names;
  emit dataChanged(index(row), index(row), {coverageRole});
}

// A list has no children, so a valid parent has to answer 0.
int RegistrationLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

QVariant RegistrationLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const OrderItem& line = _lines.at(std::size_t(index.row()));
  switch (role) {
    case Qt::DisplayRole: return line.displayName();
    case Qt::AccessibleTextRole: {
      // What the row paints, for a screen reader: the item, its captions, quantity and coverage.
      QStringList parts{line.displayName()};
      parts << regCaptions(line);
      parts << QStringLiteral("quantity %1").arg(Ctrl::lineQuantity(line));
      // QList::value() returns an empty list for a row outside the coverage list, which then reads
      // as "None" and does not fail.
      const QStringList names = _coverage.value(index.row());
      parts << QStringLiteral("coverage: %1").arg(names.isEmpty() ? QStringLiteral("None") : names.join(QStringLiteral(", ")));
      return parts.join(QStringLiteral(", "));
    }
    case captionsRole: return regCaptions(line);
    case quantityRole: return Ctrl::lineQuantity(line);
    // Only the first two names are given to the painter, as two 18 px lines fit the row; with
    // policies A, B and C the row shows A and B, while the accessible text above lists all three.
    // The "None" entry keeps the cell from being blank.
    case coverageRole: {
      const QStringList names = _coverage.value(index.row());
      return names.isEmpty() ? QStringList{QStringLiteral("None")} : names.mid(0, 2);
    }
    default: return {};
  }
}

// Splits what is left after the quantity column and 12 px at either side in the ratio 4 : 5, the
// same as the stretches of the column heads in buildCard(). If 900 px are left, the item gets 400
// and the coverage 500. Painting and the placing of the edit field both use this rectangle, so a
// change here has to be matched in the heads. The height is one less to leave the divider visible.
QRect RegistrationLineDelegate::coverageRect(const QRect& row) {
  const int free = row.width() - qtyWidth - 24;
  const int item = free * 4 / 9;
  return QRect(row.left() + 12 + item + qtyWidth, row.top(), free - item, row.height() - 1);
}

// The width of 0 claims nothing; only the height matters, since RegistrationFitList multiplies it
// by the number of rows.
QSize RegistrationLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, kRegRowHeight};
}

void RegistrationLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  painter->save();
  const QRect r = option.rect;
  const QRect cov = coverageRect(r);
  const int left = r.left() + 12;
  // Works back from the coverage rectangle to the item column, so the 4 : 5 split is computed in
  // one place only.
  const int itemWidth = cov.left() - RegistrationLineDelegate::qtyWidth - left;
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->setFont(regFont(14, QFont::DemiBold));
  QFontMetrics metrics(painter->font());
  // The number of captions decides where the text block starts in a 64 px row: none gives (64 -
  // 18) / 2 = 23, one gives 14, and two would give 5 but are held at the minimum of 10.
  const QStringList captions = index.data(RegistrationLineModel::captionsRole).toStringList();
  // The name and its captions as one block, centred like the quantity and the coverage.
  int y = r.top() + std::max(10, (r.height() - 18 * int(captions.size() + 1)) / 2);
  painter->drawText(QRect(left, y, itemWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(index.data().toString(), Qt::ElideRight, itemWidth));
  painter->setFont(regFont(12));
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  QFontMetrics small(painter->font());
  for (const QString& caption : captions) {
    y += 18;
    painter->drawText(QRect(left, y, itemWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      small.elidedText(caption, Qt::ElideRight, itemWidth));
  }
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->setFont(regFont(14));
  painter->drawText(QRect(cov.left() - RegistrationLineDelegate::qtyWidth, r.top(), RegistrationLineDelegate::qtyWidth, r.height()),
                    Qt::AlignCenter, QString::number(index.data(RegistrationLineModel::quantityRole).toLongLong()));
  const QStringList coverage = index.data(RegistrationLineModel::coverageRole).toStringList();
  // Centres one or two names: in a 64 px row, one starts at 23 and two start at 14. The model
  // never hands over an empty list, so something is always drawn.
  int cy = r.top() + (r.height() - int(coverage.size()) * 18) / 2;
  painter->setFont(regFont(13));
  const QFontMetrics coverageMetrics(painter->font());  // elided in the font it is drawn in
  for (const QString& name : coverage) {
    // The 32 px taken off the width are 8 px of padding on the left and 24 px on the right for the
    // edit glyph, so that a long name is elided before it reaches the glyph.
    painter->drawText(QRect(cov.left() + 8, cy, cov.width() - 32, 18), Qt::AlignLeft | Qt::AlignVCenter,
                      coverageMetrics.elidedText(name, Qt::ElideRight, cov.width() - 32));
    cy += 18;
  }
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  painter->setFont(AppIcons::font(16));
  painter->drawText(QRect(cov.right() - 22, r.top(), 20, r.height()), Qt::AlignCenter, AppIcons::glyph(AppIcon::edit));
  regDivider(painter, r);
  painter->restore();
}

void OrderSummaryLineModel::setLines(std::vector<OrderItem> lines) {
  beginResetModel();
  _lines = std::move(lines);
  endResetModel();
}

int OrderSummaryLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

// Offers just the display and accessibility texts; the delegate reads the OrderItem itself through
// lineAt() because it needs prices and the returned flag as well.
QVariant OrderSummaryLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const OrderItem& line = lineAt(index.row());
  if (role == Qt::DisplayRole) return line.displayName();
  if (role != Qt::AccessibleTextRole) return {};
  // Every text the row paints, in its order.
  QStringList parts{line.displayName()};
  if (line.isReturned) parts << QStringLiteral("Returned");
  parts << regCaptions(line);
  // The same text is put together in the delegate's paint(); the two have to be changed together
  // to keep the spoken and the painted row alike.
  parts << QStringLiteral("x%1 · %2").arg(Ctrl::lineQuantity(line)).arg(FormatHelper::currency(Ctrl::unitPrice(line)));
  parts << FormatHelper::currency(Ctrl::lineTotal(line));
  return parts.join(QStringLiteral(", "));
}

QSize OrderSummaryLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, kRegSummaryRowHeight};
}

void OrderSummaryLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  // The cast is unchecked, so this delegate may only serve a view whose model is an
  // OrderSummaryLineModel itself. With a proxy model in between, the pointer would be of the wrong
  // type.
  const auto* model = static_cast<const OrderSummaryLineModel*>(index.model());
  const OrderItem& line = model->lineAt(index.row());
  painter->save();
  const QRect r = option.rect.adjusted(4, 0, -4, 0);
  const QString total = FormatHelper::currency(Ctrl::lineTotal(line));
  painter->setFont(regFont(14, QFont::Bold));
  // The total is measured first and never elided; name and captions get what remains after it and
  // a 12 px gap.
  const int totalWidth = QFontMetrics(painter->font()).horizontalAdvance(total) + 4;
  painter->setPen(line.isReturned ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicPrimary());
  painter->drawText(QRect(r.right() - totalWidth, r.top() + 8, totalWidth, 18), Qt::AlignRight | Qt::AlignVCenter, total);
  const int textWidth = r.width() - totalWidth - 12;
  int badge = 0;
  QFont title = regFont(14, QFont::DemiBold);
  title.setStrikeOut(line.isReturned);
  painter->setFont(title);
  // Room for the pill: a 6 px gap, its 64 px and 2 px to spare. It is taken off before the name is
  // elided, so that the pill, placed right behind the name as drawn, cannot run into the total.
  if (line.isReturned) badge = 72;
  const QString name = QFontMetrics(title).elidedText(line.displayName(), Qt::ElideRight, textWidth - badge);
  painter->setPen(line.isReturned ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary());
  painter->drawText(QRect(r.left(), r.top() + 8, textWidth - badge, 18), Qt::AlignLeft | Qt::AlignVCenter, name);
  if (line.isReturned) {
    const int x = r.left() + QFontMetrics(title).horizontalAdvance(name) + 6;
    const QRect pill(x, r.top() + 9, 64, 16);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(kRegReturned, 0.16));
    painter->drawRoundedRect(pill, 4, 4);
    painter->setPen(kRegReturned);
    painter->setFont(regFont(10, QFont::Bold));
    painter->drawText(pill, Qt::AlignCenter, QStringLiteral("RETURNED"));
  }
  painter->setFont(regFont(12));
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  QStringList captions = regCaptions(line);
  // Quantity and unit price come last, after at most two captions, so the cut to three below still
  // keeps them.
  captions << QStringLiteral("x%1 · %2").arg(Ctrl::lineQuantity(line)).arg(FormatHelper::currency(Ctrl::unitPrice(line)));
  int y = r.top() + 26;
  const QFontMetrics captionMetrics(painter->font());
  for (const QString& caption : captions.mid(0, 3)) {
    painter->drawText(QRect(r.left(), y, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
                      captionMetrics.elidedText(caption, Qt::ElideRight, textWidth));
    y += 15;
  }
  // Rows are parted; the card's edge ends the last one.
  if (index.row() + 1 < index.model()->rowCount()) regDivider(painter, option.rect);
  painter->restore();
}

// A list that shows all its rows at once and leaves scrolling to the QScrollArea around it, hence
// no scroll bars and a fixed vertical size policy.
RegistrationFitList::RegistrationFitList(QWidget* parent) : QListView(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Measures the first row and multiplies, which is right only because all rows are equally high:
// three rows of 64 px give 192. Without a model or rows the height is 0.
QSize RegistrationFitList::sizeHint() const {
  const int rows = model() ? model()->rowCount() : 0;
  const int rowHeight = rows > 0 ? sizeHintForRow(0) : 0;
  return {200, rows * rowHeight};
}

// Call this after both the model and the delegate are set, since the height is computed from them,
// and again if the number of rows changes; nothing here follows the model by itself.
void RegistrationFitList::refit() {
  setFixedHeight(sizeHint().height());
  updateGeometry();
}

// ---- The page -------------------------------------------------------------------------------------

CreateWarrantyFromOrderScreen::CreateWarrantyFromOrderScreen(QString orderId, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_warranty_from_order_screen"));
  kit::followPageBackground(this);
  // The controller is a child of the page, so the lambdas that reach it need to check only that
  // the page still exists.
  _ctrl = new Ctrl(std::move(orderId), this);
  _ctrl->bind(this);
  connect(_ctrl, &Ctrl::changed, this, &CreateWarrantyFromOrderScreen::sync);
  QPointer<CreateWarrantyFromOrderScreen> self(this);
  // A back request is ignored while a submit is running. The close and cancel buttons call close()
  // without this check and rely on sync() disabling them for that time.
  onDetailsBackRequest(this, [self] {
    if (self && !self->_ctrl->isSubmitting()) self->close(false);
  });

  _root = new QVBoxLayout(this);
  _root->setContentsMargins(0, 0, 0, 0);
  _root->setSpacing(0);
  _header = new QWidget(this);
  _header->setObjectName(QStringLiteral("registration_header"));
  auto* bar = new QHBoxLayout(_header);
  bar->setContentsMargins(12, 8, 16, 8);
  auto* closeButton = new CompactIconButton(AppIcon::close, 22, 40, _header);
  closeButton->setObjectName(QStringLiteral("registration_close"));
  closeButton->setToolTip(QStringLiteral("Close"));
  closeButton->setAccessibleName(QStringLiteral("Close"));
  connect(closeButton, &QToolButton::clicked, this, [this] { close(false); });
  _closeButton = closeButton;
  _title = makeLabel(QStringLiteral("Order"), LabelStyle(18, QFont::Bold), _header);
  _title->setObjectName(QStringLiteral("registration_title"));
  bar->addWidget(closeButton);
  bar->addWidget(_title, 1);
  // This first pill carries no "status" property, so the first sync() with a non-empty text swaps
  // it for one that has the property and the object name.
  _pill = new DatatableStatusPill(QStringLiteral("Unknown"), std::nullopt, _header);
  bar->addWidget(_pill);
  _root->addWidget(_header);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(ColorsConfig::dynamicBorder().name()));
  _root->addWidget(rule);
  _phone = AppLayout::isMobileView(AppLayout::viewSize(this));
}

QString CreateWarrantyFromOrderScreen::pillText() const {
  const auto& order = _ctrl->order();
  return order ? order->status.value_or(QStringLiteral("Unknown")) : QStringLiteral("Unknown");
}

// A widget can be shown many times, for instance after being hidden, but _started lets the order
// load only once. The width class is read again here because the size seen in the constructor may
// not be the final one.
void CreateWarrantyFromOrderScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  _phone = AppLayout::isMobileView(AppLayout::viewSize(this));
  sync();
  QPointer<CreateWarrantyFromOrderScreen> self(this);
  // Puts the load off until control is back in the event loop, so the show event finishes first.
  // The timer has the page as its context object and does not fire if the page is destroyed
  // before.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->loadOrder(), QStringLiteral("loading the order to register"));
  });
}

// Only crossing the border between phone and wide layout rebuilds the page. Setting _phase to -1,
// which matches no real phase, makes sync() see a change and rebuild the body; the chosen coverage
// survives because it is read back from the controller.
void CreateWarrantyFromOrderScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool phone = AppLayout::isMobileView(AppLayout::viewSize(this));
  if (phone == _phone || !_started) return;
  _phone = phone;
  _phase = -1;
  sync();
}

// Hides QWidget::close(): within this class, close(false) leaves the page with a result. The
// popover goes first, while its field still exists.
void CreateWarrantyFromOrderScreen::close(bool result) {
  if (_field) _field->closePopover();
  popDetailsWithResult(this, QVariant(result), kRegListPath);
}

QStringList CreateWarrantyFromOrderScreen::coverageNames(int row) const {
  QStringList names;
  for (const WarrantyPolicy& policy : _ctrl->coverage(row)) names << policy.displayName();
  return names;
}

// Brings the widgets in line with the controller and may be called at any time, as it rebuilds
// only what differs. Phase 0 is loading, 1 is no order and 2 is an order at hand; loading wins, so
// a reload shows the spinner even if an order is already held. The policy phases are 0 loading, 1
// failed and 2 ready.
void CreateWarrantyFromOrderScreen::sync() {
  const auto& order = _ctrl->order();
  QString title = QStringLiteral("Order");
  if (order) {
    title = order->reference.value_or(QString()).trimmed();
    if (title.isEmpty()) title = QStringLiteral("Order Details");
  }
  _title->setText(title);
  const QString pill = pillText();
  // Comparing with the text stored on the pill avoids making a new widget at every change signal,
  // since sync() also runs for mere coverage edits.
  if (_pill && _pill->property("status").toString() != pill) {
    auto* fresh = new DatatableStatusPill(pill, std::nullopt, _header);
    fresh->setProperty("status", pill);
    fresh->setObjectName(QStringLiteral("registration_pill"));
    static_cast<QHBoxLayout*>(_header->layout())->replaceWidget(_pill, fresh);
    _pill->deleteLater();
    _pill = fresh;
  }
  const int phase = _ctrl->isLoadingOrder() ? 0 : (order ? 2 : 1);
  const int policyPhase = _ctrl->isLoadingPolicies() ? 0 : (_ctrl->policiesError() ? 1 : 2);
  if (phase != _phase) {
    // Both phases have to be stored before the rebuild: rebuildBody() chooses by _phase, and
    // buildCard(), which it calls, chooses by _policyPhase.
    _phase = phase;
    _policyPhase = policyPhase;
    rebuildBody();
  } else if (phase == 2 && policyPhase != _policyPhase) {
    _policyPhase = policyPhase;
    rebuildCard();
  } else if (_lineModel) {
    // The structure stands, so only texts are refreshed. The edit field covers the painted cell of
    // its row and has to receive the same names, or it would hide the new ones.
    for (int row = 0; row < _lineModel->rowCount(); ++row) _lineModel->setCoverage(row, coverageNames(row));
    if (_field && _fieldRow >= 0) _field->setDisplayLines(coverageNames(_fieldRow));
  }
  // Comes after any rebuild, because buildCard() makes new buttons that know nothing of a running
  // submit.
  const bool submitting = _ctrl->isSubmitting();
  if (_closeButton) _closeButton->setEnabled(!submitting);
  if (_cancel) _cancel->setEnabled(!submitting);
  if (_register) {
    _register->setEnabled(!submitting && !_ctrl->isLoadingPolicies());
    _register->setLoading(submitting);
  }
  if (_field) _field->setEditable(!submitting);
}

// Replaces everything below the header according to _phase. The popover is closed first because
// its field lives inside the old body, and _fieldRow is cleared so that sync() does not update a
// field that no longer stands for a row.
void CreateWarrantyFromOrderScreen::rebuildBody() {
  if (_field) _field->closePopover();
  // Deletion is deferred since the rebuild may be started from a widget inside this very body,
  // such as a Retry button still handling its click.
  if (_body) _body->deleteLater();
  _fieldRow = -1;
  QWidget* body = nullptr;
  if (_phase == 0) {
    auto* spinner = new ProgressRing(28, this);
    spinner->setObjectName(QStringLiteral("registration_order_loading"));
    body = regCentred(this, spinner);
  } else if (_phase == 1) {
    auto* message = makeLabel(_ctrl->orderError().value_or(Ctrl::kOrderNotFound), LabelStyle(14).centred(), this);
    message->setObjectName(QStringLiteral("registration_order_error"));
    auto* retry = new PrimaryButton(QStringLiteral("Retry"), [this] {
      runDetached(_ctrl->loadOrder(), QStringLiteral("loading the order to register"));
    }, this);
    retry->setObjectName(QStringLiteral("registration_order_retry"));
    retry->setFixedSize(120, 40);
    body = regCentred(this, message, retry);
  } else {
    body = new QWidget(this);
    // The two branches are different pointer types, so one is cast to their common base for the
    // conditional to compile.
    auto* outer = _phone ? static_cast<QBoxLayout*>(new QVBoxLayout(body)) : new QHBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Phone: one scrolling column; otherwise each side scrolls by itself (4 : 6, 16 px apart).
    auto scrolled = [&](const QList<QWidget*>& parts, int stretch) {
      auto* scroll = new QScrollArea(body);
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      auto* content = new QWidget(scroll);
      auto* layout = new QVBoxLayout(content);
      layout->setContentsMargins(_phone ? 16 : 8, 16, _phone ? 16 : 8, 16);
      layout->setSpacing(16);
      for (QWidget* part : parts) {
        part->setParent(content);
        layout->addWidget(part);
        // Remembers the layout that holds the card, which rebuildCard() needs to swap it in place.
        // This works only if _card is already set to the new card, so it has to be assigned before
        // scrolled() is called.
        if (part == _card) _cardSlot = layout;
      }
      // Takes up the spare height below the parts, so that short content stays at the top and is
      // not spread out.
      layout->addStretch(1);
      scroll->setWidget(content);
      kit::setSeeThroughContent(scroll, content);
      outer->addWidget(scroll, stretch);
    };
    if (_phone) {
      QWidget* summary = buildSummary();
      _card = buildCard();
      scrolled({summary, _card}, 1);
    } else {
      outer->addSpacing(8);
      scrolled({buildSummary()}, 4);
      _card = buildCard();
      scrolled({_card}, 6);
      outer->addSpacing(8);
    }
  }
  body->setObjectName(QStringLiteral("registration_body"));
  _root->addWidget(body, 1);
  _body = body;
}

// Swaps the card in its layout, leaving the scroll areas and the summary as they are. Without a
// known card or slot there is nothing to swap, and the whole body is built.
void CreateWarrantyFromOrderScreen::rebuildCard() {
  if (!_card || !_cardSlot) {
    rebuildBody();
    return;
  }
  if (_field) _field->closePopover();
  _fieldRow = -1;
  QWidget* old = _card;
  QWidget* fresh = buildCard();
  fresh->setParent(old->parentWidget());
  _cardSlot->replaceWidget(old, fresh);
  // QWidget::setParent() leaves a widget hidden, so the new card has to be shown explicitly. The
  // old one is hidden at once because it has left the layout but exists until its deferred
  // deletion, and would otherwise be drawn over the new card.
  fresh->show();
  old->hide();
  old->deleteLater();
  _card = fresh;
}

// Needs a loaded order, as it dereferences it without a check; rebuildBody() calls it only outside
// phases 0 and 1. The column is returned without a parent and gets one in scrolled().
QWidget* CreateWarrantyFromOrderScreen::buildSummary() {
  const Order& order = *_ctrl->order();
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("registration_summary"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const QColor value = ColorsConfig::dynamicTextPrimary();
  const QColor label = ColorsConfig::dynamicTextSecondary();
  LabeledDetailRowOptions rowOptions;
  rowOptions.labelWidth = 100;
  std::vector<QWidget*> rows;
  rows.push_back(new LabeledDetailRow(QStringLiteral("Date"), FormatHelper::dateTime(order.createdAt), value, label, rowOptions));
  // No customer, a customer without a name and a blank name all end up as "Walk-in".
  QString customer = order.customer ? order.customer->name.value_or(QString()).trimmed() : QString();
  if (customer.isEmpty()) customer = QStringLiteral("Walk-in");
  rows.push_back(new LabeledDetailRow(QStringLiteral("Customer"), customer, value, label, rowOptions));
  rows.push_back(new LabeledDetailRow(QStringLiteral("Payment"), order.paymentMethod.value_or(QStringLiteral("—")), value,
                                      label, rowOptions));
  if (!order.paymentReference.value_or(QString()).trimmed().isEmpty())
    rows.push_back(new LabeledDetailRow(QStringLiteral("Pay Ref"), *order.paymentReference, value, label, rowOptions));
  rows.push_back(new LabeledDetailRow(QStringLiteral("Cashier"), regCashier(order), value, label, rowOptions));
  SectionCardOptions details;
  details.title = QStringLiteral("Details");
  layout->addWidget(new SectionCard(new LabeledDetailRows(rows), details, column));

  // A missing item list counts as empty. These rows come from the order itself, while the
  // registration list takes its rows from the controller's items(), so a row number of one list
  // should not be used for the other.
  const std::vector<OrderItem> all = order.items.value_or(std::vector<OrderItem>());
  QWidget* itemsBody = nullptr;
  if (all.empty()) {
    itemsBody = makeLabel(QStringLiteral("No items"), LabelStyle(13).coloured(label));
  } else {
    auto* list = new RegistrationFitList;
    list->setObjectName(QStringLiteral("registration_summary_items"));
    list->setAccessibleName(QStringLiteral("Order items"));
    _summaryModel = new OrderSummaryLineModel;
    // QListView::setModel() does not take ownership; as a child of the list, the model is
    // destroyed with it at each rebuild.
    _summaryModel->setParent(list);
    _summaryModel->setLines(all);
    list->setModel(_summaryModel);
    list->setItemDelegate(new OrderSummaryLineDelegate(list));
    list->refit();
    itemsBody = new QWidget;
    auto* pad = new QVBoxLayout(itemsBody);
    pad->setContentsMargins(16, 0, 16, 4);
    pad->addWidget(list);
  }
  SectionCardOptions items;
  // Counts lines, not pieces: one line with quantity 3 gives "Items (1)".
  items.title = QStringLiteral("Items (%1)").arg(all.size());
  auto* itemsCard = new SectionCard(itemsBody, items, column);
  itemsCard->setObjectName(QStringLiteral("registration_items_card"));
  layout->addWidget(itemsCard);

  auto* totals = new QWidget;
  auto* totalsLayout = new QVBoxLayout(totals);
  totalsLayout->setContentsMargins(16, 8, 16, 12);
  // Adds one row of name and amount. The label takes the same style in the secondary colour, and
  // the amount gets an object name from the lower-cased label, such as
  // registration_total_subtotal, so renaming a label also changes that name.
  auto line = [&](const QString& name, double amount, LabelStyle style, const QString& prefix = {}) {
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(name, LabelStyle(style).coloured(label), totals));
    row->addStretch(1);
    auto* shown = makeLabel(prefix + FormatHelper::currency(amount), style, totals);
    shown->setObjectName(QStringLiteral("registration_total_") + name.toLower());
    row->addWidget(shown);
    totalsLayout->addLayout(row);
  };
  // An order without a subtotal shows its amount, and 0 if that is missing too.
  line(QStringLiteral("Subtotal"), order.subTotal.value_or(order.amount.value_or(0)), LabelStyle(14).coloured(value));
  // The amount is stored as a positive number and gets its minus sign from the prefix; a zero or
  // missing discount adds no row.
  if (order.discount.value_or(0) > 0)
    line(QStringLiteral("Discount"), *order.discount, LabelStyle(14).coloured(kRegDiscount), QStringLiteral("-"));
  auto* rule = new QFrame(totals);
  rule->setFrameShape(QFrame::HLine);
  totalsLayout->addWidget(rule);
  line(QStringLiteral("Total"), order.total.value_or(0), LabelStyle(16, QFont::Bold).coloured(value));
  line(QStringLiteral("Paid"), order.paymentReceived.value_or(0), LabelStyle(14).coloured(value));
  const double change = order.changeAmount.value_or(0);
  line(QStringLiteral("Change"), change,
       change > 0 ? LabelStyle(14, QFont::Bold).coloured(ColorsConfig::dynamicPrimary()) : LabelStyle(14).coloured(value));
  SectionCardOptions totalsOptions;
  totalsOptions.title = QStringLiteral("Totals");
  layout->addWidget(new SectionCard(totals, totalsOptions, column));
  return column;
}

// Builds the card for the current _policyPhase: spinner, error with Retry, a note for no items, or
// the list. The footer with both buttons and the item count is added in every case. The caller has
// to place the returned card and store it in _card.
QWidget* CreateWarrantyFromOrderScreen::buildCard() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 16);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const int count = int(_ctrl->items().size());
  // Cleared first because only the last branch sets them again. sync() and openCoverage() test
  // them for null to tell whether a list is showing, and pointers to the previous card's list
  // would mislead them.
  _lines = nullptr;
  _lineModel = nullptr;
  if (_policyPhase == 0) {
    auto* spinner = new ProgressRing(28, body);
    spinner->setObjectName(QStringLiteral("registration_policies_loading"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (_policyPhase == 1) {
    auto* message = makeLabel(_ctrl->policiesError().value_or(Ctrl::kPoliciesFailed), LabelStyle(14).centred(), body);
    message->setObjectName(QStringLiteral("registration_policies_error"));
    auto* retry = new PrimaryButton(QStringLiteral("Retry"), [this] {
      runDetached(_ctrl->loadPolicies(), QStringLiteral("loading the warranty policies"));
    }, body);
    retry->setObjectName(QStringLiteral("registration_policies_retry"));
    retry->setFixedSize(120, 40);
    layout->addWidget(message);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
  } else if (count == 0) {
    layout->addWidget(makeLabel(QStringLiteral("No items to cover"), LabelStyle(14).centred().coloured(secondary), body));
  } else {
    auto* head = new QHBoxLayout;
    head->setContentsMargins(12, 0, 12, 0);
    head->setSpacing(0);
    const LabelStyle headStyle = LabelStyle(12, QFont::Bold).coloured(secondary);
    head->addWidget(makeLabel(QStringLiteral("Item"), headStyle, body), 4);
    auto* qty = makeLabel(QStringLiteral("Qty"), LabelStyle(headStyle).centred(), body);
    qty->setFixedWidth(RegistrationLineDelegate::qtyWidth);
    head->addWidget(qty);
    head->addWidget(makeLabel(QStringLiteral("Coverage"), headStyle, body), 5);
    layout->addLayout(head);
    auto* list = new RegistrationFitList(body);
    list->setObjectName(QStringLiteral("registration_lines"));
    list->setAccessibleName(QStringLiteral("Items to register"));
    _lineModel = new RegistrationLineModel;
    _lineModel->setParent(list);
    QList<QStringList> coverage;
    // Fills exactly one entry per item, which the model's setCoverage() relies on to accept later
    // updates for every row.
    for (int row = 0; row < count; ++row) coverage << coverageNames(row);
    _lineModel->setLines(_ctrl->items(), coverage);
    list->setModel(_lineModel);
    list->setItemDelegate(new RegistrationLineDelegate(list));
    list->refit();
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) { openCoverage(index.row()); });
    _lines = list;
    layout->addWidget(list);
  }

  auto* footer = new QHBoxLayout;
  footer->setSpacing(12);
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { close(false); }, body);
  cancel->setObjectName(QStringLiteral("registration_cancel"));
  cancel->setFixedHeight(44);
  auto* registerButton = new PrimaryButton(QStringLiteral("Register"), [this] {
    runDetached(runSubmit(), QStringLiteral("registering the warranties"));
  }, body);
  registerButton->setObjectName(QStringLiteral("registration_register"));
  registerButton->setFixedHeight(44);
  footer->setContentsMargins(12, 0, 12, 0);
  constexpr double kFill = std::numeric_limits<double>::infinity();
  cancel->setButtonWidth(kFill);
  registerButton->setButtonWidth(kFill);
  // The stretches share the width 1 : 2, so with 300 px between them Cancel gets 100 and Register
  // 200.
  footer->addWidget(cancel, 1);
  footer->addWidget(registerButton, 2);
  layout->addSpacing(12);
  layout->addLayout(footer);
  _cancel = cancel;
  _register = registerButton;

  // Only a count of exactly 1 drops the "s", so 0 reads "0 items".
  auto* countLabel = makeLabel(QStringLiteral("%1 item%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")),
                               LabelStyle(13).coloured(secondary));
  countLabel->setObjectName(QStringLiteral("registration_count"));
  _countLabel = countLabel;
  SectionCardOptions options;
  options.title = QStringLiteral("Warranty Registration");
  options.trailing = countLabel;
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("registration_card"));
  return card;
}

// Opens the policy choice for one row. Clicks are ignored when there is no list, when the row is
// out of range, or while a submit is running, so that coverage does not change under it.
void CreateWarrantyFromOrderScreen::openCoverage(int row) {
  if (!_lines || !_lineModel || row < 0 || row >= _lineModel->rowCount() || _ctrl->isSubmitting()) return;
  if (!_field) {
    // One field serves all rows and is refilled at each opening. As a child of the viewport it
    // shares the coordinates of the rows and is destroyed with the list.
    _field = new EditInPlaceMultiSelectField(_lines->viewport());
    _field->setObjectName(QStringLiteral("registration_coverage_field"));
    _field->setTitle(QStringLiteral("Coverage"));
    _field->setEmptyText(QStringLiteral("None"));
    _field->setSearchHint(QStringLiteral("Search policies..."));
    _field->setMaxLines(2);
    _field->setIdOf([](const QVariant&) { return std::optional<QVariant>(); });
  }
  _fieldRow = row;
  const QList<WarrantyPolicy> policies = _ctrl->policies();
  // The options are positions in the policy list, not the policies themselves, so the field
  // handles plain integers and the callbacks below turn them back into policies.
  QVariantList options;
  for (int at = 0; at < policies.size(); ++at) options << QVariant(at);
  QVariantList selected;
  // Finds the positions of the current choice by policy id: with ids 7, 3 and 9 listed and 9
  // chosen, position 2 is selected. A chosen policy that is not in the list has no position and is
  // not preselected.
  for (const WarrantyPolicy& chosen : _ctrl->coverage(row)) {
    for (int at = 0; at < policies.size(); ++at) {
      if (policies.at(at).id == chosen.id) {
        selected << QVariant(at);
        break;
      }
    }
  }
  // The callbacks hold their own copy of the list, because a position has meaning only for the
  // list it was taken from; if the controller loads other policies later, an open popover still
  // shows and applies the right ones. QList shares its data, so the copies cost little.
  _field->setLabelOf([policies](const QVariant& value) {
    const int at = value.toInt();
    return at >= 0 && at < policies.size() ? policies.at(at).displayName() : QString();
  });
  _field->setSubLabelOf([policies](const QVariant& value) -> std::optional<QString> {
    const int at = value.toInt();
    if (at < 0 || at >= policies.size()) return std::nullopt;
    const WarrantyPolicy& policy = policies.at(at);
    QString text = policy.durationLabel();
    if (policy.coverageType) text += QStringLiteral(" · ") + warrantyWireWord(*policy.coverageType);
    if (policy.isDefault) text += QStringLiteral(" · Default");
    return text;
  });
  QPointer<CreateWarrantyFromOrderScreen> self(this);
  // Captures the row by value, since _fieldRow may have moved on by the time it runs. The body
  // never suspends, which matters because captures live in the lambda object and not in the
  // coroutine frame; with a co_await added, they would have to be copied to locals before it.
  // Positions outside the list are dropped.
  _field->setOnApply([self, policies, row](QVariantList chosen) -> QCoro::Task<void> {
    QList<WarrantyPolicy> applied;
    for (const QVariant& value : chosen) {
      const int at = value.toInt();
      if (at >= 0 && at < policies.size()) applied << policies.at(at);
    }
    if (self) self->_ctrl->setCoverage(row, std::move(applied));
    co_return;
  });
  _field->setOptions(options);
  _field->setSelected(selected);
  _field->setDisplayLines(coverageNames(row));
  // visualRect() gives viewport coordinates, which fit the field's parent, and coverageRect() is
  // what the delegate paints by, so the field lies exactly on the cell. It has to be set at each
  // opening because the row and the list's width can differ.
  _field->setGeometry(RegistrationLineDelegate::coverageRect(_lines->visualRect(_lineModel->index(row))));
  _field->setEditable(true);
  _field->show();
  _field->openPopover();
}

// The page may be destroyed while the submit is awaited, so after the co_await nothing of it is
// touched before the guarded pointer is checked. A false result leaves the page open with the
// choices kept in the controller; only success closes it, with true as the result.
QCoro::Task<void> CreateWarrantyFromOrderScreen::runSubmit() {
  QPointer<CreateWarrantyFromOrderScreen> self(this);
  if (_field) _field->closePopover();
  const bool created = co_await _ctrl->submit();
  if (self && created) self->close(true);
}

}  // namespace tavoro
