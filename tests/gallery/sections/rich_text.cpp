// The rich-text editor panel (empty with its placeholder, and holding formatted text with an edit
// not yet saved) and the read-only preview of stored texts, as a receipt shows them.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/rich_text/rich_text_editor.h"
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"

#include <QFrame>
#include <QLabel>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Panels sit in a bordered card on their settings pages.
QWidget* richTextCard(QWidget* content) {
  auto* card = new QFrame();
  // The style sheet below selects by this object name, so the background and border apply to this
  // frame alone and do not cascade into the editor widgets placed inside it.
  card->setObjectName(QStringLiteral("rich_text_card"));
  const bool dark = kit::isDark();
  card->setStyleSheet(QStringLiteral("QFrame#rich_text_card { background: %1; border: 1px solid %2; border-radius: 10px; }")
                          .arg(cssColor(dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white)),
                               cssColor(dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE2, 0xE8, 0xF0))));
  auto* layout = new QVBoxLayout(card);
  // One pixel on each side leaves room for the 1px border, which content filling the whole frame
  // would cover.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(content);
  return card;
}

// Gives the panels a save action that ignores the text it is handed and finishes at once, so
// nothing is stored. The inner coroutine lambda has no captures: captures live in the lambda
// object, which is a temporary here and is gone once the call ends.
WysiwygEditorPanel::SaveAction galleryNoSave() {
  return [](std::optional<QString>) -> QCoro::Task<void> { return [] () -> QCoro::Task<void> { co_return; }(); };
}

// A list of insert operations. Character formats such as bold or color sit on the text run, while
// paragraph formats such as align or list sit on the "\n" insert that ends the line. In a raw
// string "\n" stays a backslash and an n, which the JSON parser turns into the line break.
const char* const kGalleryHeader =
    R"([{"insert":"Kape't Tinapay","attributes":{"bold":true,"size":"large"}},{"insert":"\n","attributes":{"align":"center"}},)"
    R"({"insert":"Open daily, 7 AM to 9 PM"},{"insert":"\n","attributes":{"align":"center"}},)"
    R"({"insert":"Free Wi-Fi for customers","attributes":{"italic":true,"color":"#0d9488"}},{"insert":"\n","attributes":{"list":"bullet"}},)"
    R"({"insert":"Ask about our loyalty card","attributes":{"underline":true}},{"insert":"\n","attributes":{"list":"bullet"}}])";

}  // namespace

// The same sample text feeds the editor and the receipt header, so the two renderings can be
// compared in one shot.
TAVORO_GALLERY_SECTION(rich_text, QStringLiteral("Rich text")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  // Desktop: the panels at the left, the receipt at the right; phone: one column.
  auto* width = new QWidget();
  auto* samples = new QBoxLayout(ctx.phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, width);
  samples->setContentsMargins(0, 0, 0, 0);
  samples->setSpacing(24);
  auto* panels = new QWidget();
  // QWIDGETSIZE_MAX is Qt's value for no limit: the panels may fill a phone's width but stop at
  // 640 on the desktop.
  panels->setMaximumWidth(ctx.phone ? QWIDGETSIZE_MAX : 640);
  auto* panelColumn = new QVBoxLayout(panels);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  panelColumn->setSpacing(16);
  samples->addWidget(panels, 0, Qt::AlignTop);

  auto* empty = new WysiwygEditorPanel({}, galleryNoSave(), QStringLiteral("Header content shown at the top of the receipt"));
  panelColumn->addWidget(gallery::sampleGroup(QStringLiteral("Empty (placeholder; Save disabled)"), {richTextCard(empty)}));

  auto* edited = new WysiwygEditorPanel(QString::fromUtf8(kGalleryHeader), galleryNoSave(),
                                        QStringLiteral("e.g. Thank you for your purchase!"));
  // The cursor is a copy, but it edits the editor's own document. The insert therefore counts as a
  // change after loading, which is what puts this panel in its unsaved state.
  QTextCursor cursor = edited->editor()->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral(" today"));
  panelColumn->addWidget(gallery::sampleGroup(QStringLiteral("Edited, not saved"),
                                          {richTextCard(edited)}));

  auto* paper = new QFrame();
  // On the desktop the paper stays between 300 and 320 wide; on a phone the minimum drops to 0 so
  // that it can shrink with the column.
  paper->setMinimumWidth(ctx.phone ? 0 : 300);
  paper->setObjectName(QStringLiteral("rich_text_paper"));
  // The colors are fixed instead of following the theme, so the paper stays white in dark mode
  // too. The "*" rule carries the text color down to the widgets inside the previews.
  paper->setStyleSheet(QStringLiteral("QFrame#rich_text_paper { background: white; border: 1px solid #D1D5DB; }"
                                      "QFrame#rich_text_paper QLabel, QFrame#rich_text_paper * { color: #4B5563; }"));
  paper->setMaximumWidth(320);
  auto* receipt = new QVBoxLayout(paper);
  receipt->setContentsMargins(16, 16, 16, 16);
  receipt->setSpacing(8);
  auto* header = new WysiwygRichPreview(QString::fromUtf8(kGalleryHeader));
  header->setAlignment(Qt::AlignHCenter);
  // This text is not a JSON list, so it takes the plain-text path. In this ordinary literal "\n"
  // is a real line break.
  auto* footer = new WysiwygRichPreview(QStringLiteral("Thank you for your purchase!\nNot an operation list: shown as plain text"));
  footer->setAlignment(Qt::AlignHCenter);
  auto* rule = new QLabel(QStringLiteral("· · · · · · · · · · · · · · · ·"));
  rule->setAlignment(Qt::AlignCenter);
  receipt->addWidget(header);
  receipt->addWidget(rule);
  receipt->addWidget(footer);
  samples->addWidget(gallery::sampleGroup(QStringLiteral("Previews on a receipt"), {paper}), 0,
                     Qt::AlignTop);
  samples->addStretch(1);

  column->addWidget(width);
  column->addStretch(1);
  return page;
}
