/*
 * Checks how archive sets are proposed, created, given new limits and deleted, by running the
 * shell functions on a temporary root and comparing the files byte by byte. A set is four files
 * under one code from 1 to 499: a company file holding a 1200-character header and a 14-character
 * counters record, and three that start empty. Functions that act on an existing set take its code
 * from store::shared().currentCuCode, so tests set that first. Messages go to a recorder, which
 * also supplies the queued answers. Some tests run creations in child processes, to kill one
 * midway or let two compete.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "fixtures.h"
#include "platform/filelock.h"
#include "platform/replacingfile.h"
#include "shell/archives.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "support/processes.h"

using namespace shell;
using namespace shell_tests;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Record 1 of a new company file: the marker and 1199 blanks, 1200 characters, so the counters
// record starts at offset 1200.
const std::string kBlankHeader = "$" + std::string(1199, ' ');

class Archives : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;

    // The text told for a file that is already there; creation gives one such message per kept
    // file.
    std::string existing(const std::string& path) { return "Archivio " + path + " Gia' esistente" + root.onDisk(path); }
};

// --- proposal --------------------------------------------------------------

TEST_F(Archives, ProposalIsTheFirstFreeCodeWithTheDefaults) {
    // Codes 1, 2 and 4 are taken, so the gap at 3 is offered rather than the number after the
    // highest.
    for (const char* c : {"1", "2", "4"}) root.write(archive::companyFile(c), kBlankHeader);
    const auto p = proposeArchiveSet();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->code, "3");
    EXPECT_EQ(p->counters.kind, "3");
    EXPECT_EQ(p->counters.employees, "50");
    EXPECT_EQ(p->counters.selfEmployed, "50");
    EXPECT_EQ(p->counters.withholdings, "100");
    EXPECT_TRUE(msgs.shown.empty());
    // A proposal is only a suggestion: no file is made until createArchiveSet runs.
    EXPECT_FALSE(root.exists(archive::companyFile("3")));

    // A code whose files were left behind is not offered for a new set.
    root.write(archive::employeeFile("3"), "old records");
    // The employee file alone blocks 3, and 4 has its company file, so the next free code is 5.
    EXPECT_EQ(proposeArchiveSet()->code, "5");
}

TEST_F(Archives, ProposalSaysSoWhenEveryCodeIsTaken) {
    // Empty files are enough to take a code. With 1 to 499 gone there is no proposal, and 500 is
    // not tried as a way out.
    for (int n = 1; n <= 499; ++n) root.write(archive::companyFile(std::to_string(n)), "");
    EXPECT_FALSE(proposeArchiveSet());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoFreeCode});
    EXPECT_FALSE(root.exists(archive::companyFile("500")));
}

TEST_F(Archives, ANameTakenInAnyFormIsNeitherFreeNorCreatedThrough) {
    namespace fs = std::filesystem;
    const fs::path target = root.path() / "elsewhere";
    // The link points to a target that does not exist, so a test for existence that follows links
    // would call code 1 free.
    fs::create_symlink(target, root.native(archive::companyFile("1")));
    ASSERT_EQ(mkfifo(root.native(archive::employeeFile("2")).c_str(), 0600), 0);
    // The dangling link takes code 1 and the pipe code 2, so 3 is the first left.
    EXPECT_EQ(proposeArchiveSet()->code, "3");

    // Creating set 1 anyway makes nothing through the link and leaves no half set.
    const auto out = createArchiveSet("1", {"3", "50", "50", "100"});
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Errore tipo  75 nella creazione del file " +
                                                     root.onDisk(archive::companyFile("1"))});
    // symlink_status looks at the name itself and does not follow a link, so this proves that
    // nothing was made at the far end.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    for (const auto& f : {archive::employeeFile("1"), archive::selfEmployedFile("1"), archive::withholdingFile("1")})
        EXPECT_FALSE(root.exists(f)) << f;

    // A set that is only such a name is there to delete.
    msgs.clear();
    msgs.answer({true});
    store::shared().currentCuCode = "1";
    EXPECT_TRUE(deleteArchiveSet());
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", kDeleted}));
    // Looks at the link itself again: a check that follows it would report no file even if the
    // link were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.native(archive::companyFile("1")))));
}

// --- creation ----------------------------------------------------------------

TEST_F(Archives, CreationWritesTheCompanyFileAndThreeEmptyFiles) {
    const auto out = createArchiveSet("3", {"3", "50", "50", "100"});
    EXPECT_TRUE(out.success);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kCreated});
    EXPECT_EQ(msgs.shown[0].title, "tresko");
    const std::string company = root.read(archive::companyFile("3"));
    ASSERT_EQ(company.size(), 1214u);
    // The counters record is the marker, the kind 3 and three limits padded to four characters: 1
    // + 1 + 4 + 4 + 4 = 14, which with the header makes 1214.
    EXPECT_EQ(company, kBlankHeader + "$350  50  100 ");
    for (const auto& f : {archive::employeeFile("3"), archive::selfEmployedFile("3"), archive::withholdingFile("3")}) {
        ASSERT_TRUE(root.exists(f)) << f;
        EXPECT_EQ(root.read(f), "") << f;
    }
    EXPECT_EQ(store::shared().currentCuCode, "3");
    // The new set becomes current in memory, but the file that keeps the current code is not
    // written by a creation.
    EXPECT_FALSE(root.exists(archive::kCurrentCodeFile));
    for (int c = 0; c < store::kChannels; ++c) EXPECT_FALSE(store::isOpen(c));
}

TEST_F(Archives, CountersTakeTheBoxesTrimmedAndPadded) {
    createArchiveSet("7", {"2", " 75 ", "5", ""});
    // Kind 2, then "75  ", "5   " and four blanks for the empty box.
    EXPECT_EQ(root.read(archive::companyFile("7")).substr(1200), "$275  5       ");
    // Trimmed before they are fitted: a cut to the width first would keep
    // only blanks of these.
    createArchiveSet("8", {" 1", "   1234", "5", "    99"});
    // The four fields run together: kind 1, "1234", "5   " and "99  ".
    EXPECT_EQ(root.read(archive::companyFile("8")).substr(1200), "$112345   99  ");
}

TEST_F(Archives, ExistingFilesAreToldAndKept) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    root.write(archive::employeeFile("12"), "employee data");
    // While the user reads a message no other instance's creation waits.
    msgs.onShown = [&](const testing_support::Shown& shown) {
        const platform::FolderLock other(root.native(store::dataFolder()));
        EXPECT_EQ(other.state(), platform::Lock::Held) << shown.text;
    };
    const auto out = createArchiveSet("12", {"1", "9", "9", "9"});
    msgs.onShown = nullptr;
    // With the four files already there nothing is created, so there is no success, and the limits
    // of 9 passed in must not reach the stored counters.
    EXPECT_FALSE(out.success);
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{
                                existing(archive::companyFile("12")), existing(archive::employeeFile("12")),
                                existing(archive::selfEmployedFile("12")), existing(archive::withholdingFile("12"))}));
    EXPECT_EQ(root.read(archive::companyFile("12")), frontespizio("ROSSI", "MARIO") + kCounters);
    EXPECT_EQ(root.read(archive::employeeFile("12")), "employee data");
}

// The kept company file retains its own counters, not the kind 1 and limits of 9 passed here. The
// run still succeeds, because the withholding file is among those it created.
TEST_F(Archives, MissingFilesOfASetAreCreatedBesideTheKeptOnes) {
    root.write(archive::companyFile("12"), frontespizio("ROSSI", "MARIO") + kCounters);
    const auto out = createArchiveSet("12", {"1", "9", "9", "9"});
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{existing(archive::companyFile("12")), kCreated}));
    EXPECT_TRUE(out.success);
    EXPECT_EQ(root.read(archive::companyFile("12")), frontespizio("ROSSI", "MARIO") + kCounters);
    EXPECT_TRUE(root.exists(archive::withholdingFile("12")));
}

// The company file is written in full, yet the result is no success and kCreated is not shown,
// since the withholding file was there before.
TEST_F(Archives, SuccessNeedsTheWithholdingFileCreatedByThisRun) {
    root.write(archive::withholdingFile("4"), "rows");
    const auto out = createArchiveSet("4", {"3", "50", "50", "100"});
    EXPECT_FALSE(out.success);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{existing(archive::withholdingFile("4"))});
    EXPECT_EQ(root.read(archive::withholdingFile("4")), "rows");
    EXPECT_EQ(root.read(archive::companyFile("4")).size(), 1214u);
}

TEST_F(Archives, AFailedCreateLeavesNoHalfSet) {
    // A folder where the employee file should be: its creation fails.
    std::filesystem::create_directories(root.native(store::dataFolder()) / "DCU5.024");
    const auto out = createArchiveSet("5", {"3", "50", "50", "100"});
    EXPECT_TRUE(out.failed);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(out.created.empty());
    ASSERT_EQ(msgs.shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a test for the prefix; the
    // error number after it is left open.
    EXPECT_EQ(msgs.shown[0].text.rfind("Errore tipo ", 0), 0u) << msgs.shown[0].text;
    // What this run created is gone again; what was there before stays.
    for (const auto& f : {archive::companyFile("5"), archive::selfEmployedFile("5"), archive::withholdingFile("5")})
        EXPECT_FALSE(root.exists(f)) << f;
    EXPECT_TRUE(std::filesystem::is_directory(root.native(store::dataFolder()) / "DCU5.024"));

    // A company file of an earlier run is kept, records and all.
    msgs.clear();
    root.write(archive::companyFile("5"), frontespizio("ROSSI", "MARIO") + kCounters);
    root.write(archive::withholdingFile("5"), "rows");
    // The folder still blocks the employee file, so this run fails too. Undoing it must remove
    // what it made itself, such as the self-employed file, and leave the two files written just
    // above.
    EXPECT_TRUE(createArchiveSet("5", {"3", "50", "50", "100"}).failed);
    EXPECT_EQ(root.read(archive::companyFile("5")), frontespizio("ROSSI", "MARIO") + kCounters);
    EXPECT_EQ(root.read(archive::withholdingFile("5")), "rows");
    EXPECT_FALSE(root.exists(archive::selfEmployedFile("5")));
    EXPECT_EQ(msgs.texts().back().rfind("Archivio ", 0), 0u);
    for (int c = 0; c < store::kChannels; ++c) EXPECT_FALSE(store::isOpen(c));
}

// Under a file-size limit (a full disk) a company file whose records cannot
// be written whole is not left behind, nor any other file of the set; the
// store says which record did not fit and the program goes on.
TEST_F(Archives, ASetThatDoesNotFitUnderTheFileSizeLimitIsNotLeftHalfMade) {
    const struct {
        rlim_t limit;
        // A limit of 1024 is below the 1200 characters of record 1. A limit of 1210 lets record 1
        // through but stops record 2, which ends at 1214.
        int record;  // the one that does not fit
    } cases[] = {{1024, 1}, {1210, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const std::string company = archive::companyFile("9");
        const std::vector<std::string> told = {"Errore di lettura tipo  61 nel file binario " + company +
                                               " al record  " + std::to_string(c.record) + root.onDisk(company)};
        // The outcome comes back as a number: 2 for a wrong result, 3 for wrong messages, 0 when
        // both are right.
        const int result = testing_support::underFileSizeLimit(c.limit, [&] {
            msgs.clear();
            const auto out = createArchiveSet("9", {"3", "50", "50", "100"});
            if (!out.failed || out.success || !out.created.empty()) return 2;
            return msgs.texts() == told ? 0 : 3;
        });
        EXPECT_EQ(result, 0);
        for (const auto& f : archiveFiles("9")) EXPECT_FALSE(root.exists(f.path)) << f.path;
    }
}

// A creation killed between its writes (before the company file's first
// record, or between its two) leaves no company file, nor any entry of a
// half-made one, with or without unnamed files; creating the set again then
// makes it whole.
TEST_F(Archives, ACreationKilledBetweenItsWritesLeavesNoCompanyFile) {
    namespace fs = std::filesystem;
    const std::string company = archive::companyFile("6");
    // The rounds with unnamed files come first, so no .tresko- entry left by a later round can be
    // in the folder when they check for its absence.
    for (const bool unnamed : {true, false})
        for (const off_t killedAt : {off_t{0}, off_t{kCompanyLength}}) {
            SCOPED_TRACE(testing::Message()
                         << (unnamed ? "unnamed files" : "no unnamed files") << ", killed at " << killedAt);
            // Set before the child starts, so the child takes it over. Refusing unnamed files
            // makes the creation work under a temporary name instead.
            platform::refuseUnnamedOutputs(!unnamed);
            const std::vector<int> codes = testing_support::runInChildren({[&] {
                // The room of each record is reserved before it is written.
                store::setReservation([&](int fd, int mode, off_t offset, off_t length) {
                    if (offset == killedAt) ::raise(SIGKILL);
                    return ::fallocate(fd, mode, offset, length) == 0 ? 0 : errno;
                });
                createArchiveSet("6", {"3", "50", "50", "100"});
                // Reached only if the kill did not happen; the check below expects -1 and would
                // then fail.
                return 2;
            }});
            platform::refuseUnnamedOutputs(false);
            EXPECT_EQ(codes, std::vector<int>{-1});
            EXPECT_FALSE(fs::exists(fs::symlink_status(root.native(company))));
            // Without unnamed files each entry left must start with .tresko-, so rfind gives 0 and
            // no file of the set can be among them. With unnamed files no entry may start that
            // way, so rfind gives npos.
            for (const auto& e : fs::directory_iterator(root.native(store::dataFolder())))
                EXPECT_EQ(e.path().filename().string().rfind(".tresko-", 0), unnamed ? std::string::npos : 0)
                    << e.path();

            msgs.clear();
            const auto out = createArchiveSet("6", {"3", "50", "50", "100"});
            EXPECT_TRUE(out.success);
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{kCreated});
            EXPECT_EQ(root.read(company), kBlankHeader + "$350  50  100 ");
            // The next round uses code 6 again and needs its four names free.
            for (const auto& f : archiveFiles("6")) fs::remove(root.native(f.path));
        }
}

// Two instances creating one set at the same moment: one creates all four
// files, the other none and is told the four exist, and nothing it did
// empties a file.
TEST_F(Archives, OfTwoInstancesCreatingOneSetOneWins) {
    for (int trial = 1; trial <= 30; ++trial) {
        SCOPED_TRACE(trial);
        const std::string code = std::to_string(trial);
        // Exit codes tell the parent what happened: 0 created all four, 1 created none and found
        // all four, 2 and 5 a mixed result, 3 an unexpected message, 4 a failure. Two instances
        // that share out the files between them would give 2 or 5.
        auto instance = [&]() -> int {
            msgs.clear();
            const auto out = createArchiveSet(code, {"3", "50", "50", "100"});
            for (const std::string& t : msgs.texts())
                if (t != kCreated && t.find(" Gia' esistente") == std::string::npos) return 3;
            if (out.failed) return 4;
            if (out.success) return out.existing.empty() && out.created.size() == 4 ? 0 : 2;
            return out.created.empty() && out.existing.size() == 4 ? 1 : 5;
        };
        std::vector<int> codes = testing_support::runInChildren({instance, instance});
        // Either child may win, so the codes are sorted before they are compared.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<int>{0, 1}));
        EXPECT_EQ(root.read(archive::companyFile(code)), kBlankHeader + "$350  50  100 ");
    }
    // One that another instance's creation holds up for good makes nothing.
    const platform::FolderLock stopped(root.native(store::dataFolder()));
    ASSERT_EQ(stopped.state(), platform::Lock::Held);
    msgs.clear();
    const auto out = createArchiveSet("31", {"3", "50", "50", "100"});
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(out.created.empty());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kCreationBusy});
    for (const auto& f : archiveFiles("31")) EXPECT_FALSE(root.exists(f.path)) << f.path;
}

TEST_F(Archives, CreationWithoutAProposedCodeIsRefused) {
    // A current code is set so that the check at the end can show that a refusal leaves it alone.
    store::shared().currentCuCode = "9";
    // Blanks count as empty, and 0 and 500 lie just outside the range 1 to 499.
    for (const char* box : {"", "   ", "0", "500"}) {
        msgs.clear();
        const auto out = createArchiveSet(box, {"3", "50", "50", "100"});
        EXPECT_TRUE(out.refused) << box;
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoCodeProposed}) << box;
    }
    EXPECT_EQ(store::shared().currentCuCode, "9");
    EXPECT_TRUE(std::filesystem::is_empty(root.native(store::dataFolder())));
}

// --- limits ------------------------------------------------------------------

TEST_F(Archives, LimitsShowTheCountersAsStored) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "12";
    const auto v = openLimits();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->code, "12");
    EXPECT_EQ(v->counters.kind, "3");
    // The limits keep their padding to four characters here, unlike the bare "50" of a proposal.
    EXPECT_EQ(v->counters.employees, "50  ");
    EXPECT_EQ(v->counters.selfEmployed, "50  ");
    EXPECT_EQ(v->counters.withholdings, "100 ");
    EXPECT_EQ(v->kindName, "Lavoro Dip+Autonomo");
    // Surname and first name follow each other as two fields of 24 characters: 5 + 19 and 5 + 19.
    EXPECT_EQ(v->name, "ROSSI" + std::string(19, ' ') + "MARIO" + std::string(19, ' '));
    EXPECT_EQ(store::shared().fieldTable[2], "50  ");
    // limitOf copes with the padding: "50  " gives 50.
    EXPECT_EQ(archive::limitOf(v->counters.employees), 50);

    // Without a current code there is no view at all, rather than one with empty boxes.
    store::shared().currentCuCode = "";
    EXPECT_FALSE(openLimits());
}

TEST_F(Archives, KindNames) {
    EXPECT_EQ(kindName("1"), "Lavoro Dipendente");
    EXPECT_EQ(kindName("2"), "Lavoro Autonomo");
    EXPECT_EQ(kindName("3"), "Lavoro Dip+Autonomo");
    // An unknown or empty kind gives no value, so a caller must test the result before using it as
    // text.
    EXPECT_FALSE(kindName("7"));
    EXPECT_FALSE(kindName(""));
}

TEST_F(Archives, LimitsSaveChangesOnlyTheCountersCharacters) {
    // The 14 counters characters and 1186 z fill record 2 up to offset 2400, where record 3
    // starts. A save that rewrote the whole record or shortened the file would lose one or the
    // other.
    const std::string before = frontespizio("ROSSI", "MARIO") + kCounters + std::string(1186, 'z') + "record 3";
    root.write(archive::companyFile("12"), before);
    store::shared().currentCuCode = "12";

    msgs.answer({false});
    EXPECT_FALSE(saveLimits({"3", "120", "50", "100"}));
    EXPECT_EQ(root.read(archive::companyFile("12")), before);

    msgs.answer({true});
    EXPECT_TRUE(saveLimits({"3", "120", " 50  ", "100"}));
    std::string expected = before;
    // Only offsets 1200 to 1213 change: kind 3, "120 ", "50  " from the trimmed box, and "100 ".
    expected.replace(1200, 14, "$3120 50  100 ");
    EXPECT_EQ(root.read(archive::companyFile("12")), expected);
    ASSERT_EQ(msgs.shown.size(), 2u);  // the two questions, no message after the save
    EXPECT_EQ(msgs.shown[1].text, "Conferma ");
    EXPECT_EQ(msgs.shown[1].title, "Modifica dei dati");
}

TEST_F(Archives, LimitsSaveIsRefusedWithoutASet) {
    // Code 7 is within the range but has no files. The save must refuse it too, and must not
    // create a company file by opening one to write.
    for (const char* code : {"", "0", "7"}) {
        msgs.clear();
        // A yes is queued, so a save that asked instead of refusing would go ahead and show in the
        // messages.
        msgs.answer({true});
        store::shared().currentCuCode = code;
        EXPECT_FALSE(saveLimits({"3", "50", "50", "100"}));
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen}) << code;
        EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Notice);
    }
    EXPECT_TRUE(std::filesystem::is_empty(root.native(store::dataFolder())));
}

// --- deletion ----------------------------------------------------------------

TEST_F(Archives, DeletionRemovesTheFourFilesOfTheCurrentSetOnly) {
    // The codes 1, 12 and 120 begin alike, so a deletion that matched names by their start would
    // take too much.
    for (const char* c : {"1", "12", "120"}) writeSet(root, c, frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "12";
    store::openChannel(store::channel::kScan, archive::employeeFile("12"), 6000);  // open in another window

    msgs.answer({false});
    EXPECT_FALSE(deleteArchiveSet());
    EXPECT_TRUE(root.exists(archive::companyFile("12")));

    msgs.clear();
    msgs.answer({true});
    EXPECT_TRUE(deleteArchiveSet());
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", kDeleted}));
    EXPECT_EQ(msgs.shown[0].title, "Modifica dei dati");
    // The deletion closes the channel that was open on one of its files.
    EXPECT_FALSE(store::isOpen(store::channel::kScan));
    for (const auto& f : archiveFiles("12")) EXPECT_FALSE(root.exists(f.path)) << f.path;
    for (const char* c : {"1", "120"})
        for (const auto& f : archiveFiles(c)) EXPECT_TRUE(root.exists(f.path)) << f.path;
    // The code stays current after its files are gone.
    EXPECT_EQ(store::shared().currentCuCode, "12");
}

// Two of the four files are missing from the start; their absence does not count as a failed
// deletion.
TEST_F(Archives, DeletionOfAPartialSet) {
    root.write(archive::companyFile("12"), kBlankHeader);
    root.write(archive::employeeFile("12"), "");
    store::shared().currentCuCode = "12";
    msgs.answer({true});
    EXPECT_TRUE(deleteArchiveSet());
    EXPECT_EQ(msgs.texts().back(), kDeleted);
    EXPECT_FALSE(root.exists(archive::companyFile("12")));
    EXPECT_FALSE(root.exists(archive::employeeFile("12")));
}

TEST_F(Archives, DeletionNamesAFileThatStays) {
    writeSet(root, "12", kBlankHeader);
    std::filesystem::remove(root.native(archive::withholdingFile("12")));
    // The folder has something inside because std::filesystem::remove deletes an empty one. It
    // stands in the place of the withholding file and cannot be removed that way.
    std::filesystem::create_directories(root.native(store::dataFolder()) / "RCU12.024" / "inside");
    store::shared().currentCuCode = "12";
    msgs.answer({true});
    EXPECT_FALSE(deleteArchiveSet());
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", "Impossibile eliminare l'archivio " +
                                                                       archive::withholdingFile("12") +
                                                                       root.onDisk(archive::withholdingFile("12"))}));
    // One file that stays does not hold back the others: the company file is gone although the
    // result is false.
    EXPECT_FALSE(root.exists(archive::companyFile("12")));
}

TEST_F(Archives, DeletionWithoutASetIsRefusedUnasked) {
    writeSet(root, "12", kBlankHeader);
    for (const char* code : {"", "5"}) {
        msgs.clear();
        msgs.answer({true});
        store::shared().currentCuCode = code;
        EXPECT_FALSE(deleteArchiveSet());
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen}) << code;
    }
    EXPECT_TRUE(root.exists(archive::companyFile("12")));
}

TEST_F(Archives, DeletionChooserShowsTheChosenSetAndACancelKeepsIt) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "12";
    EXPECT_EQ(openDeletion().code, "12");

    listArchiveSets();
    EXPECT_FALSE(chooseForDeletion(picked(cancelPicker())));
    EXPECT_EQ(store::shared().currentCuCode, "12");

    // The sets are listed afresh before the pick, as the row number refers to that list. It is in
    // code order, so row 1 is set 3 although 12 is current.
    listArchiveSets();
    const auto v = chooseForDeletion(picked(pickRow(1)));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->code, "3");
    // Here a blank stands between the two 24-character names, which gives 49 characters;
    // openLimits joins them without one and gives 48.
    EXPECT_EQ(v->name, "BIANCHI" + std::string(17, ' ') + " ANNA" + std::string(20, ' '));
    EXPECT_EQ(store::shared().currentCuCode, "3");
    EXPECT_FALSE(store::isOpen(store::channel::kCompanyFile));
}

}  // namespace
