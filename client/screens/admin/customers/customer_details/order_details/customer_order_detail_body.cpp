/*
 * Builds the one page an order tab shows at a time and replaces it when the state, the layout
 * mode, the theme or the 560 px limit asks for another. setState stores what it is given and calls
 * _rebuild unless the page on show would stay the same; resizes, window changes and theme changes
 * lead to _rebuild too. There the new page is made first, then the old one is deleted, then the
 * new one enters the layout. The action controls pass from one compact page to the next and rest
 * hidden in the body while no such page holds them.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_body.h"

#include "screens/admin/order_page/order_page_frame.h"

#include "app/config/colors_config.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"
#include "screens/admin/order_page/order_lines_view.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A right-aligned value over at most two lines, the second cut with an ellipsis.
class CustomerOrderValueText : public QWidget, public SkeletonTextSource {
 public:
  explicit CustomerOrderValueText(QString text, QWidget* parent = nullptr) : QWidget(parent), _text(std::move(text)) {
    setFont(kitFont(14, QFont::Medium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Carries the whole value, even where the painted text is cut.
    setAccessibleName(_text);
  }
  const QString& text() const { return _text; }
  bool hasHeightForWidth() const override { return true; }
  // With a font height of 17, a value that fits on one line takes 17 and a longer one 34, since
  // _lines stops at two.
  int heightForWidth(int width) const override { return int(_lines(width).size()) * fontMetrics().height(); }
  QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(_text), fontMetrics().height()}; }
  // The width of 0 lets the layout make the value narrower than its text, which then wraps instead
  // of widening the row.
  QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

  // Each bone uses the same line, box and alignment as paintEvent, so the placeholder matches the
  // text. A change to the line boxes has to be made in both.
  QList<QRectF> skeletonTextRects() const override {
    QList<QRectF> rects;
    const QStringList lines = _lines(width());
    const QFontMetricsF metrics(font());
    const int lineHeight = fontMetrics().height();
    for (int i = 0; i < lines.size(); ++i)
      rects << skeleton::boneForLine(metrics, lines.at(i), QRectF(0, i * lineHeight, width(), lineHeight),
                                     Qt::AlignRight | Qt::AlignVCenter);
    return rects;
  }
  void setSkeletonTextsHidden(bool hidden) override {
    _hidden = hidden;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Hiding stops the painting alone: the size still comes from the text, so the row keeps its
    // place under the bones.
    if (_hidden) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    const QStringList lines = _lines(width());
    const int lineHeight = fontMetrics().height();
    for (int i = 0; i < lines.size(); ++i)
      painter.drawText(QRect(0, i * lineHeight, width(), lineHeight), Qt::AlignRight | Qt::AlignVCenter, lines.at(i));
  }

 private:
  // The one source of the line breaks for the height, the painting and the bones, which would
  // disagree if one of them wrapped by itself. Before there is a width, the whole text counts as a
  // single line.
  QStringList _lines(int width) const {
    if (width <= 0) return {_text};
    QTextLayout layout(_text, font());
    layout.beginLayout();
    QStringList lines;
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      // The line is laid out by this call; textStart and textLength below depend on it.
      line.setLineWidth(width);
      // The second line gets all the remaining text, not just what fits, so that the ellipsis
      // shows that more follows. If "Bank transfer from main branch" breaks after "transfer",
      // elidedText receives "from main branch". Line breaks within that rest become spaces through
      // simplified.
      if (lines.size() == 1) {
        lines << fontMetrics().elidedText(_text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
        break;
      }
      lines << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // At least one entry comes back, so a row with an empty value keeps the height of one line.
    return lines.isEmpty() ? QStringList{QString()} : lines;
  }

  QString _text;
  bool _hidden = false;
};

// Turns a label into an object name: "Subtotal" gives "customer_order_detail_subtotal", and its
// value adds "_value". Changing a visible label therefore changes the names by which its widgets
// are found.
QString customerOrderRowName(const QString& label) {
  return QStringLiteral("customer_order_detail_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QWidget* customerOrderInfoRow(const QString& label, const QString& value) {
  auto* row = new QWidget();
  row->setObjectName(customerOrderRowName(label));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 16, 12);
  line->setSpacing(16);
  // Aligned to the top, the label stays beside the first line when the value wraps to two.
  line->addWidget(makeLabel(label, LabelStyle(13, QFont::Medium).coloured(ColorsConfig::dynamicTextSecondary())), 0,
                  Qt::AlignTop);
  auto* shown = new CustomerOrderValueText(value);
  shown->setObjectName(customerOrderRowName(label) + QStringLiteral("_value"));
  // The stretch of 1 gives the value all the width the label leaves, and that width decides where
  // it wraps.
  line->addWidget(shown, 1);
  row->setAccessibleName(label + QStringLiteral(": ") + value);
  return row;
}

// Puts margins around a child whose surrounding column has none; the box becomes the child's
// parent through the layout.
QWidget* customerOrderInset(QWidget* child, int horizontal, int vertical) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(horizontal, vertical, horizontal, vertical);
  column->setSpacing(0);
  column->addWidget(child);
  return box;
}

QWidget* customerOrderDocument(const Order& order) {
  const QString status = customerOrderDetailStatus(order);
  // A missing or blank status arrives here as an empty string, and the document then gets a null
  // pill.
  QWidget* pill = status.isEmpty() ? nullptr : StatusPill::forLabel(status);
  auto* document = new OrderInvoiceDocument(order, QStringLiteral("Sales Receipt"), pill);
  document->setObjectName(QStringLiteral("customer_order_document"));
  QScrollArea* area = orderDocumentArea(document, QStringLiteral("customer_order_document_area"));
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return area;
}

}  // namespace

// ---- compact --------------------------------------------------------------------------------

CustomerOrderCompactView::CustomerOrderCompactView(const Order& order, QWidget* actions, QWidget* parent)
    : QScrollArea(parent), _actions(actions) {
  setObjectName(QStringLiteral("customer_order_compact"));
  // The content follows the viewport's width, which the wrapping values need, as there is no
  // horizontal scroll bar.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  auto* content = new QWidget();
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(12);
  // In place first, so that the action controls move straight into this view's window.
  setWidget(content);
  column->addWidget(_informationCard(order));
  column->addWidget(_itemsCard(order));
  column->addWidget(_totalsCard(order));
  if (_actions) column->addWidget(_actions);
  // Takes up spare height, so the cards stay at the top of a tall tab.
  column->addStretch(1);
}

// Hands the controls back only if they are still inside this view. When one compact page replaces
// another, the new one has already taken them by the time the old one is destroyed; without the
// ancestor check they would be pulled out of the new page again.
CustomerOrderCompactView::~CustomerOrderCompactView() {
  // The action controls belong to the body (this view's parent), which places them under the next
  // cards.
  if (_actions && isAncestorOf(_actions)) {
    _actions->hide();
    _actions->setParent(parentWidget());
  }
}

QWidget* CustomerOrderCompactView::_informationCard(const Order& order) {
  QList<QWidget*> rows{customerOrderInfoRow(QStringLiteral("Date"), customerOrderDateText(order)),
                       customerOrderInfoRow(QStringLiteral("Payment"), customerOrderPaymentText(order))};
  // The row is left out without a payment reference, so the card has three or four rows.
  if (const std::optional<QString> reference = customerOrderReferenceText(order))
    rows << customerOrderInfoRow(QStringLiteral("Reference"), *reference);
  rows << customerOrderInfoRow(QStringLiteral("Cashier"), orderCashierText(order));
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < rows.size(); ++i) {
    // A divider goes before each row but the first: four rows get three dividers.
    if (i > 0) column->addWidget(customerOrderInset(makeDividerLine(box, QString()), 16, 0));
    column->addWidget(rows.at(i));
  }
  auto* card = new SectionCard(box);
  card->setObjectName(QStringLiteral("customer_order_information_card"));
  return card;
}

QWidget* CustomerOrderCompactView::_itemsCard(const Order& order) {
  // An order without an item list is treated like one with an empty list: the title reads "Items
  // (0)" over "No items".
  std::vector<OrderItem> items = order.items.value_or(std::vector<OrderItem>{});
  SectionCardOptions options;
  options.title = QStringLiteral("Items (%1)").arg(items.size());
  QWidget* body = nullptr;
  if (items.empty()) {
    body = customerOrderInset(makeLabel(QStringLiteral("No items"),
                                        LabelStyle(14).coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                                        QStringLiteral("customer_order_no_items")),
                              16, 14);
  } else {
    // Set only when there are items, so linesView() is null for an order without them.
    _lines = new OrderLinesView(OrderLinesLook::customerOrder());
    std::vector<OrderLine> lines;
    lines.reserve(items.size());
    for (const OrderItem& item : items)
      lines.push_back({item.fullDisplayName(), customerOrderLineQuantityText(item),
                       FormatHelper::currency(customerOrderLineAmount(item)), item.isReturned});
    _lines->setLines(std::move(lines));
    body = customerOrderInset(_lines, 16, 0);
  }
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("customer_order_items_card"));
  return card;
}

QWidget* CustomerOrderCompactView::_totalsCard(const Order& order) {
  // `total` sets the size, margins and label style, while `bold` sets the weight of the value
  // alone. They are separate because Change can be bold without being the large total row.
  auto amountRow = [](const QString& label, const QString& value, const QColor& valueColor, bool total, bool bold) {
    auto* row = new QWidget();
    row->setObjectName(customerOrderRowName(label));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, total ? 10 : 6, 0, total ? 10 : 6);
    const int size = total ? 17 : 14;
    line->addWidget(makeLabel(label, LabelStyle(size, total ? QFont::Bold : QFont::Normal)
                                         .coloured(total ? ColorsConfig::dynamicTextPrimary()
                                                         : ColorsConfig::dynamicTextSecondary())));
    line->addStretch(1);
    QLabel* amount = makeLabel(value, LabelStyle(size, bold ? QFont::Bold : QFont::Medium).coloured(valueColor), nullptr,
                               customerOrderRowName(label) + QStringLiteral("_value"));
    amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(amount);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
  };
  const QColor text = ColorsConfig::dynamicTextPrimary();
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 8, 16, 8);
  column->setSpacing(0);
  column->addWidget(amountRow(QStringLiteral("Subtotal"), FormatHelper::currency(customerOrderSubtotal(order)), text, false,
                              false));
  const double discount = order.discount.value_or(0);
  // The discount is stored as a positive number and the minus sign is added here; with 0, a
  // negative or a missing discount there is no row.
  if (discount > 0)
    column->addWidget(amountRow(QStringLiteral("Discount"), QStringLiteral("-") + FormatHelper::currency(discount),
                                StatusPalette::foreground(StatusTone::success), false, false));
  column->addWidget(makeDividerLine(box, QString()));
  column->addWidget(amountRow(QStringLiteral("Total"), FormatHelper::currency(order.total.value_or(0)), text, true, true));
  column->addWidget(amountRow(QStringLiteral("Paid"), FormatHelper::currency(order.paymentReceived.value_or(0)), text,
                              false, false));
  const double change = order.changeAmount.value_or(0);
  // Change keeps its row at 0, in plain text; above 0 it is bold and in the primary colour.
  column->addWidget(amountRow(QStringLiteral("Change"), FormatHelper::currency(change),
                              change > 0 ? ColorsConfig::dynamicPrimary() : text, false, change > 0));
  auto* card = new SectionCard(box);
  card->setObjectName(QStringLiteral("customer_order_totals_card"));
  return card;
}

// ---- the tab --------------------------------------------------------------------------------

CustomerOrderDetailBody::CustomerOrderDetailBody(std::function<void()> onRetry, QWidget* actions, QWidget* parent)
    : QWidget(parent), _onRetry(std::move(onRetry)), _actions(actions) {
  setObjectName(QStringLiteral("customer_order_details_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_actions) {
    // The body becomes the owner and keeps the controls hidden until a compact page of a real
    // order shows them.
    _actions->setParent(this);
    _actions->hide();
  }
  // The layout mode decides the document as much as the width does.
  new kit::WindowWatch(this, [this] {
    // A window change can alter the answer without resizing the tab: at a steady 600 px, gaining
    // desktop chrome turns the cards into the document, and resizeEvent alone would miss it.
    if (_built && _documentFits() != _builtDocumentFits) _rebuild();
  });
  kit::onThemeChange(this, [this] {
    // The labels take their colours when they are made, so a new theme needs new widgets even if
    // the layout stays.
    if (_built) _rebuild();
  });
  // Gives the body a page from the start; with no order, loading flag or error yet, it is the
  // empty one.
  _rebuild();
}

CustomerOrderDetailBody::~CustomerOrderDetailBody() {
  // The page first, while the action controls still have this body to go back to.
  delete _page;
}

// Null while the skeleton, an error or the document is shown. The empty state also counts as a
// compact view.
CustomerOrderCompactView* CustomerOrderDetailBody::compactView() const {
  return qobject_cast<CustomerOrderCompactView*>(_page);
}

void CustomerOrderDetailBody::setState(std::optional<Order> order, bool loading, std::optional<QString> error,
                                       bool orderChanged) {
  // Compared before _error is overwritten below.
  const bool sameError = error == _error;
  _order = std::move(order);
  _loading = loading;
  _error = std::move(error);
  // A reload of an order on show changes nothing there (a long order's document is not laid out
  // again for a flag).
  const Shown wanted = _wanted();
  if (_built && wanted == _shown && !orderChanged && (wanted != Shown::error || sameError)) return;
  _rebuild();
}

// An order outranks both flags, so a reload or a failed reload keeps it on show. Without an order,
// loading outranks the error: a retry shows the skeleton even if the old error is still set.
CustomerOrderDetailBody::Shown CustomerOrderDetailBody::_wanted() const {
  if (_loading && !_order) return Shown::skeleton;
  if (_error && !_order) return Shown::error;
  if (!_order) return Shown::empty;
  return _documentFits() ? Shown::document : Shown::compact;
}

bool CustomerOrderDetailBody::_documentFits() const {
  // At 559 px the cards are shown, at 560 px the document, provided there is desktop chrome.
  return kit::hasDesktopChrome(this) && width() >= documentMinWidth;
}

void CustomerOrderDetailBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the limit is crossed: going from 700 to 600 px keeps the page, going on to
  // 550 px replaces it.
  if (_built && _documentFits() != _builtDocumentFits) _rebuild();
}

// The branches repeat the order of tests in _wanted and must stay in step with it, because
// setState compares its answer with the _shown set here.
void CustomerOrderDetailBody::_rebuild() {
  const bool document = _documentFits();
  int scrolled = 0;
  // Read while the old page still exists; it stays 0 if that page is not a scroll area.
  if (auto* area = qobject_cast<QScrollArea*>(_page)) scrolled = area->verticalScrollBar()->value();
  QWidget* page = nullptr;
  if (_loading && !_order) {
    _shown = Shown::skeleton;
    const Order& sample = customerOrderPlaceholder();
    // The sample uses the layout the real order would get at this width. It is given no action
    // controls, so these stay hidden in the body.
    auto* skeleton = new SkeletonPlaceholder(document ? customerOrderDocument(sample)
                                                      : static_cast<QWidget*>(new CustomerOrderCompactView(sample)));
    skeleton->setObjectName(QStringLiteral("customer_order_skeleton"));
    page = skeleton;
  } else if (_error && !_order) {
    _shown = Shown::error;
    // The guarded pointer makes a press do nothing once the body is gone.
    QPointer<CustomerOrderDetailBody> self(this);
    page = detailsErrorState(*_error, ColorsConfig::dynamicTextSecondary(), [self] {
      if (self && self->_onRetry) self->_onRetry();
    });
    page->setObjectName(QStringLiteral("customer_order_error"));
  } else if (!_order) {
    _shown = Shown::empty;
    page = new CustomerOrderCompactView(Order{});
  } else if (document) {
    _shown = Shown::document;
    page = customerOrderDocument(*_order);
  } else {
    _shown = Shown::compact;
    // Made inside this body, so the action controls never sit in a window of their own.
    page = new CustomerOrderCompactView(*_order, _actions, this);
  }
  if (_page) {
    _page->hide();
    // Deleted now: the compact view hands the action controls back before the next one takes them.
    delete _page;
  }
  _page = page;
  layout()->addWidget(_page);
  // The controls were hidden explicitly, by the constructor or on being handed back, and a layout
  // does not show such a widget by itself.
  if (_actions && _shown == Shown::compact) _actions->show();
  // setValue bounds the old position to the range the new scroll bar has at this point.
  if (auto* area = qobject_cast<QScrollArea*>(_page)) area->verticalScrollBar()->setValue(scrolled);
  _built = true;
  // Records the answer this page was built for, which the resize and window checks compare with
  // the current one.
  _builtDocumentFits = document;
}

}  // namespace tavoro
