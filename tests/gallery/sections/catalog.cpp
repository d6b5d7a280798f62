// Product pictures: placeholder tiles, sizes, the loading state and the list title.
#include "../gallery.h"

#include "widgets/shared/catalog/product_list_title.h"
#include "widgets/shared/catalog/product_thumbnail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;

TAVORO_GALLERY_SECTION(catalog, QStringLiteral("Product thumbnails")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);

  // One tile per palette entry (ids 0..8 do not map in order; pick an id for each entry).
  auto* tiles = new QWidget();
  auto* tileRow = new QGridLayout(tiles);
  tileRow->setContentsMargins(0, 0, 0, 0);
  // The nine tiles fill one row on the desktop and rows of five and four on the phone.
  const int perRow = ctx.phone ? 5 : 9;
  // Counts tiles really added, not palette entries tried, so an entry that no id matches leaves no
  // gap in the grid.
  int placed = 0;
  // For each palette entry the inner loop tries ids from 0 and stops at the first whose background
  // equals it. The palette must hold at least nine entries, since at() does not allow an index
  // past the end.
  for (int index = 0; index < 9; ++index) {
    for (int id = 0; id < 200; ++id) {
      if (ProductThumbnail::backgroundFor(id, {}) != ProductThumbnail::placeholderPalette().at(index))
        continue;
      // The tile gets the very id that was just tested, and no picture, so it shows the colour
      // that was searched for. On the phone the eighth tile, with placed at 7, goes to row 1,
      // column 2.
      tileRow->addWidget(new ProductThumbnail(std::nullopt, QStringLiteral("Item"), id, 56.0),
                         placed / perRow, placed % perRow);
      ++placed;
      break;
    }
  }
  column->addWidget(gallery::sampleGroup(QStringLiteral("Placeholder palette"), {tiles}));

  auto* sizes = new QWidget();
  auto* sizeRow = new QHBoxLayout(sizes);
  sizeRow->setContentsMargins(0, 0, 0, 0);
  sizeRow->setSpacing(16);
  // Each size is paired with a different icon, so one row covers both. Only the largest depends on
  // the device, to keep the row narrower on the phone.
  const QList<std::pair<qreal, AppIcon>> samples{{20, AppIcon::inventory2},   {32, AppIcon::person},
                                                 {48, AppIcon::groups},       {72, AppIcon::event},
                                                 {ctx.phone ? 96.0 : 120.0, AppIcon::business}};
  // The edge also serves as the id, cut to a whole number: the 48 px sample has id 48. Changing a
  // size can therefore change its background colour too.
  for (const auto& [edge, icon] : samples)
    sizeRow->addWidget(new ProductThumbnail(std::nullopt, QStringLiteral("Sample"), int(edge), edge,
                                            14, ImageFit::cover, icon),
                       0, Qt::AlignBottom);
  // Loading: an address that does not answer within the screenshot.
  sizeRow->addWidget(new ProductThumbnail(QStringLiteral("http://10.255.255.1/picture.png"),
                                          QStringLiteral("Loading"), 3, 72.0),
                     0, Qt::AlignBottom);
  sizeRow->addStretch();
  column->addWidget(gallery::sampleGroup(QStringLiteral("Sizes, icons and loading"), {sizes}));

  auto* box = new QWidget();
  // The first thumbnail below is given no size of its own, so this fixed height is what bounds it.
  box->setFixedHeight(120);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(new ProductThumbnail(std::nullopt, QStringLiteral("Fills 120 high"), 12));
  // Only the width is set here; the height comes from the 120 px box.
  auto* header = new ProductListThumbnail(std::nullopt, QStringLiteral("Header"), 21);
  header->setFixedWidth(ctx.phone ? 120 : 240);
  boxLayout->addWidget(header);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Unsized and list header"), {box}));

  auto* cards = new QWidget();
  auto* cardColumn = new QVBoxLayout(cards);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  const QString name =
      QStringLiteral("Premium jasmine rice, five kilogram sack from the northern farms, new harvest");
  // The two passes differ in more than the line count: the one-line title also gets a tap handler,
  // the two-line title none. The ids are 41 and 42.
  for (int lines : {1, 2}) {
    auto* card = new QWidget();
    // A dynamic property marks a plain QWidget as a card, so no subclass is needed for the sample.
    card->setProperty("tavoroRole", QStringLiteral("card"));
    card->setMaximumWidth(420);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new ProductThumbnail(std::nullopt, name, 40 + lines, 48.0), 0, Qt::AlignTop);
    // Both branches of ?: become a std::function, and nullptr turns into an empty one, which
    // stands for no tap action. The stretch of 1 gives the title all the width that the 48 px
    // picture leaves.
    row->addWidget(new ProductListTitle(name, card->palette().color(QPalette::WindowText),
                                        lines == 1 ? std::function<void()>([] {}) : nullptr,
                                        std::nullopt, lines),
                   1, Qt::AlignTop);
    cardColumn->addWidget(card);
  }
  column->addWidget(gallery::sampleGroup(QStringLiteral("ProductListTitle"), {cards}));
  column->addStretch();
  return page;
}
