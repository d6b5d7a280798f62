/*
 * Shows the copy page: an app bar, a form with the copy details and the chosen products, and a
 * Copy button in the app bar or at the bottom, depending on the window size. User input goes to
 * the controller, whose changed() signal brings the new state back: the page refreshes its title
 * and buttons at once, while the form queues one rebuild. Products appear as painted, swipeable
 * rows on phones and as an editable table on desktop, both filled from the controller's selection.
 * The first load starts once, after the page is first shown. Copying asks for confirmation,
 * submits, and leaves the page only on success.
 */
#include "screens/admin/products/copy_products/copy_products_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/products/products_screen.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

namespace tavoro {

namespace {

// Built during static initialisation with the page's name and a factory. The new page belongs to
// the Qt parent that the factory is given.
const PageRegistration kCopyProductsPage(QStringLiteral("CopyProductsScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new CopyProductsScreen(parent);
});

const QString kCopyProductsSearchHint = QStringLiteral("Search by name or code...");
const QString kCopyProductsEmpty = QStringLiteral("Nothing to copy yet.");
const QString kCopyProductsAddLabel = QStringLiteral("Add a product");
// The drag must pass this many pixels to the left: 8 is still a tap, 9 can start a swipe.
constexpr int kCopyProductsSwipeStart = 8;

std::optional<QString> copyProductsCode(const Product& product) {
  const QString code = product.code.value_or(QString()).trimmed();
  if (code.isEmpty()) return std::nullopt;
  return code;
}

QString copyProductsTrimmedName(const std::optional<QString>& name) { return name.value_or(QString()).trimmed(); }

// The explicit count wins over the list: a product with a count of 5 and an empty variant list
// shows 5.
QString copyProductsVariantsText(const Product& product) {
  if (product.variantsCount) return QString::number(*product.variantsCount);
  return QString::number(product.variants.size());
}

// An already finished task, for callbacks that must return one although their work is done
// synchronously.
QCoro::Task<void> copyProductsDone() { co_return; }

// The parameters are taken by value, so they live in the coroutine's frame for as long as the
// search runs.
QCoro::Task<QList<Product>> copyProductsSearch(QPointer<CopyProductsController> controller, QPointer<QObject> context,
                                               QString query) {
  if (!controller) co_return QList<Product>();
  co_return co_await controller->searchProducts(context, query);
}

std::function<QCoro::Task<QList<Product>>(QString)> copyProductsSearchFor(CopyProductsController* controller,
                                                                          QObject* context) {
  QPointer<CopyProductsController> ctrl(controller);
  QPointer<QObject> where(context);
  // The lambda only forwards to the coroutine above. Were it a coroutine itself, its captures
  // would go away with the closure, even in the middle of a search.
  return [ctrl, where](QString query) { return copyProductsSearch(ctrl, where, std::move(query)); };
}

QLabel* copyProductsLabel(const QString& text, int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  // QColor::name() writes #rrggbb, so the text is drawn opaque even if the colour carries an
  // alpha.
  label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                           .arg(pixelSize)
                           .arg(bold ? 700 : 400)
                           .arg(colour.name()));
  return label;
}

QWidget* copyProductsDivider() {
  auto* line = new QWidget();
  line->setFixedHeight(1);
  // A plain QWidget paints no background of its own; the fill together with the Window colour
  // below makes the line visible.
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  line->setPalette(pal);
  return line;
}

QWidget* copyProductsThumbnail(const Product& product, int size) {
  const QString url = product.completeThumbnailUrl();
  // An empty address is passed as none, and the name and the inventory icon go along with it for a
  // product without a picture.
  auto* thumb = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url), copyProductsName(product),
                                     QVariant(product.id.toText()), qreal(size), 8, ImageFit::cover, AppIcon::inventory2);
  thumb->setFixedSize(size, size);
  return thumb;
}

// The name on one line and, when there is one, the code on a smaller line beside a 32 px picture.
QWidget* copyProductsCellContent(const Product& product) {
  auto* box = new QWidget();
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(copyProductsThumbnail(product, 32));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* name = new ElidedLabel();
  name->setText(copyProductsName(product));
  texts->addWidget(name);
  // Without a code no second line is added, so the name stands alone beside the picture.
  if (const std::optional<QString> code = copyProductsCode(product)) {
    auto* codeLine = copyProductsLabel(*code, 11, false, ColorsConfig::dynamicTextSecondary());
    codeLine->setWordWrap(false);
    texts->addWidget(codeLine);
  }
  row->addLayout(texts, 1);
  return box;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts

QString copyProductsName(const Product& product) {
  const QString name = product.name.value_or(QString());
  // Only an absent or empty name is replaced; any other name is returned as it is.
  return name.isEmpty() ? QStringLiteral("Product") : name;
}

// Two examples: three products to one destination give: Copy 3 product(s) to "Main"? Copy-all to
// two destinations gives: Copy all products to 2 stores? The parts are joined with +, so a label
// that contains "%1" stays as written.
QString copyProductsConfirmationMessage(const QList<ProductStorageOption>& destinations, bool copyAll,
                                        int selectedCount) {
  const QString where = destinations.size() == 1
                            ? QStringLiteral("\"") + destinations.first().displayLabel() + QStringLiteral("\"")
                            : QStringLiteral("%1 stores").arg(destinations.size());
  const QString what = copyAll ? QStringLiteral("all products") : QStringLiteral("%1 product(s)").arg(selectedCount);
  return QStringLiteral("Copy ") + what + QStringLiteral(" to ") + where + QStringLiteral("?");
}

// Zero takes the plural: "0 products", "1 product", "2 products".
QString copyProductsFooterText(bool copyAll, int selectedCount) {
  if (copyAll) return QStringLiteral("All products");
  if (selectedCount == 1) return QStringLiteral("1 product");
  return QStringLiteral("%1 products").arg(selectedCount);
}

QString copyProductsSubtitle(bool copyAll, int selectedCount) {
  if (copyAll) return QStringLiteral("Copy all products");
  return QStringLiteral("To Copy: %1").arg(selectedCount);
}

// ---------------------------------------------------------------------------------------------
// The phone rows

void CopyProductsRowModel::setProducts(QList<Product> products) {
  // A reset invalidates the indexes a view holds. The swipe code therefore remembers a product's
  // id, which outlives the reset, and not its row.
  beginResetModel();
  _products = std::move(products);
  endResetModel();
}

// Gives -1 when the product has left the list, which happens when the selection changes during a
// drag.
int CopyProductsRowModel::rowOfId(const QString& id) const {
  for (int i = 0; i < _products.size(); ++i) {
    if (_products.at(i).id.toText() == id) return i;
  }
  return -1;
}

int CopyProductsRowModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: only the invalid root index has children.
  return parent.isValid() ? 0 : int(_products.size());
}

