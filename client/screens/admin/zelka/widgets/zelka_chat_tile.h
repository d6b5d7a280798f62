// One row of the chat history, painted: the assistant's avatar in the primary colour, the chat's
// title on one line (cut with an ellipsis) over its age, and a bin at the end that deletes the
// chat; a click elsewhere on the row opens it. The compact form (the side panel) is denser, with a
// 34 px avatar in place of 40 px and smaller texts. Rows after the first have a thin divider on
// top. The loading placeholder has the row's shape: a circle, a title bar, a shorter date bar and
// the bin's square, as skeleton bones under the shimmer.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavoro {

// Where a row's parts lie, relative to the row's top left, for a row width.
struct ZelkaChatTileLayout {
  qreal height = 0;
  QRectF avatar;
  QRectF title;
  QRectF age;
  QRectF bin;      // the icon
  QRectF binZone;  // what a click on the bin hits
  QFont titleFont;
  QFont ageFont;
  int binIconSize = 20;
};

struct ZelkaChatTileColours {
  QColor primary;
  QColor text;
  QColor secondary;
  QColor border;
  QColor danger;
  bool dark = false;

  // The theme's colours now.
  static ZelkaChatTileColours current();
};

class ZelkaChatTile {
 public:
  static constexpr int avatarSize = 40;
  static constexpr int compactAvatarSize = 34;

  static qreal height(bool compact);
  static ZelkaChatTileLayout layout(qreal width, bool compact);

  struct State {
    bool hovered = false;     // the pointer is over the row
    bool binHovered = false;  // ... and over its bin
    bool divider = false;     // a row above this one
  };
  static void paint(QPainter& painter, const QRectF& rect, const ZelkaChatTileLayout& layout, const QString& title,
                    const QString& age, const ZelkaChatTileColours& colours, State state);
  // The placeholder row; `phase` and `sweep` place the shimmer's shine (shared by all rows).
  static void paintPlaceholder(QPainter& painter, const QRectF& rect, const ZelkaChatTileLayout& layout,
                               const ZelkaChatTileColours& colours, bool divider, qreal phase, const QRectF& sweep);
};

}  // namespace tavoro
