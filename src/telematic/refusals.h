#pragma once
// The refusals of one supply run. A run does not stop at the first value it
// cannot send: it says every one of them in one message, so that a clerk
// mends them all before the next run, and writes nothing.
#include <array>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "telematic/boxes.h"
#include "telematic/vocabulary.h"

namespace telematic {

// Title and icon of every check message of the telematic windows.
inline constexpr const char* kCheckTitle = "Accesso";

// How a run's refusals name where a value is typed: the supply, and the
// frontespizio fields it took from its window.
struct RefusalPlaces {
    Supply supply = Supply::Employee;
    DialogFields fromDialog = 0;
};

// What a refused value's message ends with when it is said alone; a message
// of several says it once, at its end.
inline constexpr const char* kNoFileWritten = ": nessun file e' stato scritto";
// The lines a message of several refusals shows; the rest are counted and
// the whole list goes into the message's details.
inline constexpr size_t kShownRefusals = 12;

// Whose refusal it is, which orders the lines of the message as the file
// orders its records: the window's, the frontespizio's, the payees'.
enum class RefusalOf : unsigned char { Window, Frontespizio, Payee };

class Refusals {
public:
    explicit Refusals(RefusalPlaces places = {}) : places_(places) {}
    void setPlaces(RefusalPlaces places) { places_ = places; }

    // A refusal whose text, said alone, is `text` then `ending`; `source`,
    // when known, the frontespizio field it refuses. One said already (a
    // value of the frontespizio met in every certificate) is not said
    // again.
    void add(RefusalOf of, std::string text, std::string ending = "", Src source = kConstant);
    // A refused value, said by the field, whose value it is (the
    // frontespizio's when no payee claimed it), the box it is typed in, and
    // why; not said when its owner had a value of the same entry refused
    // already, the box being the one to mend.
    void add(const RefusedValue& refused);

    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    size_t count(RefusalOf of) const { return counts_[static_cast<size_t>(of)]; }
    bool any(RefusalOf of) const { return count(of) > 0; }

    // The message: one refusal's own text, or one line each in their
    // order, at most kShownRefusals and then how many more, and the ending
    // once.
    std::string message() const;
    // The whole list, one line each, when there are several.
    std::string details() const;
    // Shows the message (critical icon, title "Accesso"), with its details;
    // a box too small for it says fewer lines, and how many more.
    void show() const;

private:
    struct Line {
        RefusalOf of;
        std::string text, ending;
        std::string owner;  // a refused value's
        Src source;
    };
    void push(Line line);
    std::vector<const Line*> ordered() const;
    RefusalPlaces places_;
    std::vector<Line> lines_;
    // The lines kept of each RefusalOf, counted as they are kept: a run asks
    // after every payee.
    std::array<size_t, static_cast<size_t>(RefusalOf::Payee) + 1> counts_{};
    // What was said already, so that a set of thousands of refused payees
    // is not compared line by line: each line's text with its ending, and
    // each owner's boxes (owner, where the value was read) that were refused.
    std::unordered_set<std::string> said_, boxes_;
};

}  // namespace telematic
