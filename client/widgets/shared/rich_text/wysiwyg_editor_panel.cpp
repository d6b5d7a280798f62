/*
 * Edits stored rich text in a panel with a toolbar and "Save", and shows it read-only in a preview
 * that grows with its content. Both widgets parse the stored text into a new document, hand the
 * view a plain pointer to it and keep ownership themselves, so a view must let go of a document
 * before it is freed. In the panel, a content change serializes the document and compares it with
 * a reference string; that result drives the changed flag, the button and the signals. Saving is a
 * coroutine that can outlive the panel. The preview refits its height when its width, font,
 * alignment or document layout changes.
 */
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "shared/helpers/stored_rich_text.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/rich_text/rich_text_editor.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kPanelEditorPaddingH = 12;
constexpr int kPanelEditorPaddingV = 8;
constexpr int kPanelSaveHeight = 40;

QColor panelDividerColor() { return kit::isDark() ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE2, 0xE8, 0xF0); }

// The colour is left to refreshLook(), which sets the Window role that the auto-filled background
// paints with.
QWidget* panelDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("rich_text_divider"));
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  return line;
}

}  // namespace

WysiwygEditorPanel::WysiwygEditorPanel(const QString& value, SaveAction onSave, const QString& placeholder,
                                       double height, QWidget* parent)
    : QWidget(parent), _onSave(std::move(onSave)) {
  setObjectName(QStringLiteral("wysiwyg_editor_panel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _editor = new RichTextEditor(this);
  _editor->setPlaceholderText(placeholder);
  _editor->document()->setDocumentMargin(0);
  // The default height of 160 gives 160 - 2 * 8 = 144 for the editor; a height under 16 ends at 0
  // instead of going negative.
  const int editorHeight = qMax(0, int(std::lround(height)) - 2 * kPanelEditorPaddingV);
  _editor->setFixedHeight(editorHeight);
  _toolbar = new RichTextToolbar(_editor, this);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("rich_text_area"));
  auto* areaLayout = new QVBoxLayout(area);
  areaLayout->setContentsMargins(kPanelEditorPaddingH, kPanelEditorPaddingV, kPanelEditorPaddingH, kPanelEditorPaddingV);
  areaLayout->addWidget(_editor);

  auto* footer = new QWidget(this);
  auto* footerLayout = new QHBoxLayout(footer);
  footerLayout->setContentsMargins(12, 10, 12, 12);
  footerLayout->addStretch(1);
  _saveButton = new PrimaryButton(tr("Save"), [this] { save(); }, footer);
  _saveButton->setSemanticsIdentifier(QStringLiteral("rich_text_save"));
  kit::setDefaultAction(_saveButton);
  _saveButton->setButtonHeight(kPanelSaveHeight);
  _saveButton->setBold(false);
  _saveButton->setTextColor(QColor(Qt::white));
  footerLayout->addWidget(_saveButton);

  column->addWidget(_toolbar);
  _dividers << panelDivider(this);
  column->addWidget(_dividers.back());
  column->addWidget(area);
  _dividers << panelDivider(this);
  column->addWidget(_dividers.back());
  column->addWidget(footer);

  // Loading touches the editor, the toolbar and the button, so it has to wait until all three
  // exist.
  load(value);
  kit::onThemeChange(this, [this] { refreshLook(); });
  refreshLook();
}

// Members are destroyed before the QWidget base deletes its children. Left to that order,
// _document would be freed while the editor still shows it. The toolbar goes first because it is
// bound to the editor.
WysiwygEditorPanel::~WysiwygEditorPanel() {
  // The views go before the document they show.
  delete _toolbar;
  delete _editor;
}

void WysiwygEditorPanel::setValue(const QString& value) {
  // A value that arrives during unsaved edits is dropped, not queued: the caller has to pass it
  // again once the panel is unchanged.
  if (value == _lastText || _changed) return;
  load(value);
}

void WysiwygEditorPanel::setOnSave(SaveAction onSave) { _onSave = std::move(onSave); }

void WysiwygEditorPanel::load(const QString& value) {
  auto document = documentFromStoredRichText(value);
  document->setDocumentMargin(0);
  document->setDefaultFont(_editor->font());
  // Loading is not an edit: nothing to undo into the previous text.
  document->clearUndoRedoStacks();
  connect(document.get(), &QTextDocument::contentsChanged, this, &WysiwygEditorPanel::onContentsChanged);
  // The editor moves to the new document before the next line frees the old one, so it does not
  // point at a deleted document.
  _editor->setDocument(document.get());
  _document = std::move(document);
  if (_toolbar) _toolbar->refreshState();
  _lastText = value;
  // The reference is the document serialized again, not the value itself. A value written
  // differently from the serializer's own output therefore does not count as an edit.
  _reference = documentToStoredRichText(*_document);
  setChanged(false);
  // setChanged() returns early when the flag is already false, as on the first load, so the button
  // has to be set here too.
  refreshButton();
}

// Serializes the whole document on each content change, so the cost grows with the text. Blank
// content compares as none against none.
void WysiwygEditorPanel::onContentsChanged() {
  setChanged(documentToStoredRichText(*_document) != _reference);
}

void WysiwygEditorPanel::setChanged(bool changed) {
  // Keeps changedChanged to real flips: typing ten letters into an unchanged text emits it once.
  if (_changed == changed) return;
  _changed = changed;
  refreshButton();
  emit changedChanged(changed);
}

void WysiwygEditorPanel::refreshButton() {
  _saveButton->setLoading(_saving);
  _saveButton->setEnabled(_changed && !_saving);
}

void WysiwygEditorPanel::save() {
  // An empty action stops here, since calling an empty std::function throws.
  if (_saving || !_changed || !_onSave) return;
  // A QCoro task runs at once up to its first suspension, so _saving is already set when control
  // returns and a second press meets the guard above.
  runDetached(runSave(), QStringLiteral("saving rich text"));
}

// The coroutine can resume after the panel is deleted, so members are used after the await only
// once `self` has been checked. The text and the action are locals for the same reason.
QCoro::Task<void> WysiwygEditorPanel::runSave() {
  QPointer<WysiwygEditorPanel> self{this};
  _saving = true;
  refreshButton();
  emit savingChanged(true);
  const std::optional<QString> text = documentToStoredRichText(*_document);
  // The action is kept here: the panel may go (or be given another) while it runs.
  const SaveAction action = _onSave;
  try {
    co_await action(text);
  } catch (...) {
    // _reference and _changed stay as they were, so "Save" becomes available again for another
    // try.
    if (self) {
      _saving = false;
      refreshButton();
      emit savingChanged(false);
    }
    throw;
  }
  if (!self) co_return;
  _lastText = text.value_or(QString());
  // Uses the text taken at the start, not the current one. If B is saved and the user types on to
  // C meanwhile, the reference becomes B, C differs from it, and the panel stays changed.
  _reference = text;
  _saving = false;
  // Edits typed while the save ran still differ from what was saved.
  setChanged(documentToStoredRichText(*_document) != _reference);
  // With the flag still true setChanged() does nothing, yet the button must leave its loading
  // state.
  refreshButton();
  emit savingChanged(false);
}

void WysiwygEditorPanel::refreshLook() {
  const bool dark = kit::isDark();
  for (QWidget* line : _dividers) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, panelDividerColor());
    line->setPalette(palette);
  }
  const QColor primary = ColorsConfig::dynamicPrimary();
  _saveButton->setColor(primary);
  _saveButton->setBorderColor(primary);
  QPalette palette = _editor->palette();
  const QColor text = dark ? QColor(0xE5, 0xE7, 0xEB) : QColor(0x11, 0x18, 0x27);
  // A transparent base lets the panel's own background show behind the text.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::PlaceholderText, dark ? QColor(0x9C, 0xA3, 0xAF) : QColor(0x6B, 0x72, 0x80));
  _editor->setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Read-only preview

