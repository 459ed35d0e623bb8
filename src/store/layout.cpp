#include "store/layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "store/text.h"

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
        const int w = std::min(f.width, end - f.pos + 1);
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(w),
                    fit(slotOf(f.table == Table::Second ? second : first, f.slot), w));
    }
    return rec;
}

RecordView::RecordView(std::span<const Field> fields) {
    for (const Field& f : fields) {
        Place& p = place(f.table, f.slot);
        p.offset = static_cast<std::uint32_t>(f.pos >= 1 ? f.pos - 1 : 0);
        p.width = static_cast<std::uint16_t>(f.width > 0 ? f.width : 0);
        end_ = std::max(end_, static_cast<size_t>(p.offset) + p.width);
    }
}

void RecordView::show(std::string_view record) {
    for (const Rewrite& r : rewrites_) place(r.table, r.slot).rewritten = -1;
    rewrites_.clear();
    if (record.size() >= end_) {
        record_ = record;
        return;
    }
    padded_.assign(record);
    padded_.resize(end_, ' ');
    record_ = padded_;
}

void RecordView::rewrite(Table table, int n, std::string text) {
    Place& p = place(table, n);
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
