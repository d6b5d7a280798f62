/*
 * Makes a thin frame filled through its palette and runs the same lambda again on a theme change,
 * so the border colour is read anew.
 */
#include "widgets/shared/divider_line.h"

#include <QFrame>
#include <QPalette>

#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"

namespace tavoro {

QFrame* makeDividerLine(QWidget* parent, const QString& objectName) {
  auto* line = new QFrame(parent);
  line->setObjectName(objectName);
  line->setFixedHeight(1);
  // Without auto-fill the palette's Window colour would not be painted.
  line->setAutoFillBackground(true);
  const auto paint = [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, overlay::border());
    line->setPalette(pal);
  };
  paint();
  kit::onThemeChange(line, paint);
  return line;
}

}  // namespace tavoro
