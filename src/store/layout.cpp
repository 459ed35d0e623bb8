/*
 * Turns fixed-width records into slots and back from one table of fields, and offers a view that
 * reads the fields in place, copying only a record that is too short. The view's constructor maps
 * bytes to slots; each show then marks the slots that are not blank by jumping from one filled
 * byte to the next. Layouts whose fields share bytes have each slot tested instead. Rewritten
 * texts lie over the record until the next show.
 */
#include "store/layout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "store/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace store {
namespace {

template <typename T>
T& slotOf(std::span<T> table, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) throw std::out_of_range("field slot");
    return table[static_cast<size_t>(slot)];
}

}  // namespace

void cutFields(const std::string& record, std::span<const Field> fields, Slots first, Slots second) {
    for (const Field& f : fields) {
        std::string& slot = slotOf(f.table == Table::Second ? second : first, f.slot);
        // In place where the record holds the whole field: a scan cuts every
        // record it reads, and from its second record on each slot already
        // has the field's width, so the bytes are merely copied over.
        if (f.pos >= 1 && f.width > 0 && record.size() >= static_cast<size_t>(f.pos - 1 + f.width)) {
            const auto width = static_cast<size_t>(f.width);
            if (slot.size() == width)
                std::memcpy(slot.data(), record.data() + f.pos - 1, width);
            else
                slot.assign(record, static_cast<size_t>(f.pos - 1), width);
        } else {
            slot = midFit(record, f.pos, f.width);
        }
    }
}

void cutFields(const std::string& record, std::span<const Field> fields, Slots table) {
    cutFields(record, fields, table, table);
}

int layoutEnd(std::span<const Field> fields) {
    // Starting from 1 leaves room for the $ even in an empty layout; a field at 11 of width 4 ends
    // at 14.
    int end = 1;
    for (const Field& f : fields) end = std::max(end, f.pos + f.width - 1);
    return end;
}

std::string buildFields(std::span<const Field> fields, ConstSlots first, ConstSlots second, int length) {
    const int end = length > 0 ? length : layoutEnd(fields);
    std::string rec(static_cast<size_t>(end), ' ');
    rec[0] = '$';
    for (const Field& f : fields) {
        if (f.pos < 1 || f.pos > end) continue;
        // A field that runs past the end is clipped: with length 12, position 11 and width 4 leave
        // 2 characters. One that starts past it was skipped above.
        const int w = std::min(f.width, end - f.pos + 1);
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(w),
                    fit(slotOf(f.table == Table::Second ? second : first, f.slot), w));
    }
    return rec;
}

RecordView::RecordView(std::span<const Field> fields) {
    for (const Field& f : fields) {
        // When a slot has two fields the later one overwrites the earlier place, yet end_ still
        // covers both.
        Place& p = places_[bitOf(f.table, f.slot)];
        p.offset = static_cast<std::uint32_t>(f.pos >= 1 ? f.pos - 1 : 0);
        p.width = static_cast<std::uint16_t>(f.width > 0 ? f.width : 0);
        end_ = std::max(end_, static_cast<size_t>(p.offset) + p.width);
    }
    filledBytes_.assign(end_ / 64 + 1, 0);
    // A slot's place is its last field's, as the slot reads it.
    slotAt_.assign(end_, kNoSlot);
    for (size_t bit = 0; bit < kSlotBits; ++bit) {
        const Place& p = places_[bit];
        for (size_t at = p.offset; at < p.offset + size_t{p.width}; ++at) {
            overlapping_ = overlapping_ || slotAt_[at] != kNoSlot;
            slotAt_[at] = static_cast<std::uint16_t>(bit);
        }
    }
    // Without shared bytes the byte map is enough and fieldSlots_ stays empty; otherwise the map
    // is dropped, because one byte cannot name two slots.
    if (!overlapping_) return;
    slotAt_.clear();
    for (size_t bit = 0; bit < kSlotBits; ++bit)
        if (places_[bit].width > 0) fieldSlots_.push_back(static_cast<std::uint16_t>(bit));
}

