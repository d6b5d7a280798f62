/*
 * Provides a text editor that takes pasted content as plain text, and the scrolling toolbar that
 * formats it. Buttons and menu entries pass a small change function to changeCharFormat() or
 * changeBlockFormat(), or call toggleList(), and the editor applies it to the selected text or
 * paragraphs as one undo step. In the other direction the editor's signals lead to refreshState(),
 * which reads the format at the caret and sets the buttons. Character formatting of a selection
 * passes over embedded inserts, so their markers survive.
 */
#include "widgets/shared/rich_text/rich_text_editor.h"

#include "app/config/colors_config.h"
#include "shared/helpers/stored_rich_text.h"
#include "widgets/shared/kit_context.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>
#include <QWheelEvent>

#include <vector>

namespace tavoro {

namespace {

// Either mark is enough: the object type or the stored operation property.
bool isEmbedFormat(const QTextFormat& format) {
  return format.objectType() == rich_text::embedObjectType ||
         format.hasProperty(rich_text::embedOperationProperty);
}

// The colours the colour picker offers ("Default" removes the colour).
struct RichTextSwatch {
  const char* name;
  QRgb rgb;
};
constexpr RichTextSwatch kRichTextSwatches[] = {
    {"Black", 0xFF000000}, {"Grey", 0xFF6B7280},  {"Red", 0xFFDC2626},    {"Orange", 0xFFEA580C},
    {"Amber", 0xFFD97706}, {"Green", 0xFF16A34A}, {"Teal", 0xFF0D9488},   {"Blue", 0xFF2563EB},
    {"Indigo", 0xFF4F46E5}, {"Purple", 0xFF9333EA}, {"Pink", 0xFFDB2777}, {"White", 0xFFFFFFFF},
};

QIcon swatchIcon(const QColor& color) {
  // A new pixmap's content is undefined; clearing it keeps the corners outside the rounded square
  // see-through.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The faint outline keeps the White swatch visible on a light menu.
  painter.setPen(QColor(0, 0, 0, 60));
  painter.setBrush(color);
  // The half-pixel offset puts the one-pixel outline on whole pixels: the path runs from 0.5 to
  // 15.5, so the stroke covers 0 to 16.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  return QIcon(pixmap);
}

constexpr int kToolbarRowHeight = 42;
constexpr int kToolbarDividerInset = 12;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Editor

RichTextEditor::RichTextEditor(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("rich_text_editor"));
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  setAutoFormatting(QTextEdit::AutoNone);
  // Tab leaves the field instead of inserting a tab character, so the keyboard can move on through
  // the form.
  setTabChangesFocus(true);
  // No frame, fill or inner spacing of the app's text-field look: the panel draws the area.
  setStyleSheet(QStringLiteral("QTextEdit { border: none; padding: 0; background: transparent; }"));
  // Typing next to an embedded insert makes text, not another embed.
  connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
    // Only the typing format: with a selection, setCurrentCharFormat would restyle the selection.
    if (!isEmbedFormat(format) || textCursor().hasSelection()) return;
    // Starts from a copy so that bold, colour and size carry on; only the two embed marks go.
    // Setting the format fires this signal again, and that second pass ends at the test above
    // because the marks are gone.
    QTextCharFormat text = format;
    text.setObjectType(QTextFormat::NoObject);
    text.clearProperty(rich_text::embedOperationProperty);
    setCurrentCharFormat(text);
  });
}

// Without a selection only the format for the next typed text changes. With one, each run gets the
// change applied to its own format, so making a selection bold keeps the different sizes and
// colours inside it.
void RichTextEditor::changeCharFormat(const std::function<void(QTextCharFormat&)>& change) {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) {
    QTextCharFormat format = currentCharFormat();
    change(format);
    setCurrentCharFormat(format);
    return;
  }
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  // Spans first: changing formats while walking the fragments would split what is being walked.
  struct Span {
    int from;
    int to;
    QTextCharFormat format;
  };
  std::vector<Span> spans;
  for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Clips the run to the selection: a selection of 5 to 12 over a run of 8 to 20 gives 8 to
      // 12. Runs outside it end up with from >= to and are skipped.
      const int from = qMax(start, fragment.position());
      const int to = qMin(end, fragment.position() + fragment.length());
      if (from >= to || isEmbedFormat(fragment.charFormat())) continue;
      spans.push_back({from, to, fragment.charFormat()});
    }
  }
  // A cursor of its own, so the user's selection stays as it is while the spans are restyled.
  QTextCursor edit(document());
  // Groups all spans into one undo step.
  edit.beginEditBlock();
  for (Span& span : spans) {
    change(span.format);
    edit.setPosition(span.from);
    edit.setPosition(span.to, QTextCursor::KeepAnchor);
    // Replaces the run's whole format, which is why the change was made on a copy of the old one.
    // Formats do not alter text length, so the positions of later spans still hold.
    edit.setCharFormat(span.format);
  }
  edit.endEditBlock();
  // Typing after the selection continues with the new look of the text before the caret.
}

