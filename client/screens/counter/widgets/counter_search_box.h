// The desktop counter's search box: the 40 px field in the top bar where the cashier types to
// search the catalogue (with the suggestions panel under it) or, in barcode mode, where a scanner
// types codes that go straight into the cart. It also holds the counter window's key table
// (Escape, the arrows, Ctrl/Meta+F).
//
// The search text, the suggestions, the highlight, the history and the scan queue are the
// `CounterController`'s; the box keeps the input mode and the panel. The desktop screen places the box,
// gives it the input-mode menu (`setModeControl`, shown only while `item_scanner` is on) and the
// source group (`setTrailingControl`), answers `hooks` for its catalogue overlay, and flies the
// scanned item to the cart on `scannedItemAdded`.
//
// Keys are watched on the whole application but only for this window, while the box is shown and
// nothing stands above the counter: a modal or popup window, or any dialog, sheet or sidebar on
// the window's overlay layer that holds the focus, keeps its keys (Ctrl+F never pulls the focus out
// of a picker or checkout).
//
// Scanning: in barcode mode every Enter hands the field's text to the controller as a code; the
// field is emptied and refocused at once. The controller looks codes up one at a time in the
// order they came; a code entered while a lookup runs waits its turn and is never dropped. When
// the box goes, the scans it handed over are dropped.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

#include "screens/counter/counter_input_mode.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVariantAnimation;

namespace tavoro {

class CounterController;
class CounterSearchSuggestionsPanel;

struct CounterSearchBoxHooks {
  // The desktop screen's catalogue overlay (the first Escape closes it).
  std::function<bool()> catalogOverlayOpen;
  std::function<void()> closeCatalogOverlay;
};

class CounterSearchBox : public QWidget {
  Q_OBJECT
 public:
  explicit CounterSearchBox(CounterController* controller, QWidget* parent = nullptr);
  ~CounterSearchBox() override;

  void setHooks(CounterSearchBoxHooks hooks) { _hooks = std::move(hooks); }
  // The input-mode menu; the box shows it instead of the search icon while `item_scanner` is on.
  void setModeControl(QWidget* control);
  // The source buttons, after a 1 × 20 divider; null removes them.
  void setTrailingControl(QWidget* control);
  void setCornerRadius(qreal radius);

  QLineEdit* field() const { return _field; }
  CounterInputMode inputMode() const { return _inputMode; }
  // Barcode mode while `item_scanner` is on.
  bool isScanning() const;
  // The focus border's strength: 0 without focus, 1 with it, animated between.
  qreal focusBorderAmount() const { return _focusAmount; }
  // The cashier's pick of the mode menu: a change hides the suggestions, focuses the field and is
  // stored under "counter_input_mode".
  void chooseInputMode(CounterInputMode mode);
  // Ctrl+F: focus the field, then after this frame select its text and show the suggestions.
  void focusSearch();
  // The counter opening: the caret goes to the field, without the suggestions a focus by the
  // cashier brings.
  void focusOnOpen();
  bool suggestionsShown() const { return _panel; }
  CounterSearchSuggestionsPanel* suggestionsPanel() const { return _panel; }
  // A square as high as the box at its left end, in global coordinates: where a scan's flight
  // starts.
  QRect scanFlightSource() const;

 signals:
  void inputModeChanged(CounterInputMode mode);
  // A scanned item went into the cart; `sourceGlobal` is `scanFlightSource()`.
  void scannedItemAdded(QRect sourceGlobal);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool handleKey(QWidget* target, QKeyEvent* event);
  bool standsAboveCounter(QWidget* target) const;
  void onFocusChanged(bool focused);
  void onControllerChanged();
  void onTextEdited(const QString& text);
  void onReturn();
  void submitScannedCode(const QString& text);
  void showSuggestions();
  void hideSuggestions();
  void placeSuggestions();
  void pickSuggestion(const QString& term);
  void clearPressed();
  void loadInputMode();
  void applyDefaultInputMode();
  void setMode(CounterInputMode mode);
  void updateChrome();

  QPointer<CounterController> _controller;
  CounterSearchBoxHooks _hooks;
  QHBoxLayout* _layout = nullptr;
  QLabel* _searchIcon = nullptr;
  QPointer<QWidget> _modeControl;
  QLineEdit* _field = nullptr;
  QToolButton* _clearButton = nullptr;
  QLabel* _shortcutChip = nullptr;
  QWidget* _divider = nullptr;
  QPointer<QWidget> _trailing;
  QPointer<CounterSearchSuggestionsPanel> _panel;
  qreal _radius = 14;
  // The focus border's strength, 0..1, moving over `timings().counterSearchFocusFade`.
  qreal _focusAmount = 0;
  QVariantAnimation* _focusMotion = nullptr;

  CounterInputMode _inputMode = CounterInputMode::search;
  bool _inputModeLoaded = false;
  bool _hasStoredInputMode = false;
  bool _defaultInputModeApplied = false;
  QString _lastText;
  // The next focus-in is the opening one (`focusOnOpen`): no suggestions for it.
  bool _quietFocusIn = false;
};

}  // namespace tavoro
