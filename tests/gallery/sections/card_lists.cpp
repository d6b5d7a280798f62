// The catalogue list card (its lines, footer parts, ribbon, chip, picture tile), the skeleton card,
// the alphabet rail, and a painted card list in each of its states.
#include "../gallery.h"

#include "screens/admin/shared/paginated_card_list.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/catalog/alphabet_rail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

using namespace tavoro;

namespace {

// The row type ties three places together: the controller's template argument, the one given to
// PaginatedCardList::create, and the parameter of galleryRowCard. They have to change together.
struct GalleryCardRow {
  QString name;
  QString detail;
};

// A list whose only page is what the gallery asks for: rows, none, unreadable, or never answered.
class GalleryStateList : public PaginatedListController<GalleryCardRow> {
 public:
  enum class Kind { loading, rows, empty, unreadable };
  explicit GalleryStateList(Kind kind, QObject* parent) : PaginatedListController(parent), _kind(kind) {}

  // Answers without any network, and of its arguments uses only limit, so each request on one
  // controller gets the same reply. The kind picks the way out: loading suspends, unreadable
  // throws, and rows and empty run on to return a page.
  QCoro::Task<Page> fetchPage(QPointer<QObject>, std::optional<Json>, QString, qint64 limit, qint64) override {
    if (_kind == Kind::loading) {
      // The timer lives in the coroutine's own frame, so it stays alive while the task is
      // suspended. An hour is long enough to look like no answer, but it is not endless: once it
      // fires, the code below goes on and returns an empty page.
      QTimer never;
      never.start(std::chrono::hours(1));
      co_await never;
    }
    // Inside a coroutine the exception is kept in the task and rethrown where the task is awaited,
    // so it reaches the awaiting code as a failed fetch, not the line that first called this.
    if (_kind == Kind::unreadable) throw JsonTypeError(QStringLiteral("A page item is not an object"));
    Page page;
    // Assigned even when there are no rows, so the empty kind returns a real list of length zero.
    page.data = QList<GalleryCardRow>{};
    if (_kind == Kind::rows) {
      page.data = QList<GalleryCardRow>{{QStringLiteral("PO-2026-00142"), QStringLiteral("Acme Trading")},
                                        {QStringLiteral("PO-2026-00141"), QStringLiteral("Northern Farms")}};
    }
    page.page = 1;
    // With page at 1, a last page of 2 tells the list that more can be fetched, which the "Rows,
    // more to come" sample needs. The other kinds say 1 of 1, so nothing follows.
    page.lastPage = _kind == Kind::rows ? 2 : 1;
    // The limit is echoed back as asked, although rows returns just two items whatever its value.
    page.limit = limit;
    co_return page;
  }

 private:
  Kind _kind;
};

// Passed by address to create as the builder that turns a row into card data. Only the title and
// subtitle come from the row; the amount, meta and icon are the same on each card.
CatalogListItemCardData galleryRowCard(const GalleryCardRow& row) {
  CatalogListItemCardData data;
  data.title = row.name;
  data.subtitle = row.detail;
  data.amount = QStringLiteral("₱12,480.00");
  data.meta = QStringLiteral("6 items");
  data.leadingIcon = AppIcon::receipt;
  return data;
}

// The order matters: the controller comes first because the list is created on it, and the load
// starts last, when the list is already there to show the first state. The controller is a child
// of box and goes away with it. The returned box has no parent until the caller adds it to a
// layout.
QWidget* stateList(GalleryStateList::Kind kind, const QString& caption, QWidget* owner) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(caption));
  auto* controller = new GalleryStateList(kind, box);
  auto* list = PaginatedCardList::create<GalleryCardRow>(controller, &galleryRowCard,
                                                         QStringLiteral("No purchase orders found"), box);
  // One fixed size for all the states makes them comparable and keeps an empty or loading list
  // from collapsing or stretching.
  list->setFixedSize(300, 280);
  column->addWidget(list);
  // load gives a task, and this function is not a coroutine and cannot await it, so the task is
  // left to run by itself. The text names the task for runDetached.
  runDetached(controller->load(owner, std::nullopt, true), QStringLiteral("the gallery's list"));
  return box;
}

}  // namespace

