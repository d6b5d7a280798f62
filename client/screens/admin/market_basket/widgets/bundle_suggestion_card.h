#pragma once
// The painted card of one suggested bundle on phones, and its loading placeholder.
//
// A bordered card 16 × 6 inside its row, in three parts split by dividers: the header (a tile with
// a sparkle icon in the primary colour, "Suggested bundle" in bold above "<N> products customers
// buy together", the badge "#<rank>" at the right); one line per product in order, blank names
// too (a numbered circle from 1, a thumbnail, the name in semi-bold wrapping over as many lines as
// it needs); the footer ("Buy-together rate" above the rate held to 0..100 with "%" and a thin bar
// filled to rate / 100 over the rest of the line; at the right "Est. revenue" above the potential
// revenue rounded to a whole amount in the company currency). The row's height follows the
// wrapped names, so `layout` measures it for a width.
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

#include "shared/models/report_models.h"

namespace tavoro {

// Where the card's parts lie in its row, with their texts as painted.
struct BundleSuggestionCardLayout {
  struct ProductLine {
    QRect number;     // the numbered circle
    QString numberText;
    QRect thumbnail;
    QRect name;       // the wrapped name's whole room
    QString nameText;
    QString pictureAddress;  // absolute; empty: the seeded placeholder tile
    QString seedId;          // the placeholder tile's seed (the name when empty)
  };

  QRect card;
  QRect iconTile;
  QRect title;
  QRect subtitle;
  QString subtitleText;
  QRect badge;
  QString badgeText;
  int firstDivider = 0;  // the dividers' y
  std::vector<ProductLine> lines;
  int secondDivider = 0;
  QRect rateLabel;
  QRect rateValue;
  QString rateText;
  QRect barTrack;
  QRect barFill;  // the track's left part, rate / 100 of its width
  QRect revenueLabel;
  QRect revenueValue;
  QString revenueText;
  int height = 0;  // the whole row's
};

class BundleSuggestionCard {
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int padding = 16;
  static constexpr int radius = 14;

  // The card for `bundle` at `rank` in a row `width` wide starting at `topLeft`.
  static BundleSuggestionCardLayout layout(const MarketBasketBundle& bundle, qint64 rank, int width,
                                           QPoint topLeft = {});
  static int rowHeight(const MarketBasketBundle& bundle, qint64 rank, int width);

  // The rate held to 0..100 and "%"; the revenue rounded to whole before formatting.
  static QString rateText(const MarketBasketBundle& bundle);
  static QString revenueText(const MarketBasketBundle& bundle);
  // The card's texts in reading order, joined by commas.
  static QString accessibleText(const MarketBasketBundle& bundle, qint64 rank);

  // The picture for an absolute address, or a null image while it is not there (the caller asks
  // for it and repaints the row when it lands).
  using PictureOf = std::function<QImage(const QString& address)>;
  static void paint(QPainter& painter, const BundleSuggestionCardLayout& at, const PictureOf& pictureOf);

  // The sample bundle of the placeholder: "Sample product A" and "Sample product B" without ids or
  // pictures, rate 42, revenue 1200 (rank 1).
  static MarketBasketBundle placeholderBundle();
  // The placeholder card: the frame with bones over its texts and marks; `phase` (0..1) places the
  // shine across `sweep`.
  static void paintPlaceholder(QPainter& painter, const BundleSuggestionCardLayout& at, qreal phase,
                               const QRectF& sweep);
  static QList<QRectF> placeholderBones(const BundleSuggestionCardLayout& at);
};

}  // namespace tavoro
