// The icon catalogue and the fonts.
#include "../gallery.h"

#include "widgets/shared/icons/app_icons.h"

#include <QGridLayout>
#include <QLabel>

using namespace tavoro;

// Shows a sample text above a grid of the icons, four columns wide on a phone and ten otherwise.
TAVORO_GALLERY_SECTION(icons, QStringLiteral("Icons and fonts")) {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(16, 16, 16, 16);
  auto* text = new QLabel(QStringLiteral("Tavoro — ₱1,234.50 · The quick brown fox"), page);
  grid->addWidget(text, 0, 0, 1, ctx.phone ? 4 : 10);
  const int columns = ctx.phone ? 4 : 10;
  int i = 0;
  for (AppIcon icon : AppIcons::all()) {
    auto* view = new AppIconView(icon, 24, page);
    view->setToolTip(AppIcons::glyph(icon));
    // Row 0 belongs to the text. With ten columns, icon 23 lands in row 1 + 2 = 3, column 3.
    grid->addWidget(view, 1 + i / columns, i % columns);
    ++i;
  }
  return page;
}
