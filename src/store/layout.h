#pragma once
// A record layout is one table of fields (slot, position, width, and which of
// the two field tables holds it); the cut of a record into the field tables
// and its rebuild are both derived from it, so the two can never disagree.
#include <array>
#include <span>
#include <string>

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

}  // namespace store