// Works on whole paragraphs, however little of each is selected; a bare caret means the one it
// stands in. A selection ending at the very start of a paragraph includes that paragraph.
void RichTextEditor::changeBlockFormat(const std::function<void(QTextBlockFormat&)>& change) {
  const QTextCursor cursor = textCursor();
  const QTextBlock first = document()->findBlock(cursor.selectionStart());
  const QTextBlock last = document()->findBlock(cursor.selectionEnd());
  QTextCursor edit(document());
  edit.beginEditBlock();
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    change(format);
    edit.setPosition(block.position());
    edit.setBlockFormat(format);
    // Tested after the change, so that the last paragraph is formatted too.
    if (block == last) break;
  }
  edit.endEditBlock();
}

// Paragraphs leave the list only when each one touched is already in a list of this style. A mixed
// selection becomes a list as a whole, and a second call then takes it out again.
void RichTextEditor::toggleList(int style) {
  const auto listStyle = QTextListFormat::Style(style);
  const QTextCursor cursor = textCursor();
  // Holds at least one paragraph, which front() below relies on: even an empty document has a
  // block for the caret.
  std::vector<QTextBlock> blocks;
  const QTextBlock last = document()->findBlock(cursor.selectionEnd());
  for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
    blocks.push_back(block);
    if (block == last) break;
  }
  bool allInList = true;
  for (const QTextBlock& block : blocks) {
    // A list of the other style counts as not in the list, so a bulleted selection turns numbered
    // instead of becoming plain.
    if (!block.textList() || block.textList()->format().style() != listStyle) allInList = false;
  }
  QTextCursor edit(document());
  edit.beginEditBlock();
  if (allInList) {
    for (const QTextBlock& block : blocks) {
      // Out of the list without the list's indent (QTextList::remove would add it to the line).
      QTextBlockFormat out = block.blockFormat();
      // This index is what ties a paragraph to its list; the rest of its format, such as the
      // alignment, is kept.
      out.clearProperty(QTextFormat::ObjectIndex);
      edit.setPosition(block.position());
      edit.setBlockFormat(out);
    }
  } else {
    // Joins a list of the same style that ends directly above, so numbering carries on: below item
    // 3 the first new paragraph becomes 4.
    const QTextBlock above = blocks.front().previous();
    QTextList* list = above.isValid() && above.textList() && above.textList()->format().style() == listStyle
                          ? above.textList()
                          : nullptr;
    for (const QTextBlock& block : blocks) {
      if (list) {
        list->add(block);
      } else {
        QTextListFormat format;
        format.setStyle(listStyle);
        edit.setPosition(block.position());
        list = edit.createList(format);
      }
    }
  }
  edit.endEditBlock();
}

// A picture without any text is refused, for paste and drop alike.
bool RichTextEditor::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void RichTextEditor::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  // Replaces the selection if there is one, and brings in none of the source's own formatting.
  cursor.insertText(source->text());
  // textCursor() hands out a copy; setting it back puts the visible caret behind the inserted
  // text.
  setTextCursor(cursor);
  ensureCursorVisible();
}

// The document asks here for pictures and other linked resources. The empty answer means that
// nothing is read from a file or an address named in the text.
QVariant RichTextEditor::loadResource(int, const QUrl&) { return {}; }

// ---------------------------------------------------------------------------------------------
// Toolbar

