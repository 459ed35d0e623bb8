// The telematic runs name the box a refused value is typed in from a table
// of their own (telematic/boxes.h), as logic may not include a window: each
// of its places is checked here against the page it names, and every box of
// those pages has its place, so that the table cannot drift from the pages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <map>
#include <set>

#include "app/wiring.h"
#include "archive/files.h"
#include "platform/codec.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "telematic/boxes.h"

namespace {

using telematic::BoxPlace;
using telematic::From;
using telematic::Holder;

struct BoxPlaces : ::testing::Test {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    QWidget owner;
    std::map<std::string, std::unique_ptr<QDialog>> windows;
    BoxPlaces() {
        app::registerAllWindows();
        shell::createArchiveSet("1", {"3", "50", "50", "100"});
        store::shared().currentCuCode = "1";
        archive::writeCurrentCodeFile();
    }
    kit::Page& page(const std::string& name) {
        auto& w = windows[name];
        if (!w) w = kit::makeWindow(name, &owner);
        auto* p = dynamic_cast<kit::Page*>(w.get());
        if (!p) throw std::runtime_error("no page " + name);
        return *p;
    }
    // Whether the refusals name another box of the place's page alike (as
    // assistive technology reads a caption, a run of blanks as one).
    static bool namedAlike(const BoxPlace& place) {
        const auto spoken = [](const char* caption) { return QString::fromLatin1(caption).simplified(); };
        return std::any_of(telematic::boxPlaces().begin(), telematic::boxPlaces().end(), [&](const BoxPlace& other) {
            return &other != &place && other.page == place.page && !*other.of && other.row == 0 &&
                   spoken(other.caption) == spoken(place.caption);
        });
    }
    static bool dialog(Holder h) { return h == Holder::EmployeeDialog || h == Holder::SelfEmployedDialog; }
    // The texts a page shows: its caption, its labels and its boxes' labels.
    static std::vector<std::string> textsOf(const kit::Page& p) {
        std::vector<std::string> t = {platform::encode(p.windowTitle())};
        for (const QLabel* l : p.findChildren<QLabel*>()) t.push_back(platform::encode(l->text()));
        for (const int i : p.indices()) t.push_back(platform::encode(p.boxLabel(i)));
        return t;
    }
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST_F(BoxPlaces, EachCaptionIsTheLabelOfTheBoxOfItsEntryOnItsPage) {
    for (const BoxPlace& place : telematic::boxPlaces()) {
        SCOPED_TRACE(std::string(place.page->window) + " Tx(" + std::to_string(place.box) + ") " + place.caption);
        kit::Page& p = page(place.page->window);
        ASSERT_TRUE(p.hasBox(place.box));
        EXPECT_EQ(platform::encode(p.boxLabel(place.box)), place.caption);
        // Assistive technology names the box as the refusals do: its
        // caption, and the heading or row that tells it from the others of
        // its caption.
        std::string named = store::trim(place.caption);
        if (*place.of) named += " di \"" + std::string(place.of) + "\"";
        if (place.row > 0) named += " riga " + std::to_string(place.row);
        const std::string spoken = platform::encode(p.box(place.box)->accessibleName());
        if (*place.of || place.row > 0 || !namedAlike(place)) {
            EXPECT_EQ(spoken, named);
        } else {
            // A caption the refusals leave alike on its page: the page tells
            // its boxes apart.
            EXPECT_TRUE(spoken.starts_with(named + " ")) << spoken;
        }
        // The box shows the entry the place names (a box of the supply
        // window stands for a field of the frontespizio, which it is not).
        const shell::BoxRows rows = p.boxRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.index == place.box; });
        ASSERT_NE(row, rows.end());
        if (dialog(place.holder)) {
            EXPECT_EQ(row->field.slot, 0);
        } else {
            EXPECT_EQ(row->field.slot, place.source.n);
            EXPECT_FALSE(row->field.ofPage);
            EXPECT_EQ(row->field.table == store::Table::Second, place.source.from == From::Second);
        }
        // The page as the refusal names it.
        const std::vector<std::string> shown = textsOf(p);
        EXPECT_NE(platform::encode(p.windowTitle()).find(place.page->title), std::string::npos)
            << platform::encode(p.windowTitle());
        if (place.page->number > 0) {
            const std::string number = "pagina " + std::to_string(place.page->number);
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const std::string& t) { return lower(t).find(number) != std::string::npos; }));
        }
        if (*place.of) {
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) { return t == place.of; }))
                << place.of;
        }
    }
}

TEST_F(BoxPlaces, EveryBoxOfThesePagesThatHoldsAnEntryHasItsPlace) {
    std::map<std::string, Holder> pages;
    std::set<std::tuple<Holder, From, int>> placed;
    for (const BoxPlace& place : telematic::boxPlaces()) {
        if (!dialog(place.holder)) pages[place.page->window] = place.holder;
        placed.insert({place.holder, place.source.from, place.source.n});
    }
    EXPECT_EQ(pages.size(), 13u);
    for (const auto& [name, holder] : pages) {
        SCOPED_TRACE(name);
        for (const shell::BoxRow& row : page(name).boxRows()) {
            if (row.field.slot == 0 || row.field.ofPage) continue;
            const From from = holder == Holder::Frontespizio            ? From::Field
                              : row.field.table == store::Table::Second ? From::Second
                                                                        : From::Entry;
            EXPECT_TRUE(placed.count({holder, from, row.field.slot})) << "Tx(" << row.index << ")";
        }
    }
}

// Each entry has one place, but the days, which two pages show: a refusal
// names one box, or both of those.
TEST(BoxPlacesTable, EachEntryOnce) {
    std::map<std::tuple<Holder, From, int>, int> seen;
    for (const BoxPlace& place : telematic::boxPlaces()) {
        const int times = ++seen[{place.holder, place.source.from, place.source.n}];
        const bool days = place.holder == Holder::Employee && place.source.from == From::Entry &&
                          (place.source.n == 27 || place.source.n == 216);
        EXPECT_EQ(times, days && std::string(place.page->window) == "datibonus" ? 2 : 1)
            << place.page->window << " Tx(" << place.box << ")";
    }
}

}  // namespace