QVariant CopyProductsRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _products.size()) return {};
  const Product& product = _products.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return copyProductsName(product);
    case automationRole: return QStringLiteral("copy_product_") + product.id.toText();
    case Qt::AccessibleTextRole: {
      const std::optional<QString> code = copyProductsCode(product);
      // The code is appended only when there is one, for example "Green Tea, 1042".
      return code ? copyProductsName(product) + QStringLiteral(", ") + *code : copyProductsName(product);
    }
    case codeRole: return copyProductsCode(product).value_or(QString());
    case thumbnailRole: return product.completeThumbnailUrl();
    case idRole: return product.id.toText();
    default: return {};
  }
}

namespace {

// Paints one selected product: the 38 px picture (or the name's initials), the name on up to two
// lines and the code; every row but the first has a top line. A dragged row slides over the red
// "Remove" background.
class CopyProductsRowDelegate : public QStyledItemDelegate {
 public:
  explicit CopyProductsRowDelegate(CopyProductsRowList* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Must stay the same constant that fitRows() multiplies by, or the list would cut off rows or
    // leave a gap.
    return {option.rect.width(), CopyProductsRowList::rowHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect rect = option.rect;
    const QString id = index.data(CopyProductsRowModel::idRole).toString();
    // Paired with the restore() at the end; without it the swipe's translation, the fonts and the
    // pens would carry over into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal offset = _list->swipeOffset(id);
    // A negative offset means the row is being dragged left. The red layer is painted first at the
    // row's resting place, and the row itself is drawn shifted over it.
    if (offset < 0) {
      painter->fillRect(rect, kit::destructiveRed);
      QFont bold = option.font;
      bold.setPixelSize(13);
      bold.setBold(true);
      const int textWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Remove"));
      // Counts back from the right edge: a 16 px margin, the text, then 26 px for the 20 px icon
      // and a 6 px gap. With the right edge at 359 and a text of 50 px the icon starts at 267 and
      // the text at 293.
      const int iconX = rect.right() - 16 - textWidth - 26;
      painter->drawPixmap(iconX, rect.center().y() - 10,
                          AppIcons::pixmap(AppIcon::deleteBin, 20, Qt::white, painter->device()->devicePixelRatioF()));
      painter->setPen(Qt::white);
      painter->setFont(bold);
      painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        QStringLiteral("Remove"));
      // Everything painted from here on moves with the finger. At an offset of -60 the surface
      // fill leaves the rightmost 60 px red.
      painter->translate(offset, 0);
      painter->fillRect(rect, ColorsConfig::dynamicSurface());
    }
    // Drawn after the translation, so the line slides together with its row.
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    // The picture.
    const QRect tile(rect.left() + 12, rect.center().y() - 19, 38, 38);
    const QString url = index.data(CopyProductsRowModel::thumbnailRole).toString();
    const QString name = index.data(Qt::DisplayRole).toString();
    QImage image;
    if (!url.isEmpty()) {
      // Painting uses only what is cached and does not wait. A missing picture is requested, and
      // the repaint after its arrival finds it in the cache.
      image = NetworkImageLoader::instance()->cached(QUrl(url));
      if (image.isNull()) requestImage(url);
    }
    QPainterPath clip;
    clip.addRoundedRect(QRectF(tile), 8, 8);
    if (!image.isNull()) {
      painter->save();
      // Rounds the picture's corners. The clip has its own save and restore, because otherwise it
      // would cut away the texts drawn later.
      painter->setClipPath(clip);
      // Scales in device pixels so the picture stays sharp on dense screens, and covers the tile
      // by cropping the longer side. At a ratio of 2 a 200 x 100 picture becomes 152 x 76, and the
      // 76 x 76 part starting at x = 38 is drawn.
      const QImage scaled = image.scaled(tile.size() * painter->device()->devicePixelRatioF(),
                                         Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      painter->drawImage(tile, scaled, QRect(QPoint((scaled.width() - tile.width() * painter->device()->devicePixelRatioF()) / 2,
                                                    (scaled.height() - tile.height() * painter->device()->devicePixelRatioF()) / 2),
                                             tile.size() * painter->device()->devicePixelRatioF()));
      painter->restore();
    } else {
      // Without a picture, or until it has arrived, the tile shows the inventory icon on a light
      // tint of the primary colour.
      painter->fillPath(clip, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12));
      painter->drawPixmap(tile.center().x() - 10, tile.center().y() - 10,
                          AppIcons::pixmap(AppIcon::inventory2, 20, ColorsConfig::dynamicPrimary(),
                                           painter->device()->devicePixelRatioF()));
    }

    // The texts.
    const int textLeft = tile.right() + 12;
    // The lower bound of 10 keeps the width positive in a very narrow row, so the eliding below
    // has something to work with.
    const int textWidth = std::max(10, rect.right() - 12 - textLeft);
    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::Medium);
    QFont codeFont = option.font;
    codeFont.setPixelSize(12);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics codeMetrics(codeFont);
    const QString code = index.data(CopyProductsRowModel::codeRole).toString();
    QStringList lines;
    // The elided text equals the name exactly when the whole name fits, so this one call also
    // decides between one line and two.
    const QString elidedAll = nameMetrics.elidedText(name, Qt::ElideRight, textWidth);
    if (elidedAll == name) {
      lines << name;
    } else {
      // Two lines: as many words as fit on the first, the rest cut on the second.
      QString first;
      // The index of the first word that is not on line one. If "Organic Green" fits and "Organic
      // Green Tea" does not, cut is 2 and the second line starts with "Tea".
      int cut = 0;
      const QStringList words = name.split(QLatin1Char(' '));
      for (int i = 0; i < words.size(); ++i) {
        const QString candidate = first.isEmpty() ? words.at(i) : first + QLatin1Char(' ') + words.at(i);
        // Stops at the first word that does not fit; a shorter word further on is not pulled up,
        // so the order of the words is kept.
        if (nameMetrics.horizontalAdvance(candidate) > textWidth) break;
        first = candidate;
        cut = i + 1;
      }
      // Even the first word is too wide for the line, so the name stays on one line, cut with an
      // ellipsis.
      if (first.isEmpty()) {
        lines << elidedAll;
      } else {
        lines << first << nameMetrics.elidedText(words.mid(cut).join(QLatin1Char(' ')), Qt::ElideRight, textWidth);
      }
    }
    // Measures the whole text block so it can be centred: two name lines of 17 px and a code line
    // of 14 px give 34 + 14 + 2 = 50, and drawing starts 25 px above the middle.
    const int blockHeight = int(lines.size()) * nameMetrics.height() + (code.isEmpty() ? 0 : codeMetrics.height() + 2);
    int y = rect.center().y() - blockHeight / 2;
    painter->setFont(nameFont);
    painter->setPen(ColorsConfig::dynamicTextPrimary());
    for (const QString& line : lines) {
      painter->drawText(QRect(textLeft, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += nameMetrics.height();
    }
    if (!code.isEmpty()) {
      painter->setFont(codeFont);
      painter->setPen(ColorsConfig::dynamicTextSecondary());
      // The 2 px gap is the one already counted in blockHeight; the two must change together.
      painter->drawText(QRect(textLeft, y + 2, textWidth, codeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        codeMetrics.elidedText(code, Qt::ElideRight, textWidth));
    }
    painter->restore();
  }

 private:
  void requestImage(const QString& url) const {
    // Each address is requested once in the delegate's life. Paint runs often, and without this
    // record every repaint would ask again while a load is pending or after it has failed.
    if (_asked.contains(url)) return;
    _asked.insert(url);
    // The callback may come after the list is gone, so it holds a guarded pointer to the viewport.
    QPointer<QWidget> viewport(_list->viewport());
    NetworkImageLoader::instance()->load(QUrl(url), _list->viewport(), [viewport](const QImage&) {
      if (viewport) viewport->update();
    });
  }

  CopyProductsRowList* _list;
  // Mutable because paint() is const in Qt's delegate interface, yet has to record which pictures
  // it has asked for.
  mutable QSet<QString> _asked;
};

}  // namespace

CopyProductsRowList::CopyProductsRowList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("copy_products_rows"));
  _model = new CopyProductsRowModel(this);
  setModel(_model);
  setItemDelegate(new CopyProductsRowDelegate(this));
  // Lets the view measure one row and use that size for all; it holds because sizeHint() gives
  // every row the same height.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No scroll bar is needed: fitRows() makes the list as tall as its rows, and the page's scroll
  // area does the scrolling.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // The arrows move the ring; a tap does nothing, so neither do Enter and Space.
  kit::setUpPaintedListKeys(this, {.activate = [](const QModelIndex&) {}, .radius = 0});
  fitRows();
}

