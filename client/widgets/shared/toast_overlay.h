// The toast column of one window's overlay layer: per corner a 400-wide column 12 above the bottom
// (or below the top) edge, the newest card nearest the corner, at most ten per corner. The edge is
// the layer's, or the top (bottom) of the action bars the column would cover (`noticeArea`), so a
// card never lies over the action it may ask to retry. Each card closes on its own timer or by its
// identity.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

class QWidget;

namespace tavoro {

class OverlayHost;

class ToastOverlay : public QObject {
  Q_OBJECT
 public:
  static constexpr int maxPerCorner = 10;
  static constexpr int columnWidth = 400;
  static constexpr int edgeGap = 12;
  // Space on the card's right and below it inside its slot.
  static constexpr int cardRightGap = 16;
  static constexpr int cardBottomGap = 4;

  static ToastOverlay* of(OverlayHost* host);

  // Shows `card` (taken over) and returns its identity.
  quint64 show(QWidget* card, Qt::Alignment corner, std::chrono::milliseconds autoClose,
               std::chrono::milliseconds entry);
  void dismiss(quint64 id);
  // The cards still showing in a corner, oldest first.
  QList<QWidget*> cards(Qt::Alignment corner) const;
  // The slot (the card's row in the column) of a card.
  static QWidget* slotOf(QWidget* card);

 private:
  explicit ToastOverlay(OverlayHost* host);

  struct Toast {
    quint64 id;
    Qt::Alignment corner;
    QPointer<QWidget> slot;
    QPointer<QWidget> card;
  };

  void relayout();
  void leave(const Toast& toast, bool animated);

  OverlayHost* _host;
  QList<Toast> _toasts;  // oldest first
  quint64 _nextId = 1;
  std::chrono::milliseconds _entry{0};
};

}  // namespace tavoro