namespace {

// Bit i of each word: whether byte i of those 64 is not a blank. Sixteen
// bytes at a time where the processor compares them at once.
void markFilledBytes(std::string_view bytes, std::uint64_t* words) {
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    for (; at + 64 <= bytes.size(); at += 64) {
        std::uint64_t word = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + static_cast<size_t>(16 * part)));
            const auto same = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blanks)));
            // The comparison sets a bit for each blank, so it is inverted and cut to 16 bits
            // before it takes its quarter of the word.
            word |= static_cast<std::uint64_t>(~same & 0xFFFFu) << (16 * part);
        }
        words[at / 64] = word;
    }
#endif
    // The position is a multiple of 64 here, so the rest of the bytes, or all of them without
    // SSE2, starts on a word boundary.
    for (; at < bytes.size(); at += 64) {
        std::uint64_t word = 0;
        const size_t n = std::min<size_t>(64, bytes.size() - at);
        for (size_t i = 0; i < n; ++i) word |= static_cast<std::uint64_t>(bytes[at + i] != ' ') << i;
        words[at / 64] = word;
    }
}

}  // namespace

size_t RecordView::nextFilledByte(size_t at) const {
    if (at >= end_) return end_;
    size_t w = at / 64;
    // Clears the bits before the start: from byte 70 the search begins in word 1 with bits 0 to 5
    // removed, and a lowest set bit 9 means byte 73.
    std::uint64_t word = filledBytes_[w] & (~std::uint64_t{0} << (at % 64));
    while (word == 0) {
        if (++w * 64 >= end_) return end_;
        word = filledBytes_[w];
    }
    return std::min(end_, w * 64 + static_cast<size_t>(std::countr_zero(word)));
}

void RecordView::show(std::string_view record) {
    // The indexes are reset before the list is emptied, since slot() would otherwise follow them
    // to texts that are gone.
    for (const Rewrite& r : rewrites_) places_[bitOf(r.table, r.slot)].rewritten = -1;
    rewrites_.clear();
    if (record.size() >= end_) {
        record_ = record;
    } else {
        padded_.assign(record);
        padded_.resize(end_, ' ');
        record_ = padded_;
    }
    filled_.fill(0);
    mark(kAlwaysFilled, true);
    if (overlapping_) {
        for (const std::uint16_t bit : fieldSlots_)
            mark(bit, !isBlank(record_.substr(places_[bit].offset, places_[bit].width)));
        return;
    }
    // From each byte that is not a blank to the end of its field: a blank
    // field costs nothing, a filled one a step.
    markFilledBytes(record_.substr(0, end_), filledBytes_.data());
    for (size_t at = nextFilledByte(0); at < end_;) {
        const std::uint16_t bit = slotAt_[at];
        if (bit == kNoSlot) {
            at = nextFilledByte(at + 1);
            continue;
        }
        mark(bit, true);
        // The rest of the field needs no look: offset 10 and width 24 resume the search at byte
        // 34.
        at = nextFilledByte(places_[bit].offset + size_t{places_[bit].width});
    }
}

void RecordView::rewrite(Table table, int n, std::string text) {
    const size_t bit = bitOf(table, n);
    Place& p = places_[bit];
    mark(bit, !isBlank(text));
    // A slot keeps one entry, so a second rewrite replaces its text. Views taken earlier from
    // rewritten slots must not be used after this call, because the text or the list holding it
    // may move.
    if (p.rewritten >= 0) {
        rewrites_[static_cast<size_t>(p.rewritten)].text = std::move(text);
        return;
    }
    p.rewritten = static_cast<std::int16_t>(rewrites_.size());
    rewrites_.push_back(Rewrite{table, n, std::move(text)});
}

std::string buildFields(std::span<const Field> fields, ConstSlots table, int length) {
    return buildFields(fields, table, table, length);
}

}  // namespace store