// The keyboard's counterpart to the swipe. Delete is consumed even when no row is current; with a
// modifier held it goes to the base class like any other key.
void CopyProductsRowList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    if (currentIndex().isValid()) emit removeRequested(currentIndex().data(CopyProductsRowModel::idRole).toString());
    return;
  }
  QListView::keyPressEvent(event);
}

// To be called after every change of the model's products, since nothing here follows the row
// count by itself. An empty list gets a height of 0.
void CopyProductsRowList::fitRows() { setFixedHeight(std::max(0, int(_model->rowCount()) * rowHeight)); }

// A left press is not passed to the base class, so a tap neither selects a row nor makes it
// current; it only records where a swipe may begin.
void CopyProductsRowList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press outside the rows leaves the id empty, and the move and release handlers then start no
  // swipe.
  _pressId = index.isValid() ? index.data(CopyProductsRowModel::idRole).toString() : QString();
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void CopyProductsRowList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || _pressId.isEmpty()) return;
  const QPoint pos = event->position().toPoint();
  const int dx = pos.x() - _pressPos.x();
  // The move must be more horizontal than vertical: 9 px left with 5 px down starts a swipe, 9 px
  // left with 12 px down does not. Once started, vertical movement no longer matters.
  if (!_swiping && dx < -kCopyProductsSwipeStart && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeId = _pressId;
  }
  if (_swiping) {
    // Dragging back to the right of the press point gives 0, so the row does not move past its
    // resting place.
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void CopyProductsRowList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressId.isEmpty()) return QListView::mouseReleaseEvent(event);
  // Copied because the member is cleared at once, which ends the gesture whichever way this
  // function returns.
  const QString id = _pressId;
  _pressId.clear();
  if (!_swiping) return;
  // Has to be worked out before the offset is reset below. A shorter drag just lets the row return
  // to its place.
  const bool remove = -_swipeOffset > viewport()->width() * removeShare;
  _swiping = false;
  _swipeId.clear();
  _swipeOffset = 0;
  viewport()->update();
  // The product may have left the list during the drag, so its id is looked up again. The signal
  // comes last, when the swipe state is already cleared for whatever the receiver does.
  if (remove && _model->rowOfId(id) >= 0) emit removeRequested(id);
}

