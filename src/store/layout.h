#pragma once
// A record layout is one table of fields (slot, position, width, and which of
// the two field tables holds it); the cut of a record into the field tables
// and its rebuild are both derived from it, so the two can never disagree.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/state.h"

namespace store {

// The two field tables a record is cut into.
enum class Table { First, Second };

struct Field {
    int slot;   // slot of the field table
    int pos;    // first character, from 1
    int width;  // characters
    Table table = Table::First;
};

using FieldTable = std::array<std::string, kFieldSlots>;
// The slots a layout is cut into: a field table, or the smaller table of a
// record read many at a time. A slot past its end is a fault of the layout
// (std::out_of_range).
using Slots = std::span<std::string>;
using ConstSlots = std::span<const std::string>;

// Each field's slot := its characters of the record, blanks where the record
// is shorter. Fields of the second table go into `second`.
void cutFields(const std::string& record, std::span<const Field> fields, Slots first, Slots second);
// For a layout that uses the first table only.
void cutFields(const std::string& record, std::span<const Field> fields, Slots table);
// "$" at position 1, then each slot fitted to its width at its position;
// characters no field covers are blanks. The result is `length` characters, or
// as long as the last field reaches when `length` is 0.
std::string buildFields(std::span<const Field> fields, ConstSlots first, ConstSlots second, int length = 0);
// For a layout that uses the first table only.
std::string buildFields(std::span<const Field> fields, ConstSlots table, int length = 0);
// The last position a layout covers.
int layoutEnd(std::span<const Field> fields);

// A record's fields where they stand, without a cut: a slot reads as the
// bytes the layout gives it (blanks where the record is shorter), as the cut
// would have put them into the field tables. A rule that rewrites a slot puts
// its text over the record's bytes until the next record is shown. A slot no
// field of the layout holds reads as empty.
class RecordView {
public:
    explicit RecordView(std::span<const Field> fields);
    // The record whose fields the slots read from now on; it must stay as it
    // is while they are read. The rewritten slots go.
    void show(std::string_view record);

    std::string_view slot(Table table, int n) const {
        const Place& p = places_[bitOf(table, n)];
        if (p.rewritten >= 0) return rewrites_[static_cast<size_t>(p.rewritten)].text;
        return p.width == 0 ? std::string_view() : record_.substr(p.offset, p.width);
    }
    std::string_view operator[](int n) const { return slot(Table::First, n); }
    std::string_view second(int n) const { return slot(Table::Second, n); }
    // Whether the slot holds anything but blanks (not store::isBlank), from
    // a map of the record's filled slots made as it is shown and kept by
    // the rewrites: most slots of a payee are blank, and a reader passes
    // over them at the cost of a bit.
    bool filled(Table table, int n) const { return filledBit(bitOf(table, n)); }
    // The same by the slot's bit in the map, for a reader that keeps the
    // bits of the slots it reads (of constant tables, say); kAlwaysFilled
    // is a bit that reads as filled whatever the record.
    static constexpr std::uint16_t mapBit(Table table, int n) { return static_cast<std::uint16_t>(bitOf(table, n)); }
    bool blankAt(std::uint16_t bit) const {
        if (bit >= kMapBits) throw std::out_of_range("map bit");
        return !filledBit(bit);
    }
    // Puts `text` in place of the slot's field until the next record.
    void rewrite(Table table, int n, std::string text);

private:
    // Eight bytes a slot, so the places of both tables stay in the cache.
    struct Place {
        std::uint32_t offset = 0;
        std::uint16_t width = 0;
        std::int16_t rewritten = -1;  // index into rewrites_
    };
    struct Rewrite {
        Table table;
        int slot;
        std::string text;
    };
    // Both tables' slots in one row of bits: the first's, then the second's.
    static constexpr size_t kSlotBits = 2 * kFieldSlots;
    static constexpr size_t kMapBits = (kSlotBits + 63) / 64 * 64;

public:
    static constexpr std::uint16_t kAlwaysFilled = kMapBits - 1;

private:
    static_assert(kAlwaysFilled >= kSlotBits);
    static constexpr std::uint16_t kNoSlot = 0xFFFF;
    static constexpr size_t bitOf(Table table, int n) {
        if (n < 0 || n >= kFieldSlots) throw std::out_of_range("field slot");
        return (table == Table::Second ? kFieldSlots : 0) + static_cast<size_t>(n);
    }
    bool filledBit(size_t bit) const { return (filled_[bit / 64] >> (bit % 64)) & 1; }
    void mark(size_t bit, bool filled) {
        const std::uint64_t b = std::uint64_t{1} << (bit % 64);
        filled_[bit / 64] = filled ? filled_[bit / 64] | b : filled_[bit / 64] & ~b;
    }
    // The first byte from `at` on of the record shown that is not a blank,
    // or end_.
    size_t nextFilledByte(size_t at) const;

    std::array<Place, kSlotBits> places_{};
    std::array<std::uint64_t, kMapBits / 64> filled_{};
    // The slot whose field covers each byte up to end_ (kNoSlot where none
    // does); fields that share bytes leave it empty, and each slot is then
    // tried on its own.
    std::vector<std::uint16_t> slotAt_;
    bool overlapping_ = false;
    std::vector<std::uint16_t> fieldSlots_;  // the slots that have a field, where they share bytes
    // The bytes of the record shown that are not blanks, a bit each.
    std::vector<std::uint64_t> filledBytes_;
    size_t end_ = 0;           // the last character any field covers
    std::string_view record_;  // the record shown, or padded_
    std::string padded_;       // a short record padded with blanks
    std::vector<Rewrite> rewrites_;
};

}  // namespace store
