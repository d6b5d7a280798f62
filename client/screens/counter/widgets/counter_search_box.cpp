/*
 * Runs the counter's search field in two modes: typed search with a suggestions panel, and barcode
 * entry, where Return submits a code. Typed text goes to the controller, and its change signals
 * come back to update the field, the suggestions and the surrounding controls. An application-wide
 * event filter handles shortcuts, focus changes, presses outside the box and moves that shift the
 * panel. The panel lives in an overlay host rather than in the box, so it is created, placed and
 * removed by hand. updateChrome is the common end of most state changes and also settles the
 * default input mode.
 */
#include "screens/counter/widgets/counter_search_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/storage/preferences.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_search_suggestions_panel.h"
#include "screens/counter/counter_search_box_rules.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_host.h"

namespace tavoro {

namespace box = counter_search_box;

CounterSearchBox::CounterSearchBox(CounterController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("counter_search_box"));
  setFixedHeight(40);
  _layout = new QHBoxLayout(this);
  _layout->setContentsMargins(12, 0, 6, 0);
  _layout->setSpacing(8);

  _focusMotion = new QVariantAnimation(this);
  _focusMotion->setEasingCurve(QEasingCurve::OutCubic);
  connect(_focusMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _focusAmount = value.toReal();
    update();
  });

  _searchIcon = new QLabel(this);
  _searchIcon->setFixedSize(18, 18);
  _layout->addWidget(_searchIcon);

  _field = new QLineEdit(this);
  _field->setObjectName(QStringLiteral("counter_search_input"));
  _field->setAccessibleName(QStringLiteral("Search products"));
  _field->setFrame(false);
  _field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; font-size: 14px; }"));
  _layout->addWidget(_field, 1);

  _clearButton = new QToolButton(this);
  _clearButton->setObjectName(QStringLiteral("counter_search_clear"));
  _clearButton->setAccessibleName(QStringLiteral("Clear search"));
  _clearButton->setAutoRaise(true);
  _clearButton->setFixedSize(28, 28);
  _clearButton->setIconSize(QSize(18, 18));
  _clearButton->setFocusPolicy(Qt::NoFocus);
  _clearButton->setCursor(Qt::PointingHandCursor);
  _layout->addWidget(_clearButton);
  connect(_clearButton, &QToolButton::clicked, this, &CounterSearchBox::clearPressed);

  _shortcutChip = new QLabel(QStringLiteral("Ctrl+F"), this);
  _shortcutChip->setObjectName(QStringLiteral("counter_search_shortcut"));
  _layout->addWidget(_shortcutChip);

  _divider = new QWidget(this);
  _divider->setFixedSize(1, 20);
  _divider->setAutoFillBackground(true);
  _divider->hide();
  _layout->addWidget(_divider);

  // textEdited fires only for the user's edits, not for setText, so writing the controller's text
  // into the field does not send it back.
  connect(_field, &QLineEdit::textEdited, this, &CounterSearchBox::onTextEdited);
  connect(_field, &QLineEdit::returnPressed, this, &CounterSearchBox::onReturn);
  if (_controller) {
    connect(_controller, &CounterController::searchStateChanged, this, &CounterSearchBox::onControllerChanged);
    connect(_controller, &CounterController::settingsChanged, this, &CounterSearchBox::updateChrome);
    connect(_controller, &CounterController::catalogFiltersChanged, this, &CounterSearchBox::updateChrome);
    // The signal is passed on with the box's position at that moment, not the one it had when
    // connected.
    connect(_controller, &CounterController::scannedItemAdded, this,
            [this] { emit scannedItemAdded(scanFlightSource()); });
    _field->setText(_controller->searchText());
    // Remembering the initial text keeps the first state change from counting as a new query and
    // asking for suggestions.
    _lastText = _controller->searchText();
  }
  // The filter sits on the application because shortcuts and outside presses go to widgets other
  // than this box. It goes in once the child widgets exist, since it reads _field.
  qApp->installEventFilter(this);
  loadInputMode();
  updateChrome();
}

CounterSearchBox::~CounterSearchBox() {
  qApp->removeEventFilter(this);
  // A lookup still running adds nothing and shows nothing once the box is gone.
  if (_controller) _controller->dropScans();
  // The panel is not a child of the box, so destroying the box would not remove it.
  if (_panel) {
    if (OverlayHost* host = OverlayHost::find(_panel)) host->removeItem(_panel);
    else delete _panel;
  }
}