// ---------------------------------------------------------------------------------------------
// The form

CopyProductsForm::CopyProductsForm(CopyProductsController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("copy_products_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);

  column->addWidget(_detailsCard());

  auto* productsBody = new QWidget();
  auto* productsColumn = new QVBoxLayout(productsBody);
  productsColumn->setContentsMargins(16, 8, 16, 12);
  productsColumn->setSpacing(8);
  // This text takes the place of the product list while copy-all is on; rebuild() shows one and
  // hides the other.
  _copyAllText = copyProductsLabel(
      QStringLiteral("Every product in the catalog will be copied. Turn off \"Copy all products\" to pick them yourself."),
      13, false, ColorsConfig::dynamicTextSecondary());
  _copyAllText->setObjectName(QStringLiteral("copy_products_copy_all_text"));
  productsColumn->addWidget(_copyAllText);
  // Gets one builder for the phone rows and one for the desktop table. Both create empty widgets,
  // so a change of mode needs the rebuild() connected below to fill them.
  _productsHost = new ResponsiveHost([this] { return _phoneProducts(); }, [this] { return _productsTable(); });
  _productsHost->setObjectName(QStringLiteral("copy_products_products"));
  connect(_productsHost, &ResponsiveHost::modeChanged, this, [this] { rebuild(); });
  productsColumn->addWidget(_productsHost);
  productsColumn->addWidget(copyProductsDivider());
  productsColumn->addWidget(_footer());
  SectionCardOptions options;
  options.title = QStringLiteral("Products");
  auto* productsCard = new SectionCard(productsBody, options);
  productsCard->setObjectName(QStringLiteral("copy_products_products_card"));
  productsCard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  column->addWidget(productsCard);
  column->addStretch(1);

  // Signals from the controller go through the queue, while the call after it fills the new form
  // at once.
  if (_ctrl) connect(_ctrl, &CopyProductsController::changed, this, &CopyProductsForm::_scheduleRebuild);
  rebuild();
}

// False as long as the host does not exist, so it can be asked at any time.
bool CopyProductsForm::isDesktop() const { return _productsHost && _productsHost->isDesktop(); }

bool CopyProductsForm::_alreadySelected(const Product& product) const { return _ctrl && _ctrl->isSelected(product); }

// Several changes within one event loop turn lead to one rebuild. The delay also means that a
// table cell whose callback changed the selection is not replaced while that callback is still
// running.
void CopyProductsForm::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QPointer<CopyProductsForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

QWidget* CopyProductsForm::_detailsCard() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 4, 16, 8);
  column->setSpacing(0);

  // Only the fixed parts are set here. The options, the chosen values and the save action depend
  // on the controller's state and are supplied by rebuild().
  EditInPlaceMultiPickerFieldParams<ProductStorageOption> params;
  params.title = QStringLiteral("Select Destinations");
  params.placeholder = QStringLiteral("Select destinations");
  params.labelOf = [](const ProductStorageOption& option) { return option.displayLabel(); };
  _destinations = new EditInPlaceMultiPickerField<ProductStorageOption>(params);
  _destinations->setObjectName(QStringLiteral("copy_products_destinations"));
  _destinations->display()->setAccessibilityIdentifier(QStringLiteral("copy_products_destinations_value"));
  auto* row = new EditableDetailRow(QStringLiteral("Destinations"), _destinations, ColorsConfig::dynamicTextSecondary(), 110);
  row->setContentsMargins(0, 10, 0, 10);
  column->addWidget(row);
  column->addWidget(copyProductsDivider());

  // The switches hold a guarded pointer, because the controller belongs to the page's lease and
  // not to the form.
  QPointer<CopyProductsController> ctrl(_ctrl);
  _copyAll = new AppSwitch(false, [ctrl](bool on) {
    if (ctrl) ctrl->setCopyAll(on);
  });
  _copyAll->setObjectName(QStringLiteral("copy_products_copy_all_switch"));
  column->addWidget(_switchRow(QStringLiteral("Copy all products"),
                               QStringLiteral("Ignores the selection and copies the whole catalog"), _copyAll));
  column->addWidget(copyProductsDivider());
  _excludePricing = new AppSwitch(false, [ctrl](bool on) {
    if (ctrl) ctrl->setExcludePricing(on);
  });
  _excludePricing->setObjectName(QStringLiteral("copy_products_exclude_pricing_switch"));
  column->addWidget(_switchRow(QStringLiteral("Exclude pricing"), QStringLiteral("Copies the products without their prices"),
                               _excludePricing));

  SectionCardOptions options;
  options.title = QStringLiteral("Copy Details");
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("copy_products_details_card"));
  // Grows with wrapped lines (a capped height would cut the second line off on phones).
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return card;
}

