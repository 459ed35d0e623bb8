/*
 * Collects the refusals of a run, drops repeats, and turns what is left into a message and its
 * details. Both add functions end in push, the one place that stores a line and updates the sets
 * and counts beside it. Reading in order goes through ordered, which leaves the stored lines as
 * they arrived. The places must be set before a refused value is added, since its text is built at
 * that moment.
 */
#include "telematic/refusals.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/text.h"

namespace telematic {
namespace {

// A refused value's line of `owner`, without its ending.
std::string refusedValueText(const RefusedValue& refused, const std::string& owner, const RefusalPlaces& places) {
    const std::string field = refused.code.empty() ? "" : " del campo " + refused.code;
    const std::string where = whereTyped(places.supply, refused.source, places.fromDialog);
    // A value no box holds is mended where it came from, outside the program.
    const std::string nowhere =
        editedNowhere(places.supply, refused.source) ? ", e non e' modificabile da nessuna pagina del programma" : "";
    return "Il valore" + field + " " + owner + (where.empty() ? "" : ", " + where + ",") + " " + refused.why + nowhere;
}

// What a message of several says after its first lines, before how many
// more it leaves to the details.
constexpr const char* kMore = "... e altri ";

// An owner's box, as the refusals remember it.
std::string boxKey(const std::string& owner, Src source) {
    // The NUL keeps the owner apart from the numbers and the blank keeps the numbers apart: 1 and
    // 23 give "1 23", 12 and 3 give "12 3".
    return owner + '\0' + std::to_string(static_cast<int>(source.from)) + ' ' + std::to_string(source.n);
}

}  // namespace

void Refusals::push(Line line) {
    if (!said_.insert(line.text + '\0' + line.ending).second) return;
    if (line.source.from != From::None) boxes_.insert(boxKey(line.owner, line.source));
    ++counts_[static_cast<size_t>(line.of)];
    lines_.push_back(std::move(line));
}

void Refusals::add(RefusalOf of, std::string text, std::string ending, Src source) {
    push({of, std::move(text), std::move(ending), of == RefusalOf::Frontespizio ? kFrontespizioOwner : "", source});
}

void Refusals::add(const RefusedValue& refused) {
    std::string owner = refused.owner.empty() ? std::string(kFrontespizioOwner) : refused.owner;
    // A box refused earlier silences this value even when the reason differs. A value with no
    // source skips this test and is dropped only as an exact repeat.
    if (refused.source.from != From::None && boxes_.contains(boxKey(owner, refused.source))) return;
    const RefusalOf of = owner == kFrontespizioOwner ? RefusalOf::Frontespizio : RefusalOf::Payee;
    push({of, refusedValueText(refused, owner, places_), kNoFileWritten, std::move(owner), refused.source});
}

std::vector<const Refusals::Line*> Refusals::ordered() const {
    std::vector<const Line*> lines;
    for (const Line& l : lines_) lines.push_back(&l);
    // Stable, so refusals of one kind stay in the order they were added. The pointers hold only
    // until the next push, which may move the lines.
    std::stable_sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) { return a->of < b->of; });
    return lines;
}

std::string Refusals::message() const {
    if (lines_.empty()) return {};
    if (lines_.size() == 1) return lines_[0].text + lines_[0].ending;
    const auto lines = ordered();
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kShownRefusals; ++i)
        text += (i ? "\n" : "") + store::trimRight(lines[i]->text);
    // With 15 refusals, 12 are shown and this line says "... e altri 3".
    if (lines.size() > kShownRefusals) text += "\n" + (kMore + std::to_string(lines.size() - kShownRefusals));
    return text + kNoFileWritten;
}

std::string Refusals::details() const {
    if (lines_.size() < 2) return {};
    std::string text;
    for (const Line* l : ordered()) text += (text.empty() ? "" : "\n") + store::trimRight(l->text);
    return text;
}

void Refusals::show() const {
    if (lines_.empty()) return;
    if (lines_.size() == 1)
        platform::critical(message(), kCheckTitle);
    else
        platform::criticalWithDetails(message(), details(), kNoFileWritten, {kShownRefusals, kMore}, kCheckTitle);
}

}  // namespace telematic