RichTextToolbar::RichTextToolbar(RichTextEditor* editor, QWidget* parent) : QWidget(parent), _editor(editor) {
  setObjectName(QStringLiteral("rich_text_toolbar"));
  setFixedHeight(kToolbarRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  _left = new QToolButton(this);
  _left->setObjectName(QStringLiteral("rich_text_scroll_left"));
  _right = new QToolButton(this);
  _right->setObjectName(QStringLiteral("rich_text_scroll_right"));
  _left->setAccessibleName(tr("Scroll the formatting buttons left"));
  _right->setAccessibleName(tr("Scroll the formatting buttons right"));
  for (QToolButton* arrow : {_left, _right}) {
    arrow->setAutoRaise(true);
    arrow->setFixedSize(20, kToolbarRowHeight);
    // Without focus of their own, the arrows leave the caret and keyboard input in the editor when
    // clicked.
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  _scroll = new QScrollArea(this);
  // The strip only scrolls the buttons (the arrows and the wheel do): no Tab stop.
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row keeps its own width and may be wider than the view, which is what makes it scroll;
  // resizeEvent() sizes it instead.
  _scroll->setWidgetResizable(false);
  // Wheel events over the buttons reach the viewport, so the filter sits there and not on the
  // scroll area.
  _scroll->viewport()->installEventFilter(this);
  _row = new QWidget();
  _row->setObjectName(QStringLiteral("rich_text_toolbar_row"));
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(2);
  outer->addWidget(_left);
  outer->addWidget(_scroll, 1);
  outer->addWidget(_right);

  // refreshState() finds buttons by these object names, so a name must change in both places. The
  // last argument is true for buttons that show a state and false for plain actions.
  auto* undo = addButton(QStringLiteral("rich_text_undo"), tr("Undo"), AppIcon::undo, false);
  auto* redo = addButton(QStringLiteral("rich_text_redo"), tr("Redo"), AppIcon::redo, false);
  auto* size = addButton(QStringLiteral("rich_text_size"), tr("Font size"), AppIcon::formatSize, false);
  auto* bold = addButton(QStringLiteral("rich_text_bold"), tr("Bold"), AppIcon::formatBold, true);
  auto* italic = addButton(QStringLiteral("rich_text_italic"), tr("Italic"), AppIcon::formatItalic, true);
  auto* underline = addButton(QStringLiteral("rich_text_underline"), tr("Underline"), AppIcon::formatUnderlined, true);
  auto* strike = addButton(QStringLiteral("rich_text_strike"), tr("Strikethrough"), AppIcon::formatStrikethrough, true);
  auto* color = addButton(QStringLiteral("rich_text_color"), tr("Text colour"), AppIcon::formatColorText, false);
  auto* clear = addButton(QStringLiteral("rich_text_clear"), tr("Clear formatting"), AppIcon::formatClear, false);
  addDivider();
  auto* left = addButton(QStringLiteral("rich_text_align_left"), tr("Align left"), AppIcon::formatAlignLeft, true);
  auto* centre = addButton(QStringLiteral("rich_text_align_center"), tr("Align centre"), AppIcon::formatAlignCenter, true);
  auto* right = addButton(QStringLiteral("rich_text_align_right"), tr("Align right"), AppIcon::formatAlignRight, true);
  auto* justify = addButton(QStringLiteral("rich_text_align_justify"), tr("Justify"), AppIcon::formatAlignJustify, true);
  addDivider();
  auto* numbered = addButton(QStringLiteral("rich_text_list_ordered"), tr("Numbered list"), AppIcon::formatListNumbered, true);
  auto* bulleted = addButton(QStringLiteral("rich_text_list_bullet"), tr("Bulleted list"), AppIcon::formatListBulleted, true);
  // The scroll area does not resize the row, so it needs its natural size before it is handed
  // over.
  _row->adjustSize();
  // Called once the row's layout is filled; the scroll area becomes the owner of the row, which
  // was created without a parent.
  _scroll->setWidget(_row);
  kit::setSeeThroughContent(_scroll, _row);

  _sizeMenu = new QMenu(this);
  _sizeMenu->setObjectName(QStringLiteral("rich_text_size_menu"));
  const auto addSize = [this](const QString& label, std::optional<QString> value) {
    QAction* action = _sizeMenu->addAction(label);
    action->setCheckable(true);
    // An entry without a value keeps invalid data, by which refreshState() recognises Normal.
    action->setData(value ? QVariant(*value) : QVariant());
    connect(action, &QAction::triggered, this, [this, value] {
      if (!_editor) return;
      // Capturing by reference holds because changeCharFormat() calls the function before it
      // returns.
      _editor->changeCharFormat([&value](QTextCharFormat& format) { rich_text::setRunSize(format, value); });
      _editor->setFocus();
    });
  };
  const QList<rich_text::NamedSize>& sizes = rich_text::namedSizes();
  // The first named size goes above Normal and the others below it, so the list must hold at least
  // one entry.
  addSize(sizes[0].label, sizes[0].value);
  addSize(tr("Normal"), std::nullopt);
  for (qsizetype i = 1; i < sizes.size(); ++i) addSize(sizes[i].label, sizes[i].value);

  _colorMenu = new QMenu(this);
  _colorMenu->setObjectName(QStringLiteral("rich_text_color_menu"));
  const auto addColor = [this](const QString& label, std::optional<QColor> value) {
    QAction* action = _colorMenu->addAction(label);
    if (value) action->setIcon(swatchIcon(*value));
    connect(action, &QAction::triggered, this, [this, value] {
      if (!_editor) return;
      _editor->changeCharFormat([&value](QTextCharFormat& format) { rich_text::setRunColor(format, value); });
      _editor->setFocus();
    });
  };
  addColor(tr("Default"), std::nullopt);
  for (const RichTextSwatch& swatch : kRichTextSwatches) addColor(tr(swatch.name), QColor::fromRgba(swatch.rgb));

  // Menus open with popup(), not exec(): no nested event loop.
  connect(size, &QToolButton::clicked, this, [this, size] { popUp(_sizeMenu, size); });
  connect(color, &QToolButton::clicked, this, [this, color] { popUp(_colorMenu, color); });
  connect(undo, &QToolButton::clicked, this, [this] {
    if (_editor) _editor->undo();
  });
  connect(redo, &QToolButton::clicked, this, [this] {
    if (_editor) _editor->redo();
  });
  // The button has already toggled when clicked arrives, so the argument is the wanted state. Each
  // run in the selection gets that same value, and a partly bold selection therefore ends up
  // uniform.
  const auto toggleChar = [this](QToolButton* button, std::function<void(QTextCharFormat&, bool)> apply) {
    connect(button, &QToolButton::clicked, this, [this, apply = std::move(apply)](bool on) {
      if (!_editor) return;
      _editor->changeCharFormat([&](QTextCharFormat& format) { apply(format, on); });
      _editor->setFocus();
    });
  };
  toggleChar(bold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  toggleChar(italic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
  toggleChar(underline, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
  toggleChar(strike, [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); });
  connect(clear, &QToolButton::clicked, this, [this] {
    if (!_editor) return;
    // Swaps in an empty format, dropping every character property at once. Alignment and lists
    // belong to the paragraph and stay.
    _editor->changeCharFormat([](QTextCharFormat& format) { format = QTextCharFormat(); });
    _editor->setFocus();
  });
  const auto align = [this](QToolButton* button, std::optional<Qt::Alignment> alignment) {
    connect(button, &QToolButton::clicked, this, [this, alignment] {
      if (!_editor) return;
      _editor->changeBlockFormat([&alignment](QTextBlockFormat& format) {
        // Left is the default: no attribute.
        if (alignment) format.setAlignment(*alignment);
        else format.clearProperty(QTextFormat::BlockAlignment);
      });
      _editor->setFocus();
    });
  };
  align(left, std::nullopt);
  align(centre, Qt::AlignHCenter);
  align(right, Qt::AlignRight);
  align(justify, Qt::AlignJustify);
  const auto list = [this](QToolButton* button, QTextListFormat::Style style) {
    connect(button, &QToolButton::clicked, this, [this, style] {
      if (!_editor) return;
      // The button's own checked state is not passed on: toggleList() decides from the paragraphs
      // themselves.
      _editor->toggleList(style);
      _editor->setFocus();
    });
  };
  list(numbered, QTextListFormat::ListDecimal);
  list(bulleted, QTextListFormat::ListDisc);

  connect(_left, &QToolButton::clicked, this, [this] {
    // The scroll bar clamps its value, so a step of 120 near an end simply stops there.
    _scroll->horizontalScrollBar()->setValue(_scroll->horizontalScrollBar()->value() - 120);
  });
  connect(_right, &QToolButton::clicked, this, [this] {
    _scroll->horizontalScrollBar()->setValue(_scroll->horizontalScrollBar()->value() + 120);
  });
  // Both signals matter: the position decides which arrow is enabled, and the range changes when
  // the bar is resized.
  connect(_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &RichTextToolbar::refreshArrows);
  connect(_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &RichTextToolbar::refreshArrows);

  if (_editor) {
    connect(_editor, &QTextEdit::currentCharFormatChanged, this, &RichTextToolbar::refreshState);
    connect(_editor, &QTextEdit::cursorPositionChanged, this, &RichTextToolbar::refreshState);
    // Select all moves the caret without telling the two signals above.
    connect(_editor, &QTextEdit::selectionChanged, this, &RichTextToolbar::refreshState);
    connect(_editor, &QTextEdit::undoAvailable, this, &RichTextToolbar::refreshState);
    connect(_editor, &QTextEdit::redoAvailable, this, &RichTextToolbar::refreshState);
    connect(_editor, &QTextEdit::textChanged, this, &RichTextToolbar::refreshState);
  }
  kit::onThemeChange(this, [this] { refreshLook(); });
  refreshLook();
  // Comes after the buttons and the size menu are built, because it reads both.
  refreshState();
}

QToolButton* RichTextToolbar::addButton(const QString& name, const QString& tip, AppIcon icon, bool checkable) {
  auto* button = new QToolButton(_row);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  // Keeps the icon's identity on the button, so refreshLook() can draw it again in another colour
  // when the theme changes.
  button->setProperty("richTextIcon", int(icon));
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  // Clicking a button must not take the focus, or typing would stop going to the editor.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(32, 32);
  button->setIconSize(QSize(20, 20));
  _row->layout()->addWidget(button);
  return button;
}

void RichTextToolbar::addDivider() {
  auto* divider = new QFrame(_row);
  divider->setObjectName(QStringLiteral("rich_text_toolbar_divider"));
  divider->setFixedSize(1, kToolbarRowHeight - 2 * kToolbarDividerInset);
  // The cast holds because the constructor gives the row a QHBoxLayout; the base QLayout has no
  // addSpacing().
  auto* layout = static_cast<QHBoxLayout*>(_row->layout());
  layout->addSpacing(4);
  layout->addWidget(divider, 0, Qt::AlignVCenter);
  layout->addSpacing(4);
  _dividers << divider;
}

// Null when no button has the name, so callers test the result.
QToolButton* RichTextToolbar::button(const QString& name) const { return _row->findChild<QToolButton*>(name); }

// Mirrors the caret's format and paragraph in the buttons. It runs on each caret move and edit,
// and must therefore only read the document.
void RichTextToolbar::refreshState() {
  if (!_editor) return;
  const QTextCharFormat format = _editor->currentCharFormat();
  const QTextBlock block = _editor->textCursor().block();
  const auto set = [this](const char* name, bool on) {
    // setChecked() does not emit clicked, so showing a state here never formats the text.
    if (QToolButton* b = button(QString::fromLatin1(name))) b->setChecked(on);
  };
  set("rich_text_bold", format.fontWeight() >= QFont::Bold);
  set("rich_text_italic", format.fontItalic());
  set("rich_text_underline", format.fontUnderline());
  set("rich_text_strike", format.fontStrikeOut());
  const QTextBlockFormat line = block.blockFormat();
  // A paragraph without the property counts as left. Otherwise the vertical and absolute bits are
  // masked off so that plain comparison works: AlignRight with AlignAbsolute is compared as
  // AlignRight.
  const Qt::Alignment horizontal = line.hasProperty(QTextFormat::BlockAlignment)
                                       ? (line.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)
                                       : Qt::AlignLeft;
  set("rich_text_align_left", horizontal == Qt::AlignLeft || horizontal == Qt::AlignLeading);
  set("rich_text_align_center", horizontal == Qt::AlignHCenter);
  set("rich_text_align_right", horizontal == Qt::AlignRight);
  set("rich_text_align_justify", horizontal == Qt::AlignJustify);
  const QTextList* list = block.textList();
  set("rich_text_list_ordered", list && list->format().style() == QTextListFormat::ListDecimal);
  set("rich_text_list_bullet", list && list->format().style() == QTextListFormat::ListDisc);
  if (QToolButton* undo = button(QStringLiteral("rich_text_undo"))) undo->setEnabled(_editor->document()->isUndoAvailable());
  if (QToolButton* redo = button(QStringLiteral("rich_text_redo"))) redo->setEnabled(_editor->document()->isRedoAvailable());
  // The stored size value is JSON text ("\"large\"").
  const QString size = format.stringProperty(rich_text::sizeValueProperty);
  for (QAction* action : _sizeMenu->actions()) {
    // An entry holding large becomes the quoted text that is stored. Normal has no data and gives
    // an empty string, which equals what a run without a size returns.
    const QString value = action->data().isValid() ? QStringLiteral("\"%1\"").arg(action->data().toString()) : QString();
    action->setChecked(value == size);
  }
}

void RichTextToolbar::refreshLook() {
  const bool dark = kit::isDark();
  const QColor icon = dark ? QColor(0xE5, 0xE7, 0xEB) : QColor(0x37, 0x41, 0x51);
  // The fourth number is the alpha: these are thin veils over the bar's own colour, a little
  // stronger for checked than for hover.
  const QColor checked = dark ? QColor(255, 255, 255, 36) : QColor(0, 0, 0, 22);
  const QColor hover = dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 12);
  const QColor divider = dark ? QColor(0x44, 0x44, 0x44) : QColor(0xD1, 0xD5, 0xDB);
  // Reaches the formatting buttons only. The two arrows are children of the toolbar, carry no icon
  // property and get their icons below.
  for (QToolButton* b : _row->findChildren<QToolButton*>()) {
    b->setIcon(AppIcons::icon(AppIcon(b->property("richTextIcon").toInt()), icon));
  }
  // The checked rule follows the hover rule because the later of two equally specific rules wins:
  // an active button keeps its fill under the pointer.
  _row->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 0; background: transparent; }"
                                     "QToolButton:hover { background: %1; }"
                                     "QToolButton:checked { background: %2; }"
                                     "QFrame#rich_text_toolbar_divider { background: %3; border: none; }")
                          .arg(cssColor(hover), cssColor(checked), cssColor(divider)));
  _left->setIcon(AppIcons::icon(AppIcon::chevronLeft, icon));
  _right->setIcon(AppIcons::icon(AppIcon::chevronRight, icon));
  update();
}