void CounterSearchBox::setModeControl(QWidget* control) {
  if (_modeControl == control) return;
  if (_modeControl) _modeControl->deleteLater();
  _modeControl = control;
  // The layout makes the control a child of the box; it goes right after the search icon, whose
  // place it takes when the scanner is enabled.
  if (control) _layout->insertWidget(_layout->indexOf(_searchIcon) + 1, control);
  updateChrome();
}

void CounterSearchBox::setTrailingControl(QWidget* control) {
  if (_trailing == control) return;
  if (_trailing) _trailing->deleteLater();
  _trailing = control;
  // The divider was the last item added in the constructor, so appending puts the control just
  // behind it.
  if (control) _layout->addWidget(control);
  updateChrome();
}

void CounterSearchBox::setCornerRadius(qreal radius) {
  _radius = radius;
  update();
}

bool CounterSearchBox::isScanning() const {
  // Barcode mode alone is not enough: with the scanner setting off, a stored barcode choice leaves
  // the box working as a search field.
  return _inputMode == CounterInputMode::barcode && _controller && _controller->itemScannerEnabled();
}

QRect CounterSearchBox::scanFlightSource() const {
  // A square at the box's left end in global coordinates, 40 by 40 at the fixed height.
  return QRect(mapToGlobal(QPoint(0, 0)), QSize(height(), height()));
}

// ---- keys and focus ----

bool CounterSearchBox::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* target = qobject_cast<QWidget*>(watched);
      // The filter also sees the key on the native window object, which is not a widget; it is
      // skipped so that one press is handled once.
      if (!target) return false;
      // A key travels up from the focused widget; only its first stop counts.
      QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : target->window();
      if (target != first) return false;
      return handleKey(target, static_cast<QKeyEvent*>(event));
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (watched == _field) {
        const qreal target = event->type() == QEvent::FocusIn ? 1.0 : 0.0;
        _focusMotion->stop();
        // The fade starts from the current amount, so losing focus halfway, at 0.5 say, fades back
        // from 0.5 without a jump.
        _focusMotion->setStartValue(_focusAmount);
        _focusMotion->setEndValue(target);
        _focusMotion->setDuration(int(timings().counterSearchFocusFade.count()));
        _focusMotion->start();
        onFocusChanged(event->type() == QEvent::FocusIn);
      }
      return false;
    case QEvent::MouseButtonPress: {
      // A press outside the field and the panel takes the focus from the field.
      auto* target = qobject_cast<QWidget*>(watched);
      if (!target || !_field->hasFocus() || target->window() != window()) return false;
      // The panel needs its own test because it is not inside the box; without it, pressing a
      // suggestion would clear the focus and so hide the panel. A press elsewhere is not consumed
      // and still reaches its target.
      if (target == this || isAncestorOf(target) || (_panel && (target == _panel || _panel->isAncestorOf(target))))
        return false;
      _field->clearFocus();
      return false;
    }
    case QEvent::Move:
    case QEvent::Resize:
      // The panel is positioned in its host's coordinates, so it does not follow the box by
      // itself.
      if (_panel && (watched == this || watched == window())) placeSuggestions();
      return false;
    default:
      return false;
  }
}

// Tells whether the key belongs to something above the counter, such as a dialog, a popup, another
// window or another overlay item; handleKey then leaves it alone.
bool CounterSearchBox::standsAboveCounter(QWidget* target) const {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
  if (target->window() != window()) return true;
  for (QWidget* w = target; w; w = w->parentWidget()) {
    // The panel has an overlay host above it as well, so it must be recognised before the walk
    // reaches the host; otherwise its keys would count as another overlay's.
    if (w == _panel) return false;
    if (qobject_cast<OverlayHost*>(w)) return true;
  }
  return false;
}

