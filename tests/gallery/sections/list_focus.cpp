// The keyboard's focus mark on painted lists: a card list with the focus and its second card
// current (the ring over that card), and a grid of tiles with a current tile but no focus (no
// ring: only the focused view shows one).
#include "../gallery.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

struct FocusRow {
  QString name;
  QString detail;
};

class FocusRows : public PaginatedListController<FocusRow> {
 public:
  using PaginatedListController::PaginatedListController;
  QCoro::Task<Page> fetchPage(QPointer<QObject>, std::optional<Json>, QString, qint64 limit, qint64) override {
    Page page;
    page.data = QList<FocusRow>{{QStringLiteral("Mineral Water"), QStringLiteral("500 ml · 12 in stock")},
                                {QStringLiteral("Jasmine Rice"), QStringLiteral("5 kg · 4 in stock")},
                                {QStringLiteral("Instant Coffee"), QStringLiteral("Sachet · 80 in stock")}};
    page.page = 1;
    page.lastPage = 1;
    page.limit = limit;
    co_return page;
  }
};

CatalogListItemCardData focusCard(const FocusRow& row) {
  CatalogListItemCardData data;
  data.title = row.name;
  data.subtitle = row.detail;
  data.amount = QStringLiteral("₱25.00");
  data.leadingIcon = AppIcon::inventory2;
  return data;
}

}  // namespace

static QWidget* list_focus_build(const gallery::Context&);
static void list_focus_open(QWidget* page, const gallery::Context&) {
  QApplication::setActiveWindow(page->window());
  if (auto* cards = page->findChild<CardListView*>()) {
    cards->setFocus(Qt::TabFocusReason);
    // Once the page is in: the second card current, as after one Down arrow.
    QTimer::singleShot(120, cards, [cards] { cards->setCurrentIndex(cards->model()->index(1, 0)); });
  }
}
[[maybe_unused]] static const int list_focus_registered =
    gallery::registerSection({QStringLiteral("List focus"), list_focus_build, list_focus_open});

static QWidget* list_focus_build(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  auto* controller = new FocusRows(page);
  QWidget* cards = PaginatedCardList::create<FocusRow>(controller, &focusCard, QStringLiteral("No products"), page);
  cards->setFixedSize(360, 420);  // the three cards with room to spare
  runDetached(controller->load(page, std::nullopt, true), QStringLiteral("the gallery's list"));

  auto* grid = new QListView(page);
  grid->setObjectName(QStringLiteral("gallery_focus_grid"));
  auto* tiles = new QStandardItemModel(grid);
  for (const char* name : {"Water", "Rice", "Coffee", "Tea", "Sugar", "Salt"})
    tiles->appendRow(new QStandardItem(QString::fromUtf8(name)));
  grid->setModel(tiles);
  grid->setViewMode(QListView::IconMode);
  grid->setMovement(QListView::Static);
  grid->setGridSize(QSize(100, 56));
  kit::setUpPaintedList(grid, {.keys = kit::PaintedListKeys{.radius = 10}});
  grid->setFixedSize(320, 130);
  grid->setCurrentIndex(tiles->index(4, 0));

  column->addWidget(gallery::sampleGroup(QStringLiteral("A card list with the focus: the ring over the current card"), {cards}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("A grid without the focus: its current tile shows no ring"), {grid}));
  column->addStretch(1);
  return page;
}
