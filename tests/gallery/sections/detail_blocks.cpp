// Section cards, detail rows and the detail states.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/status_pill.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;

// Lays out five section cards that cover detail rows, compact rows with a divider, and the empty,
// error and centred-empty states. Each card's content is built first and then wrapped in a
// SectionCard. The finished cards go into a list, and a grid places them by their index, in one
// column on phones and two elsewhere.
TAVORO_GALLERY_SECTION(detail_blocks, QStringLiteral("Detail blocks")) {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(16);
  // Both colours are read once, while the page is being built, and passed to the rows and states
  // by hand.
  const QColor value = ColorsConfig::dynamicTextPrimary();
  const QColor label = ColorsConfig::dynamicTextSecondary();

  // The rows cover different cases: short values, an address long enough to need more than one
  // line on a narrow card, an empty value, and an amount aligned to the end.
  auto* rows = new LabeledDetailRows({
      new LabeledDetailRow(QStringLiteral("Order No."), QStringLiteral("ORD-2026-000184"), value, label),
      new LabeledDetailRow(QStringLiteral("Customer"), QStringLiteral("Maria Santos"), value, label),
      new LabeledDetailRow(QStringLiteral("Address"),
                           QStringLiteral("Unit 4, Building 12, Sampaguita Street corner Mabini Avenue, Quezon City"),
                           value, label),
      new LabeledDetailRow(QStringLiteral("Notes"), QString(), value, label),
      new LabeledDetailRow(QStringLiteral("Total"), QStringLiteral("₱1,250.00"), value, label,
                           {.alignValueEnd = true}),
  });
  // The options use designated initialisers, which C++ requires in the order the fields are
  // declared; fields left out keep their defaults.
  auto* details = new SectionCard(rows, {.title = QStringLiteral("Details"), .icon = AppIcon::receiptLong,
                                         .trailing = StatusPill::forLabel(QStringLiteral("partially_paid"))});

  auto* compact = new QWidget();
  auto* compactColumn = new QVBoxLayout(compact);
  compactColumn->setContentsMargins(16, 12, 16, 12);
  compactColumn->addWidget(new DetailRow(QStringLiteral("SKU"), QStringLiteral("BRD-PAN-001")));
  compactColumn->addWidget(new DetailRow(QStringLiteral("Barcode"), QStringLiteral("4800016644801")));
  // The divider is vertical, so it needs a horizontal row with a label on each side. The stretch
  // keeps the three together at the left.
  auto* header = new QWidget();
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(new QLabel(QStringLiteral("Page 1")));
  headerRow->addWidget(new VDivider(ColorsConfig::dynamicBorder()));
  headerRow->addWidget(new QLabel(QStringLiteral("20 per page")));
  headerRow->addStretch();
  compactColumn->addWidget(header);
  auto* notes = new SectionCard(compact, {.title = QStringLiteral("Notes"), .subtitle = QStringLiteral("Compact rows and a divider"),
                                          .uppercaseTitle = true});

  // No options are passed, so this card shows its content without a title.
  auto* bare = new SectionCard(detailsEmptyState(QStringLiteral("Product not found"), label));
  auto* failed = new SectionCard(detailsErrorState(QStringLiteral("Order not found"), label, [] {}),
                                 {.title = QStringLiteral("Items")});
  auto* list = new SectionCard(detailsCenteredEmptyList(QStringLiteral("No unit conversions found."), label),
                               {.title = QStringLiteral("Unit conversions")});
  // Extra height gives the centred text visible space to be centred in.
  list->setMinimumHeight(200);

  const int columns = ctx.phone ? 1 : 2;
  const QList<QWidget*> cards{details, notes, bare, failed, list};
  // With two columns the cards land at (0,0), (0,1), (1,0), (1,1) and (2,0), so reordering the
  // list moves them.
  for (int i = 0; i < cards.size(); ++i) grid->addWidget(cards[i], i / columns, i % columns, Qt::AlignTop);
  // Gives spare height to a row below the cards so that they stay packed at the top. For five
  // cards this is row 6 / 2 + 1 = 4 with two columns and row 7 with one, past the last used rows 2
  // and 4.
  grid->setRowStretch(int(cards.size() + 1) / columns + 1, 1);
  return page;
}