QSize RichTextToolbar::sizeHint() const { return {_row->sizeHint().width(), kToolbarRowHeight}; }

// No minimum width: a narrow window may squeeze the bar below its buttons, and the row scrolls
// instead of widening the page.
QSize RichTextToolbar::minimumSizeHint() const { return {0, kToolbarRowHeight}; }

void RichTextToolbar::refreshArrows() {
  // Showing or hiding the arrows resizes the scroll area, whose range signal leads back here; the
  // flag ends that inner call.
  if (_arranging) return;
  _arranging = true;
  // Measured against the whole toolbar and not the viewport, which loses 40 to the arrows. A row
  // of 500 in a bar of 520 fits; against the remaining 480 it would seem too wide and the arrows
  // would never go away.
  const bool overflow = _row->width() > width();
  // isVisibleTo() answers for the arrow itself even while the toolbar is not on screen yet.
  if (_left->isVisibleTo(this) != overflow) {
    _left->setVisible(overflow);
    _right->setVisible(overflow);
  }
  _arranging = false;
  // Read after the arrows are settled, since their coming or going alters the range.
  QScrollBar* bar = _scroll->horizontalScrollBar();
  _left->setEnabled(bar->value() > bar->minimum());
  _right->setEnabled(bar->value() < bar->maximum());
}

void RichTextToolbar::popUp(QMenu* menu, QToolButton* under) {
  // Brings the size menu's check mark up to date before it is seen.
  refreshState();
  menu->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void RichTextToolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Must precede refreshArrows(), which compares this width with the toolbar's.
  _row->resize(_row->sizeHint().width(), kToolbarRowHeight);
  refreshArrows();
}

void RichTextToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Buttons at rest have a transparent background, so this colour is what lies behind them.
  painter.fillRect(rect(), kit::isDark() ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xFA, 0xFA, 0xFA));
}

bool RichTextToolbar::eventFilter(QObject* watched, QEvent* event) {
  // The wheel scrolls the row sideways.
  if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // An ordinary wheel turns vertically; the horizontal angle counts only when there is no
    // vertical one.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    QScrollBar* bar = _scroll->horizontalScrollBar();
    // A usual wheel notch is 120, so it moves the row by 60; turning up goes towards the first
    // buttons.
    bar->setValue(bar->value() - delta / 2);
    // Ends the event here, so the wheel does not also scroll a page around the toolbar.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