bool CounterSearchBox::handleKey(QWidget* target, QKeyEvent* event) {
  if (!isVisible() || standsAboveCounter(target)) return false;
  // The state is gathered first and keyAction alone decides, so one key can mean different things
  // depending on what is open. Returning true consumes the key, and the focused widget never gets
  // it.
  const box::KeyState state{_hooks.catalogOverlayOpen && _hooks.catalogOverlayOpen(), suggestionsShown(),
                            _field->hasFocus()};
  switch (box::keyAction(event->keyCombination(), event->isAutoRepeat(), state)) {
    case box::KeyAction::none:
      return false;
    case box::KeyAction::closeCatalogOverlay:
      if (_hooks.closeCatalogOverlay) _hooks.closeCatalogOverlay();
      return true;
    case box::KeyAction::hideSuggestions:
      hideSuggestions();
      _field->clearFocus();
      return true;
    case box::KeyAction::highlightNext:
      if (_controller) _controller->moveSearchSuggestionHighlight(1);
      return true;
    case box::KeyAction::highlightPrevious:
      if (_controller) _controller->moveSearchSuggestionHighlight(-1);
      return true;
    case box::KeyAction::focusSearch:
      focusSearch();
      return true;
  }
  return false;
}

void CounterSearchBox::focusSearch() {
  _field->setFocus(Qt::ShortcutFocusReason);
  QPointer<CounterSearchBox> self(this);
  // Selecting waits for the next turn of the event loop, after the focus change has been dealt
  // with. The panel is requested here too, because a field that already has focus gets no new
  // FocusIn.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->isVisible()) return;
    self->_field->selectAll();
    if (!self->isScanning()) self->showSuggestions();
  });
}

void CounterSearchBox::focusOnOpen() {
  // Without a focus change no event would use up the quiet flag, and it would silence a later one
  // instead.
  if (_field->hasFocus()) return;
  _quietFocusIn = true;
  _field->setFocus(Qt::OtherFocusReason);
}

void CounterSearchBox::onFocusChanged(bool focused) {
  // The exchange clears the flag on the first focus event of either kind, so only the opening
  // focus goes without suggestions.
  if (std::exchange(_quietFocusIn, false) && focused) {
    update();
    return;
  }
  if (!isVisible()) return;
  if (focused && !isScanning()) {
    showSuggestions();
    if (_controller) _controller->onSearchQueryChangedForSuggestions();
  } else {
    hideSuggestions();
  }
  update();
}

// ---- text ----

void CounterSearchBox::onTextEdited(const QString& text) {
  if (_controller) _controller->setSearchText(text);
}

void CounterSearchBox::onControllerChanged() {
  if (!_controller) return;
  const QString text = _controller->searchText();
  // setText moves the cursor to the end, so it is skipped when the text already matches; otherwise
  // typing in the middle of a word would throw the cursor out.
  if (_field->text() != text) _field->setText(text);
  if (text != _lastText) {
    _lastText = text;
    // Only a changed text asks for suggestions; other state changes just refresh the controls.
    if (!isScanning()) _controller->onSearchQueryChangedForSuggestions();
  }
  updateChrome();
}

void CounterSearchBox::onReturn() {
  if (!_controller) return;
  if (isScanning()) {
    submitScannedCode(_field->text());
    return;
  }
  // The highlighted suggestion wins over the typed text, and it is read before the reset below
  // removes the highlight. A term of blanks only, such as "  ", clears the search.
  const QString term = _controller->highlightedSearchSuggestion().value_or(_field->text()).trimmed();
  if (!term.isEmpty()) _controller->submitSearch(term);
  else _controller->clearSearch();
  _controller->resetSearchSuggestionHighlight();
  hideSuggestions();
  _field->clearFocus();
}

void CounterSearchBox::pickSuggestion(const QString& term) {
  if (!_controller) return;
  _controller->resetSearchSuggestionHighlight();
  _controller->submitSearch(term);
  hideSuggestions();
  _field->clearFocus();
}

void CounterSearchBox::clearPressed() {
  if (!_controller) return;
  _controller->clearSearch();
  _field->setFocus(Qt::OtherFocusReason);
  updateChrome();
}

// ---- scanning ----

void CounterSearchBox::submitScannedCode(const QString& text) {
  // The field is emptied and focused again before the code is submitted, so the next scan starts
  // from an empty field. clear() does not fire textEdited, so the controller's text is reset
  // separately.
  _field->clear();
  if (_controller) _controller->setSearchText(QString());
  _field->setFocus(Qt::OtherFocusReason);
  if (_controller) _controller->submitScannedCode(text);
}

// ---- suggestions ----

