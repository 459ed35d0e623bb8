// Records A, B, C and Z from a frontespizio, for a company and a natural person.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings.h"
#include "platform/winpath.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/recordkit.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;

namespace {

std::string framed(const std::string& content) { return store::fit(content, 1897) + "A\r\n"; }
std::string pair(const std::string& code, const std::string& value) { return pad(code + value, 24); }

// The frontespizio as a run holds it.
telematic::Frontespizio prepared(const std::string& record1) {
    telematic::Frontespizio f = cutFrontespizio(record1);
    prepareFrontespizio(f, 44);
    return f;
}

std::string written(const std::function<void(RecordKit&)>& write) {
    StringSink sink;
    RecordKit kit(sink);
    write(kit);
    return sink.text;
}

class Records : public ::testing::Test {
protected:
    testing_support::TempRoot root;
};

TEST_F(Records, CompanyWithRepresentativeAndTheFixedCodeOfTheSettings) {
    std::ofstream(platform::root() / platform::kSettingsFile) << "[telematico]\nCodiceFiscaleProduttore=09876543210\n";
    const auto f = prepared(company().text());
    EXPECT_EQ(written([&](RecordKit& k) { k.writeRecord(recordA(f)); }),
              framed("A" + blanks(14) + "CUR24" + "10" + "CNTMRC60B02F205Z"));
    const std::string b = "B" + pad("01234567890", 16) + "00000001" + blanks(48) + pad("09876543210", 16) + " " + "00" +
                          blanks(44) + pad("ALFA SRL", 24) + blanks(24) + blanks(12) + pad("INFO@ALFA.IT", 35) +
                          blanks(65) + pad("0612345678", 12) + " 0" + "BNCLRA70A41H501X" + "01" + pad("BIANCHI", 24) +
                          pad("LAURA", 20) + "01234567890" + blanks(18) + "00000001" + "0" + "1" +
                          "CNTMRC60B02F205Z" + "1" + "01032024" + "1" + blanks(89) + "0";
    ASSERT_EQ(b.size(), 527u);
    EXPECT_EQ(written([&](RecordKit& k) { k.writeRecord(recordB(Supply::Employee, f, ' ', "1", false)); }), framed(b));
}

TEST_F(Records, NaturalPersonWithQuadroCtSectionBCancelling) {
    auto person = company();
    person.set(2, "D").set(3, "rssmra80a01h501u").set(5, "ROSSI").set(6, "MARIO ALBERTO GIOVANNI").set(10, "")
        .set(14, "12").set(16, "x").set(33, "B").set(34, "3331234567").set(38, "123").set(39, "3339876543")
        .set(41, "intermediario.lungo@studio-associato-xy.it");
    const auto f = prepared(person.text());
    const std::string b = written([&](RecordKit& k) { k.writeRecord(recordB(Supply::Employee, f, 'A', "12", true)); });
    EXPECT_EQ(b, framed(std::string("BRSSMRA80A01H501U") + "00000001" + blanks(48) + blanks(16) + " " + "10" +
                        pad("ROSSI", 24) + "MARIO ALBERTO GIOVAN" + blanks(60) + pad("INFO@ALFA.IT", 35) + blanks(65) +
                        pad("0612345678", 12) + " 0" + blanks(16) + "00" + blanks(24) + blanks(20) + "00000000000" +
                        blanks(18) + "00000012" + "1" + "1" + "CNTMRC60B02F205Z" + "1" + "01032024" + "1" +
                        blanks(89) + "0"));
    const std::string email = "INTERMEDIARIO.LUNGO@STUDIO-ASSOCIATO-XY.IT";
    const std::string c = written([&](RecordKit& k) {
        k.beginRecord(quadroCtPrefix(f[3]));
        appendQuadroCtPairs(k, f);
        k.endRecord();
    });
    EXPECT_EQ(c, framed(std::string("CRSSMRA80A01H501U") + "00000001" + blanks(64) + pair("CT001001", "RSSMRA80A01H501U") +
                        pair("CT001002", "3331234567") + pair("CT001003", "INFO@ALFA.IT") +
                        pair("CT003001", "CNTMRC60B02F205Z") + pair("CT003002", "123") +
                        pair("CT003003", "3339876543") + pair("CT003004", email.substr(0, 16)) +
                        pair("CT003004", "+" + email.substr(16, 15)) + pair("CT003004", "+" + email.substr(31)) +
                        pair("CT003005", blanks(15) + "1")));
}

TEST_F(Records, QuadroCtSectionAIsFisconlineOrAnEntratelOffice) {
    auto ct = [](const std::string& fisconline) {
        auto rec = company();
        rec.set(16, "X").set(33, "A").set(35, fisconline).set(37, "007").set(8, "");
        const auto f = prepared(rec.text());
        return records(written([&](RecordKit& k) {
            k.beginRecord(quadroCtPrefix(f[3]));
            appendQuadroCtPairs(k, f);
            k.endRecord();
        }))[0];
    };
    EXPECT_EQ(codesOf(ct("X")), (std::vector<std::string>{"CT001001", "CT002001"}));
    EXPECT_EQ(pairsOf(ct(" "))[1], (std::pair<std::string, std::string>{"CT002002", pad("007", 16)}));
}

TEST_F(Records, TrailerCountsTheRecordsOfEachType) {
    const std::string z = written([](RecordKit& k) {
        k.writeRecord("B");
        for (int i = 0; i < 120; ++i) k.writeRecord("G");
        k.writeRecord(recordZ(Supply::Employee, k.counts()));
    });
    EXPECT_EQ(records(z).back(),
              framed("Z" + blanks(14) + "000000001" + "000000000" + "000000000" + "000000120" + "000000000000000000"));
}

}  // namespace