// The texts take all spare width and wrap, which keeps the switch at the right edge and vertically
// centred.
QWidget* CopyProductsForm::_switchRow(const QString& title, const QString& caption, AppSwitch* toggle) {
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(copyProductsLabel(title, 14, true, ColorsConfig::dynamicTextPrimary()));
  texts->addWidget(copyProductsLabel(caption, 12, false, ColorsConfig::dynamicTextSecondary()));
  layout->addLayout(texts, 1);
  layout->addWidget(toggle, 0, Qt::AlignVCenter);
  return row;
}

QWidget* CopyProductsForm::_footer() {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("copy_products_footer"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  auto* label = copyProductsLabel(QStringLiteral("To copy"), 13, false, ColorsConfig::dynamicTextSecondary());
  label->setWordWrap(false);
  // Created empty; rebuild() writes the count.
  _footerValue = copyProductsLabel(QString(), 13, true, ColorsConfig::dynamicTextPrimary());
  _footerValue->setWordWrap(false);
  _footerValue->setObjectName(QStringLiteral("copy_products_footer_count"));
  layout->addWidget(label);
  layout->addStretch(1);
  layout->addWidget(_footerValue);
  return row;
}

QWidget* CopyProductsForm::_phoneProducts() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("copy_products_phone_rows"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _rows = new CopyProductsRowList();
  QPointer<CopyProductsController> ctrl(_ctrl);
  QPointer<CopyProductsRowList> rows(_rows);
  connect(_rows, &CopyProductsRowList::removeRequested, this, [ctrl, rows](const QString& id) {
    if (!ctrl || !rows) return;
    // The signal carries an id, so the row is looked up now, and nothing happens if the product
    // has left the list.
    const int row = rows->rowModel()->rowOfId(id);
    // Passes a reference into the model's own list. It stays valid during the call, because the
    // model is refilled only by the rebuild, and that is queued.
    if (row >= 0) ctrl->removeSelected(rows->rowModel()->products().at(row));
  });
  column->addWidget(_rows);
  // rebuild() shows either this text or the rows, never both.
  _emptyRows = copyProductsLabel(kCopyProductsEmpty, 13, false, ColorsConfig::dynamicTextSecondary());
  _emptyRows->setObjectName(QStringLiteral("copy_products_empty"));
  column->addWidget(_emptyRows);

  // The add row: an add-circle icon and "Add a product".
  auto* add = new PrimaryButton(kCopyProductsAddLabel, [this] {
    // The button's callback is synchronous, so the picking coroutine runs detached from it.
    runDetached(_pickProduct(), QStringLiteral("picking a product to copy"));
  });
  add->setObjectName(QStringLiteral("copy_products_add_row"));
  add->setLeadingIcon(AppIcon::addCircle);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  _addRow = add;
  column->addWidget(add, 0, Qt::AlignLeft);
  return box;
}

// Opens the search sheet and adds the chosen product. The form or the controller can go away while
// the sheet is open, so both are checked again after the await.
QCoro::Task<void> CopyProductsForm::_pickProduct() {
  QPointer<CopyProductsForm> self{this};
  if (!_ctrl) co_return;
  AsyncSearchPickerOptions<Product> options;
  options.hint = kCopyProductsSearchHint;
  options.title = QStringLiteral("Add Product");
  options.labelOf = [](const Product& product) { return copyProductsName(product); };
  options.subLabelOf = [](const Product& product) { return product.code; };
  QPointer<CopyProductsController> ctrl(_ctrl);
  // Products already selected appear in the results but cannot be picked a second time.
  options.isDisabled = [ctrl](const Product& product) { return ctrl && ctrl->isSelected(product); };
  options.searchFunction = copyProductsSearchFor(_ctrl, this);
  const std::optional<Product> picked = co_await SearchPickerSheet::showAsync<Product>(this, std::move(options));
  // The selection test is needed because toggleProduct() would remove a product that is already in
  // the selection.
  if (!self || !picked || !_ctrl || _ctrl->isSelected(*picked)) co_return;
  _ctrl->toggleProduct(*picked);
}

QWidget* CopyProductsForm::_productsTable() {
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("copy_products_table"));
  // A new table is empty. With the old signature kept, _rebuildTable() would see no change and
  // leave it that way.
  _tableSignature.clear();
  return _table;
}

