#pragma once
// Everything windows hand to each other travels through this one process-wide
// instance: channel tables, field tables, picker contract, check results,
// configuration, the current archive set and the current payee.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace store {

inline constexpr int kChannels = 12;      // slots 0 to 11
inline constexpr int kLengthSlots = 11;   // slots 0 to 10: channel 11 has no record length
inline constexpr int kFieldSlots = 1001;  // slots 0 to 1000
inline constexpr int kPickRows = 9000;

struct SharedState {
    // Record store
    int currentChannel = 0;
    std::array<std::string, kChannels> pathTable{};
    std::array<std::int16_t, kLengthSlots> recordLength{};
    std::array<std::string, kChannels> readBuffer{};
    std::array<std::string, kChannels> writeBuffer{};
    int recordNumber = 0;

    // Field tables of the record in hand
    std::array<std::string, kFieldSlots> fieldTable{};
    std::array<std::string, kFieldSlots> secondFieldTable{};

    // List picker contract (rows 1 to pickCount)
    std::array<std::string, kPickRows + 1> pickList{};
    int pickCount = 0;
    std::string chosenText;
    int chosenIndex = 0;
    // After a check: 0 valid, 1 wrong. After the picker: 0 chosen, 1 cancelled.
    int resultFlag = 0;

    // Configuration and current archive set
    std::string dataDrive;
    std::string yearText;
    std::string fileExtension;
    std::string currentCuCode;
    std::string substituteName;

    // Current payee
    int currentEmployee = 0;
    int currentPayeeRecord = 0;

    // Box help
    std::string statusText;

    // The common tables already told missing this session (their paths)
    std::vector<std::string> tablesToldMissing;

    // Birth data and comune
    std::string birthDay, birthMonth, birthYear, sex, birthDate;
    std::string comuneName, comuneProvince, comunePostalCode, comuneCode;
};

SharedState& shared();

// The record store's cursor (the current channel and the record number) of
// the caller, given back when the scope ends: around a routine that scans a
// file of its own (the birth data, a picker, a box check), which leaves them
// changed.
class KeepPlace {
public:
    KeepPlace() : channel_(shared().currentChannel), record_(shared().recordNumber) {}
    ~KeepPlace() {
        shared().currentChannel = channel_;
        shared().recordNumber = record_;
    }
    KeepPlace(const KeepPlace&) = delete;
    KeepPlace& operator=(const KeepPlace&) = delete;

private:
    int channel_;
    int record_;
};
// Back to the state of a fresh start (tests use it between cases).
void resetShared();

}  // namespace store
