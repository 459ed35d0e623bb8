// A clerk on an Italian desktop (decimal comma, a screen of 1366 by 768)
// keys a small firm from nothing by keyboard alone: the set, two employees
// with their tax, family, social-security and employment data, a
// self-employed payee, the CU frontespizio with its intermediary, the 770
// frontespizio; then every output. Every value typed the Italian way
// (thousands points, decimal commas, dates with slashes, lower-case codes and
// marks) reaches the archive, the telematic files and the printed pages
// alike.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <clocale>
#include <functional>
#include <map>
#include <set>

#include "app/wiring.h"
#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/codec.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"
#include "store/checks.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pagedriver.h"

namespace {

using testing_support::PageDriver;

// A fiscal code of 15 characters with its check character.
std::string withCin(const std::string& first15) { return first15 + store::fiscalCheckChar(store::upper(first15)); }

// The keyboard alone: Tab until the control has the focus.
void tabTo(QWidget& w, const QString& name) {
    if (!w.isActiveWindow()) {
        // Back on a window a page closed over, its focus where it was.
        w.activateWindow();
        PageDriver::showActive(w);
        if (QWidget* f = w.focusWidget()) f->setFocus(Qt::ActiveWindowFocusReason);
    }
    for (int i = 0; i < 300; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr) << name.toStdString();
        if (f->window() == &w && f->objectName() == name) return;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    FAIL() << name.toStdString() << " never took the focus";
}
// Tab to box `i` and type `text` over what it shows.
void key(QWidget& w, int i, const std::string& text) {
    tabTo(w, kit::boxName(i));
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text.c_str()));
}
// Tab to the button and press Enter.
void press(QWidget& w, const char* name) {
    tabTo(w, QString::fromLatin1(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The windows the walk opens over the main window, each shown active with
// the focus where it opens, then handed to `at`.
void onEachWindow(std::vector<std::string>& opened, std::function<void(QDialog&, const std::string&)> at) {
    kit::setModalHook([&opened, at = std::move(at)](QDialog& w) {
        opened.push_back(w.objectName().toStdString());
        SCOPED_TRACE(opened.back());
        PageDriver::showActive(w);
        at(w, opened.back());
    });
}

// Set 1, the only one, chosen in a list.
void chooseSetOne() {
    kit::setPickerHook([]() {
        auto& s = store::shared();
        s.resultFlag = 0;
        s.chosenIndex = 1;
        s.chosenText = s.pickList[1];
    });
}

// The texts every printed page of a PDF draws.
std::vector<std::string> drawn(const std::filesystem::path& pdf) {
    std::vector<std::string> out;
    for (const auto& p : pdffixture::printedPages(pdf))
        for (const auto& t : p.texts) out.push_back(store::trim(t.text));
    return out;
}
bool has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

struct ItalianDesktop {
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool made = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
    ~ItalianDesktop() { std::setlocale(LC_NUMERIC, previous.c_str()); }
};

TEST(Walk, AClerkKeysASmallFirmByKeyboardAndEveryOutputAgrees) {
    ItalianDesktop italian;
    ASSERT_TRUE(italian.made) << "no it_IT.UTF-8 locale";
    // A laptop's screen, less its panel and the window's frame.
    kit::setScreenRoom(QSize(1366 - 8, 768 - 32 - 34));
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    shell::frmMain main;
    app::wireMainMenu(main);
    // The main window is not shown: its menu entries are triggered as keys would.
    // What the installation provides: the comuni, the intermediary register,
    // every official page.
    root.write("c:\\vonk\\tabcom\\comici.dat",
               store::pad("$H501     " + store::fit("ROMA", 24) + " RM00100", 164) +
                   store::pad("$F205     " + store::fit("MILANO", 24) + " MI20100", 164));
    const std::string intermediary = withCin("ntrmdr80a01h501");
    root.write(
        "c:\\vonk\\tabcom\\SOGGETO",
        store::pad("$10" + store::upper(intermediary) + store::fit("STUDIO BIANCHI", 24) + store::fit("SRL", 20), 500));
    // Each PDF shown in the viewer, by name, with the texts its pages draw
    // at that moment (the summary and the provisional CU share a file, the
    // two commitments another).
    std::vector<std::pair<std::string, std::vector<std::string>>> viewed;
    platform::setViewer([&viewed](const std::filesystem::path& p) {
        viewed.emplace_back(p.filename().string(), drawn(p));
        return true;
    });
    for (const char* t :
         {"cuo124.pdf",  "cuo224.pdf",  "cuO324.pdf",  "cuo424.pdf",  "cuo524.pdf",  "cuo624.pdf",  "cuo724.pdf",
          "cuo824.pdf",  "cuo924.pdf",  "cuo1024.pdf", "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf", "cus124.pdf",
          "cus224.pdf",  "cus324.pdf",  "cus424.pdf",  "cus524.pdf",  "cus624.pdf",  "cus724.pdf",  "cus824.pdf",
          "cus1024.pdf", "cus1124.pdf", "impegno.pdf", "fr0124.pdf",  "fr0224.pdf",  "fr0324.pdf",  "st0124.pdf",
          "ST0224.pdf",  "sv0124.pdf",  "sx0124.pdf",  "sx0224.pdf"})
        pdffixture::writeMarkedTemplate(root.native(std::string("c:\\vonk\\vk770\\2024\\") + t), t);

    const std::string rossi = withCin("rssmra80a01h501"), bianchi = withCin("bnclra70a41h501");
    const std::string spouse = withCin("vrdnna82b41h501"), child = withCin("rsslcu10a01h501");
    const std::string agent = withCin("vrdlgu75c03f205"), payee = withCin("bncgpp70a01f205");
    std::vector<std::string> opened;
    std::map<std::string, int> visits;
    onEachWindow(opened, [&](QDialog& w, const std::string& name) {
        if (name == "crearchivio") {
            press(w, "Command2");
            press(w, "command3");
            w.close();
        } else if (name == "mendip" || name == "menlap" || name == "men770") {
            // The set chosen with the menu's lens; then the menu's pages, or
            // at the second visit its outputs.
            chooseSetOne();
            press(w, "Command10");
            kit::setPickerHook({});
            const bool outputs = ++visits[name] > 1;
            std::vector<const char*> buttons;
            if (name == "mendip")
                buttons = outputs
                              ? std::vector<const char*>{"Command15", "Command16", "Command20", "Command17"}
                              : std::vector<const char*>{"Command1", "Command3", "Command2", "Command6", "Command8"};
            if (name == "menlap")
                buttons =
                    outputs ? std::vector<const char*>{"Command2", "Command4"} : std::vector<const char*>{"Command1"};
            if (name == "men770") buttons = {"Command1", "Command4", "Command12"};
            for (const char* b : buttons) {
                press(w, b);
                // A page chain shows its next page once the click is over.
                for (int i = 0; i < 20; ++i) QApplication::processEvents();
            }
            press(w, "Command11");
        } else if (name == "anagrafica1") {
            key(w, 1, rossi);
            key(w, 2, "ROSSI");
            key(w, 3, "MARIO");
            key(w, 19, "rm");
            msgs.answer({true});
            press(w, "conferma");
            // The save leaves the focus on the next record's button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            key(w, 1, bianchi);
            key(w, 2, "BIANCHI");
            key(w, 3, "LAURA");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "datifiscali1") {
            key(w, 1, "25.000");
            key(w, 9, "4.500,25");
            key(w, 10, "300,10");
            msgs.answer({true});
            press(w, "conferma");
            // The second employee's income, then back to the first.
            press(w, "recs");
            key(w, 1, "18.500,75");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "recp");
            press(w, "avanti");
        } else if (name == "datifiscali2") {
            key(w, 1, "5.900");
            key(w, 7, "1.200,50");
            key(w, 45, "x");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "familiari") {
            key(w, 1, "x");
            key(w, 2, spouse);
            key(w, 3, "12");
            key(w, 4, "x");
            key(w, 5, child);
            key(w, 6, "12");
            key(w, 8, "50,00");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "datiprev") {
            key(w, 1, "1234567890");
            key(w, 2, "x");
            key(w, 4, "30.000");
            key(w, 6, "2.757,50");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "datibonus") {
            key(w, 1, "1/1/2023");
            key(w, 2, "31/12/2023");
            key(w, 5, "x");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "bascu") {
            if (store::trim(PageDriver::text(w, 5)).empty()) {
                key(w, 1, "0");
                key(w, 2, "D");
                key(w, 3, agent);
                key(w, 4, "3");
                key(w, 5, "VERDI");
                key(w, 6, "LUIGI");
                key(w, 28, "ROMA");
                key(w, 29, "rm");
                key(w, 30, "00100");
                key(w, 26, "28/02/2024");
                press(w, "conferma");
                press(w, "avanti");
                for (QDialog* inter : main.findChildren<QDialog*>(QStringLiteral("inter"))) {
                    if (!inter->isVisible()) continue;
                    PageDriver::showActive(*inter);
                    chooseSetOne();  // the register's first intermediary
                    press(*inter, "Command3");
                    kit::setPickerHook({});
                    key(*inter, 23, "x");
                    key(*inter, 22, "01/03/2024");
                    press(*inter, "conferma");
                    opened.emplace_back("inter");
                    inter->close();
                }
            } else {
                // Back from page 1 with Indietro: the certificates counted.
                press(w, "indietro");
            }
        } else if (name == "anagrafica3") {
            key(w, 1, payee);
            key(w, 2, "BIANCO");
            key(w, 3, "GIUSEPPE");
            key(w, 12, "mi");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "esci");
        } else if (name == "createl" || name == "createl2") {
            press(w, "Command2");
            w.close();
        } else if (name == "stordn" || name == "stsint" || name == "stprov" || name == "stlau" || name == "laser770" ||
                   name == "Impe77") {
            press(w, "Command1");
        } else if (name == "ImpeCU") {
            chooseSetOne();
            press(w, "Command10");
            kit::setPickerHook({});
            press(w, "Command1");
        } else if (name == "sosti770") {
            // The substitute taken from the CU frontespizio.
            press(w, "Command7");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "Command6");
            press(w, "esci");
        } else if (name == "REDAZ") {
            key(w, 1, "x");
            key(w, 4, "x");
            key(w, 22, intermediary);
            key(w, 23, "2");
            key(w, 25, "05/03/2024");
            msgs.answer({true});
            press(w, "conferma");
            press(w, "Command3");
        }
    });
    auto open = [&main](const char* entry) {
        main.entry(QString::fromLatin1(entry))->trigger();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    };
    for (const char* entry : {"archivi", "dipendente", "autonomo"}) open(entry);
    // The self-employed payee's amounts, which the sibling program of
    // "Dati fiscali" writes.
    std::string payees = root.read(archive::selfEmployedFile("1"));
    payees.replace(233, 12, store::pad("1500.50", 12));
    payees.replace(269, 12, store::pad("1500.50", 12));  // the taxable amount, all of it
    payees.replace(575, 2, "A ");                        // the causale, without which no amount is sent
    root.write(archive::selfEmployedFile("1"), payees);
    for (const char* entry : {"frontespizio", "frontespizio", "dipendente", "autonomo", "impt", "me770"}) open(entry);
    kit::setModalHook({});
    kit::setScreenRoom(std::nullopt);
    platform::setViewer({});

    EXPECT_EQ(opened,
              (std::vector<std::string>{
                  "crearchivio", "mendip", "anagrafica1", "datifiscali1", "datifiscali2", "familiari", "datiprev",
                  "datibonus",   "menlap", "anagrafica3", "bascu",        "inter",        "bascu",     "mendip",
                  "stordn",      "stsint", "stprov",      "createl",      "menlap",       "stlau",     "createl2",
                  "ImpeCU",      "men770", "sosti770",    "REDAZ",        "laser770",     "Impe77"}));
    // Both telematic runs ended well, and no check found a wrong code or a
    // missing table on the way.
    const std::vector<std::string> said = msgs.texts();
    EXPECT_EQ(std::count(said.begin(), said.end(), "Memorizazione regolarmente effettuata..."), 2);
    for (const std::string& m : said) {
        EXPECT_EQ(m.find("errato"), std::string::npos) << m;
        EXPECT_EQ(m.find("Manca"), std::string::npos) << m;
    }

    // The archive holds the stored forms: amounts with a decimal point and
    // no thousands separator, dates as eight digits, marks as "X", codes in
    // capitals.
    const std::string employees = root.read(archive::employeeFile("1"));
    auto entry = [&employees](int record, int n) {
        const store::Field& f = archive::employeeField(n);
        return store::trim(
            employees.substr(static_cast<size_t>((record - 1) * 6000 + f.pos - 1), static_cast<size_t>(f.width)));
    };
    // clang-format off
    const std::pair<int, const char*> stored[] = {
        {22, "25000"},    {33, "4500.25"},   {34, "300.10"},  {150, "5900"},    {156, "1200.50"}, {162, "1200.5"},
        {122, "4699.5"},  {206, "X"},        {12, "RM"},      {29, "01012023"}, {30, "31122023"}, {31, "X"},
        {295, "X"},       {296, "VRDNNA82B41H501I"},          {298, "X"},       {303, "50.00"},   {363, "X"},
        {365, "30000"},   {367, "2757.50"},
    };
    // clang-format on
    for (auto [n, text] : stored) EXPECT_EQ(entry(1, n), text) << "entry " << n;
    EXPECT_EQ(entry(2, 22), "18500.75");
    const std::string company = root.read(archive::companyFile("1"));
    auto field = [&company](int n) {
        const store::Field& f = archive::cuHeaderField(n);
        return store::trim(company.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width)));
    };
    const std::string capitals = store::upper(intermediary);
    EXPECT_EQ(field(3), store::upper(agent));
    EXPECT_EQ(field(29), "RM");
    EXPECT_EQ(field(26), "28022024");
    EXPECT_EQ(field(20), capitals);
    EXPECT_EQ(field(22), "01032024");
    EXPECT_EQ(field(23), "X");
    EXPECT_EQ(field(14), "2");  // counted when page 1 was left with Indietro
    auto slot = [&company](int n) {
        const store::Field& f = archive::front770Field(n);
        return store::trim(company.substr(static_cast<size_t>(2 * 1200 + f.pos - 1), static_cast<size_t>(f.width)));
    };
    EXPECT_EQ(slot(68), "X");
    EXPECT_EQ(slot(72), "X");
    EXPECT_EQ(slot(108), capitals);
    EXPECT_EQ(slot(86), "05032024");

    // The telematic files send the same values.
    const std::string tcu = root.read(store::dataFolder() + "\\TCU124");
    for (const char* pair : {"DB001001        25000,00", "DB001021         4500,25", "DB001022          300,10",
                             "DB001361         5900,00", "DB001367         1200,50", "DB001374         1200,50",
                             "DB001375         4699,50", "DB001008        01012023", "DB001009        31122023",
                             "DB601001               1", "DB601004VRDNNA82B41H501I", "DB602001F               ",
                             "DB602A07           50,00", "DC001002               1", "DC001004        30000,00",
                             "DC001006         2757,50", "DB001001        18500,75", "DA003001        28022024",
                             "DA001005RM              "})
        EXPECT_NE(tcu.find(pair), std::string::npos) << pair;
    EXPECT_NE(tcu.find(capitals + "201032024"), std::string::npos);  // record B: the commitment
    const std::string cua = root.read(store::dataFolder() + "\\CUA124");
    EXPECT_NE(cua.find("AU001004         1500,50"), std::string::npos);

    // And the paper shows them as the archive holds them.
    std::vector<std::string> names;
    for (const auto& [name, texts] : viewed) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cuo2024-1.pdf", "cus2024-1.pdf", "cus2024-1.pdf", "tresko-1.pdf",
                                               "impt.pdf", "770out.pdf", "impt.pdf"}));
    ASSERT_EQ(viewed.size(), 7u);
    for (const auto& [name, texts] : viewed) {
        SCOPED_TRACE(name);
        for (const char* typedOnly : {"25.000", "5.900", "1.200,50", "rm", "mi", "x", "1/1/2023", "28/02/2024"})
            EXPECT_FALSE(has(texts, typedOnly)) << typedOnly;
        EXPECT_FALSE(has(texts, intermediary));
    }
    for (size_t i : {0u, 1u, 2u})
        for (const char* t : {"25000", "4500.25", "300.10", "5900", "1200.50", "4699.5", "30000", "2757.50", "18500.75",
                              "VRDNNA82B41H501I", "50.00", "RM", "28  02 2024"})
            EXPECT_TRUE(has(viewed[i].second, t)) << viewed[i].first << " " << t;
    EXPECT_TRUE(has(viewed[0].second, capitals));
    EXPECT_TRUE(has(viewed[0].second, "01 03  2024"));
    EXPECT_TRUE(has(viewed[3].second, "1500.50"));
    EXPECT_TRUE(has(viewed[3].second, "MI"));
    for (const char* t : {"STUDIO BIANCHI SRL", "VERDI LUIGI", "Predisposta dal sogg. trasmittente", "01/03/2024"})
        EXPECT_TRUE(has(viewed[4].second, t)) << t;
    EXPECT_TRUE(has(viewed[4].second, capitals));
    for (const char* t : {"05", "03", "2024"}) EXPECT_TRUE(has(viewed[5].second, t)) << t;
    EXPECT_TRUE(has(viewed[5].second, capitals));
    EXPECT_TRUE(has(viewed[6].second, "05/03/2024"));
    EXPECT_TRUE(has(viewed[6].second, capitals));
}

}  // namespace
