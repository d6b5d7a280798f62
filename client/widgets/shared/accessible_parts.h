// What a screen reader sees of the texts and controls a widget paints itself (no widget each): the
// widget lists them as parts, optionally one level of sub-parts under each (a row's controls), and
// the kit gives each one an accessible interface under the widget's own: its role, name,
// description, place on screen, state and, for a control, a press action that runs what a click
// runs. The widget keeps nothing for it; the interfaces read the parts anew at every question.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <utility>

class QWidget;

namespace tavoro::kit {

struct AccessiblePart {
  QAccessible::Role role = QAccessible::StaticText;
  QString name;
  QString description;
  // In the coordinates of the surface given to `exposeAccessibleParts`; empty when not laid out.
  QRect rect;
  bool enabled = true;
  bool focusable = false;
  bool focused = false;
  bool checked = false;
  bool pressable = false;  // a press action, running `pressAccessiblePart`
  QString keyBinding;      // the key that presses it, e.g. "Delete"
};

// Implemented by the widget whose parts these are (beside its QWidget base).
class AccessibleParts {
 public:
  virtual ~AccessibleParts() = default;
  // The top-level parts for `parent` -1, else the sub-parts of top-level part `parent`.
  virtual int accessiblePartCount(int parent) const = 0;
  virtual AccessiblePart accessiblePart(int parent, int index) const = 0;
  virtual void pressAccessiblePart(int parent, int index) {
    Q_UNUSED(parent);
    Q_UNUSED(index);
  }
  // The part with the key focus as {parent, index} (a top-level part is {-1, i}); {-1, -1} for
  // none (the widget itself, or no focus).
  virtual std::pair<int, int> focusedAccessiblePart() const { return {-1, -1}; }
};

// Gives `widget` (which also derives from `AccessibleParts`) an accessible interface of `role`
// whose children are its parts, then its child widgets. Part rectangles are in `surface`'s
// coordinates (`widget` when null; a scroll area's viewport, usually).
void exposeAccessibleParts(QWidget* widget, QAccessible::Role role, QWidget* surface = nullptr);
// Whether `widget` was given the parts interface (another kit interface for its class gives way).
bool exposesAccessibleParts(const QWidget* widget);
// The parts changed in number or meaning: their interfaces are made anew.
void accessiblePartsChanged(QWidget* widget);
// The key focus moved between the parts: a screen reader hears the focused one.
void announceAccessiblePartFocus(QWidget* widget);

// A widget that paints one text itself: a static text named by the text last given to
// `setStaticText` (its accessible name, when set, wins).
void exposeStaticText(QWidget* widget);
void setStaticText(QWidget* widget, const QString& text);

// An overlay (dialog, side panel, sheet): a dialog named by the title marked inside it with
// `markOverlayTitle` (a title block is named by its first named part), unless it has an
// accessible name; with no marked title, by its content's name, else "Dialog".
void exposeOverlay(QWidget* overlay);
void markOverlayTitle(QWidget* title);

// The name a screen reader hears for a form field whose caption stands outside it: the kit's text
// fields give it to their editor in place of their hint (their own label still wins). Set it
// before the field's hint.
void setFieldCaption(QWidget* field, const QString& caption);
QString fieldCaption(const QWidget* field);
// The caption of `widget` or of the nearest widget it lies in that has one (a value shown inside
// a labelled row); empty when none has.
QString fieldCaptionAround(const QWidget* widget);
// What a screen reader calls a value control: "Caption: value", or the value alone.
QString captionedName(const QString& caption, const QString& value);

}  // namespace tavoro::kit
