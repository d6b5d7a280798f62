// The desktop text editor of the edit-in-place fields: the value as clickable text, and on a click
// a popover with a title, a single-line input or a resizable text area, "Cancel" and "Save". Save
// hands the trimmed text to the screen's callback, stays busy while it runs, closes when it
// completes and stays open with the typed text when it fails or is refused.
#pragma once

#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace tavoro {

class FormInput;
class OutlineButton;
class PrimaryButton;

// Placement of the text popover: above when it fits, else below when it fits, else the side with
// more room; right-aligned when the room to the right is under 280 and less than to the left.
EditInPlacePlacement resolveEditInPlaceDialogPlacement(const QRect& field, const QSize& overlay, bool multiline);
// 148 for a single-line editor, 320 for a text area.
int estimateEditInPlaceDialogHeight(bool multiline);

// The grip in the text area's corner: three diagonal strokes, stronger while hovered or dragged;
// every drag movement is reported (dx, dy).
class EditInPlaceResizeGrip : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceResizeGrip(std::function<void(int, int)> onResize, QWidget* parent = nullptr);
  bool isHovered() const { return _hovered; }
  bool isDragging() const { return _dragging; }
  // 0 resting, 1 hovered or dragged (animated in between).
  qreal emphasis() const { return _emphasis; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void setEmphasised(bool on);
  void refreshCursor();
  std::function<void(int, int)> _onResize;
  bool _hovered = false;
  bool _dragging = false;
  qreal _emphasis = 0;
  QPoint _last;
  QVariantAnimation* _fade = nullptr;
};

// The popover's content.
class EditInPlaceInputPopover : public QWidget {
  Q_OBJECT
 public:
  // Saves the text; completes with a message to show under it (a refusal), or none.
  using Submit = std::function<QCoro::Task<std::optional<QString>>(QString)>;
  EditInPlaceInputPopover(const EditInPlaceDialogFieldParams& params, int placementWidth, Submit onSubmit,
                          std::function<void()> onCancel, QWidget* parent = nullptr);

  static int naturalWidth(bool multiline) { return multiline ? 520 : 360; }
  // The text area's opening height for `maxLines` (0 for a single-line editor).
  static int initialFieldHeight(int maxLines);

  bool isMultiline() const { return _multiline; }
  bool isDirty() const;
  bool isBusy() const { return _busy; }
  int popoverWidth() const { return _popoverWidth; }
  int fieldHeight() const { return _fieldHeight; }
  int widthCeiling() const { return _widthCeiling; }
  FormInput* input() const { return _input; }
  PrimaryButton* saveButton() const { return _save; }
  OutlineButton* cancelButton() const { return _cancel; }
  EditInPlaceResizeGrip* grip() const { return _grip; }
  QString text() const;

  // Runs the submit (Save, Enter in the single-line input).
  void submit();
  // A drag of the grip by (dx, dy).
  void resizeBy(int dx, int dy);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<void> submitTask();
  void fitAreaRows();
  void refresh();

  bool _multiline;
  QString _initial;
  Submit _onSubmit;
  bool _busy = false;
  int _widthCeiling;
  int _popoverWidth;
  int _fieldHeight;
  FormInput* _input = nullptr;
  EditInPlaceResizeGrip* _grip = nullptr;
  PrimaryButton* _save = nullptr;
  OutlineButton* _cancel = nullptr;
};

// Opens the text popover on `popover` (placement, content, save then close). False when it cannot
// open (disabled, open or closing).
bool openEditInPlaceDialogPopover(EditInPlacePopover* popover, const EditInPlaceDialogFieldParams& params);

class DesktopEditInPlaceDialogField : public QWidget {
  Q_OBJECT
 public:
  explicit DesktopEditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent = nullptr);

  void setParams(EditInPlaceDialogFieldParams params);
  const EditInPlaceDialogFieldParams& params() const { return _params; }
  EditInPlaceValueDisplay* display() const { return _display; }
  EditInPlacePopover* popover() const { return _popover; }
  // The open popover's content, or null.
  EditInPlaceInputPopover* inputPopover() const;

  void openPopover();
  QCoro::Task<void> closePopover();

  // The display parameters for `params` (empty, text, several lines, …).
  static EditInPlaceValueDisplayParams displayParams(const EditInPlaceDialogFieldParams& params);

 private:
  EditInPlaceDialogFieldParams _params;
  EditInPlaceValueDisplay* _display;
  EditInPlacePopover* _popover;
};

}  // namespace tavoro