// The content of the table's last row: a dropdown that looks like a text button and adds the
// product chosen in it.
QWidget* CopyProductsForm::_addRowCell() {
  DesktopEditInPlaceDropdownParams<Product> params;
  params.displayText = QString();
  params.title = QStringLiteral("Add Product");
  params.searchHint = kCopyProductsSearchHint;
  params.labelOf = [](const Product& product) { return copyProductsName(product); };
  params.subLabelOf = [](const Product& product) { return product.code; };
  params.leadingOf = [](const Product& product) { return copyProductsThumbnail(product, 36); };
  QPointer<CopyProductsController> ctrl(_ctrl);
  params.isDisabled = [ctrl](const Product& product) { return ctrl && ctrl->isSelected(product); };
  params.search = copyProductsSearchFor(_ctrl, this);
  params.showSearch = true;
  // Fixed when the cell is built. The table's signature includes the busy state, so the cells are
  // built anew when a copy starts or ends.
  const bool enabled = _ctrl && !_ctrl->isSubmitting();
  params.enabled = enabled;
  params.onSelected = [ctrl](Product product) {
    // Tested again at the moment of choosing, since toggling a selected product would take it out.
    if (ctrl && !ctrl->isSelected(product)) ctrl->toggleProduct(product);
    return copyProductsDone();
  };
  params.displayBuilder = [enabled](std::function<void()> open) -> QWidget* {
    // While a copy runs the button gets an empty function in place of the opener.
    auto* display = new PrimaryButton(kCopyProductsAddLabel, enabled ? std::move(open) : std::function<void()>());
    display->setObjectName(QStringLiteral("copy_products_add_row"));
    display->setLeadingIcon(AppIcon::chevronDown);
    display->setColor(QColor(Qt::transparent));
    display->setTextColor(ColorsConfig::dynamicTextSecondary());
    display->setElevation(0);
    QFont italic = display->font();
    italic.setItalic(true);
    display->setFont(italic);
    return display;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Product>(params);
  field->setObjectName(QStringLiteral("copy_products_add_field"));
  return field;
}

// Builds the product column's cell: a dropdown that swaps the row's product for another, and a
// control that removes the row.
QWidget* CopyProductsForm::_productCell(const Product& row) {
  DesktopEditInPlaceDropdownParams<Product> params;
  params.displayText = copyProductsName(row);
  params.title = QStringLiteral("Select Product");
  params.searchHint = kCopyProductsSearchHint;
  params.labelOf = [](const Product& product) { return copyProductsName(product); };
  params.subLabelOf = [](const Product& product) { return product.code; };
  params.leadingOf = [](const Product& product) { return copyProductsThumbnail(product, 36); };
  QPointer<CopyProductsController> ctrl(_ctrl);
  const QString own = row.id.toText();
  // Products chosen in another row; the row's own product stays pickable.
  params.isDisabled = [ctrl, own](const Product& product) {
    return ctrl && ctrl->isSelected(product) && product.id.toText() != own;
  };
  params.selected = row;
  params.search = copyProductsSearchFor(_ctrl, this);
  params.showSearch = true;
  const bool enabled = _ctrl && !_ctrl->isSubmitting();
  params.enabled = enabled;
  // The row is captured by value, so the product to be replaced is still known when the table's
  // data has changed. Choosing the same product again does nothing, because replaceSelected()
  // ignores equal ids.
  params.onSelected = [ctrl, row](Product chosen) {
    if (ctrl) ctrl->replaceSelected(row, chosen);
    return copyProductsDone();
  };
  params.displayBuilder = [ctrl, row, enabled](std::function<void()> open) -> QWidget* {
    auto* cell = new EditableTablePickerCell(
        copyProductsCellContent(row), open,
        [ctrl, row] {
          if (ctrl) ctrl->removeSelected(row);
        },
        QStringLiteral("Remove item"), enabled);
    cell->setObjectName(QStringLiteral("copy_products_cell_") + row.id.toText());
    return cell;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Product>(params);
  field->setObjectName(QStringLiteral("copy_products_product_") + own);
  return field;
}

void CopyProductsForm::_rebuildTable() {
  if (!_table || !_ctrl) return;
  // Only what the grid shows: other changes (a catalogue page, the destinations) keep its cells
  // and an open dropdown.
  QStringList shown;
  // Green Tea with id 12 and Coffee with id 15 give "12:Green Tea", "15:Coffee" and "idle" on
  // separate lines; order counts, so a changed sequence also rebuilds.
  for (const Product& product : _ctrl->selectedProducts()) shown << product.id.toText() + QLatin1Char(':') + copyProductsName(product);
  // Needed because the cells fix their enabled state when they are built; starting or ending a
  // copy must therefore change the signature.
  shown << (_ctrl->isSubmitting() ? QStringLiteral("busy") : QStringLiteral("idle"));
  const QString signature = shown.join(QLatin1Char('\n'));
  if (signature == _tableSignature) return;
  // Stored before the table is filled, so the next call with the same content stops at the test
  // above.
  _tableSignature = signature;
  EditableTableConfig<Product> config;
  config.rows = _ctrl->selectedProducts();
  config.rowKey = [](const Product& product) { return product.id.toText(); };
  QPointer<CopyProductsController> ctrl(_ctrl);
  // Removing through the table takes the same path as the cell's own control: the controller drops
  // the product, and its signal brings the rebuild.
  config.onDelete = [ctrl](Product product) {
    if (ctrl) ctrl->removeSelected(product);
    return copyProductsDone();
  };
  EditableTableColumn<Product> product;
  product.header = QStringLiteral("Product");
  product.valueOf = [](const Product& p) { return p.name.value_or(QString()); };
  product.cellBuilder = [this](const Product& p) { return _productCell(p); };
  product.flex = 4;
  product.minWidth = 220;
  product.hint = QStringLiteral("Click to edit");
  // Turns off the table's own editing for this column; the change is made through the dropdown
  // from the cell builder.
  product.editable = false;
  EditableTableColumn<Product> brand;
  brand.header = QStringLiteral("Brand");
  // A product without a brand gives an empty text, and the column's hint is a dash.
  brand.valueOf = [](const Product& p) { return p.brand ? copyProductsTrimmedName(p.brand->name) : QString(); };
  brand.flex = 2;
  brand.minWidth = 110;
  brand.hint = QStringLiteral("—");
  brand.editable = false;
  EditableTableColumn<Product> category;
  category.header = QStringLiteral("Category");
  category.valueOf = [](const Product& p) { return p.category ? copyProductsTrimmedName(p.category->name) : QString(); };
  category.flex = 2;
  category.minWidth = 110;
  category.hint = QStringLiteral("—");
  category.editable = false;
  EditableTableColumn<Product> variants;
  variants.header = QStringLiteral("Variants");
  variants.valueOf = [](const Product& p) { return copyProductsVariantsText(p); };
  variants.width = 90;
  variants.flex = 1;
  variants.minWidth = 80;
  variants.hint = QStringLiteral("Click to edit");
  variants.editable = false;
  config.columns = {product, brand, category, variants};
  config.onTapAdd = [] {};  // the add row's own dropdown takes the input
  config.addLabel = kCopyProductsAddLabel;
  // Called with this form captured, so the cell reads the controller's state at the time the table
  // asks for it.
  config.addRowContent = [this] { return _addRowCell(); };
  config.editable = !_ctrl->isSubmitting();
  config.emptyText = kCopyProductsEmpty;
  config.minTableWidth = 620;
  _table->setTable(std::move(config));
}

void CopyProductsForm::rebuild() {
  // Reset first, so that a change arriving during the rebuild can queue another one.
  _rebuildQueued = false;
  if (!_ctrl) return;
  const bool copyAll = _ctrl->copyAll();
  const bool submitting = _ctrl->isSubmitting();
  const QList<ProductStorageOption>& chosen = _ctrl->destinations();

  QStringList labels;
  for (const ProductStorageOption& option : chosen) labels << option.displayLabel();
  // Starts from the field's present parameters, which keeps the title, the placeholder and the
  // label function set in _detailsCard().
  EditInPlaceMultiPickerFieldParams<ProductStorageOption> params = _destinations->params();
  // Two destinations are shown as "Main, Harbour"; with none the text is empty.
  params.valueText = labels.join(QStringLiteral(", "));
  params.options = _ctrl->destinationOptions();
  params.selected = chosen;
  // A locked choice is filled in by the controller, so the field only displays it. It is also
  // closed while a copy runs.
  params.enabled = !_ctrl->isDestinationLocked() && !submitting;
  QPointer<CopyProductsController> ctrl(_ctrl);
  params.onSave = [ctrl](QList<ProductStorageOption> picked) {
    if (ctrl) ctrl->setDestinations(std::move(picked));
    return copyProductsDone();
  };
  _destinations->setParams(params);

  // Written back from the controller, because copy-all can go off without the switch being
  // touched: toggleProduct() clears it.
  _copyAll->setValue(copyAll);
  _copyAll->setEnabled(!submitting);
  _excludePricing->setValue(_ctrl->excludePricing());
  _excludePricing->setEnabled(!submitting);

  _copyAllText->setVisible(copyAll);
  _productsHost->setVisible(!copyAll);
  const QList<Product>& selected = _ctrl->selectedProducts();
  // The phone rows exist only once that layout has been built; the empty text and the add button
  // are created together with them.
  if (_rows) {
    _rows->rowModel()->setProducts(selected);
    // After setProducts(), because the height is computed from the model's new row count.
    _rows->fitRows();
    _rows->setVisible(!selected.isEmpty());
    _emptyRows->setVisible(selected.isEmpty());
    _addRow->setEnabled(!submitting);
  }
  // The table is touched only in desktop mode; a switch to that mode runs rebuild() again and
  // fills it then.
  if (isDesktop()) _rebuildTable();
  _footerValue->setText(copyProductsFooterText(copyAll, int(selected.size())));
}

// ---------------------------------------------------------------------------------------------
// The page

CopyProductsScreen::CopyProductsScreen(QWidget* parent)
    : QWidget(parent),
      _tag(CopyProductsController::registrationTag(CopyProductsController::nextPageNumber())),
      _lease(Locator::instance().lease(std::make_unique<CopyProductsController>(), _tag)) {
  setObjectName(QStringLiteral("copy_products_screen"));
  kit::followPageBackground(this);
  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton({}, primary);
  // Starts with the texts of an empty selection; _refresh() at the end of the constructor puts in
  // the controller's values.
  _title = new AppBarTitle(CopyProductsController::defaultTitle, copyProductsSubtitle(false, 0));
  _title->setObjectName(QStringLiteral("copy_products_title"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(_title, 1);

  // Both Copy buttons start the same coroutine, so the placement of the button makes no difference
  // to what happens.
  auto run = [this] { runDetached(_confirmAndSubmit(), QStringLiteral("copying products")); };
  _appBarCopy = new AppBarPrimaryAction(QStringLiteral("Copy"), run, AppIcon::check);
  _appBarCopy->setObjectName(QStringLiteral("copy_products_action"));
  auto* gap = new QWidget();
  gap->setFixedWidth(4);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(titleRow, {_appBarCopy, gap, zelka}, primary);
  bar->setObjectName(QStringLiteral("copy_products_app_bar"));

  _form = new CopyProductsForm(controller());
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The form goes into the scroll area, which resizes it to the available width and scrolls it
  // when it is taller than the page.
  kit::setSeeThroughContent(scroll, _form);

  _bottomCopy = new PrimaryButton(QStringLiteral("Copy"), run);
  _bottomCopy->setSemanticsIdentifier(QStringLiteral("submit_copy_products_button"));
  _bottomCopy->setLeadingIcon(AppIcon::check);
  _bottomCopy->setButtonHeight(44);
  _bottomCopy->setButtonWidth(AppButtonMetrics::fillWidth);
  auto* bottomBox = new QWidget();
  auto* bottomColumn = new QVBoxLayout(bottomBox);
  bottomColumn->setContentsMargins(16, 12, 16, 12);
  bottomColumn->addWidget(_bottomCopy);
  _bottomBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), bottomBox);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);

  // Runs directly on each change, unlike the form's queued rebuild; it only sets texts and button
  // states.
  connect(controller(), &CopyProductsController::changed, this, &CopyProductsScreen::_refresh);
  // The control follows the window across the layout boundary (the form's rows do the same).
  new kit::WindowWatch(this, [this] { _placeCopyControl(); });
  // A first placement from the size known now; showEvent() repeats it once the page is in its
  // window.
  _placeCopyControl();
  _refresh();
}

// The lease removes the controller (its close runs) when the page goes.
CopyProductsScreen::~CopyProductsScreen() = default;

PrimaryButton* CopyProductsScreen::copyControl() const {
  // isVisibleTo() asks whether the button would be visible if the page were shown, so the answer
  // is right even before the page appears.
  return _appBarCopy->isVisibleTo(this) ? static_cast<PrimaryButton*>(_appBarCopy) : _bottomCopy;
}

// Shows exactly one of the two Copy controls: the app bar's in the full and mid layouts, the
// bottom bar's in the others.
void CopyProductsScreen::_placeCopyControl() {
  const bool full = AppLayout::isFullOrMid(AppLayout::viewSize(this));
  _appBarCopy->setVisible(full);
  _bottomBar->setVisible(!full);
}

void CopyProductsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the page reappears; the placement and the first load must
  // happen only once.
  if (_started) return;
  // The layout is known once the page is in its window; the first load starts after this frame.
  _started = true;
  _placeCopyControl();
  QPointer<CopyProductsScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    // The page can close before the timer fires, and its controller goes with it.
    if (self && self->controller()) {
      runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("loading the copy page"));
    }
  });
}