void CounterSearchBox::showSuggestions() {
  if (!isVisible() || isScanning() || !_controller) return;
  // An open panel is reused and only placed again.
  if (!_panel) {
    auto* panel = new CounterSearchSuggestionsPanel(_controller);
    connect(panel, &CounterSearchSuggestionsPanel::selected, this, &CounterSearchBox::pickSuggestion);
    connect(panel, &CounterSearchSuggestionsPanel::clearHistoryRequested, this, [this] {
      if (_controller) _controller->clearSearchHistory();
    });
    _panel = panel;
    OverlayHost::of(this)->addItem(panel);
  }
  placeSuggestions();
}

void CounterSearchBox::hideSuggestions() {
  if (_panel) {
    if (OverlayHost* host = OverlayHost::find(_panel)) host->removeItem(_panel);
    else _panel->deleteLater();
    _panel = nullptr;
  }
  if (_controller) _controller->resetSearchSuggestionHighlight();
}

void CounterSearchBox::placeSuggestions() {
  if (!_panel) return;
  auto* host = qobject_cast<QWidget*>(_panel->parent());
  if (!host) return;
  _panel->setPanelWidth(box::panelWidth(width()));
  _panel->move(host->mapFromGlobal(mapToGlobal(QPoint(0, height() + box::kPanelGap))));
  _panel->raise();
}

// ---- input mode ----

void CounterSearchBox::loadInputMode() {
  const std::optional<QString> stored = Preferences::text(QStringLiteral("counter_input_mode"));
  _inputModeLoaded = true;
  _hasStoredInputMode = stored.has_value();
  setMode(counterInputModeFromName(stored));
}

void CounterSearchBox::applyDefaultInputMode() {
  if (_defaultInputModeApplied || !_inputModeLoaded || !_controller) return;
  if (_hasStoredInputMode) {
    _defaultInputModeApplied = true;
    return;
  }
  // Without a stored pick the scanner's store starts in barcode mode; a store without it stays
  // unsettled so that settings arriving later still apply the default. The default is not stored.
  if (!_controller->itemScannerEnabled()) return;
  _defaultInputModeApplied = true;
  if (_inputMode != CounterInputMode::barcode) setMode(CounterInputMode::barcode);
}

void CounterSearchBox::chooseInputMode(CounterInputMode mode) {
  if (mode == _inputMode) return;
  setMode(mode);
  hideSuggestions();
  _field->setFocus(Qt::OtherFocusReason);
  Preferences::setText(QStringLiteral("counter_input_mode"), counterInputModeName(mode));
}

void CounterSearchBox::setMode(CounterInputMode mode) {
  const bool changed = mode != _inputMode;
  _inputMode = mode;
  if (isScanning()) hideSuggestions();
  if (changed) emit inputModeChanged(mode);
  updateChrome();
}

void CounterSearchBox::updateChrome() {
  applyDefaultInputMode();
  if (isScanning()) hideSuggestions();
  const bool scanner = _controller && _controller->itemScannerEnabled();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  if (_modeControl) _modeControl->setVisible(scanner);
  _searchIcon->setVisible(!(scanner && _modeControl));
  _searchIcon->setPixmap(AppIcons::icon(AppIcon::search, muted).pixmap(18, 18));
  if (_controller) {
    _field->setPlaceholderText(box::fieldHint(isScanning(), _controller->selectedLetter(), _controller->effectiveSource()));
  }
  const bool hasText = _controller && (!_controller->searchText().trimmed().isEmpty() || _controller->selectedLetter());
  _clearButton->setVisible(hasText);
  _clearButton->setIcon(AppIcons::icon(AppIcon::cancel, muted));
  _shortcutChip->setVisible(!hasText);
  _shortcutChip->setStyleSheet(QStringLiteral("QLabel { font-size: 11px; color: %1; border: 1px solid %2; "
                                              "border-radius: 6px; padding: 1px 6px; }")
                                   .arg(muted.name(), ColorsConfig::dynamicBorder().name()));
  const bool sources = _trailing && _controller && _controller->showSourceButtonGroup();
  _divider->setVisible(sources);
  _divider->setStyleSheet(QStringLiteral("background: %1;").arg(ColorsConfig::dynamicBorder().name()));
  if (_trailing) _trailing->setVisible(sources);
  update();
}

void CounterSearchBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal pen = 1.5;
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), _radius, _radius);
  painter.fillPath(path, ColorsConfig::dynamicSurface());
  if (_focusAmount > 0) {
    painter.setPen(QPen(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), _focusAmount), pen));
    painter.drawPath(path);
  }
}

}  // namespace tavoro