TAVORO_GALLERY_SECTION(card_lists, QStringLiteral("Catalogue list cards")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);

  auto* cards = new QWidget();
  auto* cardColumn = new QVBoxLayout(cards);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(0);
  // Data is taken by value and moved into the card, so the caller's struct is copied and stays
  // usable after the call. The captures are by reference, so the lambda must not outlive this
  // function.
  auto add = [&](CatalogListItemCardData data) {
    auto* card = new CatalogListItemCard(std::move(data));
    card->setMaximumWidth(420);
    card->setOnTap([] {});
    cardColumn->addWidget(card);
    return card;
  };
  CatalogListItemCardData order;
  order.title = QStringLiteral("PO-2026-00142");
  order.subtitle = QStringLiteral("Acme Trading Co.");
  order.secondSubtitle = QStringLiteral("Ordered · 12 Mar 2026");
  order.amount = QStringLiteral("₱12,480.00");
  order.meta = QStringLiteral("6 items");
  order.leadingIcon = AppIcon::receipt;
  order.titleChip = CatalogListItemCardChip{QStringLiteral("Approved"), StatusTone::success, false};
  add(order);
  CatalogListItemCardData product;
  product.title = QStringLiteral("Premium jasmine rice, five kilogram sack from the northern farms");
  // Two lines go with the long title above, which is there to wrap and then be cut; a short title
  // would not show the limit.
  product.titleMaxLines = 2;
  product.subtitle = QStringLiteral("Grains · Northern Farms");
  product.imageUrl = QString();  // a picture tile even without an address
  product.amount = QStringLiteral("₱480.00 - ₱2,150.00");
  product.hasTitleTap = true;
  product.ribbon = CatalogListItemCardRibbon{QStringLiteral("Draft"), StatusTone::warning, std::nullopt};
  add(product);
  CatalogListItemCardData company;
  company.title = QStringLiteral("Kape Haus Inc.");
  company.subtitle = QStringLiteral("3 branches");
  // Both an amount and an online status are set, and the text itself states the rule being shown:
  // the status takes the amount's place. If these words appear on the card, that order of
  // precedence has changed.
  company.amount = QStringLiteral("hidden by the status");
  company.onlineStatus = CatalogListItemCardOnlineStatus{QStringLiteral("Online"), true};
  company.meta = QStringLiteral("Pro plan");
  company.leadingIcon = AppIcon::business;
  company.trailingIcon = AppIcon::moreVertical;
  add(company);
  column->addWidget(gallery::sampleGroup(QStringLiteral("CatalogListItemCard"), {cards}));

  auto* skeletons = new QWidget();
  auto* skeletonColumn = new QVBoxLayout(skeletons);
  skeletonColumn->setContentsMargins(0, 0, 0, 0);
  skeletonColumn->setSpacing(0);
  // The two ends of the range: default options, then all four flags on.
  for (const CatalogListItemSkeletonOptions& options :
       {CatalogListItemSkeletonOptions{}, CatalogListItemSkeletonOptions{true, true, true, true}}) {
    auto* skeleton = new CatalogListItemSkeletonCard(options);
    skeleton->setMaximumWidth(420);
    skeletonColumn->addWidget(skeleton);
  }
  column->addWidget(gallery::sampleGroup(QStringLiteral("CatalogListItemSkeletonCard"), {skeletons}));
  column->addStretch();
  return page;
}

TAVORO_GALLERY_SECTION(alphabet_rail, QStringLiteral("Alphabet rail")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  auto* rails = new QWidget();
  auto* railRow = new QHBoxLayout(rails);
  railRow->setContentsMargins(0, 0, 0, 0);
  railRow->setSpacing(24);
  // The second value is an empty optional, meaning no current letter, which is different from an
  // optional holding an empty string.
  for (const std::optional<QString>& current : {std::optional<QString>(QStringLiteral("M")), std::optional<QString>()}) {
    auto* rail = new AlphabetRail();
    rail->setFixedHeight(ctx.phone ? 640 : 560);
    rail->setCurrentLetter(current);
    railRow->addWidget(rail);
  }
  railRow->addStretch();
  column->addWidget(gallery::sampleGroup(QStringLiteral("AlphabetRail (current M, none)"), {rails}));
  column->addStretch();
  return page;
}

TAVORO_GALLERY_SECTION(card_list_states, QStringLiteral("Card list states")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  auto* lists = new QWidget();
  // The casts are needed because the two branches of ?: must share a type, and neither layout
  // pointer converts to the other. The common base is enough for the calls that follow.
  QBoxLayout* listLayout = ctx.phone ? static_cast<QBoxLayout*>(new QVBoxLayout(lists))
                                     : static_cast<QBoxLayout*>(new QHBoxLayout(lists));
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(16);
  using Kind = GalleryStateList::Kind;
  // page is passed as the owner of each load, and the load starts inside stateList, so page must
  // exist before these calls even though the lists are attached to it only afterwards.
  listLayout->addWidget(stateList(Kind::loading, QStringLiteral("First page loading"), page));
  listLayout->addWidget(stateList(Kind::rows, QStringLiteral("Rows, more to come"), page));
  listLayout->addWidget(stateList(Kind::empty, QStringLiteral("Empty"), page));
  listLayout->addWidget(stateList(Kind::unreadable, QStringLiteral("Page could not be read"), page));
  listLayout->addStretch();
  column->addWidget(gallery::sampleGroup(QStringLiteral("PaginatedCardList states"), {lists}));
  column->addStretch();
  return page;
}