WysiwygRichPreview::WysiwygRichPreview(const QString& value, QWidget* parent) : QWidget(parent), _value(value) {
  setObjectName(QStringLiteral("wysiwyg_rich_preview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _view = new RichTextEditor(this);
  _view->setReadOnly(true);
  _view->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _view->setFocusPolicy(Qt::NoFocus);
  // The view is always made as tall as its document, so scroll bars would only take width from the
  // text.
  _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _view->viewport()->setAutoFillBackground(false);
  _view->setAttribute(Qt::WA_TranslucentBackground);
  layout->addWidget(_view);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  rebuild();
}

// The view must go before the document member, which is freed ahead of the base class's children.
WysiwygRichPreview::~WysiwygRichPreview() { delete _view; }

void WysiwygRichPreview::setValue(const QString& value) {
  if (value == _value) return;
  _value = value;
  rebuild();
}

void WysiwygRichPreview::setAlignment(Qt::Alignment alignment) {
  // Kept as a member as well, because rebuild() starts from a new document with default options.
  _alignment = alignment;
  QTextOption option = _document->defaultTextOption();
  option.setAlignment(alignment);
  _document->setDefaultTextOption(option);
  fitHeight();
}

void WysiwygRichPreview::rebuild() {
  auto document = documentFromStoredRichText(_value);
  document->setDocumentMargin(0);
  document->setDefaultFont(font());
  QTextOption option = document->defaultTextOption();
  option.setAlignment(_alignment);
  document->setDefaultTextOption(option);
  _view->setDocument(document.get());
  _document = std::move(document);
  // The layout belongs to the document, so each new document needs its own connection; the old one
  // ends with the old layout.
  connect(_document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &WysiwygRichPreview::fitHeight);
  followTextColor();
  fitHeight();
}

void WysiwygRichPreview::followTextColor() {
  // Text takes the surrounding text colour (the app's text-field colour would win otherwise).
  const QString color = cssColor(palette().color(QPalette::WindowText));
  // Skips setting the same style sheet again, which would restyle the view for nothing.
  if (color == _textColor) return;
  _textColor = color;
  _view->setStyleSheet(
      QStringLiteral("QTextEdit { border: none; padding: 0; background: transparent; color: %1; }").arg(color));
}

QSize WysiwygRichPreview::sizeHint() const {
  return {int(std::ceil(_document->idealWidth())), int(std::ceil(_document->size().height()))};
}

void WysiwygRichPreview::fitHeight() {
  // The width comes first because wrapping decides the height. This can emit documentSizeChanged
  // and re-enter the method; the height is set only when it differs, so the calls settle. A
  // content height of 40.2 becomes 41, so the last line is not cut.
  _document->setTextWidth(qMax(1, _view->viewport()->width()));
  const int height = int(std::ceil(_document->size().height()));
  if (_view->height() != height) {
    _view->setFixedHeight(height);
    setFixedHeight(height);
  }
  updateGeometry();
}

void WysiwygRichPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

void WysiwygRichPreview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The null checks cover change events that arrive before the constructor has filled these
  // members.
  if (event->type() == QEvent::FontChange && _document) {
    _document->setDefaultFont(font());
    fitHeight();
  } else if (event->type() == QEvent::PaletteChange && _view) {
    followTextColor();
  }
}

}  // namespace tavoro
