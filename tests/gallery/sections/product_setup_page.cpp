// The product setup page itself over a fake server on 127.0.0.1 (in this process): each of the
// five tabs with active and with archived records, the search mode, and every add and edit form
// opened over it. Desktop sizes show the tables, phone sizes the cards.
#include "../gallery.h"

#include "shared/services/locator_setup.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/product_setup_screen.h"
#include "screens/admin/settings/product_setup/setup_form_launcher.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"
#include "api_test_env.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "shared/states/auth_state.h"

#include <QEventLoop>
#include <QTimer>

namespace tavoro::gallery {
namespace {

// Registers 21 gallery sections that share one ProductSetupScreen builder and differ in what is
// done once the page is up. The builder first makes sure that the fake server is running, then the
// opener waits for the page to load and selects a tab, starts the search or opens a form. A tab
// index from 0 to 4 ties the parts together: it picks the path piece, the title, the sample rows
// and the tab on the screen. The waits run a nested event loop, so page and server keep working
// during them.
const char* const kGallerySetupPieces[] = {"brands", "categories", "variant-types", "units", "unit-conversions"};
// Must keep the order of kGallerySetupPieces and of the cases in gallerySetupRows, since one index
// is used for all three. Index 3, for example, means "units", "Units" and the unit rows.
const char* const kGallerySetupTabs[] = {"Brands", "Categories", "Variant Types", "Units", "Unit Conversion"};

Json gallerySetupUnit(int id, const char* name, const char* abbreviation, bool isDefault = false) {
  return Json{{"id", id}, {"name", name}, {"abbreviation", abbreviation}, {"is_default", isDefault}};
}

// Active and archived rows have the same ids and names. They differ in the update time and, for
// variant types, units and conversions, in the first row's default or applied flag, which is off
// when archived.
Json gallerySetupRows(int tab, bool archived) {
  const Json stamps{{"created_at", "2026-03-01T10:00:00Z"}, {"updated_at", archived ? "2026-04-12T09:30:00Z" : "2026-03-01T11:00:00Z"}};
  Json rows = Json::array();
  switch (tab) {
    case 0:
      rows = Json::array({Json{{"id", 1}, {"name", "Orvel Farms"}, {"tagline", "Fresh from the valley"}},
                          Json{{"id", 2}, {"name", "Acme"}, {"tagline", nullptr}},
                          Json{{"id", 3}, {"name", "Sunrise Bakery & Pastry Company International"},
                               {"tagline", "Baked every morning before the first customer walks in"}}});
      break;
    case 1:
      rows = Json::array({Json{{"id", 1}, {"name", "Grains"}}, Json{{"id", 2}, {"name", "Beverages"}},
                          Json{{"id", 3}, {"name", "Household cleaning supplies"}}});
      break;
    case 2:
      rows = Json::array({Json{{"id", 1}, {"name", "Size"}, {"default_value", "M"}, {"description", "Shirt sizes"}, {"is_default", !archived}},
                          Json{{"id", 2}, {"name", "Color"}, {"default_value", "Red"}, {"description", nullptr}, {"is_default", false}},
                          Json{{"id", 3}, {"name", "Flavour"}, {"default_value", nullptr}, {"description", "Ice cream and syrups"}, {"is_default", false}}});
      break;
    case 3:
      rows = Json::array({gallerySetupUnit(1, "Piece", "pc", !archived), gallerySetupUnit(2, "Kilogram", "kg"),
                          gallerySetupUnit(3, "Millilitre", "ml")});
      break;
    // Tab 4, the unit conversions. The quantities are JSON strings, not numbers, and come with and
    // without padding zeros.
    default: {
      const Json piece = gallerySetupUnit(1, "Piece", "pc");
      rows = Json::array({Json{{"id", 10}, {"unit", gallerySetupUnit(4, "Box", "box")}, {"conversion_unit", piece},
                               {"conversion_quantity", "12.00"}, {"applied_to_all", !archived}},
                          Json{{"id", 11}, {"unit", gallerySetupUnit(2, "Kilogram", "kg")},
                               {"conversion_unit", gallerySetupUnit(5, "Gram", "g")}, {"conversion_quantity", "1000.00"},
                               {"applied_to_all", false}},
                          Json{{"id", 12}, {"unit", gallerySetupUnit(6, "Pack", "pk")}, {"conversion_unit", piece},
                               {"conversion_quantity", "2.5"}, {"applied_to_all", false}}});
    }
  }
  // Merges both timestamps into each row, so the cases above need not repeat them.
  for (Json& row : rows) row.update(stamps);
  return rows;
}

// Wraps the rows as the one and only page: three rows give a total of 3, last_page 1 and no next
// page. The rows sit two levels down, under "data" inside "data".
Json gallerySetupPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// One server for the gallery's run, answering every search of the page with sample rows.
bool gallerySetupServer() {
  static std::unique_ptr<test::FakeRestServer> server;
  static bool ready = false;
  // Later calls return the first call's result, so the server is set up once and a failed start is
  // not tried again.
  if (server) return ready;
  test::useMemoryCredentials();
  // Skipped when another section has already registered the services.
  if (!Locator::instance().isRegistered<AuthState>()) setupLocator();
  server = std::make_unique<test::FakeRestServer>();
  // Needs the server to exist, as the address comes from it.
  ready = test::useApiBase(server->apiUrl());
  // Each tab gets two answers on one path, ten in all. Tab 0 answers on
  // /admin/settings/product-setup/brands/search.
  for (int tab = 0; tab < 5; ++tab) {
    const QByteArray path = QByteArray("/admin/settings/product-setup/") + kGallerySetupPieces[tab] + "/search";
    server->on("POST", path).reply(200, gallerySetupPage(gallerySetupRows(tab, false)));
    // The body given here ties the archived rows to a search with is_deleted set to true.
    server->on("POST", path, Json{{"filters", Json{{"is_deleted", true}}}})
        .reply(200, gallerySetupPage(gallerySetupRows(tab, true)));
  }
  return ready;
}

QWidget* gallerySetupScreen(const Context&) {
  // Without a server there is no page. The openers cope with that, because gallerySetupScreenOf
  // turns a null page into a null screen and they stop there.
  if (!gallerySetupServer()) return nullptr;
  return new ProductSetupScreen();
}

ProductSetupScreen* gallerySetupScreenOf(QWidget* page) { return qobject_cast<ProductSetupScreen*>(page); }

// Lets the page load and settle (the tab bar's change settles after its animation).
void gallerySetupWait(int ms) {
  // A nested loop rather than a sleep: timers, animations and the fake server's replies go on
  // while the caller is held here.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void gallerySetupShowTab(QWidget* page, int tab, bool archived) {
  ProductSetupScreen* screen = gallerySetupScreenOf(page);
  if (!screen) return;
  gallerySetupWait(100);
  screen->selectTab(tab);
  // A page starts with active records, so the plain tab sections are done at this point.
  if (!archived) return;
  // Gives the tab change time to settle before the table is looked up and tested for visibility.
  gallerySetupWait(200);
  // A visible table means the desktop form, where archived records are reached through the status
  // filter. With no table, or a hidden one, the phone form's toggle is used. It flips the state,
  // so it relies on the page still showing active records.
  if (SetupDesktopTableBase* table = screen->desktopTable(tab); table && table->isVisible()) {
    table->applyFilters(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Archived")}});
  } else {
    screen->controller()->toggleShowArchived(screen, tab);
  }
}

// Opens the form for a record type T: an empty initial means add, a record means edit.
template <class T>
void gallerySetupOpenForm(QWidget* page, std::optional<T> initial) {
  ProductSetupScreen* screen = gallerySetupScreenOf(page);
  if (!screen) return;
  gallerySetupWait(150);
  QPointer<ProductSetupScreen> guard(screen);
  {
    // Puts Piece, Kilogram and Millilitre into the controller's units list, as the Units tab has
    // not been opened in this section.
    if constexpr (std::is_same_v<T, UnitConversion>) {
      QList<Unit> units;
      for (const Json& unit : gallerySetupRows(3, false)) units << Unit::fromJson(unit);
      guard->controller()->unitsList().setItems(units);
    }
    // The lambda captures nothing and gets its state as parameters. Those are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda at the coroutine's
    // first suspension.
    runDetached([](QPointer<ProductSetupScreen> s, std::optional<T> record) -> QCoro::Task<> {
      if (s) (void)co_await setupShowForm<T>(s, s->controller(), std::move(record));
    }(guard, initial), QStringLiteral("a gallery form"));
  }
}

// The tab must fit T, and the compiler can't check it: Brand goes with 0, UnitConversion with 4.
// The record is the first active row, so for Brand it is "Orvel Farms".
template <class T>
std::optional<T> gallerySetupRecord(int tab) {
  return T::fromJson(gallerySetupRows(tab, false)[0]);
}

// Runs once during static initialisation and registers ten tab sections, one search section and
// ten form sections. The returned 0 just gives the constant a value.
[[maybe_unused]] const int kGallerySetupTabSections = [] {
  for (int tab = 0; tab < 5; ++tab) {
    for (bool archived : {false, true}) {
      // The opener copies tab and archived, because it runs long after the loop variables are
      // gone. Tab 4 with archived set is titled "Product setup page: Unit Conversion archived".
      registerSection({QStringLiteral("Product setup page: %1%2")
                           .arg(QString::fromLatin1(kGallerySetupTabs[tab]),
                                archived ? QStringLiteral(" archived") : QString()),
                       gallerySetupScreen,
                       [tab, archived](QWidget* page, const Context&) { gallerySetupShowTab(page, tab, archived); }});
    }
  }
  registerSection({QStringLiteral("Product setup page: search mode"), gallerySetupScreen, [](QWidget* page, const Context&) {
                     if (ProductSetupScreen* screen = gallerySetupScreenOf(page))
                       runDetached(screen->_openSearch(), QStringLiteral("a gallery search"));
                   }});
  // Registers an add and an edit section for one kind. Both callbacks are copied into the stored
  // openers.
  auto forms = [](const QString& kind, auto add, auto edit) {
    registerSection({QStringLiteral("Product setup form: %1 add").arg(kind), gallerySetupScreen,
                     [add](QWidget* page, const Context&) { add(page); }});
    registerSection({QStringLiteral("Product setup form: %1 edit").arg(kind), gallerySetupScreen,
                     [edit](QWidget* page, const Context&) { edit(page); }});
  };
  // The record for an edit form is built when its section is opened, not at registration. The same
  // holds for the kinds below.
  forms(QStringLiteral("brand"), [](QWidget* p) { gallerySetupOpenForm<Brand>(p, std::nullopt); },
        [](QWidget* p) { gallerySetupOpenForm<Brand>(p, gallerySetupRecord<Brand>(0)); });
  forms(QStringLiteral("category"), [](QWidget* p) { gallerySetupOpenForm<Category>(p, std::nullopt); },
        [](QWidget* p) { gallerySetupOpenForm<Category>(p, gallerySetupRecord<Category>(1)); });
  forms(QStringLiteral("variant type"), [](QWidget* p) { gallerySetupOpenForm<VariantType>(p, std::nullopt); },
        [](QWidget* p) { gallerySetupOpenForm<VariantType>(p, gallerySetupRecord<VariantType>(2)); });
  forms(QStringLiteral("unit"), [](QWidget* p) { gallerySetupOpenForm<Unit>(p, std::nullopt); },
        [](QWidget* p) { gallerySetupOpenForm<Unit>(p, gallerySetupRecord<Unit>(3)); });
  forms(QStringLiteral("unit conversion"), [](QWidget* p) { gallerySetupOpenForm<UnitConversion>(p, std::nullopt); },
        [](QWidget* p) { gallerySetupOpenForm<UnitConversion>(p, gallerySetupRecord<UnitConversion>(4)); });
  return 0;
}();

}  // namespace
}  // namespace tavoro::gallery
