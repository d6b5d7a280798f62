// The anchored popover of the desktop edit-in-place editors (text, dropdown, multi-select, date).
// It lies on the window's overlay above whatever holds the field, behind a transparent layer whose
// press closes it, 6 px above or below the field, and follows the field as it moves or scrolls.
// Opening grows it from the corner that meets the field and fades it in; closing holds it whole
// for a third of the run, then shrinks and fades it. Open and closing flags keep one panel per
// field: opening while open or closing, or closing twice, does nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace tavoro {

// Where the popover sits against its field. `maxHeight` 0: the content's own height.
struct EditInPlacePlacement {
  bool above = true;
  bool alignRight = false;
  int width = 320;
  int maxHeight = 0;
  bool operator==(const EditInPlacePlacement&) const = default;
};

// Gap between the field's edge and the popover.
inline constexpr int kEditInPlacePopoverGap = 6;

// The popover's full rectangle for a field rectangle (both in overlay coordinates): below, the
// popover's top-left (right-aligned: top-right) corner meets the field's bottom-left (bottom-right)
// corner; above, its bottom corner meets the field's top corner; 6 px apart.
QRect editInPlacePopoverRect(const QRect& field, const QSize& size, const EditInPlacePlacement& placement);

class AnchoredPopover;

// The editors' face of `AnchoredPopover`: a swallowing outside layer, the ease-out opening over
// `editInPlacePopoverMotion`, and a placement resolved once per opening.
class EditInPlacePopover : public QObject {
  Q_OBJECT
 public:
  // The placement for the field's rectangle and the overlay's size, both in overlay coordinates;
  // an empty rectangle or size means "not laid out yet".
  using Placer = std::function<EditInPlacePlacement(const QRect& field, const QSize& overlay)>;
  // Makes the content for the resolved placement; the popover takes ownership.
  using ContentFactory = std::function<QWidget*(const EditInPlacePlacement&)>;

  // `anchor` is the field; the popover is its child and dies with it, taking the panel off at once.
  explicit EditInPlacePopover(QWidget* anchor, Placer placer);
  ~EditInPlacePopover() override;

  // Resolves the placement once, puts the content on the overlay and plays the opening. False when
  // already open or still closing, or when the anchor has no window.
  bool open(const ContentFactory& makeContent);
  // Plays the closing and then removes the panel; nothing unless open and not closing.
  void close();
  // As `close`, resumed once the panel is gone (at once when there is nothing to close; on the next
  // turn of the event loop when the field is destroyed meanwhile).
  QCoro::Task<> closeAsync();

  bool isOpen() const;
  bool isClosing() const;
  QWidget* anchor() const { return _anchor; }
  // The content and the panel on the overlay that holds it; null when closed.
  QWidget* content() const;
  QWidget* panel() const;
  const EditInPlacePlacement& placement() const { return _placement; }
  // Current size factor and opacity (1 when settled open).
  qreal sizeFactor() const;
  qreal opacity() const;
  // Places the panel again (the content asks for another size, or the field moved).
  void reposition();

  // The field's rectangle in the coordinates of `overlay` (empty when not laid out).
  static QRect fieldRectIn(const QWidget* field, const QWidget* overlay);

 signals:
  void opened();
  void closed();

 private:
  QPointer<QWidget> _anchor;
  Placer _placer;
  QPointer<QWidget> _content;
  EditInPlacePlacement _placement;
  AnchoredPopover* _popover = nullptr;
};

}  // namespace tavoro
