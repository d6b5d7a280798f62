// The keyword search page (empty, with recent searches, with suggestions) and the tags field
// (chips in the box, and the panel under a focused field).
#include "../gallery.h"

#include "app/config/timings.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_tags_field.h"
#include "widgets/shared/overlay_route.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Four gallery sections are registered during static initialisation, each pairing a builder that
// returns a fresh page with an opener that works on that page. Three share a plain backdrop and go
// through one helper, which opens the search route over it; the options they pass decide whether
// it has a history, suggestions or neither. The two sections with a history clear and refill a
// store key of their own before opening, so repeated runs start from the same terms. The last
// section builds three tags fields, and its opener finds the one to focus by object name.
QWidget* keywordBackdrop(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new QLabel(QStringLiteral("Products — list page under the search page"), page));
  layout->addStretch(1);
  return page;
}

// The typed text is ignored, so the same three rows come back for every query. Nothing is awaited,
// so the task is already finished when the caller gets it. The last row leaves out the optional
// second value and has a name too long for one line.
QCoro::Task<std::vector<SearchSuggestion>> gallerySuggestions(QString) {
  co_return std::vector<SearchSuggestion>{
      {QStringLiteral("Green Tea 1 L"), QStringLiteral("Leafy"), QStringLiteral("green tea")},
      {QStringLiteral("Jasmine Tea 20 bags"), QStringLiteral("Blossom & Co."), QStringLiteral("jasmine tea")},
      {QStringLiteral("Teapot, ceramic, with a very long name that does not fit on one line"), std::nullopt,
       QStringLiteral("teapot")},
  };
}

// Opens the page at once (no slide, no debounce) so the screenshot shows it settled.
void openKeywordPage(QWidget* page, const QString& query, KeywordSearchOptions options) {
  // A copy of the current timings, so only the slide and the debounce change and the rest keep
  // their values.
  Timings quick = timings();
  quick.pageSlide = Milliseconds(0);
  quick.keywordSuggestionDebounce = Milliseconds(0);
  // Must stay a named local: an unnamed one would be destroyed at the end of this statement,
  // before the route opens. As written it lasts until the function returns, so it also covers the
  // key typed below.
  TimingsOverride scope(quick);
  OverlayRoute* route = KeywordSearchScreen::openRoute(page, QStringLiteral("Search products..."),
                                                       QStringLiteral("Search products..."), query,
                                                       std::move(options));
  // The screen is looked up among the route's descendants. An empty query skips the typing, so the
  // empty and recent-search pages keep a blank field.
  if (auto* screen = route->findChild<KeywordSearchScreen*>(); screen && !query.isEmpty()) {
    // Typing once more asks the suggestions as a user's last key would.
    screen->field()->lineEdit()->insert(QStringLiteral(" "));
  }
}

void openKeywordEmpty(QWidget* page, const Context&) { openKeywordPage(page, {}, {}); }

void openKeywordHistory(QWidget* page, const Context&) {
  const QString store = QStringLiteral("gallery-store");
  // Clearing comes before adding, or terms kept from an earlier run would mix with these four. The
  // key differs from the one in the suggestions section, so neither fills the other's history.
  KeywordSearchHistoryStorage::clear(store);
  for (const char* k : {"Tea", "coffee mug", "Coffee beans", "rice 5 kg"})
    KeywordSearchHistoryStorage::add(store, QString::fromUtf8(k));
  KeywordSearchOptions o;
  o.historyStorage = KeywordSearchHistorySource{store};
  openKeywordPage(page, {}, std::move(o));
}

void openKeywordSuggestions(QWidget* page, const Context&) {
  const QString store = QStringLiteral("gallery-store-2");
  KeywordSearchHistoryStorage::clear(store);
  KeywordSearchHistoryStorage::add(store, QStringLiteral("iced tea"));
  KeywordSearchOptions o;
  // Captures nothing, so it can still be called after this function has returned.
  o.fetchSuggestionItems = [](QString q) { return gallerySuggestions(q); };
  o.historyStorage = KeywordSearchHistorySource{store};
  openKeywordPage(page, QStringLiteral("tea"), std::move(o));
}

FormTagsField* galleryTagsField(const QStringList& tags, QWidget* parent) {
  auto* field = new FormTagsField(parent);
  field->setLabel(QStringLiteral("Tags"));
  field->setHint(QStringLiteral("Type and press enter"));
  field->setHelperText(QStringLiteral("Used for search and grouping"));
  field->setTags(tags);
  // Hands each reported list straight back to the field, as a form that owns the value would. The
  // lambda holds a plain pointer to the very field it is given to.
  field->setOnChanged([field](const QStringList& next) { field->setTags(next); });
  return field;
}

QWidget* buildTagsFieldSection(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  column->addWidget(sampleGroup(QStringLiteral("No tags"), {galleryTagsField({}, page)}, page));
  column->addWidget(sampleGroup(QStringLiteral("Tags (disabled input)"),
                                {[&] {
                                  // The field needs one more call after it is built, so a lambda
                                  // run on the spot makes it inside the braces of the list.
                                  auto* f = galleryTagsField({QStringLiteral("drinks"), QStringLiteral("imported")}, page);
                                  f->setInputEnabled(false);
                                  return f;
                                }()},
                                page));
  auto* focused = galleryTagsField({QStringLiteral("tea"), QStringLiteral("organic"), QStringLiteral("loose leaf"),
                               QStringLiteral("best seller"), QStringLiteral("green"), QStringLiteral("Japan")},
                              page);
  // focusTagsFieldSection searches for this exact name; change both together, or the opener
  // returns without focusing anything.
  focused->setObjectName(QStringLiteral("gallery_tags_focused"));
  column->addWidget(sampleGroup(QStringLiteral("Focused: the panel lists the tags"), {focused}, page));
  column->addWidget(new FormInput(QStringLiteral("Name"), page));
  column->addStretch(1);
  return page;
}

void focusTagsFieldSection(QWidget* page, const Context&) {
  auto* field = page->findChild<FormTagsField*>(QStringLiteral("gallery_tags_focused"));
  if (!field) return;
  // Runs on the next pass of the event loop, not while the page is still being opened. The field
  // is also the timer's context, so the lambda is dropped if the field is deleted first.
  QTimer::singleShot(0, field, [field] {
    // Activation goes before setFocus because a widget holds keyboard focus only in an active
    // window.
    field->window()->activateWindow();
    field->input()->setFocus(Qt::OtherFocusReason);
    field->input()->setText(QStringLiteral("matcha"));
  });
}

// The constants exist for the call that initialises them; their values are not read here, hence
// maybe_unused.
[[maybe_unused]] const int kKeywordEmpty =
    registerSection({QStringLiteral("Keyword search: empty"), keywordBackdrop, openKeywordEmpty});
[[maybe_unused]] const int kKeywordHistory =
    registerSection({QStringLiteral("Keyword search: recent searches"), keywordBackdrop, openKeywordHistory});
[[maybe_unused]] const int kKeywordSuggestions =
    registerSection({QStringLiteral("Keyword search: suggestions"), keywordBackdrop, openKeywordSuggestions});
[[maybe_unused]] const int kTagsField = registerSection({QStringLiteral("Tags field"), buildTagsFieldSection, focusTagsFieldSection});

}  // namespace