void CopyProductsScreen::_refresh() {
  CopyProductsController* ctrl = controller();
  // The lease may no longer have a controller, in which case the page keeps its last texts.
  if (!ctrl) return;
  _title->titleLabel()->setText(ctrl->title());
  // The title widget can be without a subtitle label, so the pointer is tested first.
  if (ElidedLabel* subtitle = _title->subtitleLabel()) {
    subtitle->setText(copyProductsSubtitle(ctrl->copyAll(), int(ctrl->selectedProducts().size())));
  }
  auto run = [this] { runDetached(_confirmAndSubmit(), QStringLiteral("copying products")); };
  const bool submitting = ctrl->isSubmitting();
  const bool enabled = ctrl->canSubmit();
  // Both buttons are updated, including the hidden one, because a window resize can swap them at
  // any time. The cast gives the two list entries a common type.
  for (PrimaryButton* button : {static_cast<PrimaryButton*>(_appBarCopy), _bottomCopy}) {
    button->setLoading(submitting);
    // An empty function takes the action away while nothing can be submitted.
    button->setOnPressed(enabled ? std::function<void()>(run) : std::function<void()>());
  }
}

QCoro::Task<void> CopyProductsScreen::_confirmAndSubmit() {
  QPointer<CopyProductsScreen> self{this};
  CopyProductsController* ctrl = controller();
  // One question at a time; the controller refuses a second copy while one runs.
  if (!ctrl || _confirming || !ctrl->canSubmit()) co_return;
  // Set before the dialog is awaited and cleared right after it, so a second press in between
  // returns at the guard above.
  _confirming = true;
  // Describes the choices as they are when the question opens.
  const QString message = copyProductsConfirmationMessage(ctrl->destinations(), ctrl->copyAll(),
                                                          int(ctrl->selectedProducts().size()));
  QString title = QStringLiteral("Copy Products?");
  std::optional<QString> question = message;
  // No answer at all, as opposed to a refusal, gives none; both count as no.
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(question));
  if (!self) co_return;
  _confirming = false;
  // The controller is fetched again, because the pointer taken before the dialog may be stale by
  // now.
  if (!confirmed.value_or(false) || !controller()) co_return;
  bool copied = false;
  try {
    // False when the reply carries no count or the controller refuses the copy; the page then
    // stays open, as it does after an exception.
    copied = co_await controller()->submit();
  } catch (...) {
    // The REST client showed the server's message; every choice stays.
    Debug::dLog(QStringLiteral("Copying products failed — ") + errorText(std::current_exception()));
  }
  if (!self || !copied) co_return;
  // Leaves the page with true as its result, which tells the opener that products were copied.
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

}  // namespace tavoro
